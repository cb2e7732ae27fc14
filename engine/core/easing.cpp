/*
 * Computes the easing curves as pure functions of t; the in and in-out bounces are built from
 * outBounce, so changing that one changes all three.
 */
#include "engine/core/easing.h"

#include <cmath>

namespace eng::ease {

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }

// Overshoots and settles: amplitude 1, period 0.3 of the tween's length.
double outElastic(double t) {
  if (t <= 0) return 0;
  // Without this the decaying sine would still be about 0.0005 above 1 at the end.
  if (t >= 1) return 1;
  const double p = 0.3;
  return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * M_PI) / p) + 1;
}

// Neighbouring parabolas meet at 1: t = 1/2.75 gives 7.5625 / 7.5625.
double outBounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
double inOutBounce(double t) {
  return t < 0.5 ? inBounce(t * 2) * 0.5 : outBounce(t * 2 - 1) * 0.5 + 0.5;
}

}  // namespace eng::ease
