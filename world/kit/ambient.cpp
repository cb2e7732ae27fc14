/*
 * Builds a scene's moving decorations and sets them in motion. A builder creates the pictures and
 * hands back what it made; the caller passes that to the matching starter when the motion should
 * begin. Lights, pulses and the beacon move by tweens whose end starts the next pass, and that
 * chain breaks off once the scene no longer runs. Clouds and shakes move by a callback every frame
 * instead. The callbacks share ownership of the objects they move but hold the scene by reference,
 * so the scene must outlive them.
 */
#include "world/kit/ambient.h"

#include "engine/core/engine.h"

namespace wh::kit {

using eng::Prop;

std::shared_ptr<eng::Group> maskedGroup(eng::Group& parent, const std::string& mask) {
  auto group = eng::newGroup(&parent);
  group->setMask(mask);
  group->mask->x = kMaskX;
  group->mask->y = kMaskY;
  return group;
}

// Alpha 0 keeps the light dark from the build until a flicker step first brightens it.
Lights projectorLight(double x, double y, double scale, eng::BlendMode blend) {
  return {.lamps = {{x, y, scale}}, .picture = kLightPicture, .alpha = 0, .range = kCandleFlicker, .blend = blend};
}

std::shared_ptr<eng::Group> buildLights(eng::Group& parent, const Lights& lights) {
  auto group = eng::newGroup(&parent);
  for (const auto& lamp : lights.lamps) {
    auto light = eng::newImage(group.get(), lamp.picture.empty() ? lights.picture : lamp.picture, lamp.x, lamp.y);
    light->xScale = lamp.scale * lamp.xStretch;
    // A yScale of 0 falls back to the lamp's scale. With scale 2, xStretch 1.5 and yScale 0, the
    // light is drawn 3 wide and 2 high; a yScale of 4 would replace only the height.
    light->yScale = lamp.yScale != 0 ? lamp.yScale : lamp.scale;
    light->rotation = lamp.rotation;
    light->tint = lamp.tint;
    light->blend = lights.blend;
    light->alpha = lights.alpha;
  }
  return group;
}

namespace {
// One step fades each light to its own random brightness and then calls itself again. Returning
// early schedules nothing, which ends the flicker for good; the test for an empty group also
// guards child(0) below.
void flickerStep(KitScene& scene, const std::shared_ptr<eng::Group>& lights, FlickerRange range) {
  if (!scene.running() || lights->numChildren() == 0) return;
  auto& random = eng::engine().random();
  for (const auto& light : lights->children())
    scene.tween(light, {{Prop::Alpha, flickerAlpha(random, range)}},
                {.time = kFlickerTweenMs, .delay = kFlickerDelayMs});
  // A tween of the first light that changes nothing times the step; its end starts the next.
  const auto& first = lights->child(0);
  // Only this one tween carries onComplete. On the alpha tweens it would start a new step for each
  // light: three lights would make three steps, then nine.
  scene.tween(first, {{Prop::Rotation, first->rotation}},
              {.time = kFlickerTweenMs, .delay = kFlickerDelayMs,
               .onComplete = [&scene, lights, range] { flickerStep(scene, lights, range); }});
}
}  // namespace

void startFlicker(KitScene& scene, const std::shared_ptr<eng::Group>& lights, FlickerRange range) {
  flickerStep(scene, lights, range);
}

Clouds Clouds::town(double y, double speed, std::string mask, double alpha) {
  // The copies lie 480 + 544 = 1024 apart, which is kCloudWidth, so at scale 1 they meet edge to
  // edge.
  return {{{480, y, 1, 1}, {-544, y, 1, -1}}, speed, std::move(mask), alpha, kTownCloudPath};
}

Clouds Clouds::closeUp(std::string mask) {
  return {{{1024, 320, 1, 1}, {0, 320, 2, -2}}, 0.6, std::move(mask), 0.6, kCloseUpCloudPath};
}

std::shared_ptr<eng::Group> buildClouds(eng::Group& parent, const Clouds& clouds) {
  auto group = clouds.mask.empty() ? eng::newGroup(&parent) : maskedGroup(parent, clouds.mask);
  for (const auto& copy : clouds.copies) {
    auto cloud = eng::newImageRect(group.get(), kCloudPicture, kCloudWidth, kCloudHeight);
    cloud->x = copy.x;
    cloud->y = copy.y;
    cloud->xScale = copy.xScale;
    cloud->yScale = copy.yScale;
    cloud->alpha = clouds.alpha;
  }
  return group;
}

void startClouds(KitScene& scene, const std::shared_ptr<eng::Group>& group, const Clouds& clouds) {
  // Speed and path are copied, so the callback does not depend on `clouds` after this call
  // returns. The frame callback's argument is ignored: the drift is per frame, not per elapsed
  // time.
  const double speed = clouds.speed;
  const CloudPath path = clouds.path;
  scene.eachFrame([&scene, group, speed, path](double) {
    if (!scene.running()) return;
    for (const auto& cloud : group->children()) driftCloud(*cloud, speed, path);
  });
}

// Pictures are added from the bottom up: shadows, hour hand, minute hand, cap. Without shadows in
// the spec, both shadow pointers stay null.
BuiltHands buildHands(eng::Group& parent, const ClockHands& spec) {
  BuiltHands built;
  auto hand = [&](const std::string& picture, double pivot, double x, double y, double alpha) {
    auto img = eng::newImage(&parent, picture, x, y);
    // The anchor sets the point the picture turns about, as a fraction of its height. It also puts
    // that point, not the picture's middle, at x, y.
    img->anchorY = pivot;
    img->xScale = img->yScale = spec.scale;
    img->alpha = alpha;
    return img;
  };
  if (spec.shadows) {
    // The shadows turn about their own pivots, a little below the hands.
    const auto& s = *spec.shadows;
    built.hourShadow = hand("images/wh_closeup_clock_hourhand_shadow.png", 23.0 / 30, s.x, s.y, s.alpha);
    built.minuteShadow = hand("images/wh_closeup_clock_minutehand_shadow.png", 35.0 / 44, s.x, s.y, s.alpha);
  }
  built.hour = hand(spec.hourPicture, spec.hourPivot, spec.x, spec.y, spec.alpha);
  built.minute = hand(spec.minutePicture, spec.minutePivot, spec.x, spec.y, spec.alpha);
  if (!spec.cap.empty()) eng::newImage(&parent, spec.cap, spec.x, spec.y);
  return built;
}

// The angles are set at once, without a tween. Null shadows are skipped, so hands built without
// them work too.
void setHands(const BuiltHands& hands, std::string_view clock) {
  const HandAngles a = handAngles(clock);
  for (const auto& img : {hands.hour, hands.hourShadow})
    if (img) img->rotation = a.hour;
  for (const auto& img : {hands.minute, hands.minuteShadow})
    if (img) img->rotation = a.minute;
}

std::shared_ptr<eng::Sprite> buildSprite(eng::Group& parent, const SpriteLoop& loop) {
  eng::SpriteSequence normal{"normal", 1, loop.sheet.numFrames, {}, loop.time, loop.loops, loop.bounce};
  auto sprite = eng::newSprite(&parent, loop.sheet, {normal});
  sprite->x = loop.x;
  sprite->y = loop.y;
  sprite->wobble = loop.wobble;
  sprite->xScale = loop.xScale;
  sprite->yScale = loop.yScale;
  sprite->corners = loop.corners;
  return sprite;
}

namespace {
// Runs a shake each frame until its stop; returns that stop.
std::function<void()> runShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, Shake shake) {
  // The shake's state changes with each next(), so it lives on the heap, where copies of the
  // callback share it.
  auto state = std::make_shared<Shake>(shake);
  auto id = std::make_shared<eng::ListenerId>(0);
  *id = scene.eachFrame([target, state](double) {
    const eng::Point p = state->next(eng::engine().random());
    target->x = p.x;
    target->y = p.y;
  });
  // Shared by all copies of `stop`: the caller's and the one given to atCleanUp(). The first to
  // run does the work; a later one must not move the target back to (0, 0) again, since something
  // else may have placed it by then.
  auto stopped = std::make_shared<bool>(false);
  auto stop = [&scene, target, id, stopped] {
    if (*stopped) return;
    *stopped = true;
    scene.removeEachFrame(*id);
    target->x = target->y = 0;
  };
  scene.atCleanUp(stop);
  return stop;
}
}  // namespace

