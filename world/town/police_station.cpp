// The police station: the street with the station door and the booth, and the office in its
// three forms (with the sleeping detective, seen during the harpoon sequence, and after the
// police call).
#include <array>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/scene_traits.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/town/police.h"

namespace wh::town::police {

namespace {
using namespace kit;
using eng::Prop;

// ----- the street -----

// Walks in through the station door; the office plays a door sound on arrival.
const Exit kIntoTheOffice = walkExit(scene::kInterior, sfx::kStoneFootsteps);
const Exit kIntoTheEmptyOffice = walkExit(scene::kInterior3, sfx::kStoneFootsteps);

bool enterBy(WorldScene& street, const Exit& door) {
  gameData[slot::kCameInByDoor] = true;
  saveGameData();
  return street.take(door);
}

void unlockDoor(WorldScene&, const Hotspot&) {
  updateInventory(invName(item::kKeyring), 0);
  gameData[slot::kPoliceDoorUnlocked] = true;
  advanceClockAndSave();
  playSFX(sfx::kUnlockDoor);
  popText(text::kDoorUnlocked);
}

// Open until the police are called; then locked until the keyring opens it onto the office
// without the detective.
bool stationDoor(WorldScene& street, const Hotspot& spot) {
  if (!gameData[slot::kPoliceCalled].truthy()) return enterBy(street, kIntoTheOffice);
  if (gameData[slot::kPoliceDoorUnlocked].truthy()) return enterBy(street, kIntoTheEmptyOffice);
  decideItem(street, spot, {.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kDoorLocked); },
                            .steps = {{item::kKeyring, unlockDoor}}});
  return true;
}

class Exterior : public WorldScene {
 public:
  Exterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = town::scene::kPoliceStationExterior;
    s.overlays = {
        {"images/wh_policestation_exterior_drawer1.jpg", 780, 527, drawerHoldsCryptex()},
        {"images/wh_policestation_exterior_drawer2.jpg", 780, 527, drawerEmpty()},
    };
    s.sprites = {
        {.sheet = {.path = "images/wh_imagesheet_policewater1.jpg", .frameWidth = 300, .frameHeight = 268, .numFrames = 24, .border = 1, .sheetWidth = 1208, .sheetHeight = 1620}, .time = 1200, .loops = 0, .bounce = false, .x = 1049, .y = 441},
        {.sheet = {.path = "images/wh_imagesheet_policewater2.jpg", .frameWidth = 398, .frameHeight = 298, .numFrames = 24, .border = 1, .sheetWidth = 1600, .sheetHeight = 1800}, .time = 1200, .loops = 0, .bounce = false, .x = -40, .y = 505},
    };
    s.lights = Lights{{{360, 190, 1}, {-210, 50, 0.6}, {1110, 250, 0.5}}};
    s.clouds = Clouds::town(120, 0.4, cloudMask(s.name));
    s.layers = {Layer::Overlays, Layer::Sprites, Layer::Lights, Layer::Clouds};
    s.hotspots = {
        {.w = 750, .h = 600, .x = 490, .y = 240, .claim = Claim::WhenActing,
         .action = {stationDoor,
          {kIntoTheOffice, kIntoTheEmptyOffice}}},
        // Above the door where they overlap.
        {.w = 240, .h = 360, .x = 840, .y = 360, .claim = Claim::WhenActing, .action = walk(town::scene::kLostAndFoundBooth, sfx::kFootstepsStone)},
        bottomStrip(walk(scene::kPirateMuseumExterior, sfx::kFootstepsStone)),
    };
    s.mapLocation = kExteriorLocation;
    return s;
  }
  // The water is heard only on this street and at the booth: leaving stops it.
  void arrive() override { ownLoop(sfx::kWater, 0.2); }
};

// ----- the office -----

constexpr const char* kOfficeBackground = "images/wh_policestation_interior_bg.jpg";
constexpr double kKeyringX = 422, kKeyringY = 358, kSurfboardX = 883, kSurfboardY = 280;

Overlay keyringOnDesk(Condition shows) {
  return {"images/wh_policestation_interior_keyring.jpg", kKeyringX, kKeyringY, std::move(shows)};
}
Overlay surfboardInCorner(Condition shows) {
  return {"images/wh_policestation_interior_surfboard.jpg", kSurfboardX, kSurfboardY, std::move(shows)};
}

