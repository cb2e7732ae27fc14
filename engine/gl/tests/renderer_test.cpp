// Behaviour of the renderer beyond single pictures: the texture cache, snapshots, canvases saved
// and loaded again, screenshots, the window's own framebuffer and batching.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

#include "engine/gl/decode_pool.h"
#include "engine/gl/image_io.h"
#include "engine/gl/tests/gl_fixture.h"

using namespace eng;
using namespace eng::gl;
using namespace eng::gl::test;

namespace {
Rgba8 pixel(const RgbaImage& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(TextureCache, LoadsWhatTheTreeHoldsAndReleasesWhatLeftIt) {
  GlFixture f(32, 32, false, {.releaseAfterPasses = 2, .preloadKeepPasses = 5});
  f.addStandardPictures();
  auto scene = newGroup(nullptr);
  auto shown = newImage(scene.get(), "images/checker.png", 16, 16);
  auto waiting = newImage(scene.get(), "images/dot.png", 16, 16);
  waiting->alpha = 0;  // not drawn, yet ready for its fade-in
  auto hiddenMask = newRect(scene.get(), 0, 0, 4, 4);
  hiddenMask->isVisible = false;
  hiddenMask->setMask("images/mask_disc.png");
  f.frame();
  EXPECT_TRUE(f.renderer().holdsTexture("images/checker.png"));
  f.renderer().finishLoading();  // the hidden ones load in the background
  EXPECT_TRUE(f.renderer().holdsTexture("images/dot.png"));
  EXPECT_TRUE(f.renderer().holdsTexture("images/mask_disc.png"));

  f.renderer().preload("images/stripes.png");
  f.renderer().finishLoading();
  EXPECT_TRUE(f.renderer().holdsTexture("images/stripes.png"));

  scene->removeSelf();
  f.frame();
  f.frame();
  EXPECT_TRUE(f.renderer().holdsTexture("images/checker.png"));  // within the release period
  f.frame();
  EXPECT_FALSE(f.renderer().holdsTexture("images/checker.png"));
  EXPECT_FALSE(f.renderer().holdsTexture("images/mask_disc.png"));
  EXPECT_TRUE(f.renderer().holdsTexture("images/stripes.png"));  // preloaded, kept longer
  for (int i = 0; i < 3; ++i) f.frame();
  EXPECT_FALSE(f.renderer().holdsTexture("images/stripes.png"));
  EXPECT_EQ(f.renderer().textureCount(), 0u);
}

// A picture that shows is drawn whole in its first frame; the tree's hidden pictures load on the
// decoding threads and go up in the frames after, within the pass's budget, so that one shows
// whole the moment it is made visible.
TEST(TextureCache, ShownPicturesAreDrawnWholeAndHiddenOnesLoadInTheFramesAfter) {
  GlFixture f(32, 16, false, {.uploadBudgetMs = 0});  // one upload a pass
  const RgbaImage left = stripes(16, 16, 4, {240, 140, 30, 255}, {30, 60, 200, 255});
  const RgbaImage right = stripes(16, 16, 2, {250, 250, 250, 255}, {20, 20, 120, 255});
  f.addPicture("images/left.png", left);
  f.addPicture("images/right.png", right);
  for (int i = 0; i < 6; ++i) f.addPicture("images/hidden" + std::to_string(i) + ".png", solid(64, 64, {9, 9, 9, 255}));
  auto hidden = newGroup(nullptr);
  hidden->alpha = 0;
  for (int i = 0; i < 6; ++i) newImage(hidden.get(), "images/hidden" + std::to_string(i) + ".png", 16, 8);
  auto shownLeft = newImage(nullptr, "images/left.png", 8, 8);
  auto waiting = newImage(nullptr, "images/right.png", 24, 8);
  waiting->isVisible = false;

  const RgbaImage first = f.frame();
  RgbaImage leftHalf(16, 16);
  for (int y = 0; y < 16; ++y) std::copy_n(first.at(0, y), 16 * 4, leftHalf.at(0, y));
  EXPECT_TRUE(matches(leftHalf, left, {2, 0}));
  const auto heldHidden = [&] {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += f.renderer().holdsTexture("images/hidden" + std::to_string(i) + ".png");
    return n + f.renderer().holdsTexture("images/right.png");
  };
  EXPECT_LT(heldHidden(), 7) << "not all of them in the first frame";
  for (int frames = 0; frames < 200 && heldHidden() < 7; ++frames) {
    SDL_Delay(1);
    f.frame();
  }
  EXPECT_EQ(heldHidden(), 7);

  waiting->isVisible = true;
  const RgbaImage shown = f.frame();
  RgbaImage rightHalf(16, 16);
  for (int y = 0; y < 16; ++y) std::copy_n(shown.at(16, y), 16 * 4, rightHalf.at(0, y));
  EXPECT_TRUE(matches(rightHalf, right, {2, 0}));
}

namespace {
// A provider whose makers paint a solid picture and note where they ran; a maker whose picture is
// named in `held` waits (at most five seconds) until the test lets it go.
struct MakingProvider {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false, timedOut = false;
  int holding = 0;  // makers waiting to be let go
  std::set<std::string> held;
  std::vector<std::string> asked, made;  // in the order asked and made
  std::vector<std::thread::id> askedOn, madeOn;

  PixelProvider provider() {
    return [this](std::string_view name) -> PixelMaker {
      asked.emplace_back(name);
      askedOn.push_back(std::this_thread::get_id());
      return [this, name = std::string(name)]() -> std::optional<RgbaImage> {
        std::unique_lock lock(mutex);
        if (held.count(name)) {
          ++holding;
          if (!opened.wait_for(lock, std::chrono::seconds(5), [this] { return open; })) timedOut = true;
        }
        made.push_back(name);
        madeOn.push_back(std::this_thread::get_id());
        return solid(4, 4, {200, 30, 30, 255});
      };
    };
  }
  void letGo() {
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  }
  int holdingNow() {
    std::lock_guard lock(mutex);
    return holding;
  }
  std::vector<std::string> madeSoFar() {
    std::lock_guard lock(mutex);
    return made;
  }
  std::thread::id madeOnThread(const std::string& name) {
    std::lock_guard lock(mutex);
    const auto it = std::find(made.begin(), made.end(), name);
    return it == made.end() ? std::thread::id() : madeOn[size_t(it - made.begin())];
  }
};
}  // namespace

// The provider is asked on the drawing thread, in the tree's drawing order, when a picture is
// first met; its makers run on the workers, in that order, and what they made goes up in it
// (one a pass here) whatever the pictures' names.
TEST(TextureCache, TheProvidersPicturesAreMadeOnTheWorkersInDrawingOrder) {
  MakingProvider making;  // outlives the renderer's workers
  GlFixture f(16, 16, false, {.uploadBudgetMs = 0});
  f.renderer().setPixelProvider(making.provider());
  auto hidden = newGroup(nullptr);
  hidden->alpha = 0;
  const std::vector<std::string> drawingOrder = {"images/z_first.png", "images/a_second.png", "images/m_third.png"};
  for (const auto& name : drawingOrder) newImage(hidden.get(), name, 8, 8);

  f.frame();
  EXPECT_EQ(making.asked, drawingOrder);
  for (std::thread::id t : making.askedOn) EXPECT_EQ(t, std::this_thread::get_id());
  for (int waits = 0; waits < 2000 && making.madeSoFar().size() < 3; ++waits) SDL_Delay(1);
  ASSERT_EQ(making.madeSoFar().size(), 3u);
  for (const auto& name : drawingOrder) EXPECT_NE(making.madeOnThread(name), std::this_thread::get_id()) << name;

  size_t held = 0;
  for (int frames = 0; frames < 10 && held < drawingOrder.size(); ++frames) {
    f.frame();
    held = 0;
    while (held < drawingOrder.size() && f.renderer().holdsTexture(drawingOrder[held])) ++held;
    for (size_t i = held; i < drawingOrder.size(); ++i)
      EXPECT_FALSE(f.renderer().holdsTexture(drawingOrder[i])) << drawingOrder[i] << " went up before an earlier one";
  }
  EXPECT_EQ(held, drawingOrder.size());
}

// A hidden picture that takes long to make does not hold up the frames, while a picture that must
// show now is finished at once: one a worker is making is waited for, one no worker has begun
// (both are busy) is made by the drawing thread, and each is drawn whole in its first frame.
TEST(TextureCache, ALongMakingDoesNotLengthenTheFramesAndAPictureThatShowsIsFinishedAtOnce) {
  MakingProvider making;
  GlFixture f(16, 16, false, {.uploadBudgetMs = 3, .decodeThreads = 2});
  making.held = {"images/slow.png", "images/slower.png"};
  f.renderer().setPixelProvider(making.provider());
  auto hidden = newGroup(nullptr);
  hidden->alpha = 0;
  auto slow = newImageRect(hidden.get(), "images/slow.png", 16, 16);
  newImageRect(hidden.get(), "images/slower.png", 16, 16);
  slow->x = slow->y = 8;

  for (int i = 0; i < 5; ++i) f.frame();
  for (int waits = 0; waits < 2000 && making.holdingNow() < 2; ++waits) SDL_Delay(1);
  for (int i = 0; i < 5; ++i) f.frame();
  EXPECT_TRUE(making.madeSoFar().empty());
  EXPECT_FALSE(f.renderer().holdsTexture("images/slow.png"));

  // Both workers are held: a picture that shows is made here, without waiting for them.
  auto shown = newImageRect(nullptr, "images/shown.png", 16, 16);
  shown->x = shown->y = 8;
  EXPECT_EQ(pixel(f.frame(), 8, 8), (Rgba8{200, 30, 30, 255}));
  EXPECT_EQ(making.madeOnThread("images/shown.png"), std::this_thread::get_id());
  shown->removeSelf();

  // The held picture shows while its worker is still making it: the frame waits for it.
  hidden->alpha = 1;
  std::thread letGo([&making] {
    SDL_Delay(30);
    making.letGo();
  });
  const RgbaImage shownAtOnce = f.frame();
  letGo.join();
  EXPECT_EQ(pixel(shownAtOnce, 8, 8), (Rgba8{200, 30, 30, 255}));
  EXPECT_TRUE(f.renderer().holdsTexture("images/slow.png"));
  EXPECT_FALSE(making.timedOut) << "the frames before waited for the hidden pictures";
}

// A picture slid wholly out of the frame is not drawn, so its first frame does not wait for it;
// it loads with the hidden ones and shows whole once it slides back in.
TEST(TextureCache, APictureOffTheFrameLoadsWithTheHiddenOnesAndShowsWholeWhenItSlidesIn) {
  GlFixture f(32, 16);
  const RgbaImage edge = stripes(16, 16, 4, {240, 140, 30, 255}, {30, 60, 200, 255});
  f.addPicture("images/edge.png", edge);
  f.addPicture("images/away.png", edge);
  auto straddling = newImage(nullptr, "images/edge.png", 0, 8);  // half of it shows
  auto away = newImage(nullptr, "images/away.png", -40, 8);
  const RgbaImage first = f.frame();
  RgbaImage shownHalf(8, 16), expectedHalf(8, 16);
  for (int y = 0; y < 16; ++y) {
    std::copy_n(first.at(0, y), 8 * 4, shownHalf.at(0, y));
    std::copy_n(edge.at(8, y), 8 * 4, expectedHalf.at(0, y));
  }
  EXPECT_TRUE(matches(shownHalf, expectedHalf, {2, 0}));
  for (int frames = 0; frames < 200 && !f.renderer().holdsTexture("images/away.png"); ++frames) {
    SDL_Delay(1);
    f.frame();
  }
  EXPECT_TRUE(f.renderer().holdsTexture("images/away.png"));
  straddling->removeSelf();
  away->x = 16;
  RgbaImage slidIn = f.frame();
  RgbaImage middle(16, 16);
  for (int y = 0; y < 16; ++y) std::copy_n(slidIn.at(8, y), 16 * 4, middle.at(0, y));
  EXPECT_TRUE(matches(middle, edge, {2, 0}));
}

// A picture wanted at once is decoded by the thread that wants it while the workers are busy
// with larger ones, rather than behind them.
TEST(DecodePool, APictureWantedAtOnceDoesNotWaitBehindTheWorkersLargerOnes) {
  GlFixture f(8, 8);  // the asset folder
  f.addPicture("images/large.jpg", solid(4096, 4096, {90, 120, 30, 255}));
  f.addPicture("images/small.jpg", solid(8, 8, {200, 10, 10, 255}));
  DecodePool pool(1);
  const auto large = pool.decode((f.root() / "images/large.jpg").string());
  const auto small = pool.decode((f.root() / "images/small.jpg").string());
  pool.wait(small);
  EXPECT_FALSE(pool.done(*large)) << "the small one waited for the worker";
  ASSERT_TRUE(small->pixels);
  EXPECT_EQ(small->pixels->width, 8);
  pool.wait(large);
  ASSERT_TRUE(large->pixels);
  EXPECT_EQ(large->pixels->width, 4096);
}

// The buffers of uploaded pictures are kept for later decodings: only large ones but not huge
// ones, the largest two, each handed to a decoding it fits (the smallest that does), and the
// texture cache gives back what it uploaded.
TEST(DecodePool, LargeBuffersOfUploadedPicturesAreDecodedIntoAgain) {
  GlFixture f(8, 8);
  f.addPicture("images/mid.png", solid(300, 300, {10, 20, 30, 255}));  // 360000 bytes
  DecodePool pool(1);
  pool.recycle(std::vector<uint8_t>(1024));
  EXPECT_EQ(pool.recycled(), 0u) << "a small buffer is freed, cheaply";
  pool.recycle(std::vector<uint8_t>(size_t(16) << 20));
  EXPECT_EQ(pool.recycled(), 0u) << "a huge one is not kept";
  for (const size_t kb : {300, 500, 350, 400}) pool.recycle(std::vector<uint8_t>(kb << 10));
  EXPECT_EQ(pool.recycled(), 2u);
  const auto job = pool.decode((f.root() / "images/mid.png").string());
  pool.wait(job);
  ASSERT_TRUE(job->pixels);
  EXPECT_EQ(job->pixels->pixels.capacity(), size_t(400) << 10) << "the smallest kept buffer that fits";
  EXPECT_EQ(job->pixels->pixels.size(), size_t(300 * 300 * 4));
  EXPECT_EQ(pixel(*job->pixels, 299, 299), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(pool.recycled(), 1u);

  TextureCache cache(f.engine().assets(), 60, 1);
  ASSERT_NE(cache.use("images/mid.png"), nullptr);
  EXPECT_EQ(cache.recycledBuffers(), 1u);
}

// A job that cannot make its picture is done with none, whatever went wrong, and the pool goes on.
TEST(DecodePool, AJobThatCannotMakeItsPictureIsDoneWithNone) {
  GlFixture f(8, 8);  // the asset folder
  std::ofstream(f.root() / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not a picture";
  DecodePool pool(1);
  const std::vector<std::shared_ptr<DecodePool::Job>> failing = {
      pool.decode((f.root() / "broken.png").string()),
      pool.decode((f.root() / "nowhere.png").string()),
      pool.make([]() -> std::optional<RgbaImage> { return std::nullopt; }),
      pool.make([]() -> std::optional<RgbaImage> { throw std::runtime_error("out of memory"); }),
  };
  const auto after = pool.make([] { return std::optional(solid(2, 2, {1, 2, 3, 255})); });
  for (size_t i = 0; i < failing.size(); ++i) {
    pool.wait(failing[i]);
    EXPECT_FALSE(failing[i]->pixels) << "job " << i;
  }
  pool.wait(after);
  ASSERT_TRUE(after->pixels);
  EXPECT_EQ(after->pixels->width, 2);
}

// A picture file that cannot be decoded leaves no hole where the provider has a picture of that
// name: it stands in, drawn at once or loaded with the hidden ones.
TEST(TextureCache, APictureFileThatCannotBeDecodedGivesWayToTheProvidersPicture) {
  MakingProvider making;
  GlFixture f(16, 16);
  f.renderer().setPixelProvider(making.provider());
  std::filesystem::create_directories(f.root() / "images");
  for (const char* name : {"images/shown.png", "images/hidden.png"})
    std::ofstream(f.root() / name, std::ios::binary) << "\x89PNG\r\n\x1a\n not a picture";
  auto hidden = newImageRect(nullptr, "images/hidden.png", 16, 16);
  hidden->alpha = 0;
  auto shown = newImageRect(nullptr, "images/shown.png", 16, 16);
  shown->x = shown->y = 8;
  EXPECT_EQ(pixel(f.frame(), 8, 8), (Rgba8{200, 30, 30, 255}));
  for (int frames = 0; frames < 200 && !f.renderer().holdsTexture("images/hidden.png"); ++frames) {
    SDL_Delay(1);
    f.frame();
  }
  EXPECT_TRUE(f.renderer().holdsTexture("images/hidden.png"));
  EXPECT_EQ(making.madeSoFar().size(), 2u);
}

TEST(TextureCache, AMissingPictureIsReportedAndDrawsNothing) {
  GlFixture f(16, 16);
  auto bg = newRect(nullptr, 8, 8, 16, 16);
  bg->tint = {0, 1, 0};
  newImageRect(nullptr, "images/nowhere.png", 16, 16);
  f.engine().assets().clearMissing();
  const RgbaImage img = f.frame();
  EXPECT_EQ(f.engine().assets().missing().count("images/nowhere.png"), 1u);
  EXPECT_EQ(pixel(img, 8, 8), (Rgba8{0, 255, 0, 255}));
}

TEST(Snapshots, DrawOnceUntilInvalidatedAndLeaveWithTheirObject) {
  GlFixture f(20, 20);
  auto snap = newSnapshot(nullptr, 20, 20);
  snap->x = snap->y = 10;
  auto fill = newRect(&snap->group(), 0, 0, 20, 20);
  fill->tint = {1, 0, 0};
  EXPECT_EQ(pixel(f.frame(), 10, 10), (Rgba8{255, 0, 0, 255}));
  fill->tint = {0, 0, 1};
  EXPECT_EQ(pixel(f.frame(), 10, 10), (Rgba8{255, 0, 0, 255}));  // still the picture drawn once
  snap->invalidate();
  EXPECT_EQ(pixel(f.frame(), 10, 10), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(f.renderer().snapshotCount(), 1u);
  snap->removeSelf();
  for (int i = 0; i < 70; ++i) f.frame();
  EXPECT_EQ(f.renderer().snapshotCount(), 0u);
}

TEST(Canvas, SavedWithTransparencyAndLoadedAgain) {
  GlFixture f(40, 30);
  f.addStandardPictures();
  auto canvas = newSnapshot(nullptr, 40, 30);
  canvas->x = 20;
  canvas->y = 15;
  auto ink = newImage(&canvas->canvas(), "images/brush.png", -10, 0);
  ink->tint = {1, 0, 0};
  auto square = newRect(&canvas->canvas(), 10, 0, 8, 8);
  square->tint = {0, 0, 1};
  square->alpha = 0.5;
  // Stamps that wait for a draw are drawn before the picture is saved.
  const auto docs = f.root() / "documents";
  std::filesystem::create_directories(docs);
  const std::string file = (docs / "drawing.png").string();
  ASSERT_TRUE(f.renderer().saveSnapshot(*canvas, file));
  EXPECT_EQ(canvas->canvas().numChildren(), 0u);
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));

  const auto saved = loadImageFile(file);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 40);
  EXPECT_EQ(saved->height, 30);
  EXPECT_EQ(pixel(*saved, 2, 2)[3], 0);                           // nothing drawn: transparent
  EXPECT_EQ(pixel(*saved, 10, 15), (Rgba8{255, 0, 0, 255}));      // ink
  const Rgba8 glaze = pixel(*saved, 30, 15);                      // half-transparent blue
  EXPECT_NEAR(glaze[2], 255, 2);
  EXPECT_NEAR(glaze[3], 128, 2);

  // Only a part of it.
  ASSERT_TRUE(f.renderer().saveSnapshot(*canvas, (docs / "part.png").string(), Rect{-20, -15, 20, 30}));
  const auto part = loadImageFile((docs / "part.png").string());
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width, 20);
  EXPECT_EQ(pixel(*part, 10, 15), (Rgba8{255, 0, 0, 255}));

  // Loaded again into a new canvas through the documents folder as an asset root.
  f.engine().assets().setRoots({f.root().string(), docs.string()});
  auto again = newSnapshot(nullptr, 40, 30);
  again->x = 20;
  again->y = 15;
  newImage(&again->canvas(), "drawing.png", 0, 0);
  const auto reread = f.renderer().readSnapshot(*again);
  ASSERT_TRUE(reread);
  EXPECT_TRUE(matches(*reread, *saved, {2, 0}));

  // Saving over the file replaces what the renderer holds of it.
  auto eraser = newImageRect(&canvas->canvas(), "images/eraser.png", 40, 40);
  eraser->blend = BlendMode::DstOut;
  ASSERT_TRUE(f.renderer().saveSnapshot(*canvas, file));
  auto third = newSnapshot(nullptr, 40, 30);
  newImage(&third->canvas(), "drawing.png", 0, 0);
  const auto cleared = f.renderer().readSnapshot(*third);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(pixel(*cleared, 20, 15)[3], 0);

  // A folder that isn't there: reported, nothing written.
  EXPECT_FALSE(f.renderer().saveSnapshot(*canvas, (f.root() / "no" / "such" / "x.png").string()));
  // Through the engine's services, as game code reaches them.
  EXPECT_EQ(&f.engine().pictures(), static_cast<Pictures*>(&f.renderer()));
}

// A picture replaces its file the way the save files are replaced: a link planted beside the
// target sends nothing elsewhere, and a write that fails (here a file-size limit, as a full disk
// would) leaves the old picture whole and says why.
TEST(PictureFiles, SavingNeverFollowsAPlantedLinkNorLosesTheOldPicture) {
  GlFixture f(8, 8);
  const auto docs = f.root() / "documents";
  const auto outside = f.root() / "outside.png";
  std::filesystem::create_directories(docs);
  const std::string target = (docs / "notepad_page1.png").string();
  { std::ofstream(outside, std::ios::binary) << "not yours"; }
  // Every name a writer of this picture has used for its temporary.
  std::filesystem::create_symlink(outside, target + ".part");
  const RgbaImage first = solid(64, 64, {200, 40, 20, 255});
  ASSERT_TRUE(savePng(first, target));
  const auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(slurp(outside), "not yours");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
  const std::string saved = slurp(target);

  // Noise does not compress: far larger than the limit.
  RgbaImage noise(256, 256);
  uint32_t x = 1;
  for (auto& byte : noise.pixels) byte = uint8_t((x = x * 1664525u + 1013904223u) >> 24);
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  errno = 0;
  const bool written = savePng(noise, target);
  const int error = errno;
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, EFBIG);
  EXPECT_TRUE(slurp(target) == saved) << "the old picture is whole";
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(docs)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"notepad_page1.png", "notepad_page1.png.part"}))
      << "no temporary is left behind";
}

