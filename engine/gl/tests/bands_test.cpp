// Pictures held in horizontal bands: they draw as the same picture in one texture would (as
// pictures and as masks), go up a band or so a pass, and turn into one texture where a wobble
// samples across the picture.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gl/tests/gl_fixture.h"

using namespace eng;
using namespace eng::gl;
using namespace eng::gl::test;

namespace {

constexpr int kW = 60, kH = 50;
// 12 rows a band: the picture lies in five bands, whose edges fall at rows 10, 20, 30 and 40.
constexpr size_t kBandBytes = size_t(kW) * 4 * 12;
constexpr size_t kBands = 5;
const char* const kBig = "images/big.png";

// Every pixel unlike its neighbours, and alpha that varies, so that a band edge read from the
// wrong row or filtered differently shows.
RgbaImage busy(int w, int h) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      const unsigned k = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u;
      p[0] = uint8_t(k % 251);
      p[1] = uint8_t((x * 11 + y * 37) % 256);
      p[2] = uint8_t((k >> 8) % 256);
      p[3] = uint8_t(120 + (x + 3 * y) % 136);
    }
  return img;
}

// A luminance mask as large as the big picture, so held in as many bands.
const char* const kBigMask = "images/bigmask.png";

void addPictures(GlFixture& f) {
  f.addPicture(kBig, busy(kW, kH));
  f.addPicture("images/mask_disc.png", radialMask(32, 32));
  f.addPicture(kBigMask, radialMask(kW, kH));
}

std::shared_ptr<Image> big(double x, double y, double scale = 1) {
  auto img = newImage(nullptr, kBig, x, y);
  img->width = kW;
  img->height = kH;
  img->xScale = img->yScale = scale;
  return img;
}

struct Scene {
  const char* name;
  std::function<void()> build;
};

const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = {
      {"scale 1", [] { big(80, 60); }},
      {"zoomed in and turned",
       [] {
         auto img = big(80, 60, 2.7);
         img->rotation = 17;
       }},
      {"zoomed out", [] { big(50, 40, 0.37); }},
      {"corners moved, convex",
       [] {
         auto img = big(80, 60, 2);
         img->corners = Corners{14, 6, -5, 0, 9, -4, -20, 10};
       }},
      {"corners moved, concave",
       [] {
         auto img = big(80, 60, 2);
         img->corners = Corners{0, 0, 0, 0, -70, -60, 0, 0};
       }},
      {"a sheet region across band edges",
       [] {
         auto img = big(80, 60, 3);
         img->region = Image::Region{5, 7, 30, 20};  // rows 7 to 27, over the edges at 10 and 20
         img->width = 30;
         img->height = 20;
         auto frame = newSprite(nullptr, {.path = kBig, .frameWidth = 18, .frameHeight = 14, .numFrames = 6}, {});
         frame->setFrame(5);  // the second row of frames: rows 17 to 30
         frame->x = 30;
         frame->y = 100;
         frame->xScale = frame->yScale = 1.6;
       }},
      {"tint, alpha and added light over a ground",
       [] {
         auto ground = newRect(nullptr, 80, 60, 160, 120);
         ground->tint = {0.2, 0.4, 0.3};
         auto img = big(80, 60, 1.9);
         img->tint = {0.9, 0.5, 0.7};
         img->alpha = 0.6;
         auto light = big(70, 70, 1.3);
         light->blend = BlendMode::Add;
         light->rotation = -8;
       }},
      {"under a mask",
       [] {
         auto img = big(80, 60, 2.2);
         img->setMask("images/mask_disc.png");
         img->mask->xScale = 3;
         img->mask->yScale = 2.5;
       }},
      {"under a banded mask, turned, over shapes and pictures",
       [] {
         auto g = newGroup(nullptr);
         g->setMask(kBigMask);
         g->x = 80;
         g->y = 60;
         g->mask->xScale = 2.4;
         g->mask->yScale = 2.1;
         g->mask->rotation = 25;
         auto ground = newRect(g.get(), 0, 0, 150, 110);
         ground->tint = {0.9, 0.7, 0.2};
         auto ring = newCircle(g.get(), -30, 10, 25);
         ring->strokeWidth = 4;
         auto img = newImage(g.get(), kBig, 20, -5);
         img->xScale = img->yScale = 1.7;
       }},
      {"banded masks nested",
       [] {
         auto outer = newGroup(nullptr);
         outer->setMask(kBigMask);
         outer->x = 80;
         outer->y = 60;
         outer->mask->xScale = outer->mask->yScale = 2.5;
         auto inner = newGroup(outer.get());
         inner->setMask(kBig);  // a busy picture as a luminance mask
         inner->mask->xScale = inner->mask->yScale = 1.8;
         inner->mask->rotation = -30;
         auto ground = newRect(inner.get(), 0, 0, 160, 120);
         ground->tint = {0.3, 0.8, 1.0};
       }},
  };
  return all;
}

// Each scene drawn by a renderer with the given band size, and how many textures the big picture
// was drawn from.
std::vector<RgbaImage> drawScenes(size_t bandBytes, std::vector<size_t>& textures) {
  GlFixture f(160, 120, false, {.bandBytes = bandBytes});
  addPictures(f);
  std::vector<RgbaImage> frames;
  for (const Scene& s : scenes()) {
    s.build();
    frames.push_back(f.frame());
    textures.push_back(f.renderer().bandCount(kBig));
    f.engine().stage().removeChildren();
  }
  return frames;
}

}  // namespace

