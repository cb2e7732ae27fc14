/*
 * Simulates taps on the language screen and compares what it shows, saves and leaves alone with
 * what the chosen language calls for. A helper turns a language code into a grid position to tap,
 * and one shared check then reads back the setting, the lit cell and the caption. Expected texts
 * are looked up after the tap, so they are those of the language just chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/layout.h"
#include "engine/text/shaper.h"
#include "options_fixture.h"
#include "shell/language.h"
#include "shell/screen.h"

using namespace wh;
using namespace wh::test;

namespace {

// Tap positions of the grid's columns and rows. The first two rows are 98 apart and the next two
// 100, so a fixed step would not give them.
constexpr double kColumnX[] = {121, 361, 601, 841};
constexpr double kRowY[] = {109, 207, 307, 407, 507};

// Every language's cell, column and row counted from 1, in the order of the language list.
const struct {
  const char* code;
  int column, row;
} kGrid[] = {{"ar", 4, 1}, {"da", 3, 5}, {"de", 1, 4},      {"el", 4, 2}, {"en", 1, 1}, {"es", 1, 2}, {"fr", 1, 3},
             {"it", 1, 5}, {"ja", 2, 4}, {"ko", 3, 4},      {"nb", 2, 1}, {"nl", 3, 3}, {"pt", 3, 2}, {"ru", 2, 5},
             {"sv", 2, 2}, {"tr", 3, 1}, {"zh_Hans", 2, 3}, {"he", 4, 3}, {"vi", 4, 4}, {"fa", 4, 5}};

// Static, so the shaper outlives the test that hands its address to the engine.
eng::text::Shaper& realShaper() {
  static eng::text::Shaper shaper;
  return shaper;
}

}  // namespace

class SelectLanguage : public SettingsFixture {
 protected:
  // The grid counts from 1 and the arrays from 0: "de" in column 1, row 4 taps at (121, 407). An
  // unknown code fails the test without tapping.
  void tapLanguage(const std::string& code) {
    for (const auto& cell : kGrid)
      if (code == cell.code) return tapAt(kColumnX[cell.column - 1], kRowY[cell.row - 1]);
    ADD_FAILURE() << "no cell for " << code;
  }
  // A cell counts as lit at any alpha but 0, so a half-faded leftover would show up as a second
  // one.
  std::vector<eng::Image*> litCells() {
    std::vector<eng::Image*> lit;
    for (eng::Image* cell : pictures("images/btn3_over.png"))
      if (cell->alpha != 0) lit.push_back(cell);
    return lit;
  }
  // Found by its size of 40, since its text changes with the language.
  eng::Text& heading() {
    for (eng::Text* t : texts())
      if (t->style().size == 40) return *t;
    ADD_FAILURE() << "no heading";
    return *texts().at(0);
  }
  // Recognised by its opening bracket; null when there is none, so callers check before use.
  eng::Text* caption() {
    eng::Text* found = nullptr;
    for (eng::Text* t : texts())
      if (t->text().starts_with("(")) {
        EXPECT_EQ(found, nullptr) << "two captions";
        found = t;
      }
    return found;
  }
  // Exactly one cell lit, the one of the language in the settings, and the texts in it.
  void expectShowing(const std::string& code) {
    // The ASSERT lines below leave only this helper, and the calling test goes on. The heading's
    // font is not checked here because it depends on the language the screen was opened in.
    EXPECT_EQ(userSettings[setting::kLanguage].text(), code);
    const auto lit = litCells();
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0]->name, code);
    EXPECT_EQ(lit[0]->alpha, 0.6);
    EXPECT_EQ(heading().text(), ui(7));
    eng::Text* c = caption();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(), "(" + ui(5) + ")");
    EXPECT_EQ(c->isVisible, code != "en");
    EXPECT_EQ(c->style().font, fontFor(code));
    EXPECT_EQ(c->style().size, 30);
    EXPECT_EQ(c->anchorX, 0);
    EXPECT_EQ(c->y, 560 + yShift);
  }
};

TEST_F(SelectLanguage, OpensWithTheCurrentLanguageLit) {
  // One language whose caption shows and the one whose caption is hidden.
  for (const char* code : {"ko", "en"}) {
    SCOPED_TRACE(code);
    open("selectlanguage", settingsLines("0.7", "1", code), kTablet);
    EXPECT_EQ(pictures("images/btn3_over.png").size(), 20u);
    expectShowing(code);
    eng::Text& h = heading();
    EXPECT_EQ(h.x, 480);
    EXPECT_EQ(h.y, 5);
    EXPECT_EQ(h.anchorY, 0);
    EXPECT_EQ(h.style().font, fontFor(code));
  }
}

TEST_F(SelectLanguage, EveryCellSwitchesToItsLanguageKeepingTheInventoryAndTheSolvedHints) {
  open("selectlanguage", settingsLines("0.7", "1", "en"));
  const std::vector<int> rows = {87, 1, 49, 33, 66, 71};  // specials, a pop-up item, numbered twins
  inv.clear();
  // The inventory holds names, not row numbers, so each switch has to replace every entry with the
  // same row's name in the new language.
  for (int r : rows) inv.push_back(invName(r));
  removedHints[4] = 0;
  removedHints[40] = 0;
  const std::vector<int> hints = removedHints;
  unlockedJournalPages = {"page3"};

  size_t taps = 0;
  for (const auto& cell : kGrid) {
    SCOPED_TRACE(cell.code);
    tapLanguage(cell.code);
    // The sound log is not cleared between taps, so the count must grow by exactly one each time.
    EXPECT_EQ(starts("sfx_button").size(), ++taps);
    expectShowing(cell.code);
    EXPECT_EQ(heading().style().font, "Cochin");  // as it was built
    ASSERT_EQ(inv.size(), rows.size());
    std::string saved;
    for (size_t i = 0; i < rows.size(); ++i) {
      // Carried through all the switches in turn, so an item lost in one language also fails in
      // the later ones.
      EXPECT_EQ(inv[i], invName(rows[i]));
      saved += inv[i] + "\n";
    }
    EXPECT_EQ(file("inventory.txt"), saved);
    EXPECT_EQ(settingsFile().at(4), cell.code);
  }
  EXPECT_EQ(removedHints, hints);
  EXPECT_EQ(unlockedJournalPages, std::vector<std::string>{"page3"});

  tapLanguage("fa");  // the language already chosen: nothing visible changes
  expectShowing("fa");
  EXPECT_EQ(game_->stager().lastScene(), "selectlanguage");
}

TEST_F(SelectLanguage, TheHeadingKeepsItsFontAndShowsScriptsThatFontLacksThroughTheFallback) {
  // Set before the screen opens, so the English heading is already shaped with real glyphs.
  headless_.engine().setTextShaper(&realShaper());
  open("selectlanguage", settingsLines("0.7", "1", "en"));
  eng::Text& h = heading();
  const eng::text::Layout* english = eng::text::layoutOf(h.shaped());
  ASSERT_NE(english, nullptr);
  ASSERT_FALSE(english->glyphs.empty());
  // The face of the heading's own font, taken from English text as the reference for spotting
  // fallback glyphs below.
  const eng::text::FaceId ownFace = english->glyphs[0].face;

  const struct {
    const char* code;
    bool rightToLeft;
  } cases[] = {{"ja", false}, {"ar", true}, {"ko", false}, {"he", true}, {"fa", true}, {"zh_Hans", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    tapLanguage(c.code);
    EXPECT_EQ(h.text(), ui(7));
    EXPECT_EQ(h.style().font, "Cochin");
    EXPECT_EQ(h.style().size, 40);
    const eng::text::Layout* layout = eng::text::layoutOf(h.shaped());
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->glyphs.empty());
    // Glyph 0 is the font's missing-glyph box.
    for (const auto& g : layout->glyphs) EXPECT_NE(g.glyph, 0u) << "missing glyph at byte " << g.cluster;
    // One glyph from another face is enough, as spaces or punctuation may still come from the
    // heading's own font.
    EXPECT_TRUE(std::any_of(layout->glyphs.begin(), layout->glyphs.end(),
                            [&](const eng::text::PlacedGlyph& g) { return g.face != ownFace; }));
    ASSERT_FALSE(layout->lines.empty());
    EXPECT_EQ(layout->lines[0].rightToLeft, c.rightToLeft);
    EXPECT_GT(h.width, 0);
  }
}

TEST_F(SelectLanguage, OptionsButtonLeadsBackToOptionsBuiltInTheNewLanguage) {
  open("options", settingsLines("0.7", "1", "en"), kTablet);
  tapAt(714, 344);  // Select Language
  headless_.advance(1500);
  ASSERT_EQ(game_->stager().lastScene(), "selectlanguage");
  // The slide must have released the input lock, or the next tap would be ignored.
  ASSERT_EQ(busy, 0);
  tapLanguage("de");
  // Drops the sounds of the earlier taps, so that the count of 1 below is the options button's
  // alone.
  audio_->clearLog();

  tapAt(480, 580 + yShift);
  EXPECT_EQ(starts("sfx_button").size(), 1u);
  EXPECT_EQ(pictureAt("images/options_btn_over.png", 480, 580 + yShift).alpha, 1);
  EXPECT_EQ(game_->stager().lastScene(), "options");
  // Read before the clock moves on, while the incoming view still stands one full picture width to
  // the side.
  EXPECT_EQ(game_->stager().nextView->x, -1440);  // slideLeft
  headless_.advance(1500);
  EXPECT_EQ(busy, 0);
  ASSERT_NE(text(ui(12)), nullptr);
  ASSERT_NE(text("(" + ui(15) + ")"), nullptr);
  EXPECT_TRUE(text("(" + ui(15) + ")")->isVisible);
  EXPECT_EQ(text(ui(8))->style().size, 28);
  EXPECT_EQ(text(ui(8))->style().font, fontFor("de"));
}
