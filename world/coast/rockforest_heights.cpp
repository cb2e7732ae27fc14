// The rock forest's heights: the place by the water that the UV flashlight turns for good into its
// UV variant, where four crabs and a geocache show; and the top, where the frisbee thrown at the
// kite in the tree brings it down with its paper.
#include <memory>
#include <string>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/rockforest.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::rockforest {

namespace {
using namespace kit;
using eng::Prop;

// ----- rock forest 4 and its UV variant -----

eng::ImageSheet smallWater(std::string path) {
  return {.path = std::move(path), .frameWidth = 308, .frameHeight = 138, .numFrames = 20, .sheetWidth = 930,
          .sheetHeight = 980};
}
eng::ImageSheet wideWater(std::string path) {
  return {.path = std::move(path), .frameWidth = 880, .frameHeight = 254, .numFrames = 16, .sheetWidth = 1764,
          .sheetHeight = 2048};
}

// Both versions of the place: the two waters, the clouds, and the water's own loop, which stops
// whenever the scene is left (also for a close-up) and starts again when it is built.
class WaterSide : public WorldScene {
 public:
  explicit WaterSide(SceneSpec spec) : WorldScene(std::move(spec)) {}

 private:
  void arrive() override { ownLoop(sfx::kWater, kWaterLevel); }
};

SceneSpec waterSide(const std::string& name, const std::string& sheetPrefix) {
  SceneSpec s;
  s.name = name;
  s.background = Background::fixed("images/" + name + "_bg.jpg");
  s.sprites = {{.sheet = smallWater(sheetPrefix + "_water1.jpg"), .time = 800, .x = 100, .y = 422},
               {.sheet = wideWater(sheetPrefix + "_water2.jpg"), .time = 800, .x = 759, .y = 555}};
  s.clouds = Clouds::town(60, 0.2, cloudMask(scene::kForest4));
  s.layers = {Layer::Sprites, Layer::Overlays, Layer::Clouds};
  // The UV variant is the same place in another light.
  s.place = scene::kForest4;
  s.mapLocation = 118;
  return s;
}

constexpr double kSignW = 200, kSignH = 250, kSignX = 180, kSignY = 250;

// The UV flashlight used on the place: it is used up and the place is lit for good. From the path
// the clock stays where it is.
void light(WorldScene& place, bool clockMoves) {
  updateInventory(invName(item::kUvFlashlight), 0);
  gameData[slot::kRockForestLit] = true;
  if (clockMoves) incrementTimeByRandomAmount();
  saveGameData();
  solveHint(hint::kUvLight);
  place.leaveTo(scene::kForest4Uv, "fade");
}

// Nothing selected, the hotspot's own step (which may take one of `exits`); the flashlight, the
// lighting; any other item, the next "no effect" text.
Action orLight(std::function<void(WorldScene&, const Hotspot&)> nothingSelected, std::vector<Exit> exits = {},
               bool clockMoves = true) {
  ItemUse use{std::move(nothingSelected),
              {{item::kUvFlashlight, [clockMoves](WorldScene& s, const Hotspot&) { light(s, clockMoves); }}}};
  return {[use = std::move(use)](WorldScene& s, const Hotspot& h) {
            decideItem(s, h, use);
            return true;
          },
          std::move(exits)};
}

const Exit kUpToTheTop = walkExit(scene::kTop, sfx::kDirt);
const Exit kTheSign = closeUpExit(scene::kWildlifeSign);

SceneSpec forest4() {
  SceneSpec s = waterSide(scene::kForest4, "images/wh_imagesheet_rockforest4");
  s.overlays = {{.picture = "images/wh_rockforest_4_kite2.jpg", .x = 649, .y = 63, .shows = isSet(slot::kKiteDown)}};
  auto water = [](WorldScene&, const Hotspot&) { popText(text::kWater); };
  s.hotspots = {
      {.w = 1000, .h = 600, .x = 480, .y = 240, .claim = Claim::Never,
       .action = orLight([](WorldScene& p, const Hotspot&) { p.take(kUpToTheTop); }, {kUpToTheTop}, false)},
      {.w = kSignW, .h = kSignH, .x = kSignX, .y = kSignY, .claim = Claim::WhenActing,
       .action = orLight([](WorldScene& p, const Hotspot& h) { p.take(kTheSign, h.x, h.y); }, {kTheSign})},
      {.w = 250, .h = 120, .x = 120, .y = 435, .claim = Claim::WhenActing, .action = orLight(water)},
      {.w = 700, .h = 150, .x = 730, .y = 465, .claim = Claim::WhenActing, .action = orLight(water),
       .corners = {.x1 = 300}},
      bottomStrip(walk(scene::kForest3, sfx::kDirt)),
  };
  s.exits = {changeExit(scene::kForest4Uv)};
  return s;
}

struct Crab {
  double w, h, x, y;
};
constexpr Crab kCrabs[] = {{150, 120, 320, 380}, {150, 100, 290, 490}, {150, 120, 880, 390}, {150, 120, 570, 435}};

SceneSpec forest4Uv() {
  SceneSpec s = waterSide(scene::kForest4Uv, "images/wh_imagesheet_rockforest4_uv");
  s.hotspots = {
      {.w = 1000, .h = 600, .x = 480, .y = 240, .claim = Claim::Never, .action = walk(scene::kTop, sfx::kDirt)},
      {.w = kSignW, .h = kSignH, .x = kSignX, .y = kSignY, .claim = Claim::Always, .action = zoom(scene::kWildlifeSign)},
  };
  for (int n = 1; n <= 4; ++n) {
    const Crab& c = kCrabs[n - 1];
    s.hotspots.push_back({.w = c.w, .h = c.h, .x = c.x, .y = c.y, .claim = Claim::Always, .action = zoom(crabCloseUp(n))});
  }
  // Once the box is taken the geocache still takes the touch, so the path does not walk on.
  s.hotspots.push_back({.w = 200, .h = 150, .x = 820, .y = 250, .claim = Claim::Always,
                        .action = onlyWhile(isNotSet(slot::kMetalBoxTaken), zoom(scene::kGeocache))});
  s.hotspots.push_back(bottomStrip(walk(scene::kForest3, sfx::kDirt)));
  return s;
}

// ----- the top, with the kite -----

const eng::ImageSheet kFrisbeeSheet{.path = "images/wh_imagesheet_frisbee.png",
                                    .frameWidth = 254,
                                    .frameHeight = 254,
                                    .numFrames = 24,
                                    .sheetWidth = 2048,
                                    .sheetHeight = 768};

class Top : public WorldScene {
 public:
  Top() : WorldScene(table()) {}

