// Wrenhollow: reads the command line, opens the window and the sound, and starts the game; with
// --headless it plays a script instead, without a window or a sound device.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <iostream>
#include <memory>

#include "app/scene_table.h"
#include "engine/audio/sdl_audio.h"
#include "engine/gl/gl_renderer.h"
#include "engine/platform/documents.h"
#include "engine/platform/memory.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_system.h"
#include "engine/sdl/sdl_app.h"
#include "engine/text/draw_source.h"
#include "engine/text/shaper.h"
#include "frontend/splash.h"
#include "frontend/web_buttons.h"
#include "shell/game_assets.h"
#include "shell/startup.h"
#include "tools/runner/headless_run.h"

namespace {

// Whether the object is drawn now: on the stage, with it and every group above it visible and
// not wholly transparent.
bool drawnNow(const eng::DisplayObject& obj, const eng::Group& stage) {
  for (const eng::DisplayObject* o = &obj; o; o = o->parent()) {
    if (!o->isVisible || o->destroyed() || !(o->alpha > 0)) return false;
    if (o == &stage) return true;
  }
  return false;
}

// Frames for start-up timing: each advances the game by one frame's time at once, without
// waiting for the clock, so that what is timed is the game's own work and not the waits its
// screens are designed with (the splash fades its first picture in after 200 ms). Says
// "first frame" on stdout after the first frame, or "splash shows" after the first frame in
// which the splash's first picture was drawn; false when it never showed.
constexpr int kMostSplashFrames = 600;
bool runTimedStart(eng::SdlApp& app, wh::Game& game, const eng::gl::GlRenderer& renderer, bool untilSplash) {
  for (int frame = 0; frame < (untilSplash ? kMostSplashFrames : 1); ++frame) {
    app.frame(eng::Engine::kFrameMs);
    if (!untilSplash) {
      std::printf("first frame\n");
      std::fflush(stdout);
      return true;
    }
    const auto* splash = dynamic_cast<const wh::Splash*>(game.stager().currentScene());
    if (!splash) continue;
    const eng::Image& picture = splash->picture(1);
    if (drawnNow(picture, app.engine().stage()) && renderer.holdsTexture(picture.path)) {
      std::printf("splash shows\n");
      std::fflush(stdout);
      return true;
    }
  }
  return false;
}

std::string dataDirectory() {
  const char* env = std::getenv("WRENHOLLOW_DATA");
  return env && *env ? env : WH_DATA_DIR;
}

int run(int argc, char** argv) {
  // Under a file-size limit a save fails and says so; it must not end the game.
  eng::ignoreFileSizeSignal();
  eng::returnLargeBlocksWhenFreed();
  eng::PlatformOptions platformOptions;
  wh::runner::HeadlessOptions headless;
  bool help = false;
  bool exitAfterFirstFrame = false;
  bool exitWhenSplashShows = false;
  std::vector<eng::Option> table = eng::platformOptions(platformOptions);
  for (eng::Option& o : wh::runner::headlessOptions(headless)) table.push_back(std::move(o));
  table.push_back({"--exit-after-first-frame", "",
                   "draw the splash's first frame, say so on stdout and exit (start-up timing)",
                   [&](std::string_view) { exitAfterFirstFrame = true; }});
  table.push_back({"--exit-when-splash-shows", "",
                   "draw frames without waiting until the splash's first picture shows, say so on stdout and "
                   "exit (start-up timing)",
                   [&](std::string_view) { exitWhenSplashShows = true; }});
  table.push_back({"--help", "", "show the options and exit", [&](std::string_view) { help = true; }});
  try {
    eng::parseOptions(argc, argv, table);
    wh::runner::checkHeadlessOptions(headless);
  } catch (const eng::OptionError& e) {
    std::fprintf(stderr, "wrenhollow: %s\n%s", e.what(), eng::optionUsage(table).c_str());
    return 2;
  }
  if (help) {
    std::printf("usage: wrenhollow [options]\n%s", eng::optionUsage(table).c_str());
    return 0;
  }

  wh::registerScenes();
  if (headless.headless)
    return wh::runner::runHeadless(headless, platformOptions, dataDirectory(), std::cout, std::cerr);

  // Opening the window and its GL context is most of the start, and it waits on the driver; the
  // text layout's fonts and the asset manifest (and with it the fonts of the placeholders' labels)
  // are read meanwhile, each on a thread of its own.
  const std::string data = dataDirectory();
  auto shaperMade = std::async(std::launch::async, [] { return std::make_unique<eng::text::Shaper>(); });
  auto assetsMade = std::async(std::launch::async, [&data] {
    auto assets = std::make_unique<wh::GameAssets>(data);
    assets->prepareLabels();
    return std::unique_ptr<const wh::GameAssets>(std::move(assets));
  });
  eng::SdlApp app;
  eng::SdlSystem system(app.window());
  eng::Platform platform(platformOptions, system);
  const std::unique_ptr<eng::text::Shaper> shaperOwned = shaperMade.get();
  eng::text::Shaper& shaper = *shaperOwned;
  app.engine().setTextShaper(&shaper);
  const std::unique_ptr<const wh::GameAssets> assetsOwned = assetsMade.get();
  const wh::GameAssets& assets = *assetsOwned;
  assets.install(app.engine());
  auto renderer = std::make_unique<eng::gl::GlRenderer>(app.engine());
  const eng::gl::GlRenderer& drawing = *renderer;
  eng::text::ShaperDrawSource textSource(shaper);
  renderer->setTextSource(&textSource);
  renderer->setPixelProvider([&assets](std::string_view name) { return assets.placeholderMaker(name); });
  app.setRenderer(std::move(renderer));
  // The sound (SDL2_mixer and the libraries it brings) loads and opens on a thread of its own,
  // half a second after the window or at the first sound asked, if sooner: loaded with the
  // program it delayed main and the GL driver's loading, and loaded beside the start's first
  // frames it still delayed the splash (bench/README.md); nothing sounds before the title,
  // seconds later. When it cannot open, the game goes on without sound.
  constexpr double kSoundOpensAfterMs = 500;
  auto noSound = [](const std::string& why) { std::fprintf(stderr, "wrenhollow: no sound (%s)\n", why.c_str()); };
  std::string audioError;
  auto audio =
      eng::SdlAudio::open(assets.sounds(), &audioError, {.onNoSound = noSound, .openAfterMs = kSoundOpensAfterMs});
  if (!audio) noSound(audioError);
  if (audio) app.engine().addSystemUpdate([a = audio.get()](double now) { a->update(now); });

  wh::GameEnvironment env = wh::platformEnvironment(platform, data);
  // The layout follows the drawable measured when the window opened.
  env.width = app.engine().screenWidth();
  env.height = app.engine().screenHeight();
  env.audio = audio.get();
  env.setPointerVisible = [&platform](bool v) { platform.setPointerVisible(v); };
  eng::SystemBrowser browser;
  wh::setWebBrowser(&browser);
  wh::Game game(env);
  app.setResumeHandler([&game] { game.resume(); });
  if (exitAfterFirstFrame || exitWhenSplashShows) {
    if (!runTimedStart(app, game, drawing, exitWhenSplashShows)) {
      std::fprintf(stderr, "wrenhollow: the splash did not show\n");
      return 1;
    }
  } else {
    app.run();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wrenhollow: %s\n", e.what());
    return 1;
  }
}
