#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/placeholder/pictures.h"
#include "engine/placeholder/text_labels.h"
#include "engine/placeholder/tests/test_support.h"

using namespace eng::placeholder;

namespace {

constexpr int kShards = 8;  // the whole manifest is drawn in parallel shards

bool greyOpaque(const RgbaImage& img) {
  for (size_t i = 0; i < img.pixels.size(); i += 4)
    if (img.pixels[i] != img.pixels[i + 1] || img.pixels[i] != img.pixels[i + 2] || img.pixels[i + 3] != 255) return false;
  return true;
}

bool allOpaque(const RgbaImage& img) {
  for (size_t i = 3; i < img.pixels.size(); i += 4)
    if (img.pixels[i] != 255) return false;
  return true;
}

// The 1-pixel border of every frame: the column left of it and the row above it.
bool framesInsideBorders(const PictureEntry& e, const RgbaImage& img, std::string& why) {
  const int cols = e.columns();
  const int rows = (e.frames + cols - 1) / cols;
  if (cols < 1 || rows * (e.frameHeight + 2) > e.height || cols * (e.frameWidth + 2) > e.width) {
    why = "frames do not fit the sheet";
    return false;
  }
  for (int k = 0; k < e.frames; ++k) {
    const int x = (k % cols) * (e.frameWidth + 2), y = (k / cols) * (e.frameHeight + 2);
    const uint8_t* border = img.at(x, y + 1 + e.frameHeight / 2);
    const uint8_t* inside = img.at(x + 1, y + 1 + e.frameHeight / 2);
    if (std::equal(border, border + 4, inside)) {
      why = "frame " + std::to_string(k + 1) + " is not set off by its border";
      return false;
    }
  }
  return true;
}

class EveryPicture : public ::testing::TestWithParam<int> {};

}  // namespace

