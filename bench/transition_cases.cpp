// A "zoomAndFade" from one place to another, a frame at a time as the window runs them (logic,
// then drawing), three ways: cold (the incoming place's pictures not loaded, as on a first visit),
// warm (both places' pictures loaded) and the floor: warm with nothing saved, the same frames'
// least work. Every frame of the change is set against the same frame of the floor, and the worst
// of these ratios is the case; the frame that asks for the change (its logic, with the new
// scene's building) and its first drawing are cases of their own. Beside it, the peak resident
// memory of a fresh game process over the same change at the "@2x" scale, while both places are
// alive.
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/process.h"
#include "bench/real_pictures.h"
#include "bench/table.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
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

// The logic and the drawing of each frame from the one whose logic asks for the change to the
// one that ends it.
struct ChangeFrames {
  std::vector<double> logic, draw;
  size_t size() const { return logic.size(); }
  double total(size_t i) const { return logic[i] + draw[i]; }
};

ChangeFrames zoomAndFade(WindowGame& w) {
  GameRig& rig = w.rig();
  ChangeFrames frames;
  const auto frame = [&](auto&& logic) {
    frames.logic.push_back(seconds(logic));
    frames.draw.push_back(seconds([&] { w.draw(); }));
  };
  frame([&] {
    rig.stager().changeScene(kTo, "zoomAndFade", kZoomX, kZoomY);
    w.engine().step();
  });
  while (busy != 0 && int(frames.size()) < kMaxFrames) frame([&] { w.engine().step(); });
  if (rig.scene() != kTo || busy != 0) throw std::runtime_error("the change did not end");
  return frames;
}

// Back at the first place, long enough for the second one's pictures to be let go.
void backAtTheStart(WindowGame& w) {
  w.rig().stager().changeScene(kFrom);
  for (int i = 0; i < kForgetFrames || busy != 0; ++i) w.frame();
}

// Back at the first place with the second one's pictures loaded as well.
void backWarm(WindowGame& w, const std::vector<std::string>& incoming) {
  w.rig().stager().changeScene(kFrom);
  for (int i = 0; i < 2 || busy != 0; ++i) w.frame();
  for (const auto& picture : incoming) w.engine().pictures().preload(picture);
  w.renderer().finishLoading();
  w.frame();
}

enum class Start { Cold, Warm, Floor };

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

// Per frame index, the median over the runs (as many frames as every run had).
std::vector<double> medianPerFrame(const std::vector<ChangeFrames>& runs, double (*of)(const ChangeFrames&, size_t)) {
  size_t n = runs.front().size();
  for (const auto& r : runs) n = std::min(n, r.size());
  std::vector<double> out;
  for (size_t i = 0; i < n; ++i) {
    std::vector<double> at;
    for (const auto& r : runs) at.push_back(of(r, i));
    out.push_back(quantile(at));
  }
  return out;
}

// The frame whose ratio to the floor's same frame is the worst: its value and floor as counters.
void worstRatio(benchmark::State& state, const std::vector<double>& value, const std::vector<double>& floor,
                const std::string& name) {
  size_t worstAt = 0;
  for (size_t i = 0; i < std::min(value.size(), floor.size()); ++i)
    if (value[i] / floor[i] > value[worstAt] / floor[worstAt]) worstAt = i;
  state.counters[name] = value[worstAt];
  state.counters[name + "_floor"] = floor[worstAt];
  state.counters[name + "_frame"] = double(worstAt);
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
  const std::vector<std::string> incoming = picturesOf(rig.stager().currentScene()->group());
  rig.goTo(kFrom);
  const std::string documents = documentsDirectory();
  std::map<Start, std::vector<ChangeFrames>> runs;
  int round = 0;
  for (auto _ : state) {
    // Each start goes first in turn, so that all three see the machine alike.
    std::vector<Start> order = {Start::Cold, Start::Warm, Start::Floor};
    std::rotate(order.begin(), order.begin() + round++ % 3, order.end());
    for (Start start : order) {
      if (start == Start::Cold) {
        w.dropTextures();  // the warm runs' preloads would outlast the wait
        backAtTheStart(w);
      }
      else
        backWarm(w, incoming);
      if (start == Start::Floor) setDocumentsDirectory("");  // every save is refused at once
      runs[start].push_back(zoomAndFade(w));
      if (start == Start::Floor) setDocumentsDirectory(documents);
    }
    const ChangeFrames& cold = runs[Start::Cold].back();
    double worstCold = 0;
    for (size_t i = 0; i < cold.size(); ++i) worstCold = std::max(worstCold, cold.total(i));
    state.SetIterationTime(worstCold);
  }
  const auto total = [](const ChangeFrames& f, size_t i) { return f.total(i); };
  const auto floor = medianPerFrame(runs[Start::Floor], total);
  worstRatio(state, medianPerFrame(runs[Start::Cold], total), floor, "cold");
  worstRatio(state, medianPerFrame(runs[Start::Warm], total), floor, "warm");
  const auto logic = [](const ChangeFrames& f, size_t i) { return f.logic[i]; };
  const auto draw = [](const ChangeFrames& f, size_t i) { return f.draw[i]; };
  state.counters["logic"] = medianPerFrame(runs[Start::Cold], logic)[0];
  state.counters["logic_floor"] = medianPerFrame(runs[Start::Floor], logic)[0];
  state.counters["first"] = medianPerFrame(runs[Start::Cold], draw)[0];
  state.counters["first_floor"] = medianPerFrame(runs[Start::Floor], draw)[0];
  state.counters["frames"] = double(floor.size());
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
  const std::string change = std::string("zoomAndFade ") + kFrom + " -> " + kTo;
  const std::string floor = "the same frame, both places loaded, nothing saved";
  const auto rows = [&](const std::string& bench, const std::string& kind, bool budgets) {
    const Budget limit = budgets ? Budget::ratioAtMost(1.5) : Budget::none();
    const auto r = [&](std::string label, const char* counter) {
      Row row{bench, std::move(label), floor, Unit::Seconds, limit};
      row.valueCounter = counter;
      row.floorCounter = std::string(counter) + "_floor";
      return row;
    };
    return std::vector<Row>{
        r("worst frame (to its floor) of " + change + ", cold" + kind, "cold"),
        r("worst frame (to its floor) of " + change + ", warm" + kind, "warm"),
        r("logic of the frame asking for " + change + ", cold" + kind, "logic"),
        r("first drawn frame of " + change + ", cold" + kind, "first"),
    };
  };
  std::vector<Row> fileRows = rows(files, " (files)", true);
  fileRows.push_back({files, std::string("peak resident memory in that change, @2x"),
                      "resident before it + the new place's pictures as RGBA", Unit::Bytes, Budget::none(), "peak",
                      "peak_floor"});
  addCase(files, [](benchmark::State& s) { transition(s, true); }, fileRows)->Iterations(8);
  addCase(placeholders, [](benchmark::State& s) { transition(s, false); }, rows(placeholders, " (placeholders)", false))
      ->Iterations(8);
}

}  // namespace wh::bench
