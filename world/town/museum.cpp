// The pirate museum's four places: the street before it, the hall with the flag's display case,
// the top floor with the windmill banner and the basement under it, joined to the hall by a
// bookcase and a cabinet that swing aside once the basement's lever is pulled.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "world/kit/world_scene.h"
#include "world/town/museum.h"

namespace wh::town::museum {

using namespace kit;
using eng::Prop;

// Builds the museum's rooms from tables of pictures, sounds and hotspots, while the slots in
// gameData carry progress from one to the next. A wheel or lever turned in a close-up shows its
// effect in the room entered afterwards: arrive plays it through revealOnEntry, which is given one
// slot for the cause and one for the result. The results form a chain: the pulled lever lets the
// bookcase move, the moved bookcase opens the way up and lets the hall's cabinet move, and the
// moved cabinet opens the stairs down. The clock decides separately who may come in, who may leave
// and whether the docent is there.
std::vector<LoopStop> intoTheHall() {
  return {{town::sfx::kToddlerCrying, isNotSet(slot::kToddlerCalmed)}, {town::sfx::kClockTick}};
}

Exit throughTheFrontDoor() { return walkExit(scene::kHall, sfx::kFrontDoorIn, intoTheHall()); }

namespace {

Condition bothSet(int a, int b) { return allOf({isSet(a), isSet(b)}); }
// True while at least one slot is unset. With the wheel turned but the glass not yet raised it
// still holds, so the glass is there to be animated. The combined condition is captured by value,
// and the slots are read when the result is called.
Condition notBothSet(int a, int b) {
  return [both = bothSet(a, b)] { return !both(); };
}

// ----- the street -----

const Exit kToTheScanner = closeUpExit(scene::kScanner);

// The hour is tested before the ticket, so even a scanned ticket does not admit at 6 or later. The
// refusal returns true as well: showing the text counts as having acted.
bool enterMuseum(WorldScene& street, const Hotspot& door) {
  if (checkTime() >= kClosingHour) {
    popText(text::kMuseumClosed);
    return true;
  }
  // The scanner keeps the square's sounds: the street is only a step away.
  if (!gameData[slot::kTicketScanned].truthy()) {
    // The exit to the scanner is built without a sound, unlike the walks, so the steps are played
    // by hand.
    playSFX(sfx::kFootstepsStone);
    return street.take(kToTheScanner, door.x, door.y);
  }
  return street.take(throughTheFrontDoor());
}

SceneSpec exterior() {
  // The walks to the police station and the cemetery stop the same loops as the museum door. The
  // walk to the square passes no stops.
  const std::vector<LoopStop> leavingTheCentre = intoTheHall();
  SceneSpec s;
  // Set before the clouds, because cloudMask reads it.
  s.name = scene::kExterior;
  s.lights = Lights{{{380, 250, 1}, {660, 250, 0.6}, {860, 300, 0.3}}};
  s.clouds = Clouds::town(120, 0.4, cloudMask(s.name));
  s.layers = {Layer::Lights, Layer::Clouds};
  s.hotspots = {
      {.w = 300, .h = 600, .x = 150, .y = 240, .claim = Claim::WhenActing,
       .action = walk(town::scene::kPoliceStationExterior, sfx::kFootstepsStone, leavingTheCentre)},
      {.w = 300, .h = 600, .x = 920, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kCemeteryGate, sfx::kFootstepsStone, leavingTheCentre)},
      {.w = 500, .h = 600, .x = 520, .y = 240, .claim = Claim::WhenActing,
       .action = {enterMuseum, {kToTheScanner, throughTheFrontDoor()}}},
      bottomStrip(walk(town::scene::kTownSquare1, sfx::kFootstepsStone)),
  };
  // The crying has the same condition here as in intoTheHall; change both together, or a loop
  // could start without its matching stop.
  s.ambience = {{town::sfx::kToddlerCrying, 0.2, isNotSet(slot::kToddlerCalmed)}, {town::sfx::kClockTick, 0.1}};
  s.mapLocation = 26;
  return s;
}

// ----- the secret passage between basement and hall -----

// The bookcase and the cabinet swing aside with the floor shaking harder and harder.
constexpr double kSwingMs = 3000;
constexpr double kShakeStart = 0.05;

// Runs sound, shake and movement together for kSwingMs. The shake ends before done is called, so
// whatever done triggers starts with the floor at rest. The piece must already be owned by a
// shared_ptr, since shared_from_this hands that ownership to the tween.
void swingAside(WorldScene& place, eng::DisplayObject& piece, std::vector<eng::PropTarget> to,
                std::function<void()> done) {
  playSFX(sfx::kSecretPassage);
  auto stopShake = growingShake(place, place.groupPtr(), kShakeStart);
  place.tween(piece.shared_from_this(), std::move(to),
              {.time = kSwingMs, .easing = eng::ease::inOutQuad, .onComplete = [stopShake, done = std::move(done)] {
                 stopShake();
                 done();
               }});
}

// ----- the hall -----

constexpr double kCabinetX = 57, kCabinetY = 400;
// Both the end of the swing and the place arrive gives the cabinet on later visits, so the two
// always agree.
constexpr double kCabinetMovedX = -100, kCabinetMovedY = 412, kCabinetMovedScale = 1.2;
constexpr double kCaseX = 260, kCaseY = 280;
constexpr double kGlassY = 276, kGlassRise = 200, kGlassCornerRise = 65, kGlassRiseMs = 4000;
// The docent stands by the stairs; after hours the rack with the glass's wheel stands there.
constexpr double kDocentX = 460, kDocentY = 390;

const Exit kOutOfTheHall = walkExit(scene::kExterior, sfx::kFrontDoorOut);

// Locks an hour later than the street side closes: at 6 a visitor can still go out but not come
// back in, and from 7 the door only shows its text.
bool leaveHall(WorldScene& hall, const Hotspot&) {
  if (checkTime() >= kDocentLeavesHour) {
    popText(text::kDoorLocked);
    return true;
  }
  return hall.take(kOutOfTheHall);
}

// The docent's place: the docent's talk once and a text after it until the docent leaves, then
// the rack until the wheel is turned.
Action docentsPlace() {
  // Reads the clock each time it is asked, not once when the table is built.
  const Condition docentHere = [] { return checkTime() < kDocentLeavesHour; };
  // The order matters, as the second condition also holds whenever the first does. At stage 1
  // before 7 the talk opens; once it has written stage 2, the text answers instead. From 7 the
  // rack is offered until the wheel is turned, and after that no choice matches.
  return firstChoice({
      {allOf({docentHere, stageIs(slot::kDocentStage, kDocentTalkDue)}), zoomToTalk(scene::kDocentTalk)},
      {docentHere, showText(text::kDocentAgain)},
      {isNotSet(slot::kWheelTurned), zoom(scene::kRack)},
  });
}

class Hall : public WorldScene {
 public:
  // The table is a static method because it runs before the base class, and so before any Hall
  // exists.
  Hall() : WorldScene(table()) {}

