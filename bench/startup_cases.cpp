// Start-up: the game started as a player starts it, from the process's start until it has
// drawn the first frame of the splash ("--exit-after-first-frame" says so on stdout, then the
// game exits), against a bare program that opens an SDL window with a GL context and shows one
// cleared frame. The exit that follows is reported beside it, not in it. Both run with
// the environment of this program (scripts/bench sets the offscreen video driver) and SDL's
// dummy sound driver, so that the mixer opens as on a machine with sound.
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/process.h"
#include "bench/table.h"

namespace wh::bench {

namespace {

const std::vector<std::string> kEnvironment = {"SDL_AUDIODRIVER=dummy"};

Finished timedRun(const std::string& program, const std::vector<std::string>& args) {
  Finished f = runProgram(program, args, kEnvironment);
  if (f.status != 0 || f.firstLine <= 0) throw std::runtime_error(program + " failed: " + f.output);
  return f;
}

void startUp(benchmark::State& state) {
  TempFolder documents("startup");
  const std::vector<std::string> game = {"--exit-after-first-frame", "--documents", documents.path().string()};
  // The first start writes the save files; the measured ones, like most, read them.
  timedRun(WH_GAME_PROGRAM, game);
  timedRun(WH_BARE_WINDOW_PROGRAM, {});
  std::vector<double> exits, bareExits;
  paired(
      state,
      [&] {
        const Finished f = timedRun(WH_GAME_PROGRAM, game);
        exits.push_back(f.seconds);
        return f.firstLine;
      },
      [&] {
        const Finished f = timedRun(WH_BARE_WINDOW_PROGRAM, {});
        bareExits.push_back(f.seconds);
        return f.firstLine;
      });
  report(state, exits, bareExits, "exit", "exit_floor");
}

}  // namespace

void registerStartUpCases() {
  const std::string name = "startup/to_first_splash_frame";
  addCase(name, startUp,
          {row(name, "start-up to the first splash frame", "a bare SDL window with a GL context, first frame",
               Unit::Seconds, Budget::underMs(250)),
           {name, "start-up to the first splash frame and exit", "the bare window, to its exit", Unit::Seconds,
            Budget::none(), "exit", "exit_floor"}})
      ->Iterations(10);
}

}  // namespace wh::bench
