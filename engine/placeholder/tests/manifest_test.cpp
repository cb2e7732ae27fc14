/*
 * Checks the manifest parser from two sides. The first four tests feed it small tab-separated
 * texts, or call the pattern matcher directly, and so pin down the format itself. The last two
 * look names up in the repository's manifest through picture() and sound(), so an edit to that
 * data can fail them with no change to the code. Lookups are guarded by ASSERT_NE, which ends the
 * whole test at the first name not found, before the null pointer is used.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/placeholder/manifest.h"
#include "engine/placeholder/tests/test_support.h"

using namespace eng::placeholder;

namespace {
const char* const kHeader = "# comment\n";
// The closing newline lets a caller append further rows directly, as the first test does.
std::string row(const std::string& cols) { return kHeader + cols + "\n"; }
}  // namespace

// A row has eight columns separated by tabs, and a lone "-" stands for an empty one. Pictures and
// sounds share one text, and the kind column tells them apart: "scene", "sheet" and "mask" rows
// become pictures, "loop" and "effect" rows sounds.
TEST(Manifest, ReadsPicturesAndSoundsWithTheirLayouts) {
  const Manifest m = Manifest::parse(
      row("images/a_bg_7.jpg\tscene\t1440x726\tgiven\thour=7\tlibrary\tLIBRARY 7 PM\tCODE|1 2 3") +
      "images/s.png\tsheet\t128x64\tgiven\tframes=2 frame=62x62 scale=2\thud\tSATCHEL\t-\n"
      "images/m.jpg\tmask\t100x50\tchosen\tmask=rect:1,2,3,4\tmap\t-\t-\n"
      "images/c_*.jpg\tscene\t520x320\tgiven\t-\tmenu\t*\t-\n"
      "wh_sfx_x\tloop\t4000ms\tchosen\t-\tsound\tX\t-\n");
  const PictureEntry* a = m.picture("images/a_bg_7.jpg");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->hour, 7);
  // The last column is split at "|", so "CODE|1 2 3" gives two lines, and the spaces within a line
  // are kept.
  EXPECT_EQ(a->text, (std::vector<std::string>{"CODE", "1 2 3"}));
  // The fourth column decides this: "given" leaves sizeChosen false, and "chosen" sets it, as on
  // the mask below.
  EXPECT_FALSE(a->sizeChosen);
  const PictureEntry* s = m.picture("images/s.png");
  ASSERT_NE(s, nullptr);
  // A frame takes up its own width plus a pixel of border on either side: 62 + 2 = 64, and 128 /
  // 64 = 2 columns.
  EXPECT_EQ(s->columns(), 2);
  EXPECT_EQ(s->scale, 2);
  const PictureEntry* mask = m.picture("images/m.jpg");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->mask.form, MaskShape::Form::Rect);
  // The numbers after "rect:" are x, y, width and height, so the height is the fourth.
  EXPECT_EQ(mask->mask.h, 4);
  EXPECT_TRUE(mask->sizeChosen);
  // Comparing the pointers shows that both names reach the same entry. The pattern's own spelling
  // finds it too, since "*" is itself text that the star matches.
  EXPECT_EQ(m.picture("images/c_anything.jpg"), m.picture("images/c_*.jpg"));
  // The text after the star has to match as well, so another extension finds nothing.
  EXPECT_EQ(m.picture("images/c_.png"), nullptr);
  ASSERT_NE(m.sound("wh_sfx_x"), nullptr);
  EXPECT_EQ(m.sound("wh_sfx_x")->lengthMs, 4000);
  // Pictures and sounds are looked up apart: a picture's name is unknown to sound().
  EXPECT_EQ(m.sound("images/a_bg_7.jpg"), nullptr);
}

TEST(Manifest, BadLinesNameTheirLine) {
  // Each row breaks one rule and otherwise keeps to the format, so a row that is accepted points
  // at the rule that was lost.
  const char* bad[] = {
      "images/a.jpg\tscene\t1440x726\tgiven\t-\tx\t-",                    // seven columns
      "images/a.jpg\tpainting\t1440x726\tgiven\t-\tx\t-\t-",              // unknown kind
      "images/a.jpg\tscene\t1440by726\tgiven\t-\tx\t-\t-",                // no size
      "images/a.jpg\tscene\t0x726\tgiven\t-\tx\t-\t-",                    // empty
      "images/a.png\tsheet\t100x100\tgiven\t-\tx\t-\t-",                  // sheet without frames
      "images/a.jpg\tmask\t10x10\tgiven\tmask=star\tx\t-\t-",             // unknown shape
      "images/a.jpg\tscene\t10x10\tgiven\thour=five\tx\t-\t-",            // not a number
      "sfx_a\teffect\t100\tchosen\t-\tsound\tA\t-",                       // length without ms
      "images/a.png\tcutout\t10x10\tgiven\tshape=star\tx\t-\t-",           // unknown shape
      "images/a.jpg\tscene\t10x10\tgiven\tdraw=1\tx\t-\tknob 1,2 3x4",      // unknown drawn item
      "images/a.jpg\tscene\t10x10\tgiven\tdraw=1\tx\t-\tface 1 3x4",        // no centre
      "images/a.jpg\tscene\t10x10\tgiven\tdraw=1\tx\t-\tface 1,2 0x4",      // no size
      "images/a.jpg\tscene\t10x10\tgiven\tdraw=1\tx\t-\tface 1,2",          // too short
      "images/a.png\tcutout\t10x10\tgiven\tshape=frame hole=1,2,3\tx\t-\t-", // a hole of three
      "images/a.png\tcutout\t10x10\tgiven\tshape=frame hole=1,2,0,3\tx\t-\t-", // an empty hole
  };
  for (const char* line : bad) {
    try {
      // The second argument names the source, and the parser puts it in front of the line number
      // in its messages.
      Manifest::parse(row(line), "m.tsv");
      // Reached only when parse() returns normally. It records the failure without leaving the
      // loop, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted: " << line;
    } catch (const std::runtime_error& e) {
      // rfind with position 0 can match only at the very start, so this asks whether the message
      // begins with "m.tsv:2:".
      EXPECT_EQ(std::string(e.what()).rfind("m.tsv:2:", 0), 0u) << e.what();
    }
  }
  // The row is valid by itself, its length carrying the "ms" that the table's row lacks. What is
  // refused is the same name listed twice.
  EXPECT_THROW(Manifest::parse(row("sfx_a\teffect\t100ms\tchosen\t-\tsound\tA\t-") +
                               "sfx_a\teffect\t100ms\tchosen\t-\tsound\tA\t-\n"),
               std::runtime_error);
}

// Things drawn where a screen's layout finds them, with words in any script; shapes and the
// pressed look of a pair.
TEST(Manifest, ReadsDrawnItemsShapesAndLooks) {
  // With draw=1 the last column holds drawn items in place of plain text lines, which is why text
  // stays empty below. Items are separated by "|", and each gives a form, a centre, a size and
  // perhaps words: "track 888,135 512x14" is centred at 888,135 and is 512 wide and 14 high.
  const Manifest m = Manifest::parse(
      row("images/o.jpg\tscene\t1440x726\tgiven\tdraw=1\tmenu\t-\t"
          "track 888,135 512x14|textright 414,135 300x44 Music Volume|text 929,152 200x60 العربية") +
      "images/k_over.png\tcutout\t48x48\tchosen\tshape=knob look=pressed\tmenu\t-\t-\n");
  const PictureEntry* o = m.picture("images/o.jpg");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->text.empty());
  ASSERT_EQ(o->drawn.size(), 3u);
  EXPECT_EQ(o->drawn[0].form, DrawnItem::Form::Track);
  EXPECT_EQ(o->drawn[0].x, 888);
  EXPECT_EQ(o->drawn[0].w, 512);
  // A track comes without words, and its text is then empty, not an error.
  EXPECT_EQ(o->drawn[0].text, "");
  EXPECT_EQ(o->drawn[1].form, DrawnItem::Form::TextRight);
  // Everything after the size belongs to the words, including the space between them.
  EXPECT_EQ(o->drawn[1].text, "Music Volume");
  EXPECT_EQ(o->drawn[2].text, "العربية");
  const PictureEntry* k = m.picture("images/k_over.png");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->shape, PictureShape::Knob);
  EXPECT_TRUE(k->pressed);
  // A row without a look setting counts as not pressed.
  EXPECT_FALSE(o->pressed);
}

TEST(Manifest, PatternsMatchOneRunOfAnyText) {
  EXPECT_TRUE(matchesPattern("images/c_*.jpg", "images/c_x.jpg"));
  // The star also matches an empty run.
  EXPECT_TRUE(matchesPattern("images/c_*.jpg", "images/c_.jpg"));
  // The underscore before the star is literal text, so a name without it fails even though the
  // star may match nothing.
  EXPECT_FALSE(matchesPattern("images/c_*.jpg", "images/c.jpg"));
  EXPECT_FALSE(matchesPattern("images/c_*.jpg", "images/d_x.jpg"));
  EXPECT_TRUE(matchesPattern("plain", "plain"));
  // Without a star the whole name must be equal; a matching beginning is not enough.
  EXPECT_FALSE(matchesPattern("plain", "plainer"));
}

// The families the game builds names from are complete in the repository's manifest.
TEST(Manifest, HoldsEveryMemberOfTheNamedFamilies) {
  const Manifest& m = test::repositoryManifest();
  // Seven places at six hours each make 42 names, such as "images/wh_crane_bg_5.jpg". A new place
  // or hour has to be added here to be checked.
  for (const char* place : {"wh_library_exterior", "wh_townsquare1", "wh_crane", "wh_beachfork",
                            "wh_mansion_exterior", "wh_closeup_clock", "wh_rockforest_5"})
    for (int hour = 5; hour <= 10; ++hour) {
      const std::string name = std::string("images/") + place + "_bg_" + std::to_string(hour) + ".jpg";
      const PictureEntry* e = m.picture(name);
      ASSERT_NE(e, nullptr) << name;
      // The hour comes from the row's settings, not from its name, so this catches a row whose two
      // hours disagree.
      EXPECT_EQ(e->hour, hour);
      EXPECT_EQ(e->width, 1440);
      EXPECT_EQ(e->height, 726);
    }
  const struct {
    const char* suffix;
    // The scale expected for the suffix. It is compared exactly, and "@3x" stands for 2.3, not 3.
    double scale;
  } suffixes[] = {{"", 1}, {"@2x", 2}, {"@3x", 2.3}, {"@4x", 4}};
  for (const auto& s : suffixes) {
    for (const char* base : {"images/menu_btn_up", "images/map_button", "images/mag_button_off",
                             "images/journal_xbutton_up", "images/invitem_badge"}) {
      const PictureEntry* e = m.picture(std::string(base) + s.suffix + ".png");
      ASSERT_NE(e, nullptr) << base << s.suffix;
      EXPECT_EQ(e->scale, s.scale);
    }
    EXPECT_NE(m.picture(std::string("images/backbutton") + s.suffix + "_mask.jpg"), nullptr) << s.suffix;
    EXPECT_NE(m.picture(std::string("images/inventory_bg") + s.suffix + "_mask.jpg"), nullptr) << s.suffix;
  }
  // The item sheet: 110 frames of (46m - 2) x (48m - 2), but "@3x" fixed at 104 x 108 on 1166 x 1100.
  const struct {
    const char* name;
    // Sheet size, then frame size without the border. Each frame needs 2 pixels more each way, so
    // the first row is 506 / 46 = 11 columns by 480 / 48 = 10 rows, and "@3x" is 1166 / 106 = 11
    // by 1100 / 110 = 10.
    int w, h, fw, fh;
  } sheets[] = {{"images/imagesheet_inv.png", 506, 480, 44, 46},
                {"images/imagesheet_inv@2x.png", 1012, 960, 90, 94},
                {"images/imagesheet_inv@3x.png", 1166, 1100, 104, 108},
                {"images/imagesheet_inv@4x.png", 2024, 1920, 182, 190},
                {"images/imagesheet_satchel@2x.png", 256, 128, 126, 126},
                {"images/imagesheet_book.png", 480, 512, 158, 126}};
  for (const auto& s : sheets) {
    const PictureEntry* e = m.picture(s.name);
    ASSERT_NE(e, nullptr) << s.name;
    EXPECT_EQ(e->kind, PictureKind::Sheet);
    // The four numbers are compared together, so a failure shows them all side by side.
    EXPECT_EQ((std::array{e->width, e->height, e->frameWidth, e->frameHeight}),
              (std::array{s.w, s.h, s.fw, s.fh})) << s.name;
  }
  const struct {
    const char* name;
    int w, h;
  } sized[] = {{"images/journal_page2_left.jpg", 394, 612}, {"images/journal_page1_left_h.jpg", 394, 612},
               {"images/map_21.jpg", 160, 112},         {"images/map_179.jpg", 160, 112},
               {"images/hint_4.jpg", 860, 530},         {"images/hint_8.jpg", 860, 530},
               {"images/hint_9.jpg", 860, 530},         {"images/wh_closeup_salad_orderform_fa.png", 1440, 726},
               {"images/coverflow_wrenhollow.jpg", 520, 320}, {"images/wh_cloud1.png", 1024, 364}};
  for (const auto& s : sized) {
    // picture() also accepts rows with a star, so one pattern row may answer for several of these
    // names.
    const PictureEntry* e = m.picture(s.name);
    ASSERT_NE(e, nullptr) << s.name;
    EXPECT_EQ(e->width, s.w) << s.name;
    EXPECT_EQ(e->height, s.h) << s.name;
  }
  for (const char* music : {"game0.mp3", "game1.mp3", "game2.mp3", "game3.mp3"}) {
    ASSERT_NE(m.sound(music), nullptr) << music;
    // The kind matters as well as the presence, because a track is found as music only if its row
    // says so.
    EXPECT_EQ(m.sound(music)->kind, SoundKind::Music);
  }
  ASSERT_NE(m.sound("wh_sfx_waves2"), nullptr);
  EXPECT_EQ(m.sound("wh_sfx_waves2")->kind, SoundKind::Loop);
}

// Clue pictures carry their solution: the puzzles can be solved by looking.
TEST(Manifest, CluePicturesCarryTheirSolution) {
  const Manifest& m = test::repositoryManifest();
  const struct {
    const char* name;
    // One whole line of the picture's text, with its exact spacing.
    const char* clue;
  } cases[] = {{"images/wh_superitem_embossedcard.png", "1  2  2  4  1"},
               {"images/wh_superitem_businesscard.png", "1-7-0-8"},
               {"images/wh_superitem_mailboxposter.png", "PRESS 1 8 2 4 6"},
               {"images/wh_superitem_kitecode.png", "0 2 1"},
               {"images/wh_superitem_candlecode_paper.png", "LIT 1 2 4 6"},
               {"images/wh_superitem_gravestonerubbing_leftpaper.png", "LEFT LEFT RIGHT LEFT"},
               {"images/wh_superitem_gravestonerubbing_rightpaper.png", "LEFT RIGHT RIGHT RIGHT"},
               {"images/journal_page7_left.jpg", "4  4  2  5"},
               {"images/journal_page9_left.jpg", "4  2  1  3"},
               {"images/wh_closeup_salad_orderform_en.png", "PEAS RIGHT OF PEPPERS"}};
  for (const auto& c : cases) {
    const PictureEntry* e = m.picture(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    // The search compares complete lines: a clue inside a longer line, or with single spaces where
    // two are listed, is not found.
    EXPECT_NE(std::find(e->text.begin(), e->text.end(), c.clue), e->text.end()) << c.name;
  }
}
