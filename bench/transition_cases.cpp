// A "zoomAndFade" from one place to another, a frame at a time as the window runs them (logic,
// then drawing), the incoming place's pictures cold as on a first visit: its worst frame
// against the worst of as many frames drawing the incoming background alone. Beside it, the
// peak resident memory of a fresh game process over the same change at the "@2x" scale, while
// both places are alive.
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
#include "shell/screen.h"
#include "shell/stager.h"

namespace wh::bench {

namespace {

// The library's way to the first square, as if it zoomed through the arch.
constexpr const char* kFrom = "wh_library_exterior";
constexpr const char* kTo = "wh_townsquare1";
constexpr double kZoomX = 890, kZoomY = 220;
// Passes after which the renderer has let go of the pictures of a place no longer shown.
constexpr int kForgetFrames = 65;
constexpr int kMaxFrames = 600;
constexpr int kProbeRuns = 3;

// The seconds of each frame from the one whose logic asks for the change to the one that ends it.
std::vector<double> zoomAndFade(WindowGame& w) {
  GameRig& rig = w.rig();
  std::vector<double> frames;
  frames.push_back(seconds([&] {
    rig.stager().changeScene(kTo, "zoomAndFade", kZoomX, kZoomY);
    w.frame();
  }));
  while (busy != 0 && int(frames.size()) < kMaxFrames) frames.push_back(seconds([&] { w.frame(); }));
  if (rig.scene() != kTo || busy != 0) throw std::runtime_error("the change did not end");
  return frames;
}

// Back at the first place, long enough for the second one's pictures to be let go.
void backAtTheStart(WindowGame& w) {
  w.rig().stager().changeScene(kFrom);
  for (int i = 0; i < kForgetFrames || busy != 0; ++i) w.frame();
}

double worst(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Writes the pictures of both places as files.
void writeBothPlaces(GameRig& rig, const std::filesystem::path& root) {
  for (const char* place : {kTo, kFrom}) {
    rig.goTo(place);
    writeRealPictures(rig.assets().placeholders(), picturesOf(rig.stager().currentScene()->group()), root);
  }
}

struct Probe {
  double before = 0, peak = 0, pictures = 0;
};

Probe readProbe(const std::string& output) {
  Probe p;
  std::istringstream in(output);
  std::string key;
  if (!(in >> key >> p.before >> key >> p.peak >> key >> p.pictures))
    throw std::runtime_error("memory probe: " + output);
  return p;
}

void transition(benchmark::State& state, bool realFiles) {
  WindowGame w;
  TempFolder pictures("pictures");
  GameRig& rig = w.rig();
  rig.boot();
  if (realFiles) {
    writeBothPlaces(rig, pictures.path());
    rig.useRealPictures(pictures.path());
  }
  rig.goTo(kTo);
  StageSwap swap(w.engine(), rig.game().rootGroup(), backgroundAlone(rig));
  rig.goTo(kFrom);
  size_t frameCount = 0;
  paired(
      state,
      [&] {
        backAtTheStart(w);
        const auto frames = zoomAndFade(w);
        frameCount = frames.size();
        return worst(frames);
      },
      [&] {
        std::vector<double> frames;
        for (size_t i = 0; i < std::max<size_t>(frameCount, 1); ++i) frames.push_back(drawStandIn(w, swap));
        return worst(frames);
      });
  state.counters["frames"] = double(frameCount);
  if (!realFiles) return;
  std::vector<double> peaks, floors;
  for (int i = 0; i < kProbeRuns; ++i) {
    const Finished f = runProgram(selfProgram(), {"--memory-probe", pictures.path().string()});
    if (f.status != 0) throw std::runtime_error("the memory probe failed: " + f.output);
    const Probe p = readProbe(f.output);
    peaks.push_back(p.peak);
    floors.push_back(p.before + p.pictures);
  }
  report(state, peaks, floors, "peak", "peak_floor");
}

}  // namespace

int memoryProbe(const std::string& picturesRoot) {
  WindowGame w;
  GameRig& rig = w.rig();
  rig.useRealPictures(picturesRoot);
  rig.boot();
  if (scaleFactor != "@2x") {
    std::printf("the screen chose \"%s\", not @2x\n", scaleFactor.c_str());
    return 1;
  }
  rig.goTo(kTo);
  double incoming = 0;
  for (const auto& name : picturesOf(rig.stager().currentScene()->group())) {
    const eng::Size s = w.engine().assets().imageSize(name);
    incoming += s.width * s.height * 4;
  }
  rig.goTo(kFrom);
  for (int i = 0; i < kForgetFrames; ++i) w.frame();
  resetPeakResident();
  const double before = residentBytes();
  zoomAndFade(w);
  std::printf("before %.0f peak %.0f pictures %.0f\n", before, peakResidentBytes(), incoming);
  return 0;
}

void registerTransitionCases() {
  const std::string files = "transition/zoomAndFade_files", placeholders = "transition/zoomAndFade_placeholders";
  const std::string label = std::string("worst frame of zoomAndFade ") + kFrom + " -> " + kTo;
  const std::string floor = "worst of as many frames drawing its background alone";
  addCase(
      files, [](benchmark::State& s) { transition(s, true); },
      {row(files, label + " (files)", floor, Unit::Seconds, Budget::none()),
       {files, std::string("peak resident memory in that change, @2x"),
        "resident before it + the new place's pictures as RGBA", Unit::Bytes, Budget::none(), "peak", "peak_floor"}})
      ->Iterations(8);
  addCase(placeholders, [](benchmark::State& s) { transition(s, false); },
          {row(placeholders, label + " (placeholders)", floor, Unit::Seconds, Budget::none())})
      ->Iterations(8);
}

}  // namespace wh::bench
