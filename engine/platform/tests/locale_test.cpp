/*
 * Checks how locale names are reduced to a language, how a list of them is searched, and which
 * codes the strict check accepts. The reduction is lenient and gives "" when there is no language,
 * while the check turns odd forms down: "en.UTF-8" gives "en" but is no valid code.
 */
#include "engine/platform/locale.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

// The language ends at "_", "-", "." or "@" and comes back in lower case, so "EN_us" gives "en". A
// digit in it, as in "e1_GB", means no language.
TEST(Locale, LanguagePartOfTheLocale) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"de", "de"},
      {"pt_BR", "pt"},
      {"pt-BR", "pt"},
      {"en_GB.UTF-8", "en"},
      {"EN_us", "en"},
      {"nb_NO", "nb"},
      {"sr@latin", "sr"},
      {"fil_PH", "fil"},
      // Every Chinese locale gives "zh", which the game takes as its Simplified Chinese.
      {"zh", "zh"},
      {"zh_CN", "zh"},
      {"zh_TW", "zh"},
      {"zh-Hant", "zh"},
      {"zh-Hant-TW", "zh"},
      {"zh_Hans", "zh"},
      {"zh_HK.UTF-8", "zh"},
      // No language at all.
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"_US", ""},
      {"12", ""},
      {"e1_GB", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
}

// Entries without a language are skipped: "C" is passed over and "fr_FR" decides, before "en" is
// reached.
TEST(Locale, FirstLocaleThatNamesALanguage) {
  EXPECT_EQ(preferredLanguage(std::vector<std::string>{"C", "fr_FR", "en"}), "fr");
  EXPECT_EQ(preferredLanguage(std::vector<std::string>{"ko", "en"}), "ko");
  EXPECT_EQ(preferredLanguage(std::vector<std::string>{"POSIX"}), "");
  EXPECT_EQ(preferredLanguage(std::vector<std::string>{}), "");
}

TEST(Locale, WhatCountsAsALocaleCode) {
  for (const char* good : {"en", "pt-BR", "zh_Hans", "zh-Hant-TW", "fil", "es_419"}) {
    EXPECT_TRUE(isLocaleCode(good)) << good;
  }
  for (const char* bad :
       {"", "e", "toolonglang", "pt-", "pt--BR", "-BR", "en GB", "en.UTF-8", "1en", "../x"}) {
    EXPECT_FALSE(isLocaleCode(bad)) << bad;
  }
}

}  // namespace
}  // namespace eng
