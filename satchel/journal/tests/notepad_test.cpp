// The notepad drawing page on the headless engine: strokes and erasing as stamps waiting in the
// canvas, the tool buttons, and the saved drawing's round trip through the picture services,
// which a recording stand-in for the renderer answers.
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <optional>

#include "engine/gl/image_io.h"
#include "journal_fixture.h"
#include "satchel/journal/notepad.h"

using namespace wh;
using namespace wh::test;
using journal::Notepad;

namespace {

constexpr double kDensity = journal::kNotepadCanvasDensity;

// Stands in for the renderer: records each save and writes a transparent PNG of the saved area's
// pixel size, as the renderer writes the canvas (whose waiting stamps it draws in and drops).
class RecordingPictures : public eng::Pictures {
 public:
  struct Save {
    std::string file;
    std::optional<eng::Rect> area;
    size_t stamps;
  };
  std::vector<Save> saves;
  int failWith = 0;  // an errno: the save fails as the renderer's would, for this reason

  void preload(std::string_view) override {}
  bool saveSnapshot(eng::Snapshot& snapshot, const std::string& file, const std::optional<eng::Rect>& area) override {
    saves.push_back({file, area, snapshot.canvas().numChildren()});
    snapshot.canvas().removeChildren();
    if (failWith != 0) {
      errno = failWith;
      return false;
    }
    const double w = area ? area->width : snapshot.width, h = area ? area->height : snapshot.height;
    return eng::gl::savePng(eng::RgbaImage(int(std::lround(w)), int(std::lround(h))), file);
  }
  bool saveScreenshot(const std::string&) override { return false; }
};

struct Stamp {
  std::string picture;
  double x, y;  // where it lands, in the design space
  eng::Color tint;
  eng::BlendMode blend;
};

}  // namespace

class NotepadTest : public JournalFixture {
 protected:
  void SetUp() override {
    JournalFixture::SetUp();
    eng::engine().setPictures(&pictures_);
  }
  void TearDown() override {
    JournalFixture::TearDown();
    eng::engine().setPictures(nullptr);
  }
  void open(const ScreenSize& screen = kDesktop) {
    if (!game_) boot(screen);
    stager().changeScene(journal::kNotepadScene, "fade");
    settle();
    ASSERT_EQ(scene(), journal::kNotepadScene);
    ASSERT_EQ(busy, 0);
  }
  void leave() {
    stager().changeScene(kLocation, "fade");
    settle();
  }
  Notepad& pad() { return dynamic_cast<Notepad&>(*stager().currentScene()); }

 public:  // for the steps of the table-driven tests
  eng::Point onScreen(double x, double y) { return stager().stagerView->localToContent({x, y}); }
  void touch(eng::Phase phase, double x, double y) {
    const eng::Point p = onScreen(x, y);
    headless_.touch(phase, p.x, p.y);
    headless_.frame();
  }
  void drag(const std::vector<eng::Point>& path) {
    touch(eng::Phase::Began, path.front().x, path.front().y);
    for (size_t i = 1; i < path.size(); ++i) touch(eng::Phase::Moved, path[i].x, path[i].y);
    touch(eng::Phase::Ended, path.back().x, path.back().y);
  }
  void press(double x, double y) { drag({{x, y}}); }


 protected:
  // The stamps waiting in the canvas, placed back into the design space.
  std::vector<Stamp> stamps() {
    std::vector<Stamp> out;
    auto& canvas = *pad().canvas();
    for (const auto& c : canvas.canvas().children()) {
      const auto& i = static_cast<const eng::Image&>(*c);
      EXPECT_DOUBLE_EQ(i.xScale * canvas.xScale, 1) << "a stamp keeps its picture's size on the screen";
      out.push_back({i.path, canvas.x + i.x * canvas.xScale, canvas.y + i.y * canvas.yScale, i.tint, i.blend});
    }
    return out;
  }
  std::filesystem::path savedFile() const { return dir_ / journal::kNotepadFile; }

  RecordingPictures pictures_;
};

