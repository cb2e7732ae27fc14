#include "texts/languages.h"

#include <algorithm>

namespace texts {

bool isSupportedLanguage(std::string_view code) {
  return std::find(kSupportedLanguages.begin(), kSupportedLanguages.end(), code) != kSupportedLanguages.end();
}

std::string_view checkedLanguage(std::string_view code) {
  // Return the list's own view so the result never points into the caller's string.
  const auto it = std::find(kSupportedLanguages.begin(), kSupportedLanguages.end(), code);
  return it != kSupportedLanguages.end() ? *it : kDefaultLanguage;
}

std::string_view fontFor(std::string_view code) { return code == kDefaultLanguage ? "Cochin" : "native"; }

}  // namespace texts
