#pragma once
// Reducing a system locale to the language code the game matches its languages against.
#include <span>
#include <string>
#include <string_view>

namespace eng {

// The language part of a locale, lower case: "pt" for "pt-BR" or "pt_BR.UTF-8", "zh" for
// "zh-Hant-TW". "" for the "C" and "POSIX" locales and for text that is not a locale.
std::string languageOfLocale(std::string_view locale);

// The language of the first locale that names one; "" when none does.
std::string preferredLanguage(std::span<const std::string> locales);

// Whether `code` is written like a locale: 2 to 8 letters, then parts of letters and digits
// each after "-" or "_" ("en", "pt-BR", "zh_Hans").
bool isLocaleCode(std::string_view code);

}  // namespace eng
