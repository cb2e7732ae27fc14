#include "bench/measure.h"

#include <algorithm>

namespace wh::bench {

double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  // The nearest rank; an even count's median is the mean of its two middle samples.
  const double rank = q * double(values.size() - 1);
  const auto low = size_t(rank);
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(low), values.end());
  const double at = values[low];
  if (double(low) == rank) return at;
  const double next = *std::min_element(values.begin() + std::ptrdiff_t(low) + 1, values.end());
  return at + (next - at) * (rank - double(low));
}

void report(benchmark::State& state, const std::vector<double>& values, const std::vector<double>& floors,
            const char* name, const char* floorName, double q) {
  state.counters[name] = quantile(values, q);
  state.counters[floorName] = quantile(floors, q);
}

}  // namespace wh::bench
