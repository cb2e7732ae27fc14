// Wrenhollow: reads the command line, opens the window and the sound, and starts the game.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/audio/sdl_audio.h"
#include "engine/gl/gl_renderer.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_system.h"
#include "engine/sdl/sdl_app.h"
#include "engine/text/draw_source.h"
#include "engine/text/shaper.h"
#include "frontend/web_buttons.h"
#include "shell/game_assets.h"
#include "shell/scene_table.h"
#include "shell/startup.h"

namespace {

std::string dataDirectory() {
  const char* env = std::getenv("WRENHOLLOW_DATA");
  // A variable that is set but empty counts as unset, so the built-in folder is used.
  return env && *env ? env : WH_DATA_DIR;
}

int run(int argc, char** argv) {
  eng::PlatformOptions platformOptions;
  bool help = false;
  bool exitAfterFirstFrame = false;
  std::vector<eng::Option> table = eng::platformOptions(platformOptions);
  // The handlers write to locals of this function by reference, so the table must not outlive it.
  table.push_back({"--exit-after-first-frame", "",
                   "draw the splash's first frame, say so on stdout and exit (start-up timing)",
                   [&](std::string_view) { exitAfterFirstFrame = true; }});
  table.push_back({"--help", "", "show the options and exit", [&](std::string_view) { help = true; }});
  try {
    eng::parseOptions(argc, argv, table);
  } catch (const eng::OptionError& e) {
    std::fprintf(stderr, "wrenhollow: %s\n%s", e.what(), eng::optionUsage(table).c_str());
    return 2;
  }
  // Checked after the whole command line has parsed but before a window opens; a faulty option has
  // already returned 2 by now, even beside --help.
  if (help) {
    std::printf("usage: wrenhollow [options]\n%s", eng::optionUsage(table).c_str());
    return 0;
  }

  wh::registerScenes();
  eng::SdlApp app;
  eng::SdlSystem system(app.window());
  eng::Platform platform(platformOptions, system);
  eng::text::Shaper shaper;
  app.engine().setTextShaper(&shaper);
  const std::string data = dataDirectory();
  const wh::GameAssets assets = wh::installGameAssets(app.engine(), data);
  auto renderer = std::make_unique<eng::gl::GlRenderer>(app.engine());
  eng::text::ShaperDrawSource textSource(shaper);
  renderer->setTextSource(&textSource);
  renderer->setPixelProvider([&app, p = assets.placeholders](std::string_view name) {
    return eng::placeholder::placeholderPixels(app.engine().assets(), *p, name);
  });
  app.setRenderer(std::move(renderer));
  std::string audioError;
  auto audio = eng::SdlAudio::open(assets.sounds, &audioError);
  // Sound is optional: on failure audio stays null, no update is registered, and env.audio hands
  // the null on to the game.
  if (!audio) std::fprintf(stderr, "wrenhollow: no sound (%s)\n", audioError.c_str());
  if (audio) app.engine().addSystemUpdate([a = audio.get()](double now) { a->update(now); });

  const eng::Screen screen = platform.screen();
  wh::GameEnvironment env;
  env.width = app.engine().screenWidth();
  env.height = app.engine().screenHeight();
  env.leftInset = screen.insets.left;
  env.topInset = screen.insets.top;
  env.rightInset = screen.insets.right;
  env.bottomInset = screen.insets.bottom;
  env.desktop = platform.isDesktop();
  env.android = platform.platformName() == "Android";
  env.preferredLanguage = platform.preferredLanguage();
  env.appStore = std::string(eng::appStoreName(platform.appStore()));
  env.dataDir = data;
  env.documentsDir = platform.documentsFolder().string();
  env.audio = audio.get();
  env.setPointerVisible = [&platform](bool v) { platform.setPointerVisible(v); };
  eng::SystemBrowser browser;
  wh::setWebBrowser(&browser);
  // Built last and so destroyed first, while the audio, platform and browser it reaches through
  // pointers and references still exist.
  wh::Game game(env);
  app.setResumeHandler([&game] { game.resume(); });
  if (exitAfterFirstFrame) {
    // Draws a single frame, then flushes, so that a program timing the start through a pipe gets
    // the line at once.
    app.frame(eng::Engine::kFrameMs);
    std::printf("first frame\n");
    std::fflush(stdout);
  } else {
    app.run();
  }
  return 0;
}

}  // namespace

// Exit codes: 0 after a normal run or --help, 2 for a faulty option, 1 for a std::exception that
// leaves run. The locals of run are already destroyed when the message prints.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wrenhollow: %s\n", e.what());
    return 1;
  }
}
