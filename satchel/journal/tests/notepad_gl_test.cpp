// The notepad on the real renderer: ink and eraser stamped into the canvas, the save writing the
// drawing to the documents folder, and the next visit drawing it back exactly where it was drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/gl/image_io.h"
#include "engine/gl/tests/gl_fixture.h"
#include "satchel/journal/notepad.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/screen.h"

using namespace eng;
using namespace eng::gl::test;

namespace {

// The centre of the red in a part of a frame left of the (red) tool buttons, and how much of it
// there is.
struct Ink {
  double x = 0, y = 0, amount = 0;
};
Ink redInk(const RgbaImage& img) {
  Ink ink;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < 850; ++x) {
      const uint8_t* p = img.at(x, y);
      const double red = std::max(0, int(p[0]) - int(p[1])) / 255.0;
      ink.x += red * (x + 0.5);
      ink.y += red * (y + 0.5);
      ink.amount += red;
    }
  if (ink.amount > 0) {
    ink.x /= ink.amount;
    ink.y /= ink.amount;
  }
  return ink;
}

bool redAt(const RgbaImage& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return p[0] > 200 && p[1] < 60;
}

// The brush and eraser pictures, a documents folder and a screen of the design space's size;
// returns the folder.
std::filesystem::path setUpPage(GlFixture& f) {
  f.addPicture("images/brush.png", disc(12, 12, {255, 255, 255, 255}));
  f.addPicture("images/eraser.png", disc(40, 40, {255, 255, 255, 255}));
  const auto docs = f.root() / "documents";
  std::filesystem::create_directories(docs);
  wh::setDocumentsDirectory(docs.string());
  wh::initGlobals();
  wh::measureScreen(960, 640, 0, 0, 0, 0, true);
  return docs;
}

}  // namespace

TEST(NotepadOnTheRenderer, TheSavedDrawingComesBackWhereItWasDrawn) {
  GlFixture f(960, 640);  // the design space one to one
  const auto docs = setUpPage(f);

  auto visit = [&] {
    auto pad = std::make_unique<wh::journal::Notepad>();
    f.engine().stage().insert(pad->create());
    return pad;
  };
  auto touch = [&](Phase phase, double x, double y) { f.engine().dispatchTouch({phase, x, y, x, y, 0}); };

  auto pad = visit();
  touch(Phase::Began, 1100, 100);  // red ink
  touch(Phase::Began, 300, 200);
  touch(Phase::Moved, 306, 203);
  touch(Phase::Began, 600, 400);  // a mark the eraser takes away again
  f.frame();
  touch(Phase::Began, 950, 250);  // the eraser
  touch(Phase::Began, 600, 400);
  const RgbaImage drawn = f.frame();
  touch(Phase::Began, 950, 400);  // save
  const auto file = docs / wh::journal::kNotepadFile;
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto saved = gl::loadImageFile(file.string());
  ASSERT_TRUE(saved);
  // The screen's part of the canvas at its density, transparent but for the ink.
  EXPECT_NEAR(saved->width, 960 * wh::journal::kNotepadCanvasDensity, 2);
  EXPECT_NEAR(saved->height, 640 * wh::journal::kNotepadCanvasDensity, 2);
  EXPECT_EQ(saved->at(10, 10)[3], 0);
  // Drawn after the save: lost when the page is left.
  touch(Phase::Began, 950, 100);
  touch(Phase::Began, 700, 300);
  pad->group().removeSelf();
  pad.reset();

  pad = visit();
  const RgbaImage again = f.frame();
  const Ink before = redInk(drawn), after = redInk(again);
  ASSERT_GT(before.amount, 50);
  EXPECT_NEAR(before.x, 303, 1);
  EXPECT_NEAR(before.y, 201.5, 1);
  EXPECT_NEAR(after.x, before.x, 0.25);
  EXPECT_NEAR(after.y, before.y, 0.25);
  EXPECT_NEAR(after.amount, before.amount, before.amount * 0.05);
  EXPECT_TRUE(redAt(again, 303, 201));
  EXPECT_FALSE(redAt(again, 600, 400));
  EXPECT_FALSE(redAt(again, 700, 300));
  EXPECT_EQ(pad->canvas()->canvas().numChildren(), 0u);  // drawn into the canvas and dropped
}

// The page itself shows on every visit: before the first stroke, and under a drawing loaded back.
TEST(NotepadOnTheRenderer, ThePageShowsUnderTheCanvasOnEveryVisit) {
  GlFixture f(960, 640);
  constexpr Rgba8 kPage{200, 180, 120, 255};
  f.addPicture("images/hints_bg.jpg", solid(1440, 726, kPage));
  setUpPage(f);
  auto touch = [&](Phase phase, double x, double y) { f.engine().dispatchTouch({phase, x, y, x, y, 0}); };
  auto pageAt = [&](const RgbaImage& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return std::abs(p[0] - kPage[0]) < 12 && std::abs(p[1] - kPage[1]) < 12 && std::abs(p[2] - kPage[2]) < 12;
  };

  auto pad = std::make_unique<wh::journal::Notepad>();
  f.engine().stage().insert(pad->create());
  for (int i = 0; i < 3; ++i) {
    const RgbaImage first = f.frame();
    EXPECT_TRUE(pageAt(first, 100, 500)) << "frame " << i << " before any stroke";
  }
  touch(Phase::Began, 300, 200);
  touch(Phase::Moved, 320, 210);
  const RgbaImage drawn = f.frame();
  EXPECT_TRUE(pageAt(drawn, 100, 500));
  EXPECT_FALSE(pageAt(drawn, 300, 200));
  touch(Phase::Began, 950, 400);  // save
  pad->group().removeSelf();
  pad.reset();

  pad = std::make_unique<wh::journal::Notepad>();
  f.engine().stage().insert(pad->create());
  for (int i = 0; i < 3; ++i) {
    const RgbaImage again = f.frame();
    EXPECT_TRUE(pageAt(again, 100, 500)) << "frame " << i << " of the return visit";
    EXPECT_FALSE(pageAt(again, 300, 200)) << "the saved stroke, frame " << i;
  }
}