  eng::Group& frisbee() { return *frisbee_; }
  eng::Group& behindRock() { return *behindRock_; }
  eng::Group& fallingKite() { return *falling_; }

 private:
  static Top& of(WorldScene& s) { return static_cast<Top&>(s); }
  enum { kInTree, kOnGroundWithPaper, kOnGround };

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kTop;
    s.background = Background::byHour();
    s.overlays = {
        {.picture = "images/wh_rockforest_5_kiteintree.png", .x = 315, .y = 99, .shows = isNotSet(slot::kKiteDown)},
        {.picture = "images/wh_rockforest_5_kiteonground1.jpg", .x = 556, .y = 338,
         .shows = allOf({isSet(slot::kKiteDown), isNotSet(slot::kKitePaperTaken)})},
        {.picture = "images/wh_rockforest_5_kiteonground2.jpg", .x = 556, .y = 338,
         .shows = allOf({isSet(slot::kKiteDown), isSet(slot::kKitePaperTaken)})},
    };
    s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
    s.layers = {Layer::Overlays, Layer::Clouds, Layer::Own};
    s.hotspots = {
        {.w = 200, .h = 200, .x = 320, .y = 70, .claim = Claim::Never,
         .action = onlyWhile(isNotSet(slot::kKiteDown),
                             useItem({[](WorldScene&, const Hotspot&) { popText(text::kKiteInTree); },
                                      {{item::kWhalingHarpoon, [](WorldScene&, const Hotspot&) { popText(text::kKiteOutOfReach); }},
                                       {item::kFrisbee, [](WorldScene& s, const Hotspot&) { of(s).throwFrisbee(); }}}}))},
        {.w = 200, .h = 200, .x = 560, .y = 320, .claim = Claim::WhenActing,
         .action = onlyWhile(allOf({isSet(slot::kKiteDown), isNotSet(slot::kKitePaperTaken)}), zoom(scene::kKite))},
        bottomStrip(walkToForest4()),
    };
    s.mapLocation = 127;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    falling_ = eng::newGroup(&group);
    falling_->x = 313;
    falling_->y = 97;
    falling_->alpha = 0;
    tail_ = eng::newImage(falling_.get(), "images/wh_rockforest_5_kitetail.png", -26, 7);
    tail_->anchorX = 4.0 / 7;
    tail_->anchorY = 0;
    eng::newImage(falling_.get(), "images/wh_rockforest_5_fallingkite.png", 0, 0);

