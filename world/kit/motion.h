#pragma once
// The arithmetic of the world's repeating motions, apart from the display tree so it can be
// checked on its own: cloud drift, tower-clock hands, flicker brightness and screen shakes.
#include <string_view>

#include "engine/core/display.h"
#include "engine/core/random.h"

namespace wh::kit {

// ----- clouds -----
// Where a cloud leaves the sky and where it comes back in.
struct CloudPath {
  double wrapAt;
  double backTo;
};
inline constexpr CloudPath kTownCloudPath{1704, -744};
inline constexpr CloudPath kCloseUpCloudPath{2204, -944};  // the tower clock's close-up

// Moves a cloud right by speed; once past wrapAt (not at it) it comes back at backTo, mirrored
// top to bottom.
void driftCloud(eng::DisplayObject& cloud, double speed, const CloudPath& path);

// ----- tower clock -----
struct HandAngles {
  double hour;
  double minute;
};
// The hands for a clock value "h:mm", clockwise from twelve: minutes x 6, hours x 30 + m / 2.
HandAngles handAngles(std::string_view clock);

// ----- flicker -----
// Each step gives a light the alpha k / 100 with k a whole number from lo to hi.
struct FlickerRange {
  int lo;
  int hi;
};
inline constexpr FlickerRange kLampFlicker{1, 50};
inline constexpr FlickerRange kCandleFlicker{80, 100};     // candles and projector lights
inline constexpr double kFlickerDelayMs = 50;
inline constexpr double kFlickerTweenMs = 60;
double flickerAlpha(eng::Random& random, const FlickerRange& range);

// ----- shakes -----
// A growing shake adds to its amplitude before every frame; a decaying one takes away from it
// while it is above 0 and throws the other way; a steady one keeps its amplitude.
struct Shake {
  static constexpr double kGrowth = 0.025;
  static constexpr double kDecay = 0.1;
  static Shake growing(double start) { return {start, kGrowth}; }
  static Shake decaying(double start) { return {start, -kDecay}; }
  static Shake steady(double amplitude) { return {amplitude, 0}; }

  double amplitude;
  double change;
  // The next frame's offset of the shaken group.
  eng::Point next(eng::Random& random);
};

}  // namespace wh::kit
