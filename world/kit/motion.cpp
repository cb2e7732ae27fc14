/*
 * Each call works out one step of a motion, and what carries over to the next step stays in the
 * cloud, the Shake or the random generator.
 */
#include "world/kit/motion.h"

#include <algorithm>

#include "shell/globals.h"

namespace wh::kit {

void driftCloud(eng::DisplayObject& cloud, double speed, const CloudPath& path) {
  cloud.x += speed;
  if (cloud.x > path.wrapAt) {
    cloud.x = path.backTo;
    cloud.yScale = -cloud.yScale;
  }
}

HandAngles handAngles(std::string_view clock) {
  const auto parts = split(clock, ":");
  const double h = parts.size() > 0 ? Value(parts[0]).number() : 0;
  const double m = parts.size() > 1 ? Value(parts[1]).number() : 0;
  // "3:30" gives hour 3 * 30 + 30 / 2 = 105 and minute 30 * 6 = 180; a part that is absent counts
  // as 0.
  return {h * 30 + m / 2, m * 6};
}

double flickerAlpha(eng::Random& random, const FlickerRange& range) {
  return random.range(range.lo, range.hi) / 100.0;
}

eng::Point Shake::next(eng::Random& random) {
  if (change > 0) {
    amplitude += change;
    const double s1 = random.range(-1, 1), s2 = random.range(-1, 1);
    return {s1 * amplitude, s2 * amplitude};
  }
  if (amplitude <= 0) return {0, 0};
  // A start of 0.25 decays to 0.15, 0.05 and then 0, not below. A steady shake comes here too,
  // with change 0.
  amplitude = std::max(0.0, amplitude + change);
  const double s1 = random.range(-1, 1), s2 = random.range(-1, 1);
  return {-(s1 * amplitude), -(s2 * amplitude)};
}

}  // namespace wh::kit