// The office's room and its two stretched lamps; the scene's own pieces lie over its pictures.
SceneSpec office(const char* name, std::vector<Overlay> pictures) {
  SceneSpec s;
  s.name = name;
  s.background = Background::fixed(kOfficeBackground);
  s.lights = Lights{{{190, -40, 2, 1}, {650, 20, 2, 1}}};
  s.overlays = std::move(pictures);
  s.layers = {Layer::Lights, Layer::Overlays, Layer::Own};
  return s;
}

// The detective at his desk: his body behind the desk's mask (awake, asleep, startled), his
// arms over it, and the sleeper's three Zs.
class Detective {
 public:
  static constexpr double kX = 480, kY = 320;

  void build(eng::Group& parent, bool awake) {
    auto body = maskedGroup(parent, "images/wh_policestation_interior_tecmask.jpg");
    awake_ = eng::newImage(body.get(), "images/wh_policestation_interior_tecbody.png", kX, kY);
    asleep_ = eng::newImage(body.get(), "images/wh_policestation_interior_tecbody2.png", kX, kY);
    tecstartled = eng::newImage(body.get(), "images/wh_policestation_interior_tecstartled.png", kX, kY);
    awake_->alpha = awake ? 1 : 0;
    asleep_->alpha = awake ? 0 : 1;
    tecstartled->alpha = 0;
    arms_ = eng::newImage(&parent, "images/wh_policestation_interior_tecarms.png", kX, kY);
    for (auto& z : zs_) {
      z = eng::newImage(&parent, "images/wh_policestation_interior_z.png", kZX, kZY);
      z->alpha = 0;
    }
  }

  // Breathing and Zs, each starting a new cycle only while he sleeps.
  void sleep(KitScene& scene) {
    sleeping_ = true;
    breathe(scene);
    driftZs(scene);
  }

  // Woken with a start: the startled picture pops up and gives way to the awake body.
  void startle(KitScene& scene) {
    stopLoopingSFX(sfx::kSnoring);
    sleeping_ = false;
    auto& e = eng::engine();
    for (const auto& o : moving()) e.cancelTweens(*o);
    tecstartled->x = 460;
    tecstartled->xScale = tecstartled->yScale = 0.95;
    scene.tween(tecstartled, {{Prop::Alpha, 1}}, {.time = 100});
    for (const auto& z : zs_) scene.tween(z, {{Prop::Alpha, 0}}, {.time = 100});
    for (const auto& o : {asleep_, arms_}) scene.tween(o, {{Prop::Alpha, 0}}, {.time = 50, .delay = 50});
    scene.tween(tecstartled, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = kStartleMs, .easing = eng::ease::outElastic});
    for (const auto& o : {awake_, arms_}) scene.tween(o, {{Prop::Alpha, 1}}, {.time = 100, .delay = 600});
    scene.tween(tecstartled, {{Prop::Alpha, 0}}, {.time = 200, .delay = 700});
  }

  static constexpr double kStartleMs = 1500;
  std::shared_ptr<eng::Image> tecstartled;

 private:
  static constexpr double kZX = 620, kZY = 240;

  std::array<std::shared_ptr<eng::Image>, 5> moving() const { return {asleep_, arms_, zs_[0], zs_[1], zs_[2]}; }

  void breathe(KitScene& scene) {
    if (!sleeping_ || !scene.running()) return;
    const eng::TweenOptions in{.time = 1000, .delay = 400, .easing = eng::ease::inOutQuad};
    const eng::TweenOptions out{.time = 2000, .delay = 1400, .easing = eng::ease::inOutQuad};
    scene.tween(asleep_, {{Prop::X, 475}, {Prop::XScale, 1.02}, {Prop::YScale, 1.02}}, in);
    scene.tween(arms_, {{Prop::X, 478}, {Prop::Y, 318}}, in);
    scene.tween(arms_, {{Prop::X, kX}, {Prop::Y, kY}}, out);
    auto next = out;
    next.onComplete = [this, &scene] { breathe(scene); };
    scene.tween(asleep_, {{Prop::X, kX}, {Prop::XScale, 1}, {Prop::YScale, 1}}, next);
  }

  void driftZs(KitScene& scene) {
    if (!sleeping_ || !scene.running()) return;
    constexpr double kApart = 800, kFadeMs = 300, kRiseMs = 3000, kFadeOutAt = 2700;
    auto& e = eng::engine();
    for (size_t k = 0; k < zs_.size(); ++k) {
      const auto& z = zs_[k];
      e.cancelTweens(*z);
      z->x = kZX;
      z->y = kZY;
      z->xScale = z->yScale = 0.3;
      const double start = kApart * double(k);
      scene.tween(z, {{Prop::Alpha, 1}}, {.time = kFadeMs, .delay = start});
      scene.tween(z, {{Prop::X, 540}, {Prop::Y, 140}, {Prop::XScale, 1}, {Prop::YScale, 1}},
                  {.time = kRiseMs, .delay = start, .easing = eng::ease::inOutQuad});
      eng::TweenOptions fadeOut{.time = kFadeMs, .delay = start + kFadeOutAt};
      if (k + 1 == zs_.size()) fadeOut.onComplete = [this, &scene] { driftZs(scene); };
      scene.tween(z, {{Prop::Alpha, 0}}, fadeOut);
    }
  }

  bool sleeping_ = false;
  std::shared_ptr<eng::Image> awake_, asleep_, arms_;
  std::array<std::shared_ptr<eng::Image>, 3> zs_;
};

