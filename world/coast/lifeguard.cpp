// The lifeguard stand: seen from the sand, with the water and two waves rolling in over and over,
// the ways up into the stand, into the tunnel, to the huge rock and back to the fork; and its
// inside, where the lifeguard's stage decides what a touch on him does.
#include <memory>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "world/coast/beach.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::coast::beach {

namespace {
using namespace kit;
using eng::Prop;

// ----- the stand from the sand -----

const eng::ImageSheet kWaterSheet{.path = "images/wh_imagesheet_lifeguardwater.jpg",
                                  .frameWidth = 678,
                                  .frameHeight = 254,
                                  .numFrames = 24,
                                  .sheetWidth = 2040,
                                  .sheetHeight = 2048};
constexpr double kWaveX = 500, kWaveY = 320;

class Outside : public WorldScene {
 public:
  Outside() : WorldScene(table()) {}

  eng::Sprite& water() { return *water_; }
  eng::Image& wave(int i) { return i == 1 ? *wave1_ : *wave2_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kStand;
    s.background = Background::byHour();
    s.clouds = Clouds::town(60, 0.2, cloudMask(s.name));
    s.layers = {Layer::Own, Layer::Clouds};
    s.hotspots = {
        {.w = 600, .h = 600, .x = 100, .y = 240, .claim = Claim::Never, .action = walk(scene::kInside, sfx::kStairsUp)},
        // Above the stairs: every touch here is the tunnel's, even one it does nothing with.
        {.w = 250, .h = 250, .x = 280, .y = 400, .claim = Claim::Always,
         .action = walk(scene::kTunnel, sfx::kSand, {{sfx::kWaves}})},
        {.w = 300, .h = 600, .x = 600, .y = 240, .claim = Claim::Never, .action = walk(scene::kRockBase, sfx::kSand)},
        bottomStrip(walk(scene::kFork, sfx::kSand)),
    };
    s.ambience = {{sfx::kWaves, waves::kStandOutside}};
    s.mapLocation = 101;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    water_ = buildSprite(*eng::newGroup(&group), {.sheet = kWaterSheet, .time = 1600, .loops = 1, .x = 860, .y = 555,
                                                  .playsFromStart = false});
    water_->pause();
    wave1_ = eng::newImage(&group, "images/wh_lifeguardstand_exterior_wave.png", kWaveX, kWaveY);
    wave2_ = eng::newImage(&group, "images/wh_lifeguardstand_exterior_wave2.png", kWaveX, kWaveY);
    wave1_->alpha = wave2_->alpha = 0;
    atCleanUp([w = water_] { w->pause(); });
  }

  void arrive() override { waveCycle(); }

  // One cycle of the water and the waves; the first wave's last stretch starts the next. Its
  // tweens are the scene's, so cleanUp() ends the cycle.
  void waveCycle() {
    if (!running()) return;
    water_->alpha = 1;
    water_->setFrame(1);
    water_->play();
    tween(water_, {{Prop::Alpha, 0}}, {.time = 3000, .delay = 1800});

    tween(wave1_, {{Prop::Alpha, 0}}, {.time = 400});
    tween(wave1_, {{Prop::X, 600}}, {.time = 100, .delay = 500});
    tween(wave1_, {{Prop::X, 480}}, {.time = 1000, .delay = 800, .easing = eng::ease::outQuad});
    tween(wave1_, {{Prop::Alpha, 0.9}}, {.time = 600, .delay = 1000});
    tween(wave1_, {{Prop::X, 540}, {Prop::Alpha, 0.5}},
          {.time = 3000, .delay = 1800, .easing = eng::ease::inQuad, .onComplete = [this] { waveCycle(); }});

    tween(wave2_, {{Prop::Alpha, 0}}, {.time = 100});
    tween(wave2_, {{Prop::X, 540}}, {.time = 100, .delay = 200});
    tween(wave2_, {{Prop::X, 470}}, {.time = 2000, .delay = 2800, .easing = eng::ease::inQuad});
    tween(wave2_, {{Prop::Alpha, 0.9}}, {.time = 1000, .delay = 3800});
  }