 private:
  // Indexes into the overlays of the table below; keep both in the same order.
  enum Picture { kCabinet, kFlag, kGlass };

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kHall;
    // Chosen once, when the scene is built.
    s.background = Background::fixed(checkTime() < kDocentLeavesHour ? "images/wh_piratemuseum_interior_bg1.jpg"
                                                                      : "images/wh_piratemuseum_interior_bg2.jpg");
    s.lights = Lights{{{150, 120, 1}, {330, 160, 0.5}, {480, 110, 1}, {630, 160, 0.5}, {810, 120, 1}}};
    // The cabinet has no condition because it stays in view after moving, while the flag goes when
    // taken and the glass once it has been raised.
    s.overlays = {
        {"images/wh_piratemuseum_interior_cabinet.png", kCabinetX, kCabinetY},
        {"images/wh_piratemuseum_interior_flag.jpg", kCaseX, kCaseY, isNotSet(slot::kTatteredFlagTaken)},
        {"images/wh_piratemuseum_interior_glass.png", kCaseX, kGlassY, notBothSet(slot::kWheelTurned, slot::kGlassRaised),
         0, "images/wh_piratemuseum_interior_glassmask.jpg"},
    };
    s.layers = {Layer::Lights, Layer::Overlays};
    s.hotspots = {
        bottomStrip({leaveHall, {kOutOfTheHall}}),
        {.w = 200, .h = 500, .x = 100, .y = 330, .claim = Claim::WhenActing,
         .action = onlyWhile(isSet(slot::kCabinetMoved), walk(scene::kBasement, sfx::kStairsDown))},
        {.w = 200, .h = 260, .x = kCaseX, .y = kCaseY, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kTatteredFlagTaken), zoom(scene::kFlagCase))},
        {.w = 500, .h = 600, .x = 710, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kTopFloor, sfx::kStairsUp)},
        {.w = 200, .h = 300, .x = kDocentX, .y = kDocentY, .claim = Claim::Always,
         .action = docentsPlace()},
    };
    s.mapLocation = 35;
    return s;
  }

  void arrive() override {
    eng::Image& cabinet = overlay(kCabinet);
    // With only the bookcase moved, the cabinet keeps its first position so that the swing below
    // can start from there.
    if (holds(bothSet(slot::kBookcaseMoved, slot::kCabinetMoved))) {
      cabinet.x = kCabinetMovedX;
      cabinet.y = kCabinetMovedY;
      cabinet.xScale = cabinet.yScale = kCabinetMovedScale;
    }
    revealOnEntry(slot::kWheelTurned, slot::kGlassRaised, [this](std::function<void()> done) {
      playSFX(sfx::kSlideGlass);
      eng::Image& glass = overlay(kGlass);
      // Targets are relative to the glass as built: y goes from 276 to 76.
      tween(glass.shared_from_this(),
            {{Prop::Y, glass.y - kGlassRise}, {Prop::CornerY2, glass.corners.y2 - kGlassCornerRise}},
            {.time = kGlassRiseMs, .easing = eng::ease::inOutQuad, .onComplete = std::move(done)});
    });
    // The first passage up from the basement: the cabinet moves out of the stairway's way.
    revealOnEntry(slot::kBookcaseMoved, slot::kCabinetMoved, [this, &cabinet](std::function<void()> done) {
      swingAside(*this, cabinet,
                 {{Prop::X, kCabinetMovedX}, {Prop::Y, kCabinetMovedY},
                  {Prop::XScale, kCabinetMovedScale}, {Prop::YScale, kCabinetMovedScale}},
                 [done = std::move(done)] {
                   // On this first passage wayUp left the stairs silent; on later ones its exit
                   // plays them.
                   playSFX(sfx::kStairsUp);
                   done();
                 });
    });
  }
};