// The detective answers by his stage; his second talk waits for the gallery owner's.
Action detectiveTalks() {
  const auto at = [](int stage) { return stageIs(slot::kDetectiveStage, stage); };
  const Condition ownerReady = [] { return gameData[slot::kGalleryOwnerStage].number() >= kGalleryOwnerReady; };
  return firstChoice({
      {at(kFirstTalk), zoomToTalk(scene::kDetective1)},
      {allOf({at(kSecondTalk), ownerReady}), zoomToTalk(scene::kDetective2)},
      {at(kPaintingShown), zoom(scene::kPainting)},
      {always(), showText(text::kDetectiveBusy)},
  });
}

// The surfboard: the detective's talk about it once, then a text.
Action surfboardTalk() {
  return firstChoice({{isSet(slot::kSurfboardTalkHeard), showText(text::kSurfboardNotForYou)},
                      {always(), zoomToTalk(scene::kDetective1a)}});
}

// Out to the street; only this way wakes him anew on the next visit.
const Exit kOutOfTheOffice = walkExit(town::scene::kPoliceStationExterior, sfx::kDoorOut);

bool leaveOffice(WorldScene& office, const Hotspot&) {
  if (!office.take(kOutOfTheOffice)) return false;
  gameData[slot::kDetectiveAwake] = false;
  saveGameData();
  return true;
}

class Interior : public WorldScene {
 public:
  Interior() : WorldScene(table()) {}
  Detective& detective() { return detective_; }

 private:
  static SceneSpec table() {
    SceneSpec s = office(scene::kInterior, {keyringOnDesk(isNotSet(slot::kKeyringTaken)),
                                             surfboardInCorner(isNotSet(slot::kSurfboardTaken))});
    s.hotspots = {
        {.w = 250, .h = 300, .x = 680, .y = 300, .claim = Claim::WhenActing, .action = detectiveTalks()},
        {.w = 160, .h = 400, .x = 885, .y = 240, .claim = Claim::WhenActing, .action = surfboardTalk()},
        {.w = 300, .h = 500, .x = 160, .y = 280, .claim = Claim::WhenActing, .action = showText(text::kOfficeLeftSide)},
        {.w = 200, .h = 150, .x = 440, .y = 370, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kKeyringTaken), zoom(scene::kDesk))},
        bottomStrip({leaveOffice, {kOutOfTheOffice}}),
    };
    s.mapLocation = kOfficeLocation;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    detective_.build(group, gameData[slot::kDetectiveAwake].truthy());
    auto painting = eng::newImage(&group, "images/wh_policestation_interior_painting.jpg", 677, 297);
    painting->alpha = holds(allOf({stageIs(slot::kDetectiveStage, kPaintingShown), isNotSet(slot::kPaintingSeen)}))
                          ? 1 : 0;
  }

  void arrive() override {
    if (gameData[slot::kDetectiveStage] == kPaintingShown && !gameData[slot::kPaintingSeen].truthy()) {
      // The painting stands in his place: no sleep and no startle.
      gameData[slot::kDetectiveAwake] = true;
      if (gameData[slot::kCameInByDoor].truthy()) {
        gameData[slot::kCameInByDoor] = false;
        playSFX(sfx::kDoorIn);
      }
      saveGameData();
      return;
    }
    if (gameData[slot::kDetectiveAwake].truthy()) return;  // back from a close-up or a talk
    gameData[slot::kDetectiveAwake] = true;
    gameData[slot::kCameInByDoor] = false;
    saveGameData();
    // Input is held through the sleep and the startle's growth.
    holdInput(kStartleAfterMs, [this] {
      detective_.startle(*this);
      holdInput(Detective::kStartleMs, [] {});
    });
    detective_.sleep(*this);
    playSFX(sfx::kDoorWaking);
    playLoopingSFX(sfx::kSnoring, 0.5);
  }

  static constexpr double kStartleAfterMs = 1500;
  Detective detective_;
};