std::function<void()> growingShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, double start) {
  return runShake(scene, target, Shake::growing(start));
}

std::function<void()> steadyShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, double amplitude) {
  return runShake(scene, target, Shake::steady(amplitude));
}

void decayingShake(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, double start,
                   double lastsMs) {
  auto stop = runShake(scene, target, Shake::decaying(start));
  // The shake is ended by the clock, whatever amplitude is left, and the target returns to (0, 0).
  scene.later(lastsMs, stop);
}

// Both tweens are set up at once, the second waiting out downAfterMs. With upMs 500, downAfterMs
// 600 and downMs 400, the glow rises for 500 ms, rests for 100, and the next pass starts at 1000.
// A downAfterMs below upMs would have both tweens working on alpha together.
void startPulse(KitScene& scene, const std::shared_ptr<eng::DisplayObject>& target, const Pulse& pulse) {
  if (!scene.running()) return;
  scene.tween(target, {{Prop::Alpha, pulse.high}}, {.time = pulse.upMs});
  scene.tween(target, {{Prop::Alpha, pulse.low}},
              {.time = pulse.downMs, .delay = pulse.downAfterMs,
               .onComplete = [&scene, target, pulse] { startPulse(scene, target, pulse); }});
}

std::shared_ptr<eng::Group> buildBeacon(eng::Group& parent, const Beacon& beacon) {
  auto group = eng::newGroup(&parent);
  group->x = beacon.x;
  group->y = beacon.y;
  group->xScale = group->yScale = beacon.scale;
  group->alpha = beacon.alpha;
  auto add = [&](const char* picture, double alpha, double x) {
    auto img = eng::newImageRect(group.get(), picture, 1440, 726);
    img->x = x;
    img->blend = eng::BlendMode::Add;
    img->alpha = alpha;
  };
  // The order matters: beaconCycle() finds the two pictures by position, the mirrored one as child
  // 0 and the sweeping one as child 1.
  add(kBeaconPicture, 0.8, 0);
  add(kBeaconPicture2, 0.4, beacon.x0);
  return group;
}

namespace {
void beaconCycle(KitScene& scene, const std::shared_ptr<eng::Group>& group, Beacon beacon) {
  if (!scene.running() || group->numChildren() < 2) return;
  const auto& first = group->child(0);
  const auto& second = group->child(1);
  // The first picture's own xScale remembers the direction. From 1, with x0 0 and distance 300,
  // the second picture goes to 300 while the first turns to -1; the next pass reads -1, sends the
  // second to -300 and turns the first back to 1.
  const double flip = first->xScale;
  scene.tween(second, {{Prop::X, beacon.x0 + beacon.distance * flip}}, {.time = 600, .easing = eng::ease::inOutQuad});
  scene.tween(first, {{Prop::XScale, -flip}},
              {.time = 600, .easing = eng::ease::inOutQuad,
               .onComplete = [&scene, group, beacon] { beaconCycle(scene, group, beacon); }});
}
}  // namespace

void startBeacon(KitScene& scene, const std::shared_ptr<eng::Group>& group, const Beacon& beacon) {
  beaconCycle(scene, group, beacon);
}

}  // namespace wh::kit