namespace {
constexpr eng::Point kBlackButton{950, 100}, kRedButton{1100, 100}, kEraserButton{950, 250}, kSaveButton{950, 400};
}

TEST_F(NotepadTest, AFirstVisitShowsAnEmptyCanvasOverTheBackgroundAndFourButtons) {
  open();
  const eng::Group& g = pad().group();
  ASSERT_EQ(g.numChildren(), 6u);
  expectFullScreen(*g.child(0), "images/hints_bg.jpg");
  // The canvas lies over the whole background, centred on it.
  eng::Snapshot& canvas = *pad().canvas();
  EXPECT_EQ(g.child(1).get(), &canvas);
  EXPECT_EQ(canvas.x, 480);
  EXPECT_EQ(canvas.y, 320);
  EXPECT_NEAR(canvas.width * canvas.xScale, 1440, 1e-9);
  EXPECT_NEAR(canvas.height * canvas.yScale, 726, 1e-9);
  EXPECT_EQ(canvas.canvas().numChildren(), 0u);
  const eng::Point at[] = {kBlackButton, kRedButton, kEraserButton, kSaveButton};
  for (size_t i = 0; i < 4; ++i) {
    const auto& b = static_cast<const eng::Shape&>(*g.child(i + 2));
    EXPECT_EQ(b.kind(), eng::Kind::Rect);
    EXPECT_EQ(b.x, at[i].x);
    EXPECT_EQ(b.y, at[i].y);
    EXPECT_EQ(b.width, 100);
    EXPECT_EQ(b.height, 100);
    EXPECT_EQ(b.alpha, 0.5);
    EXPECT_EQ(b.tint.r, 1);
    EXPECT_EQ(b.tint.g, 0);
    EXPECT_EQ(b.tint.b, 0);
  }
  EXPECT_EQ(eng::engine().assets().missing().count(journal::kNotepadFile), 0u);
}

TEST_F(NotepadTest, StrokesLeaveOneStampPerTouchEventWithTheToolChosen) {
  open();
  using P = eng::Phase;
  const eng::Color black{0, 0, 0}, red{1, 0, 0};
  const struct {
    const char* what;
    std::function<void(NotepadTest&)> act;
    std::vector<Stamp> added;
  } steps[] = {
      {"a drag in black ink: its start and each move, not its end",
       [](NotepadTest& t) { t.drag({{200, 300}, {210, 305}, {220, 310}}); },
       {{"images/brush.png", 200, 300, black, eng::BlendMode::Normal},
        {"images/brush.png", 210, 305, black, eng::BlendMode::Normal},
        {"images/brush.png", 220, 310, black, eng::BlendMode::Normal}}},
      {"a drag that starts on the red button draws from its first move",
       [](NotepadTest& t) { t.drag({kRedButton, {1100, 140}, {700, 500}}); },
       {{"images/brush.png", 1100, 140, red, eng::BlendMode::Normal},
        {"images/brush.png", 700, 500, red, eng::BlendMode::Normal}}},
      {"the eraser clears where it goes",
       [](NotepadTest& t) {
         t.press(kEraserButton.x, kEraserButton.y);
         t.drag({{210, 305}, {-10, 500}});
       },
       {{"images/eraser.png", 210, 305, {1, 1, 1}, eng::BlendMode::DstOut},
        {"images/eraser.png", -10, 500, {1, 1, 1}, eng::BlendMode::DstOut}}},
      {"black ink again",
       [](NotepadTest& t) {
         t.press(kBlackButton.x, kBlackButton.y);
         t.touch(P::Began, 30, 40);
         t.touch(P::Cancelled, 30, 40);
       },
       {{"images/brush.png", 30, 40, black, eng::BlendMode::Normal}}},
      {"with input locked the buttons do nothing, and drawing goes on",
       [](NotepadTest& t) {
         const InputLock held = InputLock::take();
         t.press(kRedButton.x, kRedButton.y);
       },
       {{"images/brush.png", kRedButton.x, kRedButton.y, black, eng::BlendMode::Normal}}},
  };
  std::vector<Stamp> expected;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*this);
    expected.insert(expected.end(), s.added.begin(), s.added.end());
    const std::vector<Stamp> shown = stamps();
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].picture, expected[i].picture) << i;
      EXPECT_NEAR(shown[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(shown[i].y, expected[i].y, 1e-9) << i;
      EXPECT_EQ(shown[i].tint.r, expected[i].tint.r) << i;
      EXPECT_EQ(shown[i].tint.g, expected[i].tint.g) << i;
      EXPECT_EQ(shown[i].blend, expected[i].blend) << i;
    }
  }
  EXPECT_EQ(pad().mode(), Notepad::Mode::Ink);
  EXPECT_TRUE(pictures_.saves.empty());
}