// Every picture of the manifest is drawn at its declared size and looks like its kind says.
TEST_P(EveryPicture, HasItsDeclaredSizeAndKind) {
  const auto& pictures = test::repositoryManifest().pictures();
  for (size_t i = size_t(GetParam()); i < pictures.size(); i += kShards) {
    const PictureEntry& e = pictures[i];
    const RgbaImage img = synthesizePicture(e, e.name);
    ASSERT_EQ(img.width, e.width) << e.name;
    ASSERT_EQ(img.height, e.height) << e.name;
    ASSERT_EQ(img.pixels.size(), size_t(e.width) * size_t(e.height) * 4) << e.name;
    switch (e.kind) {
      case PictureKind::Mask: EXPECT_TRUE(greyOpaque(img)) << e.name << " is not a greyscale mask"; break;
      case PictureKind::Scene: EXPECT_TRUE(allOpaque(img)) << e.name << " is a scene with holes"; break;
      case PictureKind::Cutout:
        // A frame laid over a close-up is open in the middle instead.
        if (e.shape == PictureShape::Frame)
          EXPECT_EQ(img.at(e.width / 2, e.height / 2)[3], 0) << e.name << " has no open middle";
        else
          EXPECT_EQ(img.at(0, 0)[3], 0) << e.name << " has no transparent corner";
        break;
      case PictureKind::Sheet: {
        std::string why;
        EXPECT_TRUE(framesInsideBorders(e, img, why)) << e.name << ": " << why;
        break;
      }
      case PictureKind::Hud:
      case PictureKind::Strip: break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryPicture, ::testing::Range(0, kShards));

TEST(Pictures, TheEveningDarkensFromFiveToTen) {
  const auto& m = test::repositoryManifest();
  auto skyLight = [&](int hour) {
    const auto* e = m.picture("images/wh_townsquare1_bg_" + std::to_string(hour) + ".jpg");
    EXPECT_NE(e, nullptr);
    const RgbaImage img = synthesizePicture(*e, e->name);
    const uint8_t* p = img.at(img.width / 2, 8);
    return p[0] + p[1] + p[2];
  };
  int previous = 3 * 255 + 1;
  for (int hour = 5; hour <= 10; ++hour) {
    const int light = skyLight(hour);
    EXPECT_LT(light, previous) << "hour " << hour;
    previous = light;
  }
  // Night is blue: at ten the sky's blue outweighs its red.
  const auto* night = m.picture("images/wh_townsquare1_bg_10.jpg");
  const RgbaImage img = synthesizePicture(*night, night->name);
  EXPECT_GT(img.at(10, 8)[2], img.at(10, 8)[0]);
}

TEST(Pictures, MasksLetThroughWhatTheirShapeSays) {
  PictureEntry sky{.name = "images/x_cloudmask.jpg", .kind = PictureKind::Mask, .width = 100, .height = 100};
  sky.mask = {MaskShape::Form::Sky, 40};
  RgbaImage img = synthesizePicture(sky, sky.name);
  EXPECT_EQ(img.at(50, 5)[0], 255);   // sky above the horizon shows the clouds
  EXPECT_EQ(img.at(50, 95)[0], 0);    // the land below hides them
  PictureEntry rect = sky;
  rect.mask = {MaskShape::Form::Rect, 0, 0, 50, 100, 50};  // the lower half, as the hint button's fill
  img = synthesizePicture(rect, rect.name);
  EXPECT_EQ(img.at(10, 80)[0], 255);
  EXPECT_EQ(img.at(10, 40)[0], 0);
  EXPECT_EQ(img.at(60, 49)[0], 0);
}

TEST(Pictures, ClueTextIsDrawnOnThePicture) {
  PictureEntry plain{.name = "images/wh_card.png", .kind = PictureKind::Cutout, .width = 400, .height = 300,
                     .place = "satchel", .label = "CARD"};
  PictureEntry clue = plain;
  clue.text = {"CODE", "1 2 3"};
  const RgbaImage a = synthesizePicture(plain, plain.name), b = synthesizePicture(clue, clue.name);
  // The clue is dark writing on a light card: count the ink.
  auto ink = [](const RgbaImage& img) {
    int n = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4)
      if (img.pixels[i + 3] == 255 && img.pixels[i] < 60 && img.pixels[i + 1] < 60) ++n;
    return n;
  };
  EXPECT_GT(ink(b), 1000);
  EXPECT_NE(a.pixels, b.pixels);
}

TEST(Pictures, CryptexStripsShowTheirPositionInTheWindowCell) {
  // At position v the window shows cell 6 - v of the strip: its number must be v.
  PictureEntry strip{.name = "images/strip.png", .kind = PictureKind::Strip, .width = 128, .height = 1024};
  const RgbaImage img = synthesizePicture(strip, strip.name);
  // Cells of the same symbol share their colour: cells 6 and 1 both show 0, cells 2 and 7 show 4.
  EXPECT_TRUE(std::equal(img.at(4, 6 * 128 + 4), img.at(4, 6 * 128 + 4) + 4, img.at(4, 1 * 128 + 4)));
  EXPECT_TRUE(std::equal(img.at(4, 2 * 128 + 4), img.at(4, 2 * 128 + 4) + 4, img.at(4, 7 * 128 + 4)));
  EXPECT_FALSE(std::equal(img.at(4, 6 * 128 + 4), img.at(4, 6 * 128 + 4) + 4, img.at(4, 5 * 128 + 4)));
}

namespace {

int alphaAt(const RgbaImage& img, int x, int y) { return img.at(x, y)[3]; }

// Pixels of dark ink (words) inside a box.
int inkIn(const RgbaImage& img, const Box& b) {
  int n = 0;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) {
      const uint8_t* p = img.at(x, y);
      if (p[3] > 128 && p[0] < 90 && p[1] < 90 && p[2] < 90) ++n;
    }
  return n;
}

const TextLabels& labels() {
  static const TextLabels writer;
  return writer;
}

const PictureEntry& listed(const std::string& name) {
  const PictureEntry* e = test::repositoryManifest().picture(name);
  if (!e) throw std::runtime_error("not in the manifest: " + name);
  return *e;
}

}  // namespace

