// Start-up: the game started as a player starts it, from the process's start until it has
// drawn the splash's first frame ("--exit-after-first-frame"), and until the first frame in
// which the splash's first picture shows ("--exit-when-splash-shows": frames are drawn one after
// another, each a frame's time on the game's clock, so the splash's designed 200 ms wait before
// its fade-in is not counted but every frame's work is), with the placeholders and with real
// picture files; each says so on stdout, then the game exits. The floor is a bare program that
// opens an SDL window with the same GL context and shows one cleared frame. The exit that follows
// is reported beside it, not in it. All run with the environment of this program (scripts/bench
// sets the offscreen video driver) and SDL's dummy sound driver, so that the mixer opens as on a
// machine with sound.
#include <array>
#include <functional>
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/process.h"
#include "bench/real_pictures.h"
#include "bench/table.h"

namespace wh::bench {

namespace {

const std::string kData = WH_DATA_DIR;

Finished timedRun(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {}) {
  std::vector<std::string> all = {"SDL_AUDIODRIVER=dummy"};
  all.insert(all.end(), env.begin(), env.end());
  Finished f = runProgram(program, args, all);
  if (f.status != 0 || f.firstLine <= 0) throw std::runtime_error(program + " failed: " + f.output);
  return f;
}

// A data folder like the game's own, with every picture the start-up's tree names (the splash,
// the heads-up display, the pointer) as a real file beside the manifest.
void writeDataWithPictures(const std::filesystem::path& root) {
  WindowGame w;
  w.rig().boot();
  w.frame();
  const auto names = picturesOf(*w.rig().game().rootGroup());
  std::filesystem::create_directories(root / "assets");
  if (writeRealPictures(w.rig().assets().placeholders(), names, root / "assets").size() < 3)
    throw std::runtime_error("no splash pictures were written");
  std::filesystem::create_symlink(kData + "/assets/manifest.tsv", root / "assets" / "manifest.tsv");
  std::filesystem::create_directory_symlink(kData + "/texts", root / "texts");
}

// The programs one iteration runs, in turn, starting one further along each time.
enum Run { kBare, kFirstFrame, kSplash, kSplashFiles, kRuns };

void startUp(benchmark::State& state) {
  TempFolder documents("startup"), data("startup_data");
  writeDataWithPictures(data.path());
  const std::vector<std::string> withDocuments = {"--documents", documents.path().string()};
  auto game = [&](const char* option) {
    std::vector<std::string> args = {option};
    args.insert(args.end(), withDocuments.begin(), withDocuments.end());
    return args;
  };
  const std::array<std::function<Finished()>, kRuns> runs = {
      [] { return timedRun(WH_BARE_WINDOW_PROGRAM, {}); },
      [&] { return timedRun(WH_GAME_PROGRAM, game("--exit-after-first-frame")); },
      [&] { return timedRun(WH_GAME_PROGRAM, game("--exit-when-splash-shows")); },
      [&] {
        return timedRun(WH_GAME_PROGRAM, game("--exit-when-splash-shows"), {"WRENHOLLOW_DATA=" + data.path().string()});
      },
  };
  // The first start writes the save files; the measured ones, like most, read them.
  for (const auto& run : runs) run();
  std::array<std::vector<double>, kRuns> firstLine, exit;
  int first = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      const int r = (first + i) % kRuns;
      const Finished f = runs[size_t(r)]();
      firstLine[size_t(r)].push_back(f.firstLine);
      exit[size_t(r)].push_back(f.seconds);
    }
    first = (first + 1) % kRuns;
    state.SetIterationTime(firstLine[kSplash].back());
  }
  report(state, firstLine[kFirstFrame], firstLine[kBare]);
  report(state, firstLine[kSplash], firstLine[kBare], "splash", "splash_floor");
  report(state, firstLine[kSplashFiles], firstLine[kBare], "splash_files", "splash_files_floor");
  report(state, exit[kFirstFrame], exit[kBare], "exit", "exit_floor");
}

}  // namespace

void registerStartUpCases() {
  const std::string name = "startup/to_first_splash_frame";
  const std::string bare = "a bare SDL window with a GL context, first frame";
  addCase(name, startUp,
          {row(name, "start-up to the first splash frame (black)", bare, Unit::Seconds, Budget::none()),
           {name, "start-up until the splash shows (placeholders)", bare, Unit::Seconds, Budget::ratioAtMost(2),
            "splash", "splash_floor"},
           {name, "start-up until the splash shows (JPEG/PNG files)", bare, Unit::Seconds, Budget::ratioAtMost(2),
            "splash_files", "splash_files_floor"},
           {name, "start-up to the first splash frame and exit", "the bare window, to its exit", Unit::Seconds,
            Budget::none(), "exit", "exit_floor"}})
      ->Iterations(10);
}

}  // namespace wh::bench
