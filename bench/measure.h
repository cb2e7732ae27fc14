#pragma once
// How the cases time themselves. Each iteration measures the case and its floor once each,
// alternating which goes first, so that both see the same machine at the same moment and the
// ratio holds on a noisy one. Medians are reported (or another quantile), so a stray slow
// iteration moves nothing.
// The table reads the counters "value" and "floor" (seconds, bytes or a rate, by its row).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace wh::bench {

// Seconds that fn takes.
template <class Fn>
double seconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The sample below which the fraction q of the samples lie (0.5: the median).
double quantile(std::vector<double> values, double q = 0.5);

// Sets counters `name` and `floorName` to that quantile of the samples.
void report(benchmark::State& state, const std::vector<double>& values, const std::vector<double>& floors,
            const char* name = "value", const char* floorName = "floor", double q = 0.5);

// Runs the iterations: measureCase() and measureFloor() each do their own untimed preparation
// and return the seconds of the part they measure.
template <class Case, class Floor>
void paired(benchmark::State& state, Case&& measureCase, Floor&& measureFloor, double q = 0.5) {
  std::vector<double> values, floors;
  bool caseFirst = true;
  for (auto _ : state) {
    double value = 0, floor = 0;
    if (caseFirst) {
      value = measureCase();
      floor = measureFloor();
    } else {
      floor = measureFloor();
      value = measureCase();
    }
    caseFirst = !caseFirst;
    values.push_back(value);
    floors.push_back(floor);
    state.SetIterationTime(value);
  }
  report(state, values, floors, "value", "floor", q);
}

}  // namespace wh::bench