// Every pressed or hover picture whose normal picture the manifest lists looks different from it,
// so that a press shows.
TEST(Pictures, PressedPairsDifferVisibly) {
  const auto& m = test::repositoryManifest();
  int pairs = 0;
  for (const PictureEntry& e : m.pictures()) {
    if (!e.pressed) continue;
    const std::string stem = e.name.substr(0, e.name.rfind('.')), ext = e.name.substr(e.name.rfind('.'));
    for (const auto& [tail, normal] : {std::pair{"_over", "_up"}, {"_over", ""}, {"down", "up"}, {"down", ""},
                                       {"hl", ""}}) {
      const std::string t = tail;
      if (stem.size() < t.size() || stem.compare(stem.size() - t.size(), t.size(), t) != 0) continue;
      const PictureEntry* partner = m.picture(stem.substr(0, stem.size() - t.size()) + normal + ext);
      if (!partner || partner->width != e.width || partner->height != e.height) continue;
      const RgbaImage a = synthesizePicture(e, e.name), b = synthesizePicture(*partner, partner->name);
      size_t differing = 0;
      for (size_t i = 0; i < a.pixels.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
          if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 40) {
            ++differing;
            break;
          }
      EXPECT_GT(double(differing) / double(a.pixels.size() / 4), 0.2) << e.name << " looks like " << partner->name;
      ++pairs;
      break;
    }
  }
  EXPECT_GT(pairs, 0) << "no pairs found: the names changed?";
}

// The satchel button's sheet: opaque frames that say what they are, the two frames apart.
TEST(Pictures, ButtonSheetsAreOpaqueAndLabelled) {
  for (const char* name : {"images/imagesheet_satchel.png", "images/imagesheet_satchel@2x.png"}) {
    const PictureEntry& e = listed(name);
    const RgbaImage img = synthesizePicture(e, e.name, {&labels(), {}});
    const int cell = e.frameWidth + 2;
    for (int k = 0; k < e.frames; ++k) {
      const Box frame{k * cell + 1, 1, e.frameWidth, e.frameHeight};
      for (int y = frame.y; y < frame.y + frame.h; ++y)
        for (int x = frame.x; x < frame.x + frame.w; ++x) ASSERT_EQ(alphaAt(img, x, y), 255) << name << " at " << x << "," << y;
      EXPECT_GT(inkIn(img, {frame.x + 3, frame.y + 3, frame.w - 6, frame.h - 6}), 20) << name << " frame " << k + 1;
    }
    EXPECT_NE(img.at(4, e.frameHeight / 2)[0], img.at(cell + 4, e.frameHeight / 2)[0]) << name;
  }
}

// The desktop pointer is an arrow whose tip is the picture's centre, where the game puts the
// pointer's position; the knob of a slider is round.
TEST(Pictures, ThePointerIsAnArrowAndTheKnobRound) {
  const PictureEntry& pointer = listed("images/cursorosx.png");
  const RgbaImage arrow = synthesizePicture(pointer, pointer.name);
  const int c = arrow.width / 2;
  EXPECT_GT(alphaAt(arrow, c + 1, c + 3), 200);             // just below the tip
  EXPECT_EQ(alphaAt(arrow, c - 4, c - 4), 0);               // nothing above-left of the tip
  EXPECT_EQ(alphaAt(arrow, arrow.width - 2, 1), 0);         // nor in the far corners
  EXPECT_EQ(arrow.at(c + 3, c + 8)[0], 255);                // a white body
  const PictureEntry& knob = listed("images/slider.png");
  const RgbaImage round = synthesizePicture(knob, knob.name);
  EXPECT_EQ(alphaAt(round, round.width / 2, round.height / 2), 255);
  EXPECT_EQ(alphaAt(round, 1, 1), 0);
}

