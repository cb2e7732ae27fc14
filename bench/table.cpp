/*
 * Keeps a process-wide list of table rows and prints it once the benchmarks have run. Registering
 * a case stores its rows and hands its function to the benchmark library; the reporter then
 * gathers counters and errors under the benchmark's name. Printing joins the two by that name, so
 * a row's name must equal the registered one exactly. Rows must be registered and the runs
 * reported before the table is printed.
 */
#include "bench/table.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace wh::bench {

namespace {

// Built on first use, so it is ready whenever a case registers. The order of insertion is the
// order of the printed lines.
std::vector<Row>& rows() {
  static std::vector<Row> all;
  return all;
}

std::string format(const char* fmt, double v) {
  // A result longer than 63 characters is cut, not overrun.
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string show(double v, Unit unit) {
  switch (unit) {
    case Unit::Seconds:
      // Times come in as seconds: 4.2e-6 gives "4.20 us", 0.00025 gives "0.250 ms" and 0.0123
      // gives "12.3 ms".
      if (v < 1e-5) return format("%.2f us", v * 1e6);
      return format(v < 1e-3 ? "%.3f ms" : "%.3g ms", v * 1e3);
    case Unit::Bytes:
      return format("%.1f MiB", v / (1024.0 * 1024.0));
    case Unit::TimesRealTime:
      return format(v < 100 ? "%.1f x" : "%.0f x", v);
  }
  return "";
}

std::string showBudget(const Row& r) {
  switch (r.budget.kind) {
    case Budget::Kind::None:
      return "-";
    case Budget::Kind::Under:
      return "< " + show(r.budget.limit, r.unit);
    case Budget::Kind::AtLeast:
      return ">= " + show(r.budget.limit, r.unit);
    case Budget::Kind::RatioAtMost:
      return format("<= %.3g x floor", r.budget.limit);
  }
  return "";
}

// "met", or by how much the budget was missed; "" without a budget.
std::string verdict(const Row& r, double value, double floor) {
  const double ratio = floor > 0 ? value / floor : 0;
  switch (r.budget.kind) {
    case Budget::Kind::None:
      return "";
    case Budget::Kind::Under:
      // The limit itself misses an Under budget but meets the other two kinds. printTable counts
      // misses by the word "MISSED" at the start, so keep it there.
      return value < r.budget.limit ? "met" : "MISSED by " + show(value - r.budget.limit, r.unit);
    case Budget::Kind::AtLeast:
      return value >= r.budget.limit ? "met" : "MISSED by " + show(r.budget.limit - value, r.unit);
    case Budget::Kind::RatioAtMost:
      // With value 3.5, floor 2 and limit 1.5 the ratio is 1.75, giving "MISSED by 0.25 x floor".
      return ratio <= r.budget.limit ? "met" : format("MISSED by %.2f x floor", ratio - r.budget.limit);
  }
  return "";
}

}  // namespace

benchmark::internal::Benchmark* addCase(const std::string& name, std::function<void(benchmark::State&)> fn,
                                        std::vector<Row> caseRows) {
  for (auto& r : caseRows) rows().push_back(std::move(r));
  // A case that fails (the game went another way, a program did not start) shows its reason in
  // the table and the others still run.
  auto guarded = [fn = std::move(fn)](benchmark::State& s) {
    try {
      fn(s);
    } catch (const std::exception& e) {
      s.SkipWithError(e.what());
    }
  };
  // With manual time, fn has to set each iteration's time itself. The returned pointer lets the
  // caller chain settings such as Iterations.
  return benchmark::RegisterBenchmark(name.c_str(), std::move(guarded))->UseManualTime()->Unit(benchmark::kMillisecond);
}

Row row(const std::string& benchmark, std::string label, std::string floor, Unit unit, Budget budget) {
  return {benchmark, std::move(label), std::move(floor), unit, budget};
}

bool TableReporter::ReportContext(const Context&) { return true; }

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregates over repetitions (mean, median) would overwrite the measured counters.
    if (run.run_type != Run::RT_Iteration) continue;
    // The function name leaves out suffixes such as the iteration count, so it matches
    // Row::benchmark.
    Result& r = results_[run.run_name.function_name];
    if (run.error_occurred) r.error = run.error_message;
    for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
    std::fprintf(stderr, "  done: %s (%lld iterations)\n", run.run_name.function_name.c_str(),
                 static_cast<long long>(run.iterations));
  }
}

int TableReporter::printTable(std::FILE* out) const {
  struct Line {
    std::string cells[7];
  };
  std::vector<Line> lines = {{{"case", "value", "floor", "ratio", "budget", "", "floor is"}}};
  int missed = 0;
  for (const Row& r : rows()) {
    auto it = results_.find(r.benchmark);
    // A benchmark that was filtered out leaves no line and counts as no miss.
    if (it == results_.end()) continue;
    const Result& res = it->second;
    if (!res.error.empty()) {
      lines.push_back({{r.label, "error: " + res.error, "", "", showBudget(r), "", r.floor}});
      // A failed case counts as missed even when it has no budget.
      ++missed;
      continue;
    }
    auto counter = [&](const std::string& name) {
      auto c = res.counters.find(name);
      return c == res.counters.end() ? 0.0 : c->second;
    };
    const double value = counter(r.valueCounter), floor = counter(r.floorCounter);
    const std::string v = verdict(r, value, floor);
    if (v.rfind("MISSED", 0) == 0) ++missed;
    lines.push_back({{r.label, show(value, r.unit), floor > 0 ? show(floor, r.unit) : "-",
                      floor > 0 ? format("%.3g", value / floor) : "-", showBudget(r), v, r.floor}});
  }
  size_t width[7] = {};
  for (const Line& l : lines)
    for (size_t c = 0; c < 7; ++c) width[c] = std::max(width[c], l.cells[c].size());
  for (const Line& l : lines) {
    std::string text;
    for (size_t c = 0; c < 7; ++c) {
      const bool number = c >= 1 && c <= 3;  // right-aligned
      const std::string pad(width[c] - l.cells[c].size(), ' ');
      // The last column gets no padding, which avoids trailing spaces.
      text += number ? pad + l.cells[c] : l.cells[c] + (c < 6 ? pad : "");
      if (c < 6) text += "  ";
    }
    std::fprintf(out, "%s\n", text.c_str());
  }
  return missed;
}

}  // namespace wh::bench
