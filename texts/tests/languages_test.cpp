/*
 * Pins the list of language codes in its order, and the rule that a code must match exactly or
 * give way to "en".
 */
#include "texts/languages.h"

#include <gtest/gtest.h>

namespace texts {
namespace {

TEST(Languages, TheTwentyCodesInTheirOrder) {
  const std::array<std::string_view, 20> expected = {"ar", "da", "de", "el", "en", "es", "fr", "it", "ja", "ko",
                                                     "nb", "nl", "pt", "ru", "sv", "tr", "zh_Hans", "he", "vi", "fa"};
  EXPECT_EQ(kSupportedLanguages, expected);
  for (std::string_view code : expected) EXPECT_TRUE(isSupportedLanguage(code)) << code;
}

TEST(Languages, AnUnknownCodeFallsBackToEnglish) {
  struct Case {
    std::string_view code;
    std::string_view expected;
  };
  // The length 4 keeps the NUL inside the view; built from the literal alone, it would end there
  // and be a plain "de".
  const Case cases[] = {
      {"fa", "fa"},     {"zh_Hans", "zh_Hans"}, {"en", "en"},     {"", "en"},   {"EN", "en"},
      {"zh", "en"},     {"pt-BR", "en"},        {"en ", "en"},    {"../en", "en"}, {"fa/../../x", "en"},
      {"ar\n", "en"},   {std::string_view("de\0x", 4), "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkedLanguage(c.code), c.expected) << "code \"" << c.code << "\"";
    EXPECT_EQ(isSupportedLanguage(c.code), c.code == c.expected);
  }
}

TEST(Languages, TheCheckedCodeDoesNotPointIntoTheCallersString) {
  std::string fromSettings = "de";
  const std::string_view checked = checkedLanguage(fromSettings);
  // The new value is as long as the old one, so it can reuse the same storage, where a view into
  // it would now read "xx".
  fromSettings = "xx";
  EXPECT_EQ(checked, "de");
}

}  // namespace
}  // namespace texts
