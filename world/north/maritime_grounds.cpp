// The maritime museum's grounds: the shore path above it, from which the museum is only seen
// across the water (with the lifeguard surfing below once he has his board back), the view of
// the museum with its crashing waves, the jetty the boat brings the player to, and the hall
// with the docent and the stairs up and down.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/north/maritime.h"

namespace wh::north::maritime {

using namespace kit;
using eng::Prop;

namespace {

// The lifeguard's stage from which he surfs below the path.
constexpr int kLifeguardSurfing = 4;
Condition surfing() { return stageIs(slot::kLifeguardStage, kLifeguardSurfing); }

// ----- the shore path above the museum -----

constexpr double kSurferX = 480, kSurferY = 154, kSurferOutX = 580, kSurferOutY = 158;
constexpr double kRideMs = 2500, kTurnMs = 200;

class Approach : public WorldScene {
 public:
  Approach() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kApproach;
    s.overlays = {{.picture = "images/wh_maritimemuseum_approach_surfer.png", .x = kSurferX, .y = kSurferY,
                   .shows = surfing()}};
    s.clouds = Clouds::town(0, 0.2, cloudMask(s.name), 0.5);
    s.layers = {Layer::Overlays, Layer::Clouds};
    s.hotspots = {
        // The view across the water is entered on foot; the beach's waves go on.
        {.w = 600, .h = 600, .x = 300, .y = 240, .claim = Claim::Never, .action = walk(scene::kView, sfx::kFootstepsSand)},
        {.w = 600, .h = 600, .x = 900, .y = 240, .claim = Claim::Never,
         .action = walk(scene::kWindmillApproach, sfx::kFootstepsSand, {{sfx::kShoreWaves}})},
        // Where he is not, the touch goes on to the view or the path beneath.
        {.w = 180, .h = 100, .x = 540, .y = 150, .claim = Claim::WhenActing,
         .action = onlyWhile(surfing(), showText(text::kSurfer))},
        // The beach fork plays the same waves.
        bottomStrip(walk(scene::kBeachFork, sfx::kFootstepsSand)),
    };
    s.ambience = {{sfx::kShoreWaves, sfx::kShoreWavesFactor}};
    s.mapLocation = 128;
    return s;
  }

  void arrive() override {
    if (holds(surfing())) ride(overlay(0).shared_from_this());
  }

  // Out, turn about, back, turn again, for as long as the scene lives.
  void ride(const std::shared_ptr<eng::DisplayObject>& surfer) {
    if (!running()) return;
    const eng::TweenOptions glide{.time = kRideMs, .easing = eng::ease::inOutQuad};
    auto out = glide;
    out.onComplete = [this, surfer] {
      tween(surfer, {{Prop::XScale, -1}}, {.time = kTurnMs, .onComplete = [this, surfer] {
        auto back = eng::TweenOptions{.time = kRideMs, .easing = eng::ease::inOutQuad};
        back.onComplete = [this, surfer] {
          tween(surfer, {{Prop::XScale, 1}}, {.time = kTurnMs, .onComplete = [this, surfer] { ride(surfer); }});
        };
        tween(surfer, {{Prop::X, kSurferX}, {Prop::Y, kSurferY}}, back);
      }});
    };
    tween(surfer, {{Prop::X, kSurferOutX}, {Prop::Y, kSurferOutY}}, out);
  }
};

// ----- the museum across the water -----

constexpr double kCrashX = 180, kCrashY = 220, kCrashToX = 236, kCrashToY = 200, kCrashSinkY = 500;
constexpr double kCrashAtMs = 3500, kGrowAtMs = 4000, kFadeAtMs = 4200;

class View : public WorldScene {
 public:
  View() : WorldScene(table()) {}
  eng::Sprite& crash() { return *crash_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kView;
    s.overlays = {
        {.picture = "images/wh_closeup_maritimemuseum_water.png", .wobble = 40},
        {.picture = "images/wh_closeup_maritimemuseum_overlay.png"},
    };
    s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
    s.layers = {Layer::Overlays, Layer::Clouds, Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing, showText(text::kMuseumAcrossTheWater))};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    crash_ = buildSprite(*maskedGroup(group, "images/wh_closeup_maritimemuseum_wavemask.jpg"),
                         {.sheet = {.path = "images/wh_imagesheet_wavecrash.png",
                                    .frameWidth = 708,
                                    .frameHeight = 510,
                                    .numFrames = 17,
                                    .border = 1,
                                    .sheetWidth = 3550,
                                    .sheetHeight = 2048},
                          .time = 1200,
                          .loops = 1,
                          .x = kCrashX,
                          .y = kCrashY,
                          .playsFromStart = false});
    crash_->alpha = 0;
    atCleanUp([crash = crash_] { crash->pause(); });
  }

