// Under the mansion: the basement reached through tunnel 9, the pirate diary whose rolled-up
// fabric is pulled out and taken, and the police call that follows: three lines as the light
// comes on, then the police car's ride, after which the basement stands lit.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/scene_traits.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/north/mansion.h"

namespace wh::north::mansion {

namespace {
using namespace kit;
using eng::Prop;

constexpr double kCallAfterMs = 1500;
constexpr double kBackAfterTakingMs = 1000;

// ----- the basement -----

class Basement : public WorldScene {
 public:
  Basement() : WorldScene(table()) {}

 private:
  static bool lit() {
    return gameData[slot::kDiaryFabricTaken].truthy() && gameData[slot::kPoliceCalled].truthy();
  }

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBasement;
    s.background = Background::fixed(lit() ? "images/wh_callthepolice_bg2.jpg" : "images/wh_mansion_basement_bg.jpg");
    s.overlays = {
        {.picture = "images/wh_mansion_basement_bookopen.jpg", .x = 184, .y = 298,
         .shows = allOf({isSet(slot::kBasementDiaryOpen), isNotSet(slot::kPoliceCalled)})},
        {.picture = "images/wh_mansion_basement_fabric.jpg", .x = 220, .y = 340,
         .shows = allOf({isSet(slot::kBasementDiaryOpen), isSet(slot::kDiaryFabricPulled),
                         isNotSet(slot::kDiaryFabricTaken)})},
    };
    s.hotspots = {
        {.w = 300, .h = 420, .x = 200, .y = 330, .claim = Claim::Never,
         .action = Action(diary, {closeUpExit(scene::kDiary)})},
        // Its bottom-left corner moved 600 to the right: the slanted left edge passes right of the
        // diary, and the two are tested by their own shapes, so no tap acts on both.
        {.w = 800, .h = 600, .x = 630, .y = 290, .claim = Claim::Never,
         .action =
             [](WorldScene&, const Hotspot&) {
               popText(gameData[slot::kPoliceCalled].truthy() ? text::kBasementAfterTheCall
                                                               : text::kBasementBeforeTheCall);
               return true;
             },
         .corners = {.x2 = 600}},
        bottomStrip(walk(scene::kTunnel9, sfx::kFootstepsInterior)),
    };
    s.exits = {talkExit(scene::kCall, "fade")};
    s.mapLocation = 175;
    return s;
  }

  static bool diary(WorldScene& basement, const Hotspot& spot) {
    if (gameData[slot::kDiaryFabricTaken].truthy()) return false;
    if (gameData[slot::kBasementDiaryOpen].truthy()) return basement.take(closeUpExit(scene::kDiary), spot.x, spot.y);
    gameData[slot::kBasementDiaryOpen] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    basement.overlay(0).alpha = 1;
    playSFX(sfx::kOpenBook);
    return true;
  }

  // Built with the fabric taken and the police not yet called (also on resuming a game closed
  // in between), the call starts; the flag is saved first, so it plays once.
  void arrive() override {
    if (!gameData[slot::kDiaryFabricTaken].truthy() || gameData[slot::kPoliceCalled].truthy()) return;
    gameData[slot::kPoliceCalled] = true;
    saveGameData();
    holdInput(kCallAfterMs, [this] { openTalk(scene::kCall, "fade"); });
  }
};

// ----- the diary -----

constexpr double kFabricX = 480, kFabricY = 320;  // inside the diary
constexpr double kPulledX = 720, kPulledY = 500;  // pulled out, still under the diary's mask
constexpr double kLaidX = 410, kLaidY = 200;      // laid beside it

class Diary : public WorldScene {
 public:
  Diary() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kDiary;
    s.background = Background::fixed("images/wh_closeup_piratediary1_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::Never, [](WorldScene& diary, const Hotspot&) {
      return static_cast<Diary&>(diary).touch();
    })};
    s.exits = {changeExit(scene::kBasement)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    shadow_ = eng::newImageRect(&group, "images/wh_closeup_piratediary1_fabricshadow.png", kFullW, kFullH);
    clipped_ = maskedGroup(group, "images/wh_closeup_piratediary1_fabricmask.jpg");
    fabric_ = eng::newImageRect(clipped_.get(), "images/wh_closeup_piratediary1_fabric.png", kFullW, kFullH);
    const bool pulled = gameData[slot::kDiaryFabricPulled].truthy();
    const bool taken = gameData[slot::kDiaryFabricTaken].truthy();
    if (pulled) group.insert(fabric_);  // out of the diary, above the rest
    for (auto* p : {shadow_.get(), fabric_.get()}) {
      p->x = pulled ? kLaidX : kFabricX;
      p->y = pulled ? kLaidY : kFabricY;
    }
    shadow_->alpha = pulled && !taken ? 1 : 0;
    fabric_->alpha = taken ? 0 : 1;
  }

  bool touch() {
    if (!gameData[slot::kDiaryFabricPulled].truthy()) {
      pull();
      return true;
    }
    if (gameData[slot::kDiaryFabricTaken].truthy()) return false;
    take();
    return true;
  }

  // The fabric slides out under the diary's mask, then out of it to lie beside the diary while
  // its shadow follows and fades in; input is held for the whole slide.
  void pull() {
    gameData[slot::kDiaryFabricPulled] = true;
    saveGameData();
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kRemoveFabric);
      tween(fabric_, {{Prop::X, kPulledX}, {Prop::Y, kPulledY}},
            {.time = 800, .easing = eng::ease::inOutQuad, .onComplete = [this, done = std::move(done)] {
               group().insert(fabric_);
               const eng::TweenOptions lay{.time = 1000, .easing = eng::ease::inOutQuad};
               tween(shadow_, {{Prop::X, kLaidX}, {Prop::Y, kLaidY}}, lay);
               tween(shadow_, {{Prop::Alpha, 1}}, {.time = 300});
               auto last = lay;
               last.onComplete = done;
               tween(fabric_, {{Prop::X, kLaidX}, {Prop::Y, kLaidY}}, last);
             }});
    });
  }

  void take() {
    gameData[slot::kDiaryFabricTaken] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kTakeTheFabric);
    updateInventory(item::kRolledFabric1);
    fabric_->alpha = 0;
    shadow_->alpha = 0;
    playSFX(sfx::kTakeItem);
    popText(text::kFabricTaken);
    // Back in the basement, whose build starts the call.
    holdInput(kBackAfterTakingMs, [this] { leaveTo(scene::kBasement, "fade"); });
  }

  std::shared_ptr<eng::Image> shadow_, fabric_;
  std::shared_ptr<eng::Group> clipped_;
};