    frisbee_ = eng::newGroup(&group);
    frisbee_->x = 700;
    frisbee_->y = 900;
    spinner_ = buildSprite(*frisbee_, {.sheet = kFrisbeeSheet, .time = 600, .x = 0, .y = 0, .playsFromStart = false});
    spinner_->corners = {.x2 = -50, .x3 = 50};
    spinner_->pause();

    behindRock_ = maskedGroup(group, "images/wh_rockforest_5_frisbeemask.jpg");
  }

  // The waves are this scene's alone: the place below is by still water.
  void arrive() override { ownLoop(sfx::kWaves, waves::kTop); }

  void throwFrisbee() {
    updateInventory(invName(item::kFrisbee), 0);
    gameData[slot::kKiteDown] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kKite);
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kThrowFrisbee);
      spinner_->play();  // it keeps spinning where it falls until the scene is left
      fly();
      later(kFrisbeeBehindRockMs, [this] {
        behindRock_->insert(frisbee_);
        falling_->alpha = 0.9;
        overlay(kInTree).alpha = 0;
        fall();
      });
      later(kFrisbeeThrowMs, done);
    });
  }

  // Up towards the tree, shrinking into the distance.
  void fly() {
    constexpr double kUpMs = kFrisbeeBehindRockMs;
    tween(frisbee_, {{Prop::Rotation, 10}, {Prop::Y, 80}, {Prop::XScale, 0.2}, {Prop::YScale, 0.12}}, {.time = kUpMs});
    tween(frisbee_, {{Prop::X, 100}}, {.time = kUpMs / 2, .easing = eng::ease::outQuad});
    tween(frisbee_, {{Prop::X, 320}}, {.time = kUpMs / 2, .delay = kUpMs / 2, .easing = eng::ease::inQuad});
  }

  // From the frisbee's hit (times from there): the frisbee drops away behind the rock, the kite
  // sways down to the ground, and the kite on the ground with its paper takes its place.
  void fall() {
    tween(frisbee_, {{Prop::Rotation, 300}, {Prop::X, 500}}, {.time = 1200});
    tween(frisbee_, {{Prop::Y, 0}}, {.time = 300, .easing = eng::ease::outQuad});
    tween(frisbee_, {{Prop::Y, 300}}, {.time = 900, .delay = 300, .easing = eng::ease::inQuad});

    tween(falling_, {{Prop::Y, 336}, {Prop::Rotation, -95}}, {.time = 4000});
    tween(falling_, {{Prop::X, 100}}, {.time = 600, .easing = eng::ease::outQuad});
    tween(falling_, {{Prop::X, 800}}, {.time = 2400, .delay = 600, .easing = eng::ease::inOutQuad});
    tween(falling_, {{Prop::X, 574}}, {.time = 1000, .delay = 3000, .easing = eng::ease::inQuad});
    double delay = 0;
    for (double angle : {90.0, 0.0, -90.0, 45.0}) {
      tween(tail_, {{Prop::Rotation, angle}}, {.time = 1000, .delay = delay, .easing = eng::ease::inOutQuad});
      delay += 1000;
    }
    tween(falling_, {{Prop::Alpha, 0}}, {.time = 200, .delay = 4000});
    tween(overlay(kOnGroundWithPaper).shared_from_this(), {{Prop::Alpha, 1}}, {.time = 200, .delay = 4000});
  }

  std::shared_ptr<eng::Group> falling_, frisbee_, behindRock_;
  std::shared_ptr<eng::Image> tail_;
  std::shared_ptr<eng::Sprite> spinner_;
};

}  // namespace

void registerHeights() {
  scenes().add(scene::kForest4, [] { return std::make_unique<WaterSide>(forest4()); });
  scenes().add(scene::kForest4Uv, [] { return std::make_unique<WaterSide>(forest4Uv()); });
  scenes().add(scene::kTop, [] { return std::make_unique<Top>(); });
}

}  // namespace wh::coast::rockforest