// The save writes what the screen shows of the canvas: the design space as the screen's shape
// lets it show, within the canvas.
TEST_F(NotepadTest, SaveWritesTheOnScreenPartOfTheCanvasToTheDocumentsFolder) {
  const struct {
    ScreenSize screen;
    double left, top, right, bottom;  // the part saved, in the design space
  } cases[] = {
      {kDesktop, 480 - 1136 / 2 / (726 / 640.0), 0, 480 + 1136 / 2 / (726 / 640.0), 640},
      {{"4:3", 1024, 768, 0, 0, 0, 0}, 0, -40, 960, 680},
      {{"portrait", 768, 1024, 0, 0, 0, 0}, 0, -43, 960, 683},  // taller than the canvas
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.name);
    pictures_.saves.clear();
    boot(c.screen);
    open(c.screen);
    drag({{400, 300}, {420, 300}});
    press(kSaveButton.x, kSaveButton.y);
    ASSERT_EQ(pictures_.saves.size(), 1u);
    const auto& save = pictures_.saves[0];
    EXPECT_EQ(std::filesystem::path(save.file), savedFile());
    EXPECT_EQ(save.stamps, 2u) << "the strokes, and nothing for the press";
    ASSERT_TRUE(save.area);
    // The area is in the canvas's own pixels, around its centre.
    EXPECT_NEAR(save.area->x, (c.left - 480) * kDensity, 1e-6);
    EXPECT_NEAR(save.area->y, (c.top - 320) * kDensity, 1e-6);
    EXPECT_NEAR(save.area->width, (c.right - c.left) * kDensity, 1e-6);
    EXPECT_NEAR(save.area->height, (c.bottom - c.top) * kDensity, 1e-6);
    EXPECT_TRUE(std::filesystem::exists(savedFile()));
    leave();
    std::filesystem::remove(savedFile());
  }
}

TEST_F(NotepadTest, TheNextVisitDrawsTheLastSavedDrawingBackWhereItWasDrawn) {
  open();
  press(kRedButton.x, kRedButton.y);
  drag({{300, 200}, {310, 210}});
  press(kSaveButton.x, kSaveButton.y);
  ASSERT_EQ(pictures_.saves.size(), 1u);
  const eng::Rect saved = *pictures_.saves[0].area;
  drag({{600, 500}, {610, 510}});  // after the last save: lost when the page is left
  leave();

  open();
  eng::Snapshot& canvas = *pad().canvas();
  ASSERT_EQ(canvas.canvas().numChildren(), 1u);
  const auto& drawing = static_cast<const eng::Image&>(*canvas.canvas().child(0));
  EXPECT_EQ(drawing.path, journal::kNotepadFile);
  // Centred in the canvas, drawn at 128/225 of its pixels on the screen...
  EXPECT_EQ(drawing.x, 0);
  EXPECT_EQ(drawing.y, 0);
  EXPECT_NEAR(drawing.xScale * canvas.xScale, 128.0 / 225, 1e-12);
  EXPECT_NEAR(drawing.yScale * canvas.yScale, 128.0 / 225, 1e-12);
  // ...so it covers in the canvas exactly the part that was saved.
  EXPECT_NEAR(drawing.width * drawing.xScale, std::lround(saved.width), 1e-9);
  EXPECT_NEAR(drawing.height * drawing.yScale, std::lround(saved.height), 1e-9);
  EXPECT_NEAR(saved.x + saved.width / 2, 0, 1e-9);
  EXPECT_NEAR(saved.y + saved.height / 2, 0, 1e-9);
  EXPECT_EQ(eng::engine().assets().findFile(journal::kNotepadFile), savedFile().string());

  // Each visit starts with black ink.
  drag({{100, 100}});
  ASSERT_EQ(canvas.canvas().numChildren(), 2u);
  const auto& mark = static_cast<const eng::Image&>(*canvas.canvas().child(1));
  EXPECT_EQ(mark.path, "images/brush.png");
  EXPECT_EQ(mark.tint.r, 0);
}

