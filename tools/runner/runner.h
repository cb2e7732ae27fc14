#pragma once
// The scripted runner: boots the real game on the headless backend (virtual clock, 60 frames a
// second, the headless audio), plays a script's commands against it the way a person would and
// checks the state they lead to.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/headless/headless.h"
#include "shell/startup.h"
#include "tools/runner/script.h"

namespace eng {
class HeadlessAudio;
}

namespace wh::runner {

struct RunnerConfig {
  // The screen, platform, language, store and folders the game boots with; the audio and the
  // pointer are the runner's.
  GameEnvironment environment;
  uint64_t seed = 1;
  eng::SoundResolver sounds;
  // Called on every engine the runner makes (at the start and at each restart) before the game
  // boots on it: the text shaper, and whatever else the engine needs for the run.
  std::function<void(eng::Engine&)> prepareEngine;
  // Called before an engine goes (at a restart and at the end), for what prepareEngine bound to it.
  std::function<void(eng::Engine&)> retireEngine;
  // Writes the current frame to a PNG file; null when the run has no renderer, and then
  // `noScreenshots` tells why.
  std::function<bool(eng::Engine&, const std::string& file)> screenshot;
  std::string noScreenshots = "no renderer: screenshots need --render";
};

class Runner {
 public:
  static constexpr double kIdleLimitMs = 60000;
  static constexpr double kContinueLimitMs = 10000;

  explicit Runner(RunnerConfig config);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Boots the game and runs the commands in order. 0 when every line held; 1 at the first that
  // did not, after writing "FILE:LINE: expected ..., got ..." and the state line to `err`.
  int run(const Script& script, std::ostream& out, std::ostream& err);

  // ----- what the commands use -----
  Game& game() { return *game_; }
  eng::Headless& headless() { return *headless_; }
  eng::HeadlessAudio& audio() { return *audio_; }
  std::ostream& out() { return *out_; }
  const RunnerConfig& config() const { return config_; }
  // The folder of the script being run: references the script names are found there.
  const std::filesystem::path& scriptFolder() const { return scriptFolder_; }

  // Stops the game as if it were killed (nothing more is saved) and starts it again on the same
  // documents folder with a fresh engine and audio.
  void restart();
  // Lets at least one frame pass, and more until the game is idle; throws Failure after the limit.
  void waitIdle(double limitMs = kIdleLimitMs);
  // Why the game is not idle ("busy 1", "a scene change under way"), or "" when it is.
  std::string whyNotIdle();

  // A point of the 960 x 640 design space on the screen, through the scene manager's scaling.
  eng::Point toScreen(eng::Point design);
  // A touch at screen pixels: "began", and "ended" one frame later.
  void tapScreen(eng::Point p) { headless_->tap(p.x, p.y); }
  // "began" at `from`, a move every frame for `ms`, "ended" at `to`, in screen pixels.
  void drag(eng::Point from, eng::Point to, double ms);
  // The effects started since the previous call.
  std::vector<std::string> takePlayed();

 private:
  void boot();
  void kill();

  RunnerConfig config_;
  std::unique_ptr<eng::HeadlessAudio> audio_;
  std::unique_ptr<eng::Headless> headless_;
  std::unique_ptr<Game> game_;
  size_t playedFrom_ = 0;
  std::ostream* out_ = nullptr;
  std::filesystem::path scriptFolder_;
};

}  // namespace wh::runner
