#pragma once
// The one table the benchmarks print: each case with its value, its floor, the ratio and its
// budget. Every case registers its benchmark and its rows together (addCase).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wh::bench {

enum class Unit { Seconds, Bytes, TimesRealTime };

struct Budget {
  enum class Kind { None, Under, AtLeast, RatioAtMost };
  Kind kind = Kind::None;
  double limit = 0;  // in the row's unit (seconds, bytes, times real time), or the ratio

  static Budget none() { return {}; }
  static Budget underMs(double ms) { return {Kind::Under, ms / 1000}; }
  static Budget atLeast(double v) { return {Kind::AtLeast, v}; }
  static Budget ratioAtMost(double r) { return {Kind::RatioAtMost, r}; }
};

struct Row {
  std::string benchmark;  // the benchmark whose counters it shows
  std::string label;      // what the case is
  std::string floor;      // what its floor is
  Unit unit = Unit::Seconds;
  Budget budget;
  std::string valueCounter = "value", floorCounter = "floor";
};

// Registers a benchmark with manual timing and the rows that show it.
benchmark::internal::Benchmark* addCase(const std::string& name, std::function<void(benchmark::State&)> fn,
                                        std::vector<Row> rows);
// A case's row with the usual counters.
Row row(const std::string& benchmark, std::string label, std::string floor, Unit unit, Budget budget);

// Collects the runs (and says on stderr which case runs), then prints the table.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override {}
  // Prints every registered row whose benchmark ran; returns how many budgets were missed.
  int printTable(std::FILE* out) const;

 private:
  struct Result {
    std::map<std::string, double> counters;
    std::string error;
  };
  std::map<std::string, Result> results_;
};

}  // namespace wh::bench
