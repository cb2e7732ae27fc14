// Memory over a long play: the resident size of a fresh game process (this program run with
// "--memory-over-changes") after 200 scene changes, against the same after 10. The game walks
// through ten places, one change after another (each without an effect, which swaps the scenes
// on the next frame, so that 200 changes take a minute or two of drawing), every frame drawn by
// the GL renderer at the window's size with real picture files. Both sizes are read at the same moment of the same
// place, so whatever the game keeps beyond that (a cache without a bound, memory the allocator
// holds on to) shows as the difference.
#include <algorithm>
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

// A walk through ten places of the town centre, again and again; both sizes are read back at
// the first of them.
constexpr std::array<const char*, 10> kPlaces = {
    "wh_library_exterior",   "wh_townsquare1",         "wh_townsquare2",       "wh_artgallery_exterior",
    "wh_artgallery_interior", "wh_baitshop_exterior",  "wh_baitshop_interior", "wh_piratemuseum_exterior",
    "wh_policestation_exterior", "wh_postoffice_exterior"};
static_assert(10 % kPlaces.size() == 0 && 200 % kPlaces.size() == 0);
constexpr int kEarly = 10, kLate = 200;
constexpr int kMaxChangeFrames = 600;
// Frames drawn after each change. The renderer lets a picture go 60 passes after its last use,
// so the pictures of the last few places stay while the walk goes on, the same ones at the same
// place of every round.
constexpr int kSettleFrames = 12;
constexpr int kProbeRuns = 1;

void writePlaces(const std::filesystem::path& root) {
  WindowGame w;  // the window's screen chooses the heads-up display's pictures
  GameRig& rig = w.rig();
  rig.boot();
  std::vector<std::string> names;
  for (const char* place : kPlaces) {
    rig.goTo(place);
    for (const auto& name : picturesOf(*rig.game().rootGroup()))
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  writeRealPictures(rig.assets().placeholders(), names, root);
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
    rig.stager().changeScene(kPlaces[size_t(change) % kPlaces.size()]);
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
               "resident memory after " + std::to_string(kLate) + " scene changes (ten places, files)",
               "the same after " + std::to_string(kEarly), Unit::Bytes, Budget::ratioAtMost(1.1))})
      ->Iterations(1);
}

}  // namespace wh::bench