// Clouds are soft and translucent everywhere: the scene shows through them.
TEST(Pictures, CloudsLetTheSkyThrough) {
  const PictureEntry& e = listed("images/wh_cloud1.png");
  const RgbaImage img = synthesizePicture(e, e.name);
  int strongest = 0, faint = 0;
  for (size_t i = 3; i < img.pixels.size(); i += 4) {
    strongest = std::max<int>(strongest, img.pixels[i]);
    faint += img.pixels[i] > 0 && img.pixels[i] < 80;
  }
  EXPECT_LE(strongest, 150);
  EXPECT_GT(strongest, 100);
  EXPECT_GT(faint, img.width * 4) << "no soft edge";
  EXPECT_EQ(alphaAt(img, 0, 0), 0);
}

// The options screen's picture shows the two tracks, the three button faces and the English
// volume labels where the screen places its controls (design point + 240, 43).
TEST(Pictures, ControlsShowWhereTheScreenPutsThem) {
  const PictureEntry& e = listed("images/options_bg.jpg");
  const RgbaImage img = synthesizePicture(e, e.name, {&labels(), {}});
  const uint8_t* ground = img.at(40, 700);
  auto differs = [&](int x, int y) { return !std::equal(ground, ground + 3, img.at(x, y)); };
  for (int y : {92, 208})
    for (int x : {416, 648, 880}) EXPECT_TRUE(differs(x + 240, y + 43)) << "track at " << x << "," << y;
  for (auto [x, y] : {std::pair{248, 344}, {714, 344}, {480, 472}}) EXPECT_TRUE(differs(x + 240 - 120, y + 43));
  EXPECT_GT(inkIn(img, {264, 135 - 22, 300, 44}), 100) << "Music Volume";
  EXPECT_GT(inkIn(img, {264, 253 - 22, 300, 44}), 100) << "Sound Effects Volume";
  EXPECT_FALSE(differs(700, 620)) << "nothing below the buttons";
}

// The language screen's names picture writes each of the 20 names on its cell, in its own script,
// and nothing elsewhere: taps still reach the cells through it.
TEST(Pictures, EveryLanguageNameStandsOnItsCell) {
  const PictureEntry& e = listed("images/selectlanguage_text.png");
  ASSERT_EQ(e.drawn.size(), 20u);
  const RgbaImage img = synthesizePicture(e, e.name, {&labels(), {}});
  std::vector<Box> cells;
  for (int col = 0; col < 4; ++col)
    for (int row : {109, 207, 307, 407, 507}) cells.push_back({121 + 240 * col + 88 - 100, row + 43 - 30, 200, 60});
  for (const Box& b : cells) EXPECT_GT(inkIn(img, b), 40) << "cell at " << b.x << "," << b.y;
  int outside = 0;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      const bool inCell = std::any_of(cells.begin(), cells.end(), [&](const Box& b) {
        return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
      });
      outside += !inCell && alphaAt(img, x, y) > 0;
    }
  EXPECT_EQ(outside, 0);
}

// A location's touch areas: outlined (a way in yellow, a thing in white) and named on a band,
// with the place's banner moved to the top out of their way.
TEST(Pictures, TouchAreasAreOutlinedAndNamed) {
  const PictureEntry& e = listed("images/wh_library_exterior_bg_5.jpg");
  PictureContext ctx{&labels(), {{TouchArea::Kind::Way, {100, 500, 300, 150}, "Town square"},
                                 {TouchArea::Kind::Look, {800, 300, 200, 200}, "Mother"}}};
  const RgbaImage plain = synthesizePicture(e, e.name), marked = synthesizePicture(e, e.name, ctx);
  const uint8_t* way = marked.at(101, 560);
  EXPECT_GT(way[0], 230);
  EXPECT_GT(way[1], 190);
  EXPECT_LT(way[2], 140);
  const uint8_t* look = marked.at(801, 350);
  EXPECT_GT(std::min({look[0], look[1], look[2]}), 230);
  // The names are light words on a dark band across the middle of the area.
  int light = 0;
  for (int x = 100; x < 400; ++x)
    for (int y = 560; y < 590; ++y) light += marked.at(x, y)[0] > 200 && marked.at(x, y)[2] > 200;
  EXPECT_GT(light, 50);
  EXPECT_FALSE(std::equal(plain.at(700, 363), plain.at(700, 363) + 3, marked.at(700, 363))) << "banner moved";
}