  void arrive() override { waveCycle(); }

  // One wave every 7000 ms. Each step is a timer of the scene, and none acts once the player
  // has left (the crash's sound included).
  void waveCycle() {
    if (!running()) return;
    crash_->x = kCrashX;
    crash_->y = kCrashY;
    crash_->xScale = crash_->yScale = 1;
    later(kCrashAtMs, [this] {
      if (!running()) return;
      crash_->setFrame(1);
      crash_->play();
      playSFX(sfx::kWaveCrash);
      tween(crash_, {{Prop::Alpha, 1}}, {.time = 200});
      tween(crash_, {{Prop::X, kCrashToX}, {Prop::Y, kCrashToY}}, {.time = 500});
    });
    later(kGrowAtMs, [this] {
      if (!running()) return;
      tween(crash_, {{Prop::XScale, 1.5}, {Prop::YScale, 1.5}},
            {.time = 3000, .easing = eng::ease::inOutQuad, .onComplete = [this] { waveCycle(); }});
      tween(crash_, {{Prop::Y, kCrashSinkY}}, {.time = 1500, .easing = eng::ease::inOutQuad});
    });
    later(kFadeAtMs, [this] {
      if (running()) tween(crash_, {{Prop::Alpha, 0}}, {.time = 800});
    });
  }

  std::shared_ptr<eng::Sprite> crash_;
};

// ----- the jetty -----

constexpr double kJetSkiX = 227, kJetSkiY = 467, kJetSkiHighY = 447;
constexpr double kWaterY = 420, kWaterHighY = 340, kWaterAlpha = 0.9, kWaterHighAlpha = 0.8;
constexpr double kBoatBelowY = 600;
constexpr double kSwellUpMs = 3000, kSwellDownMs = 5000;
constexpr double kArrivalWaitMs = 1000, kArrivalRiseMs = 2000;

const Exit kIntoTheMuseum = walkExit(scene::kMainFloor, "");

// The museum's door: the first walk in counts as entering the museum.
bool enterMuseum(WorldScene& jetty, const Hotspot&) {
  if (!isOn(slot::kMaritimeMuseumEntered)) {
    gameData[slot::kMaritimeMuseumEntered] = true;
    saveGameData();
    solveHint(hint::kEnterTheMuseum);
  }
  return jetty.take(kIntoTheMuseum);
}

class Jetty : public WorldScene {
 public:
  Jetty() : WorldScene(table()) {}
  eng::Image& boat() { return *boat_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kJetty;
    s.background = Background::fixed("images/wh_maritimemuseum_exterior_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {
        {.w = 450, .h = 270, .x = 220, .y = 450, .claim = Claim::WhenActing,
         .action = [](WorldScene&, const Hotspot&) {
           popText(isOn(slot::kMaritimeDocentHeard) ? text::kDocentsJetSki : text::kJetSki);
           return true;
         }},
        {.w = 700, .h = 400, .x = 480, .y = 20, .claim = Claim::Never,
         .action = Action(enterMuseum, {kIntoTheMuseum})},
        // The boat: its console takes the player away again.
        bottomStrip(zoom(scene::kBoatConsole)),
    };
    s.mapLocation = 149;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    jetSki_ = eng::newImage(&group, "images/wh_maritimemuseum_exterior_jetski1.png", kJetSkiX, kJetSkiY);
    water_ = eng::newImageRect(maskedGroup(group, "images/wh_maritimemuseum_exterior_watermask.jpg").get(),
                               "images/wh_maritimemuseum_exterior_water.png", kFullW, kFullH);
    water_->x = kCentreX;
    water_->y = kWaterY;
    water_->alpha = kWaterAlpha;
    jetSkiTop_ = eng::newImage(&group, "images/wh_maritimemuseum_exterior_jetski2.png", kJetSkiX, kJetSkiY);
    boat_ = eng::newImageRect(&group, "images/wh_maritimemuseum_exterior_boat.png", kFullW, kFullH);
    boat_->x = kCentreX;
    boat_->y = kCentreY;
    jetSki_->wobble = jetSkiTop_->wobble = 10;
    water_->wobble = 2;
  }

