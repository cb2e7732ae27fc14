// How translated rows are written and what they keep of the English: one case per rule, each
// a row that breaks it and, beside it, the row that keeps it.
#include "texts/translation_rules.h"

#include <gtest/gtest.h>

#include "texts/languages.h"
#include "texts/table_rules.h"
#include "texts/text_tables.h"

namespace texts {
namespace {

// Only the shipped tables test at the end reads from here; the tests before it build their rows in
// memory.
const std::filesystem::path kDataDir = WH_DATA_DIR;

// Parsed on the first call and kept for the whole run, so the returned reference stays valid. Row
// 87 is the beginning of row 15 on purpose, to test overlapping names, and row 88 has a second
// spelling.
const Glossary& englishGlossary() {
  static const Glossary g = parseGlossary(R"(## Items
| row | English | also written |
|---|---|---|
| 15 | gravestone rubbing kit |  |
| 49 | cemetery key |  |
| 87 | gravestone rubbing |  |
| 88 | hedgetrimmer | hedge trimmer |
)");
  return g;
}
// Shares its row numbers with the English glossary: an item is recognised by its English form,
// then its German forms are looked up under the same number. A number changed in one glossary must
// change in the other.
const Glossary& germanGlossary() {
  static const Glossary g = parseGlossary(R"(## Items
| row | English | de | also written |
|---|---|---|---|
| 15 | gravestone rubbing kit | Grabsteinabdruck-Set |  |
| 49 | cemetery key | Friedhofsschlüssel | Friedhofsschlüssels |
| 87 | gravestone rubbing | Grabsteinabdruck |  |
| 88 | hedgetrimmer | Heckenschere |  |
)");
  return g;
}

// Ends every fault with a line break, the last one too, so an exact comparison must include it. No
// faults give an empty string.
std::string joined(const std::vector<std::string>& faults) {
  std::string s;
  for (const auto& f : faults) s += f + "\n";
  return s;
}

// Checks a single row. Its number 7 shows up only in the "row 7: " prefix, which the cases leave
// out of their fragments.
std::string writingFaults(Kind kind, std::string_view code, std::string text) {
  return joined(checkWriting(kind, code, {{7, 0, std::move(text)}}));
}

TEST(TranslationRules, HowRowsAreWritten) {
  // Some cases depend on exact positions. In "Ziel.  ### Lösung." the separator takes the second
  // blank with it, so the first one stays at the end of the goal and is reported. The no-break
  // space U+00A0 counts as a blank like any other. In "18:00" the colon has a digit on both sides
  // and is let through, while the full stop after the Japanese sentence has none and is reported.
  const struct {
    Kind kind;
    std::string_view code;
    const char* text;
    const char* fault;  // "" when the row is right
  } cases[] = {
      {Kind::UI, "de", "Weiter", ""},
      {Kind::UI, "de", " Weiter", "a blank at the start or end"},
      {Kind::UI, "de", "Weiter\u00A0", "a blank at the start or end"},
      {Kind::Hints, "de", "Ziel.  ### L\u00F6sung.", "a blank at the start or end of \"Ziel. \""},
      {Kind::Hints, "de", "Ziel. ### IMAGE ", ""},  // a blank after the placeholder does no harm
      {Kind::InvNames, "de", "Kryptex *3*", ""},
      {Kind::UI, "de", "Schlu\u0308ssel", "is not in Unicode NFC"},  // u and a combining diaeresis
      {Kind::UI, "de", "Schl\u00FCssel", ""},
      {Kind::UI, "fa", "\u06A9\u06CC\u0641", ""},                    // keheh and Persian yeh
      {Kind::UI, "fa", "\u0643\u064A\u0641", "Arabic letter U+064A yeh in Persian"},
      {Kind::UI, "fa", "\u0643\u06CC\u0641", "Arabic letter U+0643 kaf in Persian"},
      {Kind::UI, "ar", "\u0643\u064A\u0633", ""},
      {Kind::UI, "ar", "\u06A9\u064A\u0633", "Persian letter U+06A9 keheh in Arabic"},
      {Kind::UI, "ar", "\u0643\u06CC\u0633", "Persian letter U+06CC yeh in Arabic"},
      {Kind::Game, "ja", "\u9375\u3092\u624B\u306B\u5165\u308C\u305F\u3002", ""},
      {Kind::Game, "ja", "\u9375\u3092\u624B\u306B\u5165\u308C\u305F.", "ASCII \".\" where this language writes full-width"},
      {Kind::Game, "zh_Hans", "\u4F60\u597D!", "ASCII \"!\""},
      {Kind::Game, "zh_Hans", "18:00\u5F00\u95E8\u3002", ""},  // a time's colon is no punctuation
      {Kind::Hints, "ja", "\u76EE\u6A19\u3002 ### IMAGE", ""},     // the separator is not punctuation
      {Kind::Game, "de", "Er sagt: \"Hallo\".", "straight double quote"},
      {Kind::Game, "en", "He says: \u201CHello.\u201D", ""},
  };
  for (const auto& c : cases) {
    const std::string faults = writingFaults(c.kind, c.code, c.text);
    // A right row must give no fault at all, which also shows that no other rule fires on it. A
    // wrong row needs only the fault it names, since it may earn more: the Persian row with both
    // Arabic letters is reported once for each.
    if (*c.fault == 0)
      EXPECT_EQ(faults, "") << c.code << " \"" << c.text << "\"";
    else
      EXPECT_NE(faults.find(c.fault), std::string::npos) << c.code << " \"" << c.text << "\":\n" << faults;
  }
}

// The German glossary is the default even for other languages. That does no harm as long as their
// English rows name no item, because forms are looked up only for items found in the English text;
// a new case that names one needs its own glossary.
std::string translationFaults(Kind kind, std::string_view code, std::vector<TableRow> english,
                              std::vector<TableRow> rows, const Glossary& glossary = germanGlossary()) {
  return joined(checkTranslation({kind, code, english, rows, englishGlossary(), glossary}));
}

TEST(TranslationRules, WhatATranslationKeepsOfItsEnglishRow) {
  // Times are split before they are compared. "9:00 p.m." asks only for the hour 9, since minutes
  // of 00 are dropped, and 9 + 12 = 21 is accepted as well, so "21 Uhr" passes and "20 Uhr" fails.
  // "6:30 p.m." asks for 6 and 30: "18 Uhr" covers the hour, but the 30 is missing. Other numbers
  // must stand whole, with no digit beside them. Persian digits are turned into ASCII ones first.
  // An exemption from translation covers a whole text, so "frisbee" may stay while "UV flashlight"
  // may not, although "UV" alone could.
  const struct {
    Kind kind;
    std::string_view code;
    const char* english;
    const char* translation;
    const char* fault;
  } cases[] = {
      // nothing left in English
      {Kind::UI, "de", "Credits", "Credits", "is the English row"},
      {Kind::UI, "de", "Credits", "Mitwirkende", ""},
      {Kind::UI, "nl", "Credits", "Credits", ""},  // Dutch writes it so
      {Kind::UI, "de", "Start", "Start", ""},
      {Kind::UI, "fr", "Ok", "OK", ""},
      {Kind::InvNames, "fr", "frisbee", "frisbee", ""},
      {Kind::InvNames, "de", "UV flashlight", "UV flashlight", "is the English row"},
      {Kind::Game, "de", "Take the key.", "Nimm the Schl\u00FCssel.", "holds the English word \"the\""},
      {Kind::UI, "de", "More from Quorvane Games!", "Mehr von Quorvane Games!", ""},
      {Kind::Game, "it", "You see a boat.", "Vedi una barca a vela.", ""},  // "a" is Italian too
      // numbers and codes
      {Kind::Hints, "de", "Open it. ### Enter 4-2-3-7.", "\u00D6ffne es. ### Gib 4-2-3-7 ein.", ""},
      {Kind::Hints, "de", "Open it. ### Enter 4-2-3-7.", "\u00D6ffne es. ### Gib 4237 ein.", "lacks the 4-2-3-7"},
      {Kind::Hints, "fa", "Open it. ### Enter 2-2-3.", "\u0628\u0627\u0632 \u06A9\u0646. ### \u06F2-\u06F2-\u06F3", ""},
      {Kind::Game, "de", "The door of grave 57.", "Die T\u00FCr von Grab 75.", "lacks the 57"},
      {Kind::Game, "de", "Open until 9:00 p.m.", "Ge\u00F6ffnet bis 21 Uhr.", ""},
      {Kind::Game, "de", "Open until 9:00 p.m.", "Ge\u00F6ffnet bis 9 Uhr abends.", ""},
      {Kind::Game, "de", "Open until 9:00 p.m.", "Ge\u00F6ffnet bis 20 Uhr.", "lacks the hour 9"},
      {Kind::Game, "de", "Back at 6:30 p.m.", "Zur\u00FCck um 18 Uhr.", "lacks the 30"},
      // spoken lines
      {Kind::Game, "de", "\u201CHello!\u201D", "\u201EHallo!\u201C", ""},
      {Kind::Game, "de", "\u201CHello!\u201D", "\u201CHallo!\u201D", "a spoken line stands in \u201E \u201C"},
      {Kind::Game, "ja", "\u201CHello!\u201D", "\u300C\u3053\u3093\u306B\u3061\u306F\uFF01\u300D", ""},
      {Kind::Game, "fr", "\u201CHello!\u201D", "Bonjour !", "a spoken line stands in \u00AB \u00BB"},
      // item names by the glossary
      {Kind::Game, "de", "You take the cemetery key.", "Du nimmst den Friedhofsschl\u00FCssel.", ""},
      {Kind::Game, "de", "Use the cemetery key.", "Benutze den Schl\u00FCssel.", "names item 49 but in none of its glossary forms (\"Friedhofsschl\u00FCssel\", \"Friedhofsschl\u00FCssels\")"},
      {Kind::Game, "de", "The hedge trimmer.", "Die Heckenschere.", ""},
      {Kind::Hints, "de", "Goal. ### Use the gravestone rubbing kit.", "Ziel. ### Nimm das Grabsteinabdruck-Set.", ""},
      {Kind::Game, "de", "Cemetery key first.", "Friedhofsschl\u00FCssel zuerst.", ""},
  };
  for (const auto& c : cases) {
    // Both rows carry the number 3 because checkTranslation pairs rows by number and skips a
    // translated row that has no English partner.
    const std::string faults = translationFaults(c.kind, c.code, {{3, 0, c.english}}, {{3, 0, c.translation}});
    if (*c.fault == 0)
      EXPECT_EQ(faults, "") << c.code << " \"" << c.translation << "\"";
    else
      EXPECT_NE(faults.find(c.fault), std::string::npos) << c.code << " \"" << c.translation << "\":\n" << faults;
  }
}

TEST(TranslationRules, RowsEqualInEnglishAreEqualInTranslation) {
  // Item rows are compared by their shown name, without the number at the end, so rows 5 and 6
  // count as equal in English and row 7 stands alone.
  const std::vector<TableRow> english = {{5, 0, "candy machine lever 1"}, {6, 0, "candy machine lever 2"}, {7, 0, "cracker"}};
  EXPECT_EQ(translationFaults(Kind::InvNames, "de", english,
                              {{5, 0, "Hebel 1"}, {6, 0, "Hebel 2"}, {7, 0, "Keks"}}),
            "");
  // The later row gets the fault and the first row of the group is the model. The whole report is
  // compared, so row 7 must stay free of faults.
  EXPECT_EQ(translationFaults(Kind::InvNames, "de", english,
                              {{5, 0, "Hebel 1"}, {6, 0, "Griff 2"}, {7, 0, "Keks"}}),
            "row 6: must read as row 5, as the two do in English\n");
}

TEST(TranslationRules, ItemsAreFoundByWholeWordsLongestFirst) {
  // The longer name is searched first and claims its 22 characters, so the shorter one inside it
  // is not counted. Row 87 is found only at its second place in the sentence.
  EXPECT_EQ(itemsNamedBy("Use the gravestone rubbing kit on the gravestone rubbing.", englishGlossary()),
            (std::vector<int>{15, 87}));
  EXPECT_EQ(itemsNamedBy("The gravestone rubbing kit.", englishGlossary()), (std::vector<int>{15}));
  // Case is ignored, but "cemetery keys" does not name item 49, because a letter follows "key".
  EXPECT_EQ(itemsNamedBy("Take the Hedge Trimmer and the cemetery keys.", englishGlossary()), (std::vector<int>{88}));
  EXPECT_TRUE(itemsNamedBy("Nothing here.", englishGlossary()).empty());
}

// Every shipped table against these rules, and every translation against its English table.
TEST(ShippedTables, EveryTableIsWellWrittenAndKeepsWhatItsEnglishRowCarries) {
  // Hides the small englishGlossary() defined above: from here on the name means the shipped
  // glossary.
  const auto englishGlossary = loadGlossary(kDataDir, "en");
  ASSERT_TRUE(englishGlossary);
  for (const KindInfo& info : kKinds) {
    const ModuleLoad english = loadModule(kDataDir, {info.kind, "en"});
    // Every translation is measured against this table, so the test ends here if it did not load.
    ASSERT_EQ(english.state, ModuleLoad::State::Loaded) << english.fault;
    for (std::string_view code : kSupportedLanguages) {
      const ModuleLoad table = loadModule(kDataDir, {info.kind, code});
      if (table.state != ModuleLoad::State::Loaded) continue;  // the table rules report it
      const std::string name = moduleName({info.kind, code});
      // ADD_FAILURE lets the test go on, so one run lists the faults of all the tables it reaches.
      for (const std::string& fault : checkWriting(info.kind, code, table.rows)) ADD_FAILURE() << name << ": " << fault;
      // Compared with itself, the English table would be reported as untranslated.
      if (code == "en") continue;
      const auto glossary = loadGlossary(kDataDir, code);
      ASSERT_TRUE(glossary) << code;
      for (const std::string& fault : checkTranslation({info.kind, code, english.rows, table.rows, *englishGlossary, *glossary}))
        ADD_FAILURE() << name << ": " << fault;
    }
  }
}

}  // namespace
}  // namespace texts