// Words set with the game's layout stay in their box, no taller than asked.
TEST(Pictures, LabelsKeepToTheirBoxAndHeight) {
  RgbaImage img(400, 200);
  const Box box{50, 40, 300, 120};
  ASSERT_TRUE(labels().write(img, {"Ελληνικά", "日本語"}, box, {0, 0, 0}, 30, LabelAlign::Centre, ""));
  int top = img.height, bottom = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (alphaAt(img, x, y) == 0) continue;
      EXPECT_TRUE(x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) << x << "," << y;
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  ASSERT_GE(bottom, top);
  EXPECT_LE(bottom - top, 2 * 30 + 4);
  EXPECT_GE(bottom - top, 30);
}

// Pictures are painted on several threads at once, each label in the reader's language that
// comes with it: a row of kanji alone takes Japanese forms for "ja" and Chinese ones for
// "zh-Hans", as it does when written alone (the fonts still loading when the threads begin).
TEST(Pictures, LabelsWrittenOnSeveralThreadsAtOnceKeepTheirOwnLanguage) {
  const std::shared_ptr<const LabelWriter> writer = loadTextLabels();
  const auto write = [&writer](const char* language) {
    RgbaImage img(240, 60);
    EXPECT_TRUE(writer->write(img, {"直角骨写真"}, {0, 0, 240, 60}, {0, 0, 0}, 40, LabelAlign::Centre, language));
    return img.pixels;
  };
  std::vector<std::vector<uint8_t>> written(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < written.size(); ++i)
    threads.emplace_back([&, i] {
      for (int round = 0; round < 4; ++round) written[i] = write(i % 2 ? "zh-Hans" : "ja");
    });
  for (std::thread& t : threads) t.join();
  const auto ja = write("ja"), zh = write("zh-Hans");
  ASSERT_NE(ja, zh) << "the two forms differ";
  for (size_t i = 0; i < written.size(); ++i) EXPECT_TRUE(written[i] == (i % 2 ? zh : ja)) << "thread " << i;
}

// A frame over a close-up is open where what lies under it must show: the cryptex's over the
// window all five strips turn in, the viewfinder's over the view's middle.
TEST(Pictures, FramesLeaveOpenWhatLiesUnderThem) {
  const PictureEntry& cryptex = listed("images/wh_superitem_cryptex_overlay.png");
  const RgbaImage c = synthesizePicture(cryptex, cryptex.name);
  for (int dx : {-252, -124, 4, 132, 260})
    for (int dy : {-50, 0, 50}) EXPECT_EQ(alphaAt(c, 720 + dx, 363 + dy), 0) << "strip at " << dx;
  EXPECT_GT(alphaAt(c, 720, 150), 150) << "the frame itself";
  const PictureEntry& lens = listed("images/wh_closeup_viewfinderview_overlay.png");
  const RgbaImage v = synthesizePicture(lens, lens.name);
  const Box middle = clearMiddle(v.width, v.height);
  EXPECT_EQ(alphaAt(v, middle.x + 2, middle.y + 2), 0);
  EXPECT_EQ(alphaAt(v, middle.x + middle.w - 3, middle.y + middle.h - 3), 0);
  EXPECT_GT(alphaAt(v, 10, 10), 150);
}