// Pictures in every layout a file may bring: RGB (JPEG), RGBA and paletted PNGs with a
// transparent entry all arrive as straight RGBA.
TEST(PictureFiles, EveryLayoutLoadsAsStraightRgba) {
  GlFixture f(8, 8);
  const auto dir = f.root() / "images";
  const RgbaImage strip = stripes(6, 2, 2, {200, 40, 20, 255}, {10, 90, 240, 128});
  ASSERT_TRUE(savePng(strip, (dir / "rgba.png").string()));
  const auto rgba = loadImageFile((dir / "rgba.png").string());
  ASSERT_TRUE(rgba);
  EXPECT_TRUE(matches(*rgba, strip, {0, 0}));

  const RgbaImage grey = solid(6, 2, {90, 120, 150, 255});
  ASSERT_TRUE(saveJpeg(grey, (dir / "rgb.jpg").string(), 95));
  const auto rgb = loadImageFile((dir / "rgb.jpg").string());
  ASSERT_TRUE(rgb);
  EXPECT_TRUE(matches(*rgb, grey, {3, 0}));

  // What a texture gets: the same pixels, premultiplied; a JPEG's exactly as SDL2_image decodes
  // them, though libjpeg-turbo writes them as RGBA itself.
  RgbaImage photo(40, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) std::copy_n(Rgba8{uint8_t(x * 6), uint8_t(y * 10), uint8_t((x ^ y) * 7), 255}.data(), 4, photo.at(x, y));
  ASSERT_TRUE(saveJpeg(photo, (dir / "photo.jpg").string(), 90));
  for (const char* name : {"rgba.png", "rgb.jpg", "photo.jpg"}) {
    auto straight = loadImageFile((dir / name).string());
    const auto forTexture = decodeForTexture((dir / name).string());
    ASSERT_TRUE(straight && forTexture) << name;
    premultiply(*straight);
    EXPECT_TRUE(matches(*forTexture, *straight, {0, 0})) << name;
    // Decoded into a buffer kept from an earlier picture, larger or smaller and full of its
    // pixels: the same picture.
    for (const size_t kept : {size_t(64), size_t(40 * 24 * 4 * 3)}) {
      const auto recycled = decodeForTexture((dir / name).string(), [kept](size_t) {
        std::vector<uint8_t> buffer(kept, 77);
        return buffer;
      });
      ASSERT_TRUE(recycled) << name;
      EXPECT_TRUE(matches(*recycled, *straight, {0, 0})) << name << ", kept " << kept;
    }
  }
  std::ofstream(dir / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 not a picture";
  EXPECT_FALSE(decodeForTexture((dir / "broken.jpg").string()));
  EXPECT_FALSE(decodeForTexture((dir / "nowhere.jpg").string()));

  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_NE(indexed, nullptr);
  const SDL_Color colours[2] = {{0, 0, 0, 0}, {30, 200, 60, 255}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
  static_cast<uint8_t*>(indexed->pixels)[0] = 0;
  static_cast<uint8_t*>(indexed->pixels)[1] = 1;
  const std::string paletted = (dir / "paletted.png").string();
  ASSERT_EQ(IMG_SavePNG(indexed, paletted.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(indexed);
  const auto fromPalette = loadImageFile(paletted);
  ASSERT_TRUE(fromPalette);
  EXPECT_EQ(pixel(*fromPalette, 0, 0)[3], 0);
  EXPECT_EQ(pixel(*fromPalette, 1, 0), (Rgba8{30, 200, 60, 255}));
}

TEST(Screenshots, TheFrameAsTheWindowShowsIt) {
  GlFixture f(32, 24);
  auto left = newRect(nullptr, 8, 12, 16, 24);
  left->tint = {1, 1, 0};
  f.app().frame(Engine::kFrameMs);  // through the window, which sets the viewport
  const std::string file = (f.root() / "shot.png").string();
  ASSERT_TRUE(f.engine().pictures().saveScreenshot(file));
  const auto shot = loadImageFile(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 32);
  EXPECT_EQ(shot->height, 24);
  EXPECT_EQ(pixel(*shot, 4, 4), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(pixel(*shot, 28, 4), (Rgba8{0, 0, 0, 255}));
}

TEST(Window, DrawsTheSameFrameAsTheOffScreenCapture) {
  GlFixture f(32, 24);
  f.addStandardPictures();
  newImage(nullptr, "images/checker.png", 10, 8);  // top left: catches a frame upside down
  auto r = newRect(nullptr, 24, 18, 10, 8);
  r->tint = {0.2, 0.9, 0.3};
  const Viewport v = fitViewport(32, 24, 32, 24);
  f.renderer().draw(f.engine(), v);
  RgbaImage window(32, 24);
  glReadPixels(0, 0, 32, 24, GL_RGBA, GL_UNSIGNED_BYTE, window.pixels.data());
  flipRows(window);
  EXPECT_TRUE(matches(window, f.frame(), {1, 0}));
}

TEST(Batching, PicturesOfOneTextureShareADrawCall) {
  GlFixture f(64, 64);
  f.addStandardPictures();
  for (int i = 0; i < 50; ++i) newImage(nullptr, "images/dot.png", i, i);
  f.frame();
  f.renderer().takeDrawCalls();
  f.frame();
  EXPECT_EQ(f.renderer().takeDrawCalls(), 1);
  auto other = newImage(nullptr, "images/checker.png", 5, 5);
  newImage(nullptr, "images/dot.png", 9, 9);
  f.frame();
  EXPECT_EQ(f.renderer().takeDrawCalls(), 3);
}

TEST(Wiring, TheWindowDrawsThroughTheRendererAndMasksNestDeeperThanTheShaderHolds) {
  GlFixture f(16, 16);
  f.addStandardPictures();
  // Six masks over one picture: the four outermost apply, the rest are ignored with a warning.
  Group* parent = nullptr;
  for (int i = 0; i < 6; ++i) {
    auto g = newGroup(parent);
    if (!parent) g->x = g->y = 8;
    g->setMask("images/mask_disc.png");
    g->mask->xScale = g->mask->yScale = 0.5;
    parent = g.get();
  }
  auto r = newRect(parent, 0, 0, 16, 16);
  r->tint = {1, 1, 1};
  for (int i = 0; i < 3; ++i) f.app().frame(Engine::kFrameMs);
  const RgbaImage img = f.frame();
  EXPECT_GT(pixel(img, 8, 8)[0], 200);  // the centre of the disc shows
  EXPECT_EQ(pixel(img, 0, 0)[0], 0);    // its rim hides
}

TEST(Window, AResizeLetterboxesTheFrameWithoutChangingTheLayout) {
  GlFixture f(64, 48);
  f.addStandardPictures();
  auto bg = newRect(nullptr, 32, 24, 64, 48);
  bg->tint = {0.7, 0.7, 0.9};
  newImage(nullptr, "images/checker.png", 8, 8);
  newImage(nullptr, "images/photo.jpg", 56, 42);
  f.app().frame(Engine::kFrameMs);
  SDL_SetWindowSize(f.app().window(), 160, 60);
  f.app().frame(Engine::kFrameMs);
  EXPECT_EQ(f.engine().screenWidth(), 64);  // the game's layout stays as measured at start
  const Viewport v = f.app().viewport();
  ASSERT_EQ(v.drawableWidth, 160);
  EXPECT_DOUBLE_EQ(v.scale, 1.25);
  EXPECT_DOUBLE_EQ(v.offsetX, 40);
  const std::filesystem::path out = WH_GL_OUT_DIR;
  std::filesystem::create_directories(out);
  const std::string file = (out / "resized_window.png").string();
  ASSERT_TRUE(f.engine().pictures().saveScreenshot(file));
  const auto shot = loadImageFile(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 160);
  EXPECT_EQ(pixel(*shot, 20, 30), (Rgba8{0, 0, 0, 255}));        // bar
  const Rgba8 inside = pixel(*shot, 80, 30);                     // the frame, scaled
  EXPECT_NEAR(inside[0], 0.7 * 255, 1);
  EXPECT_NEAR(inside[2], 0.9 * 255, 1);
  EXPECT_EQ(pixel(*shot, 140, 30), (Rgba8{0, 0, 0, 255}));       // bar
}

TEST(Alpha, ValuesAnElasticTweenCarriesPastTheirRangeDrawAtItsEnd) {
  GlFixture f(8, 8);
  auto g = newGroup(nullptr);
  g->alpha = 0.5;
  auto r = newRect(g.get(), 4, 4, 8, 8);
  r->alpha = 1.6;
  r->tint = {1.4, -0.2, 0.5};
  const Rgba8 p = pixel(f.frame(), 4, 4);
  EXPECT_NEAR(p[0], 128, 1);
  EXPECT_EQ(p[1], 0);
  EXPECT_NEAR(p[2], 64, 1);
}