  void arrive() override {
    swell();
    // A boat trip here: the boat comes up out of the swell once, with input held.
    if (isOn(slot::kBoatArrivalPending)) {
      gameData[slot::kBoatArrivalPending] = false;
      saveGameData();
      boat_->y = kBoatBelowY;
      holdWhile([this](std::function<void()> done) {
        tween(boat_, {{Prop::Y, kCentreY}},
              {.time = kArrivalRiseMs, .delay = kArrivalWaitMs, .easing = eng::ease::outQuad, .onComplete = done});
      });
    }
    ownLoop(sfx::kJettyWaves, sfx::kJettyWavesFactor);
    // The third part of the harpoon taken before six: the evening moves on to six.
    harpoonBringsSix();
  }

  // Up with the water and the jet ski, then down again, for as long as the scene lives.
  void swell() {
    if (!running()) return;
    const eng::TweenOptions up{.time = kSwellUpMs, .easing = eng::ease::inOutQuad};
    const eng::TweenOptions down{.time = kSwellDownMs, .delay = kSwellUpMs, .easing = eng::ease::inOutQuad};
    for (const auto& ski : {jetSki_, jetSkiTop_}) {
      tween(ski, {{Prop::Y, kJetSkiHighY}}, up);
      tween(ski, {{Prop::Y, kJetSkiY}}, down);
    }
    tween(water_, {{Prop::Alpha, kWaterHighAlpha}, {Prop::Y, kWaterHighY}}, up);
    auto last = down;
    last.onComplete = [this] { swell(); };
    tween(water_, {{Prop::Alpha, kWaterAlpha}, {Prop::Y, kWaterY}}, last);
  }

  std::shared_ptr<eng::Image> jetSki_, water_, jetSkiTop_, boat_;
};

// ----- the hall -----

// The docent talks once; the talk is counted as heard as it opens, and afterwards he only
// repeats his last line.
bool docent(WorldScene& hall, const Hotspot& spot) {
  if (isOn(slot::kMaritimeDocentHeard)) {
    popText(text::kDocentLookAround);
    return true;
  }
  gameData[slot::kMaritimeDocentHeard] = true;
  saveGameData();
  return hall.openTalk(scene::kDocent, "zoomAndFade", spot.x, spot.y);
}

SceneSpec mainFloor() {
  SceneSpec s;
  s.name = scene::kMainFloor;
  s.background = Background::fixed("images/wh_maritimemuseum_mainfloor_bg.jpg");
  const Action upstairs = walk(scene::kTopFloor, sfx::kStairsUp);
  s.hotspots = {
      {.w = 200, .h = 350, .x = 760, .y = 365, .claim = Claim::WhenActing,
       .action = Action(docent, {talkExit(scene::kDocent)})},
      {.w = 200, .h = 400, .x = 90, .y = 340, .claim = Claim::Never,
       .action = walk(scene::kLowerFloor, sfx::kFootstepsStone)},
      {.w = 1000, .h = 400, .x = 690, .y = -10, .claim = Claim::Never, .action = upstairs},
      // The lower flight narrows towards the floor.
      {.w = 470, .h = 350, .x = 425, .y = 365, .claim = Claim::Never, .action = upstairs, .corners = {.x3 = -250}},
      bottomStrip(walk(scene::kJetty, sfx::kFootstepsInterior)),
  };
  s.mapLocation = 158;
  return s;
}

TalkSpec docentTalk() {
  return {.background = "images/wh_closeup_maritimemuseumdocent_bg.jpg",
          .lines = {{text::kDocentWelcome}, {text::kDocentJetSki}, {text::kDocentUpstairs}, {text::kDocentLookAround}},
          .destination = scene::kMainFloor};
}

}  // namespace

void registerGroundsScenes() {
  scenes().add(scene::kApproach, [] { return std::make_unique<Approach>(); });
  scenes().add(scene::kView, [] { return std::make_unique<View>(); });
  scenes().add(scene::kJetty, [] { return std::make_unique<Jetty>(); });
  scenes().add(scene::kMainFloor, [] { return std::make_unique<WorldScene>(mainFloor()); });
  addTalk(scene::kDocent, docentTalk);
}

}  // namespace wh::north::maritime