// ----- the top floor -----

SceneSpec topFloor() {
  SceneSpec s;
  s.name = scene::kTopFloor;
  s.background = Background::fixed("images/wh_piratemuseum_topfloor_bg.jpg");
  s.lights = Lights{{{180, 130, 1}, {400, 120, 1}, {620, 140, 0.8}, {820, 130, 1}}};
  // The text's spot also covers the banner's area, so take care when changing the order or the
  // claims.
  s.hotspots = {
      {.w = 1440, .h = 600, .x = 480, .y = 300, .claim = Claim::WhenActing, .action = showText(text::kTopFloor)},
      {.w = 160, .h = 440, .x = 440, .y = 260, .claim = Claim::Always, .action = zoom(scene::kBanner)},
      bottomStrip(walk(scene::kHall, sfx::kStairsDown)),
  };
  s.mapLocation = 44;
  return s;
}

// ----- the basement -----

constexpr double kBookcaseX = 303, kBookcaseY = 347;
constexpr double kBookcaseMovedX = 0, kBookcaseMovedY = 334, kBookcaseMovedScale = 1.08;
constexpr double kBookcaseLeftDrop = 20, kBookcaseRightDrop = 10;

// Up behind the bookcase into the hall. The first time through the hall's cabinet is still in
// the way; the hall plays the stairs when it has moved.
Action wayUp() {
  // Two slots, two questions: the bookcase decides whether the way is open, the cabinet whether
  // the exit is heard.
  return onlyWhile(isSet(slot::kBookcaseMoved),
                   leave(soundOnlyWhile(isSet(slot::kCabinetMoved), walkExit(scene::kHall, sfx::kStairsUp))));
}

class Basement : public WorldScene {
 public:
  Basement() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBasement;
    s.background = Background::fixed("images/wh_piratemuseum_basement_bg.jpg");
    s.lights = Lights{{{620, 110, 1}}};
    // Unlike the cabinet, the bookcase is not shown again once it has moved, so arrive has no
    // resting position to restore.
    s.overlays = {{"images/wh_piratemuseum_basement_bookcase.png", kBookcaseX, kBookcaseY,
                   notBothSet(slot::kLeverPulled, slot::kBookcaseMoved), 0,
                   "images/wh_piratemuseum_basement_bookcasemask.jpg"}};
    s.layers = {Layer::Lights, Layer::Overlays};
    s.hotspots = {
        bottomStrip(walk(scene::kTunnelEntrance, sfx::kFootstepsInterior)),
        {.w = 300, .h = 500, .x = kBookcaseX, .y = 320, .claim = Claim::WhenActing, .action = wayUp()},
        {.w = 250, .h = 200, .x = 740, .y = 320, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kLeverPulled), zoom(scene::kLever))},
    };
    s.mapLocation = 8;
    return s;
  }

  void arrive() override {
    // The lever's close-up sets kLeverPulled and returns here, so the swing plays on that entry.
    revealOnEntry(slot::kLeverPulled, slot::kBookcaseMoved, [this](std::function<void()> done) {
      eng::Image& bookcase = overlay(0);
      swingAside(*this, bookcase,
                 {{Prop::X, kBookcaseMovedX}, {Prop::Y, kBookcaseMovedY},
                  {Prop::XScale, kBookcaseMovedScale}, {Prop::YScale, kBookcaseMovedScale},
                  {Prop::CornerY2, bookcase.corners.y2 + kBookcaseLeftDrop},
                  {Prop::CornerY3, bookcase.corners.y3 + kBookcaseRightDrop}},
                 std::move(done));
    });
  }
};

}  // namespace

// Registers factories, not finished scenes: the tables read the clock when a scene is made, so
// building them here would freeze the hall's background at the hour of registration.
void registerMuseumLocations() {
  scenes().add(scene::kExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kHall, [] { return std::make_unique<Hall>(); });
  scenes().add(scene::kTopFloor, [] { return std::make_unique<WorldScene>(topFloor()); });
  scenes().add(scene::kBasement, [] { return std::make_unique<Basement>(); });
}

}  // namespace wh::town::museum

namespace wh::town {
void registerMuseumScenes() {
  museum::registerMuseumLocations();
  museum::registerMuseumCloseUps();
}
}  // namespace wh::town