// ----- the harpoon sequence, seen from the office -----

class Interior2 : public WorldScene {
 public:
  Interior2() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s = office(scene::kInterior2, {keyringOnDesk(stageIs(slot::kHarpoonStep, kHarpoonReaching)),
                                              surfboardInCorner(always())});
    // The harpoon's sequence goes on to the desk and, with the keyring hooked, back to the cell.
    s.exits = {changeExit(scene::kDesk2), changeExit(scene::kHoldingCell)};
    return s;
  }

  static constexpr double kOutX = -130, kOutY = 230, kInX = 200, kInY = 295, kInAngle = 5;

  void buildOwn(eng::Group& group) override {
    auto harpoons = maskedGroup(group, "images/wh_policestation_interior_harpoonmask.jpg");
    reaching_ = eng::newImage(harpoons.get(), "images/wh_policestation_interior_harpoon1.png", kOutX, kOutY);
    hooked_ = eng::newImage(harpoons.get(), "images/wh_policestation_interior_harpoon2.png", kInX, kInY);
    hooked_->rotation = kInAngle;
    reaching_->alpha = gameData[slot::kHarpoonStep] == kHarpoonReaching ? 1 : 0;
    hooked_->alpha = gameData[slot::kHarpoonStep] == kKeyringHooked ? 1 : 0;
    detective_.build(group, false);  // asleep, whatever this visit's waking says
  }

  void arrive() override {
    detective_.sleep(*this);
    // The cell's snoring comes closer; it goes on when this view is left.
    playLoopingSFX(sfx::kSnoring, 0.5);
    const int step = gameData[slot::kHarpoonStep].integer();
    if (step == kHarpoonReaching)
      slide(reaching_, kInX, kInY, kInAngle, [this] { leaveTo(scene::kDesk2, "fade"); });
    else if (step == kKeyringHooked)
      slide(hooked_, kOutX, kOutY, 0, [this] {
        if (hasHud()) hud().changeHUDtoGame();
        leaveTo(scene::kHoldingCell, "fade");
      });
  }

  void slide(const std::shared_ptr<eng::Image>& harpoon, double x, double y, double angle, std::function<void()> then) {
    later(500, [this, harpoon, x, y, angle, then = std::move(then)] {
      tween(harpoon, {{Prop::X, x}, {Prop::Y, y}, {Prop::Rotation, angle}},
            {.time = 4000, .easing = eng::ease::inOutQuad, .onComplete = then});
    });
  }

  Detective detective_;
  std::shared_ptr<eng::Image> reaching_, hooked_;
};

// ----- the office after the police call -----

class Interior3 : public WorldScene {
 public:
  Interior3() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s = office(scene::kInterior3, {surfboardInCorner(isNotSet(slot::kSurfboardTaken))});
    s.hotspots = {
        {.w = 160, .h = 400, .x = 885, .y = 240, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kSurfboardTaken), zoom(scene::kSurfboard))},
        bottomStrip(walk(town::scene::kPoliceStationExterior, sfx::kDoorOut)),
    };
    s.mapLocation = kOfficeLocation;
    return s;
  }
  void arrive() override {
    if (!gameData[slot::kCameInByDoor].truthy()) return;
    gameData[slot::kCameInByDoor] = false;
    saveGameData();
    playSFX(sfx::kDoorIn);
  }
};
}  // namespace

void registerStation() {
  scenes().add(town::scene::kPoliceStationExterior, [] { return std::make_unique<Exterior>(); });
  scenes().add(scene::kInterior, [] { return std::make_unique<Interior>(); });
  // The harpoon's sequence runs by itself in the display's menu state, also when a restart
  // continues the game in it.
  scenes().add(scene::kInterior2, [] { return std::make_unique<Interior2>(); });
  declareScene(scene::kInterior2, {.conversation = true});
  scenes().add(scene::kInterior3, [] { return std::make_unique<Interior3>(); });
}

void registerPoliceScenes() {
  registerStation();
  registerStationCloseUps();
  registerHoldingCell();
}

}  // namespace wh::town::police
