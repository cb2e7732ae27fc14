#pragma once
// The ambient pieces of a scene: flickering lights, drifting clouds, tower-clock hands, sprite
// loops, screen shakes and the police beacon. Each builder puts its pictures into a parent
// group; each starter runs the motion for as long as the scene stands and records its stop.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "world/kit/condition.h"
#include "world/kit/kit_scene.h"
#include "world/kit/motion.h"

namespace wh::kit {

inline constexpr const char* kLightPicture = "images/wh_lightflicker.png";
inline constexpr const char* kCloudPicture = "images/wh_cloud1.png";
inline constexpr double kCloudWidth = 1024, kCloudHeight = 364;
// Masks lie centred on the design space over the group they mask.
inline constexpr double kMaskX = 480, kMaskY = 320;
// A group in `parent` whose contents show only where the mask picture lets them.
std::shared_ptr<eng::Group> maskedGroup(eng::Group& parent, const std::string& mask);

// ----- lights -----
struct Lamp {
  double x, y;
  double scale = 1;
  double yScale = 0;    // 0: the same as scale; else the lamp is stretched
  double xStretch = 1;  // a light drawn wider than high: its width's scale is scale x xStretch
  double rotation = 0;
  eng::Color tint{};    // coloured glows (arcade machines); white leaves the picture as it is
  std::string picture = "";  // a light of its own shape (a sign); "": the lights' picture
};
struct Lights {
  std::vector<Lamp> lamps;
  std::string picture = kLightPicture;
  double alpha = 0.5;                     // before the first step
  FlickerRange range = kLampFlicker;
  eng::BlendMode blend = eng::BlendMode::Add;
  // Whether the lights flicker from the build; otherwise they stay at their first alpha until
  // the scene starts them (a projector that runs only once its film is in).
  Condition flickers = always();
};
// The projector's one light: from alpha 0, between 0.8 and 1.
Lights projectorLight(double x, double y, double scale, eng::BlendMode blend);

std::shared_ptr<eng::Group> buildLights(eng::Group& parent, const Lights& lights);
// Every 110 ms each light takes a new brightness; ends at cleanUp().
void startFlicker(KitScene& scene, const std::shared_ptr<eng::Group>& lights, FlickerRange range);

// ----- clouds -----
struct CloudCopy {
  double x, y;
  double xScale = 1, yScale = 1;
};
struct Clouds {
  std::vector<CloudCopy> copies;
  double speed = 0.4;           // design units a frame
  std::string mask;             // "" for clouds without a mask
  double alpha = 1;
  CloudPath path = kTownCloudPath;

  // Two copies at height y, the second upside down, 1024 apart.
  static Clouds town(double y, double speed, std::string mask, double alpha = 1);
  // The tower clock's close-up: a large mirrored copy behind a small one, a little faster.
  static Clouds closeUp(std::string mask);
};
std::shared_ptr<eng::Group> buildClouds(eng::Group& parent, const Clouds& clouds);
void startClouds(KitScene& scene, const std::shared_ptr<eng::Group>& group, const Clouds& clouds);

// ----- tower-clock hands -----
inline constexpr const char* kHourHand = "images/wh_closeup_clock_hourhand.png";
inline constexpr const char* kMinuteHand = "images/wh_closeup_clock_minutehand.png";
inline constexpr double kHourHandPivot = 0.9;          // of the picture's height from its top
inline constexpr double kMinuteHandPivot = 31.0 / 33;
struct HandShadows {
  double x, y, alpha;
};
struct ClockHands {
  double x, y;
  double scale = 1, alpha = 1;
  std::optional<HandShadows> shadows;  // close-ups cast the hands' shadows below them
  std::string cap;                     // a centre cap over the hands, or ""
  // Clocks other than the tower's draw their own hands, which may turn about other pivots.
  std::string hourPicture = kHourHand, minutePicture = kMinuteHand;
  double hourPivot = kHourHandPivot, minutePivot = kMinuteHandPivot;
};
struct BuiltHands {
  std::shared_ptr<eng::Image> hour, minute, hourShadow, minuteShadow;
};
BuiltHands buildHands(eng::Group& parent, const ClockHands& hands);
// Turns the hands (and their shadows) to a clock value; they stay there.
void setHands(const BuiltHands& hands, std::string_view clock);

// ----- sprite loops -----
struct SpriteLoop {
  eng::NamedFieldsOnly namedFieldsOnly;
  eng::ImageSheet sheet;
  double time;          // ms for one pass
  int loops = 0;        // 0: without end
  bool bounce = false;
  double x = 480, y = 320;
  bool playsFromStart = true;  // endless water and flags; others wait for their step
  double wobble = 0;
  double xScale = 1, yScale = 1;
  eng::Corners corners{};      // a sprite put into perspective
};
std::shared_ptr<eng::Sprite> buildSprite(eng::Group& parent, const SpriteLoop& loop);

// ----- shakes -----
// Shakes `target` every frame until the returned stop runs (or cleanUp()); stopping puts it
// back at (0, 0).
std::function<void()> growingShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, double start);
// The same amplitude every frame, until the returned stop runs (or cleanUp()).
std::function<void()> steadyShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, double amplitude);
// A slam: from `start` down to 0, ending by itself after `lastsMs`.
void decayingShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, double start = 6,
                   double lastsMs = 1000);

// ----- pulses -----
// A glow that breathes: up to `high` in `upMs`, and `downAfterMs` after the pass began down to
// `low` in `downMs`; the next pass starts when it is down. It runs until cleanUp().
struct Pulse {
  double high, upMs;
  double low, downMs, downAfterMs;
};
void startPulse(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, const Pulse& pulse);

// ----- police beacon -----
inline constexpr const char* kBeaconPicture = "images/wh_callthepolice2_beacon.png";
inline constexpr const char* kBeaconPicture2 = "images/wh_callthepolice2_beacon2.png";
struct Beacon {
  double x, y;          // the group's place
  double scale = 1;
  double x0 = 0;        // where the second picture sweeps from
  double distance = 0;  // and how far
  double alpha = 0.5;   // the group's alpha
};
std::shared_ptr<eng::Group> buildBeacon(eng::Group& parent, const Beacon& beacon);
void startBeacon(KitScene& scene, const std::shared_ptr<eng::Group>& group, const Beacon& beacon);

}  // namespace wh::kit