// ----- the call -----

// Over four pictures of the basement as its light comes on; the third press fades through black
// to the ride, the heads-up display still in its menu state.
enum CallPicture : size_t { kDark, kLit, kPhone, kListening };
constexpr double kCallFadeMs = 500;

TalkSpec call() {
  const Extra lightComesOn = [](Talk& t) {
    t.tween(t.picture(kLit).shared_from_this(), {{Prop::Alpha, 1}},
            {.time = kCallFadeMs, .delay = 500, .easing = eng::ease::inBounce});
  };
  return {.background = "images/wh_callthepolice_bg1.jpg",
          .pictures = {"images/wh_callthepolice_bg2.jpg", "images/wh_callthepolice_bg3.jpg",
                       "images/wh_callthepolice_bg4.jpg"},
          .lines = {{text::kCallFirstLine, {lightComesOn, soundAfter(sfx::kLightComesOn, 500)}},
                    {text::kCallSecondLine, {fade(kPhone, 1, kCallFadeMs)}},
                    {text::kCallThirdLine, {fade(kListening, 1, kCallFadeMs)}}},
          .destination = scene::kRide,
          .effect = "fadetocolor"};
}

// ----- the ride -----

constexpr double kCarStartX = -1500, kCarStartY = 750, kCarEndX = 1500, kCarEndY = -200;
constexpr double kCarTilt = -20, kCarJolt = 0.07, kTyreTurn = 6;
constexpr double kWaitMs = 1500, kDriveMs = 8000;

// The police car crosses the picture, slowly at first and fast as it leaves, its tyres turning
// and its body jolting; no input is taken, and the lock is held from the build to the car's
// arrival, when the heads-up display returns to its game state and the lit basement fades in.
class Ride : public WorldScene {
 public:
  Ride() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kRide;
    s.background = Background::fixed("images/wh_callthepolice2_bg.jpg");
    s.layers = {Layer::Own};
    s.exits = {changeExit(scene::kBasement, "fadetocolor")};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    car_ = eng::newGroup(&group);
    auto full = [](eng::Group* parent, const char* path) {
      auto img = eng::newImageRect(parent, path, kFullW, kFullH);
      img->x = kCentreX;
      img->y = kCentreY;
      return img;
    };
    full(car_.get(), "images/wh_callthepolice2_car.png");
    auto lights = full(car_.get(), "images/wh_callthepolice2_lights.png");
    lights->blend = eng::BlendMode::Add;
    lights->alpha = 0.6;
    // The beacon's pictures lie at the picture's centre; the second sweeps 200 either way.
    beacon_ = buildBeacon(*car_, kBeacon);
    auto tyres = maskedGroup(*car_, "images/wh_callthepolice2_tiremask.jpg");
    for (double x : {295.0, 729.0}) tyres_.push_back(eng::newImage(tyres.get(), "images/wh_callthepolice2_tire.png", x, 380));
    car_->x = kCarStartX;
    car_->y = kCarStartY;
    car_->rotation = kCarTilt;
    full(&group, "images/wh_callthepolice2_foreground.png");
  }

  void arrive() override {
    startBeacon(*this, beacon_, kBeacon);
    eachFrame([this](double) {
      for (const auto& t : tyres_) t->rotation += kTyreTurn;
      car_->rotation = kCarTilt + kCarJolt * eng::engine().random().range(-1, 1);
    });
    holdWhile([this](std::function<void()> done) {
      later(kWaitMs, [this, done = std::move(done)] {
        playSFX(sfx::kPoliceCar);
        tween(car_, {{Prop::X, kCarEndX}, {Prop::Y, kCarEndY}},
              {.time = kDriveMs, .easing = eng::ease::inQuad, .onComplete = [this, done] {
                 done();
                 cleanUp();
                 if (hasHud()) hud().changeHUDtoGame();
                 leaveTo(scene::kBasement, "fadetocolor");
               }});
      });
    });
  }

  static constexpr Beacon kBeacon{.x = kCentreX, .y = kCentreY, .scale = 1, .x0 = 0, .distance = 200, .alpha = 1};
  std::shared_ptr<eng::Group> car_, beacon_;
  std::vector<std::shared_ptr<eng::Image>> tyres_;
};

}  // namespace

void registerPoliceCallScenes() {
  scenes().add(scene::kBasement, [] { return std::make_unique<Basement>(); });
  scenes().add(scene::kDiary, [] { return std::make_unique<Diary>(); });
  addTalk(scene::kCall, call);
  // The ride ends by itself: the call leads straight on to it in the menu state.
  scenes().add(scene::kRide, [] { return std::make_unique<Ride>(); });
  declareScene(scene::kRide, {.conversation = true});
}

}  // namespace wh::north::mansion
