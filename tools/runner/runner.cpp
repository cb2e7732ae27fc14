#include "tools/runner/runner.h"

#include <cmath>
#include <ostream>

#include "engine/audio/headless_audio.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "tools/runner/commands.h"
#include "tools/runner/state.h"

namespace wh::runner {

Runner::Runner(RunnerConfig config) : config_(std::move(config)) {}

Runner::~Runner() { kill(); }

void Runner::boot() {
  audio_ = std::make_unique<eng::HeadlessAudio>(config_.sounds);
  const GameEnvironment& env = config_.environment;
  headless_ = std::make_unique<eng::Headless>(
      eng::EngineConfig{int(std::lround(env.width)), int(std::lround(env.height)), config_.seed});
  eng::Engine& engine = headless_->engine();
  engine.addSystemUpdate([audio = audio_.get()](double now) { audio->update(now); });
  if (config_.prepareEngine) config_.prepareEngine(engine);
  GameEnvironment game = env;
  game.audio = audio_.get();
  game.setPointerVisible = nullptr;  // there is no system pointer to hide
  game_ = std::make_unique<Game>(game);
  playedFrom_ = 0;
}

void Runner::kill() {
  // A killed game writes nothing more: with no documents folder every save fails, also those
  // that taking the game down might make.
  setDocumentsDirectory("");
  game_.reset();
  if (headless_ && config_.retireEngine) config_.retireEngine(headless_->engine());
  // The engine goes before the audio its frames update; its pending timers never fire.
  headless_.reset();
  audio_.reset();
}

void Runner::restart() {
  kill();
  boot();
}

int Runner::run(const Script& script, std::ostream& out, std::ostream& err) {
  // Whoever looks at the documents folder after the script finds everything it saved.
  struct SavesOnDisk {
    ~SavesOnDisk() { waitForSaves(); }
  } savesOnDisk;
  out_ = &out;
  scriptFolder_ = std::filesystem::path(script.file).parent_path();
  boot();
  for (const Command& command : script.commands) {
    auto report = [&](const std::string& expected, const std::string& got) {
      err << script.file << ":" << command.line << ": expected " << expected << ", got " << got << "\n"
          << stateJson(*game_) << "\n";
    };
    try {
      command.spec->run(*this, command.args);
    } catch (const Failure& f) {
      report(f.expected, f.got);
      return 1;
    } catch (const std::exception& e) {
      report("the line to run", std::string("an error: ") + e.what());
      return 1;
    }
  }
  return 0;
}

std::string Runner::whyNotIdle() {
  if (busy != 0) return "busy " + std::to_string(busy);
  if (game_->stager().isAnimating()) return "a scene change or pop-up animation under way";
  if (game_->hud().isAnimating()) return "a move of the heads-up display under way";
  return {};
}

void Runner::waitIdle(double limitMs) {
  eng::Engine& engine = headless_->engine();
  const double until = engine.now() + limitMs;
  // At least one frame, so that what a 0 ms timer starts (an item's reveal) is under way.
  headless_->frame();
  for (std::string why = whyNotIdle(); !why.empty(); why = whyNotIdle()) {
    if (engine.now() >= until) {
      throw Failure{"the game idle within " + std::to_string(std::lround(limitMs)) + " ms", why};
    }
    headless_->frame();
  }
}

eng::Point Runner::toScreen(eng::Point design) { return game_->stager().stagerView->localToContent(design); }

void Runner::drag(eng::Point from, eng::Point to, double ms) {
  headless_->touch(eng::Phase::Began, from.x, from.y);
  headless_->frame();
  const int steps = int(std::ceil(ms / eng::Engine::kFrameMs - 1e-9));
  for (int i = 1; i <= steps; ++i) {
    const double k = double(i) / steps;
    headless_->touch(eng::Phase::Moved, from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
    headless_->frame();
  }
  headless_->touch(eng::Phase::Ended, to.x, to.y);
  headless_->frame();
}

std::vector<std::string> Runner::takePlayed() {
  std::vector<std::string> started;
  const auto& log = audio_->log();
  for (size_t i = playedFrom_; i < log.size(); ++i)
    if (log[i].kind == eng::AudioEvent::Kind::Start) started.push_back(log[i].sound);
  playedFrom_ = log.size();
  return started;
}

}  // namespace wh::runner