TEST(Bands, ABandedPictureDrawsAsTheSamePictureInOneTexture) {
  std::vector<size_t> wholeTextures, bandedTextures;
  const std::vector<RgbaImage> whole = drawScenes(0, wholeTextures);
  const std::vector<RgbaImage> banded = drawScenes(kBandBytes, bandedTextures);
  for (size_t i = 0; i < scenes().size(); ++i) {
    SCOPED_TRACE(scenes()[i].name);
    EXPECT_EQ(wholeTextures[i], 1u);
    EXPECT_EQ(bandedTextures[i], kBands);
    EXPECT_TRUE(matches(banded[i], whole[i], {1, 0}));
  }
}

TEST(Bands, LayoutSplitsLargePicturesIntoNearlyEqualBands) {
  using Rows = std::vector<std::pair<int, int>>;
  struct Case {
    int w, h;
    size_t bandBytes;
    Rows rows;
  };
  const Case cases[] = {
      {60, 50, 0, {{0, 50}}},                                          // banding off
      {60, 50, 60 * 4 * 50, {{0, 50}}},                                // exactly one band's size
      {60, 50, 60 * 4 * 12, {{0, 10}, {10, 20}, {20, 30}, {30, 40}, {40, 50}}},  // no sliver left over
      {60, 50, 60 * 4 * 25, {{0, 25}, {25, 50}}},
      {60, 1, 16, {{0, 1}}},                                           // one row cannot be cut
      {60, 3, 16, {{0, 1}, {1, 2}, {2, 3}}},                           // a band under a row: a row a band
      {1440, 726, size_t(1) << 20, {{0, 181}, {181, 363}, {363, 544}, {544, 726}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + ", " + std::to_string(c.bandBytes));
    EXPECT_EQ(bandRows(c.w, c.h, c.bandBytes), c.rows);
  }
}

// Hidden, a big picture goes up a band a pass once it is decoded, and counts as loading until
// its last band is in; a pass's storage budget of two bands takes two; a picture that must be
// drawn now is finished at once, with every band.
TEST(Bands, AHiddenBigPictureTakesSeveralPassesAndOneDrawnNowFinishesAtOnce) {
  struct Case {
    size_t budgetBytes;
    size_t perPass;
  };
  for (const Case c : {Case{kBandBytes, 1}, Case{kBandBytes * 5 / 2, 2}}) {
    SCOPED_TRACE(c.budgetBytes);
    GlFixture f(16, 16, false, {.uploadBudgetMs = 1000, .uploadBudgetBytes = c.budgetBytes, .bandBytes = kBandBytes});
    addPictures(f);
    auto hidden = newGroup(nullptr);
    hidden->alpha = 0;
    newImage(hidden.get(), kBig);
    std::vector<size_t> counts;  // of each pass from its first band
    for (int frames = 0; frames < 400 && !f.renderer().holdsTexture(kBig); ++frames) {
      f.frame();
      const size_t n = f.renderer().bandCount(kBig);
      if (n > 0) counts.push_back(n);
      if (n < kBands) {
        EXPECT_FALSE(f.renderer().holdsTexture(kBig));
      }
      SDL_Delay(1);
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), kBands);
    size_t before = 0;
    for (size_t n : counts) {
      EXPECT_LE(n - before, c.perPass) << "bands in one pass";
      before = n;
    }
    EXPECT_EQ(counts.size(), (kBands + c.perPass - 1) / c.perPass);
  }

  std::vector<size_t> wholeTextures;
  const RgbaImage expected = drawScenes(0, wholeTextures)[0];
  GlFixture f(160, 120, false, {.uploadBudgetMs = 0, .bandBytes = kBandBytes});
  addPictures(f);
  scenes()[0].build();
  const RgbaImage shown = f.frame();
  EXPECT_EQ(f.renderer().bandCount(kBig), kBands);
  EXPECT_TRUE(f.renderer().holdsTexture(kBig));
  EXPECT_TRUE(matches(shown, expected, {1, 0}));
}

// A banded picture drawn with a wobble samples across its bands: it is joined into one texture
// (its bands released) and draws as it would have from one, also when it is drawn from its bands
// and as a mask earlier in the same frame. As a mask it stays in bands.
TEST(Bands, AWobbleTakesThePictureWholeAndItDrawsTheSame) {
  const auto build = [](bool wobble) {
    big(40, 60, 1.5);
    auto masked = newRect(nullptr, 110, 60, 80, 100);
    masked->tint = {0.9, 0.8, 0.2};
    masked->setMask(kBig);
    if (wobble) {
      auto wavy = big(120, 60, 1.2);
      wavy->wobble = 3;
    }
  };
  for (const bool wobble : {false, true}) {
    SCOPED_TRACE(wobble ? "wobble" : "mask");
    RgbaImage expected;
    {
      GlFixture f(160, 120, false, {.bandBytes = 0});
      addPictures(f);
      build(wobble);
      expected = f.frame();
    }
    GlFixture f(160, 120, false, {.bandBytes = kBandBytes});
    addPictures(f);
    big(80, 60);
    f.frame();
    ASSERT_EQ(f.renderer().bandCount(kBig), kBands);
    f.engine().stage().removeChildren();
    build(wobble);
    EXPECT_TRUE(matches(f.frame(), expected, {1, 0}));
    EXPECT_EQ(f.renderer().bandCount(kBig), wobble ? 1u : kBands);
    EXPECT_TRUE(f.renderer().holdsTexture(kBig));
    // Drawn plainly again, it stays as it is.
    f.engine().stage().removeChildren();
    big(80, 60);
    f.frame();
    EXPECT_EQ(f.renderer().bandCount(kBig), wobble ? 1u : kBands);
  }
}
