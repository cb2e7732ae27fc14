#include <gtest/gtest.h>

#include <string>

#include "engine/placeholder/pictures.h"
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
      case PictureKind::Cutout: EXPECT_EQ(img.at(0, 0)[3], 0) << e.name << " has no transparent corner"; break;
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
