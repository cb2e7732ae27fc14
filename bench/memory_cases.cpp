// Memory over a long play: the resident size of a fresh game process (this program run with
// "--memory-over-changes") after 200 scene changes, against the same after 10. The game walks
// between the library and the first square with "fade", every frame drawn by the GL renderer at
// the window's size with real picture files, and each change is followed by the frames after
// which the renderer lets go of the pictures of the place it left. Both sizes are read at the
// same moment of the same place, so whatever the game keeps beyond that (a cache without a bound,
// memory the allocator holds on to) shows as the difference.
#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/process.h"
#include "bench/real_pictures.h"
#include "bench/table.h"
#include "shell/globals.h"
#include "shell/stager.h"

namespace wh::bench {

namespace {

constexpr std::array<const char*, 2> kPlaces = {"wh_library_exterior", "wh_townsquare1"};
constexpr int kEarly = 10, kLate = 200;
constexpr int kMaxChangeFrames = 600;
// Frames after each change: past the renderer's release of a picture unused for 60 passes.
constexpr int kSettleFrames = 65;
constexpr int kProbeRuns = 2;

void writePlaces(const std::filesystem::path& root) {
  WindowGame w;  // the window's screen chooses the heads-up display's pictures
  GameRig& rig = w.rig();
  rig.boot();
  for (const char* place : kPlaces) {
    rig.goTo(place);
    writeRealPictures(rig.assets().placeholders(), picturesOf(*rig.game().rootGroup()), root);
  }
}

void sceneChanges(benchmark::State& state) {
  TempFolder pictures("memory_pictures");
  writePlaces(pictures.path());
  std::vector<double> early, late;
  for (auto _ : state) {
    for (int i = 0; i < kProbeRuns; ++i) {
      const Finished f = runProgram(selfProgram(), {"--memory-over-changes", pictures.path().string()});
      std::istringstream in(f.output);
      std::string key;
      double e = 0, l = 0;
      if (f.status != 0 || !(in >> key >> e >> key >> l)) throw std::runtime_error("memory probe: " + f.output);
      early.push_back(e);
      late.push_back(l);
    }
    state.SetIterationTime(1);
  }
  report(state, late, early);
}

}  // namespace

int memoryOverChanges(const std::string& picturesRoot) {
  WindowGame w;
  GameRig& rig = w.rig();
  rig.useRealPictures(picturesRoot);
  rig.boot();
  rig.goTo(kPlaces[0]);
  double early = 0;
  for (int change = 1; change <= kLate; ++change) {
    rig.stager().changeScene(kPlaces[size_t(change) % kPlaces.size()], "fade");
    for (int f = 0; f < kMaxChangeFrames && (f == 0 || busy != 0); ++f) w.frame();
    for (int f = 0; f < kSettleFrames; ++f) w.frame();
    if (busy != 0 || rig.scene() != kPlaces[size_t(change) % kPlaces.size()])
      throw std::runtime_error("the change to " + rig.scene() + " did not end");
    if (change == kEarly) early = residentBytes();
  }
  std::printf("early %.0f late %.0f\n", early, residentBytes());
  return 0;
}

void registerMemoryCases() {
  const std::string name = "memory/scene_changes";
  addCase(name, sceneChanges,
          {row(name,
               "resident memory after " + std::to_string(kLate) + " scene changes (" + kPlaces[0] + " <-> " +
                   kPlaces[1] + ", files)",
               "the same after " + std::to_string(kEarly), Unit::Bytes, Budget::ratioAtMost(1.1))})
      ->Iterations(1);
}

}  // namespace wh::bench