  std::shared_ptr<eng::Sprite> water_;
  std::shared_ptr<eng::Image> wave1_, wave2_;
};

// ----- inside the stand -----

int lifeguardStage() { return gameData[slot::kLifeguardStage].integer(); }

void acceptSurfboard(WorldScene&, const Hotspot&) {
  updateInventory(invName(item::kSurfboard), 0);
  gameData[slot::kSurfboardGiven] = true;
  advanceClockAndSave();
  solveHint(hint::kSurfboard);
}

// By his stage and the item held. A hand-over whose talk was cut short (the game closed during
// the second talk, or between the frisbee taken and the third) opens that talk first.
Action lifeguard() {
  const auto at = [](int stage) { return atStage(slot::kLifeguardStage, stage); };
  const ItemStep surfboard = handOverThenTalk(item::kSurfboard, acceptSurfboard, {scene::kTalk2});
  return firstChoice({
      owedTalk(slot::kLifeguardStage),
      {at(stage::kFirstTalk), useItem(zoomToTalk(scene::kTalk1), {surfboard})},
      {at(stage::kAwaitsSurfboard), useItem(showText(text::kBringSurfboard), {surfboard})},
      {at(stage::kFrisbeeWaits), onlyWhile(isNotSet(slot::kFrisbeeTaken), zoom(scene::kFrisbee))},
  });
}

std::string insidePicture() {
  const int stage = lifeguardStage();
  return stage < stage::kFrisbeeWaits ? "images/wh_lifeguardstand_interior_bg1.jpg"
         : stage == stage::kFrisbeeWaits ? "images/wh_lifeguardstand_interior_bg2.jpg"
                                         : "images/wh_lifeguardstand_interior_bg3.jpg";
}

SceneSpec inside() {
  SceneSpec s;
  s.name = scene::kInside;
  s.background = Background::fixed(insidePicture());
  s.clouds = Clouds::town(120, 0.2,
                          lifeguardStage() == stage::kFrisbeeWaits ? "images/wh_lifeguardstand_interior_cloudmask2.jpg"
                                                                   : cloudMask(s.name));
  s.overlays = {
      {.picture = "images/wh_lifeguardstand_interior_dooropen1.jpg", .x = 320, .y = 88,
       .shows = allOf({isSet(slot::kFirstAidKitOpen), isNotSet(slot::kViewfinderTokenTaken)})},
      {.picture = "images/wh_lifeguardstand_interior_dooropen2.jpg", .x = 320, .y = 88,
       .shows = allOf({isSet(slot::kFirstAidKitOpen), isSet(slot::kViewfinderTokenTaken)})},
  };
  s.layers = {Layer::Clouds, Layer::Overlays};
  s.hotspots = {
      // Slanted to his shape: corners (40, 140), (220, 140), (470, 540), (40, 540). He takes
      // every touch that begins on him, whether his stage gives him anything to do or not.
      {.w = 380, .h = 400, .x = 230, .y = 340, .claim = Claim::EveryBegan,
       .action = lifeguard(),
       .corners = {.x3 = 50, .x4 = -200}},
      {.w = 200, .h = 200, .x = 370, .y = 100, .claim = Claim::Never,
       .action = onlyWhile(isNotSet(slot::kViewfinderTokenTaken), zoom(scene::kFirstAidKit))},
      {.w = 270, .h = 600, .x = 900, .y = 240, .claim = Claim::Never, .action = walk(scene::kStand, sfx::kStairsDown)},
      bottomStrip(walk(scene::kStand, sfx::kStairsDown)),
  };
  s.ambience = {{sfx::kWaves, waves::kStandInside}};
  s.mapLocation = 111;
  return s;
}

}  // namespace

void registerStandScenes() {
  scenes().add(scene::kStand, [] { return std::make_unique<Outside>(); });
  scenes().add(scene::kInside, [] { return std::make_unique<WorldScene>(inside()); });
}

}  // namespace wh::coast::beach
