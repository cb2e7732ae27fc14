#include "tools/runner/tests/runner_fixture.h"

#include "engine/audio/tests/sound_fixtures.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh::runner::test {

namespace {

class Plain : public Scene {
 protected:
  void build(eng::Group& g) override { eng::newRect(&g, 480, 320, 10, 10); }
};

// Covers the design space and records every touch in it.
class TouchPad : public Scene {
 protected:
  void build(eng::Group& g) override {
    auto pad = eng::newRect(&g, 480, 320, 960, 640);
    // This lets the pad take touches although its alpha of 0 keeps it out of sight.
    pad->isHitTestable = true;
    pad->alpha = 0;
    pad->onTouch = [&g](const eng::TouchEvent& e) {
      eng::Point p;
      // Events carry content coordinates; the group's own are the design points that the tests
      // compare with.
      g.contentToLocal({e.x, e.y}, p);
      StandIns::touches.push_back({e.phase, p});
      return true;
    };
  }
};

// A location: the heads-up display in its game state, the sea's loop and the town's music.
class Location : public Scene {
 protected:
  // The HUD's move starts with the scene's build and can go on after the change of scene, which
  // gives idle something to wait for.
  void build(eng::Group& g) override {
    eng::newRect(&g, 480, 320, 10, 10);
    hud().changeHUDtoGame();
    playLoopingSFX("wh_sfx_waves2", 0.5);
    playMusic({2, 3, 4});
  }
};

// A talk of three lines with its continue button, as the conversations run one.
class Conversation : public Scene {
 public:
  static constexpr int kLines[] = {150, 151, 152};
  static constexpr int kStageSlot = 273;

 protected:
  void build(eng::Group& g) override {
    button_ = eng::newImage(&g, "images/continue_btn_up.png", 480, 570);
    button_->alpha = 0;
    button_->onTouch = [this](const eng::TouchEvent& e) {
      // Other phases, presses during a lock and presses on a button still fading in are swallowed
      // without effect.
      if (e.phase != eng::Phase::Began || busy != 0 || button_->alpha <= 0.8) return true;
      playSFX("sfx_button");
      // A press counts from an alpha above 0.8, so the fade may still be running and would bring
      // the button back if it were not cancelled.
      eng::engine().cancelTweens(*button_);
      button_->alpha = 0;
      // With three lines, the first two presses move on to index 1 and 2; the third makes it 3 and
      // ends the talk.
      if (++line_ < std::size(kLines)) {
        releaseText();
        // The index is read when the timer fires. It cannot have moved on by then, as the button
        // starts to fade in only after 3500 ms.
        after(2000, [this] { popText(kLines[line_], true, 0, true); });
        showButton();
      } else {
        gameData[kStageSlot] = 2;
        // Saved before the scene changes, so that the file already holds the new stage when the
        // next scene is up.
        saveGameData();
        hud().changeHUDtoGame();
        stager().changeScene("wh_townsquare1", "fade");
      }
      return true;
    };
    popText(kLines[0], true, 2000, true);
    showButton();
  }

 private:
  void showButton() { eng::engine().to(button_, {{eng::Prop::Alpha, 1}}, {.time = 500, .delay = 3500}); }
  std::shared_ptr<eng::Image> button_;
  size_t line_ = 0;
};

// Holds the input for good.
class Stuck : public Scene {
 protected:
  void build(eng::Group& g) override {
    eng::newRect(&g, 480, 320, 10, 10);
    // Kept as a member, so the lock lasts as long as the scene does.
    held_ = InputLock::take();
  }

 private:
  InputLock held_;
};

// Writes progress when it is taken down, and 3 s after it was built from a timer of its own.
class Writer : public Scene {
 public:
  static constexpr int kOnTheWayOut = 5, kLater = 6;
  ~Writer() override {
    gameData[kOnTheWayOut] = 99;
    saveGameData();
  }

 protected:
  void build(eng::Group& g) override {
    eng::newRect(&g, 480, 320, 10, 10);
    // The callback uses nothing of the scene, so it can still fire after the scene is gone.
    eng::engine().timer(3000, [] {
      gameData[kLater] = 77;
      saveGameData();
    });
  }
};

class Dice : public Scene {
 protected:
  void build(eng::Group& g) override {
    eng::newRect(&g, 480, 320, 10, 10);
    // Drawn while the scene is built, so one goto gives exactly one number.
    StandIns::randomDraw = eng::engine().random().range(1, 1000000);
  }
};

template <class S>
void add(const char* name) {
  scenes().add(name, [] { return std::make_unique<S>(); });
}

}  // namespace

void StandIns::registerAll() {
  // These scenes only need to exist under their names, so that scene changes to them succeed.
  for (const char* n : {"qvg", "mainmenu", "wh_closeup_clock", "map", "hints"})
    scenes().add(n, [] { return std::make_unique<Plain>(); });
  add<TouchPad>("touchpad");
  add<Location>("wh_townsquare1");
  add<Conversation>("wh_closeup_mom1");
  add<Stuck>("stuck");
  add<Writer>("writer");
  add<Dice>("dice");
  popUps().add("inventorypop_5", [] { return std::make_unique<Plain>(); });
  // Static fields outlive a test, so each test starts by emptying them.
  touches.clear();
  randomDraw = 0;
}

void RunnerTest::SetUp() {
  ShellFixture::SetUp();
  StandIns::registerAll();
}

// All runs of a test get the same documents folder, which is how one run finds the files of the
// one before. The game data is the real one, while sounds and image sizes are made up, so no sound
// or image needs to be decoded.
RunnerConfig RunnerTest::config(const Screen& screen) const {
  RunnerConfig c;
  GameEnvironment& env = c.environment;
  env.width = screen.width;
  env.height = screen.height;
  env.leftInset = screen.left;
  env.topInset = screen.top;
  env.rightInset = screen.right;
  env.bottomInset = screen.bottom;
  env.dataDir = WH_DATA_DIR;
  env.documentsDir = dir_.string();
  // Effects of 200 ms and tracks of 30 s, made small at 8 kHz.
  c.sounds = [](std::string_view, eng::SoundKind kind) -> std::optional<eng::SoundSource> {
    const double ms = kind == eng::SoundKind::Stream ? 30000 : 200;
    return eng::SoundSource{eng::test::shared(eng::test::makeWav(ms, 8000))};
  };
  c.prepareEngine = [](eng::Engine& engine) {
    engine.assets().setProvider(
        [](std::string_view) { return eng::Size{40 * retinaMultiplier, 40 * retinaMultiplier}; });
  };
  return c;
}

RunnerTest::Result RunnerTest::run(const std::string& text, const Screen& screen) { return run(text, config(screen)); }

// Parsing comes first: a malformed script throws here and leaves the runner of the previous run in
// place.
RunnerTest::Result RunnerTest::run(const std::string& text, RunnerConfig config) {
  const Script script = parseScript(text, "t.txt");
  runner_ = std::make_unique<Runner>(std::move(config));
  std::ostringstream out, err;
  Result r;
  r.code = runner_->run(script, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

void RunnerTest::clearDocuments() const {
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

// Gives all that follows the failure message, including the closing line feed, or an empty text
// when there is no line feed.
std::string RunnerTest::stateLine(const Result& r) {
  const size_t end = r.err.find('\n');
  return end == std::string::npos ? "" : r.err.substr(end + 1);
}

}  // namespace wh::runner::test