// The page has no cleanUp(): its screen-wide listener goes with the page itself.
TEST_F(NotepadTest, TheScreenListenerEndsWithThePage) {
  open();
  const eng::Point centre = onScreen(480, 320);
  EXPECT_TRUE(eng::engine().dispatchTouch({eng::Phase::Began, centre.x, centre.y}));
  leave();
  EXPECT_FALSE(eng::engine().dispatchTouch({eng::Phase::Began, centre.x, centre.y}));
  EXPECT_FALSE(eng::engine().dispatchTouch({eng::Phase::Moved, centre.x + 5, centre.y}));
}

// A file in the documents folder that can't be a drawing saved from this canvas is refused by its
// header before anything decodes it: a small file can claim a picture of gigabytes.
TEST_F(NotepadTest, ADrawingLargerThanTheCanvasOrNoPngIsRefusedUndecoded) {
  // A real PNG of a few pixels whose header claims another size, as a crafted file would.
  const std::filesystem::path small = dir_ / "small.png";
  ASSERT_TRUE(eng::gl::savePng(eng::RgbaImage(4, 4), small.string()));
  std::string real;
  {
    std::ifstream in(small, std::ios::binary);
    real.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto png = [&real](uint32_t w, uint32_t h) {
    std::string s = real;
    for (int i = 0; i < 4; ++i) {
      s[size_t(16 + i)] = char(w >> (24 - 8 * i));
      s[size_t(20 + i)] = char(h >> (24 - 8 * i));
    }
    return s;
  };
  // The canvas holds 1440 x 726 design units at the canvas density: 2532 x 1277 pixels.
  const struct {
    const char* what;
    std::string bytes;
    bool drawn;
  } cases[] = {
      {"the whole canvas", png(2532, 1277), true},
      {"a small drawing", png(200, 100), true},
      {"one pixel wider", png(2533, 1277), false},
      {"one pixel taller", png(2532, 1278), false},
      {"a decompression bomb", png(20000, 20000), false},
      {"a JPEG", "\xFF\xD8\xFF\xE0 not a PNG at all, whatever its name", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(savedFile(), std::ios::binary) << c.bytes; }
    ::testing::internal::CaptureStderr();
    open();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(pad().canvas()->canvas().numChildren(), c.drawn ? 1u : 0u);
    EXPECT_EQ(err.find(savedFile().string() + " is damaged") != std::string::npos, !c.drawn) << err;
    leave();
  }
}

// The page says nothing on screen when the drawing can't be saved, but stderr says why, once.
TEST_F(NotepadTest, AFailedSaveIsReportedOnceAndSoIsTheNextGoodOne) {
  open();
  drag({{400, 300}});
  ::testing::internal::CaptureStderr();
  pictures_.failWith = ENOSPC;
  press(kSaveButton.x, kSaveButton.y);
  press(kSaveButton.x, kSaveButton.y);
  pictures_.failWith = 0;
  press(kSaveButton.x, kSaveButton.y);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(pictures_.saves.size(), 3u);
  EXPECT_EQ(err, "wrenhollow: cannot save " + savedFile().string() +
                     " (No space left on device): the progress it holds lasts only until the game ends\n"
                     "wrenhollow: " + savedFile().string() + " is saved again\n");
}
