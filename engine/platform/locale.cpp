/*
 * Reduces system locale names to a lower-case language and checks the spelling of locale codes.
 * The reduction cuts at the first separator and gives an empty string for anything unusable, which
 * the list search takes as a sign to try the next locale. The spelling check is separate and
 * stricter about length and later parts.
 */
#include "engine/platform/locale.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eng {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Locales that name no language: the system's untranslated default.
constexpr std::array<std::string_view, 2> kNoLanguage{"c", "posix"};

}  // namespace

std::string languageOfLocale(std::string_view locale) {
  // What follows the language: a region or script ("-", "_"), an encoding ("."), a variant ("@").
  std::string_view head = locale.substr(0, locale.find_first_of("-_.@"));
  if (head.empty() || !std::all_of(head.begin(), head.end(), isAsciiLetter)) return "";
  std::string language(head);
  std::transform(language.begin(), language.end(), language.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  // Compared after lowering, so "C.UTF-8" is cut to "C", becomes "c" and gives "".
  if (std::find(kNoLanguage.begin(), kNoLanguage.end(), language) != kNoLanguage.end()) return "";
  return language;
}

// Keeps the caller's order of preference: {"C", "de_DE", "fr"} gives "de".
std::string preferredLanguage(std::span<const std::string> locales) {
  for (const std::string& locale : locales) {
    if (std::string language = languageOfLocale(locale); !language.empty()) return language;
  }
  return "";
}

bool isLocaleCode(std::string_view code) {
  std::size_t end = code.find_first_of("-_");
  std::string_view language = code.substr(0, end);
  if (language.size() < 2 || language.size() > 8 ||
      !std::all_of(language.begin(), language.end(), isAsciiLetter)) {
    return false;
  }
  // end stands on a separator, and each turn checks the part up to the next one. "pt-BR" checks
  // "BR" and stops; "en-" leaves an empty part and is refused.
  while (end != std::string_view::npos) {
    std::size_t next = code.find_first_of("-_", end + 1);
    std::string_view part =
        code.substr(end + 1, next == std::string_view::npos ? next : next - end - 1);
    if (part.empty() || !std::all_of(part.begin(), part.end(), isAsciiAlnum)) return false;
    end = next;
  }
  return true;
}

}  // namespace eng
