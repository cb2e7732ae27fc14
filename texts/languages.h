#pragma once
// The game's 20 languages, in the order the settings and the first-start pick use them.
#include <array>
#include <string_view>

namespace texts {

inline constexpr std::array<std::string_view, 20> kSupportedLanguages = {
    "ar", "da", "de", "el", "en", "es", "fr", "it", "ja", "ko",
    "nb", "nl", "pt", "ru", "sv", "tr", "zh_Hans", "he", "vi", "fa"};

inline constexpr std::string_view kDefaultLanguage = "en";

bool isSupportedLanguage(std::string_view code);

// The code itself when it is one of the 20, else "en". Whatever comes from the settings file
// passes through here before it becomes part of a file name.
std::string_view checkedLanguage(std::string_view code);

// The font family the game sets every text of a language in: the display font "Cochin" for
// English, the system font ("native") for every other language.
std::string_view fontFor(std::string_view code);

}  // namespace texts
