// The tattoo parlour's three places: the boardwalk in front, the front room where the artist
// works and the back room with the squid.
#include "world/town/tattoo.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::town::tattoo {

namespace {
using namespace kit;

// ----- the boardwalk -----

// Only the parlour's door leaves the water behind; the crane and the shack play it themselves.
const Exit kIntoTheParlour = walkExit(scene::kFrontRoom, sfx::kDoorIn, {{sfx::kWater}});

bool enterParlour(WorldScene& boardwalk, const Hotspot&) {
  if (checkTime() < kOpensAt) {
    popText(text::kParlourClosed);
    return true;
  }
  return boardwalk.take(kIntoTheParlour);
}

const Exit kThroughTheViewfinder = closeUpExit(scene::kViewfinder);

bool lookThroughViewfinder(WorldScene& boardwalk, const Hotspot& spot) {
  if (!boardwalk.take(kThroughTheViewfinder, spot.x, spot.y)) return false;
  playSFX(sfx::kBoardwalk);
  return true;
}

SceneSpec exterior() {
  SceneSpec s;
  s.name = town::scene::kTattooParlorExterior;
  s.lights = Lights{{{300, 250, 0.5}, {660, 250, 0.5}}};
  s.clouds = Clouds::town(220, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 660, .h = 600, .x = kDoorX, .y = kDoorY, .claim = Claim::WhenActing,
       .action = {enterParlour, {kIntoTheParlour}}},
      {.w = 420, .h = 750, .x = kShackX, .y = kShackY, .claim = Claim::WhenActing, .action = walk(scene::kFishingShack, sfx::kBoardwalk)},
      {.w = 200, .h = 400, .x = kViewfinderX, .y = kViewfinderY, .claim = Claim::Always, .action = {lookThroughViewfinder, {kThroughTheViewfinder}}},
      bottomStrip(walk(town::scene::kCrane, sfx::kBoardwalk), Claim::Always),
  };
  s.ambience = {{sfx::kWater, sfx::kWaterFactor}};
  s.mapLocation = kExteriorMapLocation;
  return s;
}

// ----- the front room -----

// A talk after the feeding or the ink that the game was closed during is heard first; then the
// artist answers by the parlour's stage.
Action artist() {
  const auto at = [](int stage) { return stageIs(slot::kTattooStage, stage); };
  return firstChoice({
      owedTalk(slot::kTattooStage),
      {allOf({at(stage::kNew), isNotSet(slot::kTattooGreetingHeard)}), zoomToTalk(scene::kArtist1)},
      {at(stage::kNew), showText(text::kGreeting)},
      {at(stage::kInksExplained), showText(text::kAskAboutInks)},
      {at(stage::kInkWaiting), onlyWhile(isNotSet(slot::kSquidInkTaken), leave(changeExit(scene::kInkBottle)))},
      // Once the ink is taken: the customer, from his hour on.
      {[] { return checkTime() < kCustomerComesAt; }, showText(text::kCustomerLater)},
      {isNotSet(slot::kChestTattooSeen), zoomToTalk(scene::kCustomer)},
      {always(), showText(text::kNothingMore)},
  });
}

// Until the greeting the artist stops the player at the doorway.
Action doorway() {
  return eitherWay(isNotSet(slot::kTattooGreetingHeard), talkExit(scene::kArtist1),
                   walkExit(scene::kBackRoom, sfx::kIndoors));
}

class FrontRoom : public WorldScene {
 public:
  FrontRoom() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kFrontRoom;
    s.background = Background::fixed("images/wh_tattooparlor_frontroom_bg.jpg");
    s.hotspots = {
        {.w = 500, .h = 400, .x = kArtistX, .y = kArtistY, .claim = Claim::WhenActing, .action = artist()},
        {.w = 260, .h = 400, .x = kDoorwayX, .y = kDoorwayY, .claim = Claim::WhenActing, .action = doorway()},
        bottomStrip(walk(town::scene::kTattooParlorExterior, sfx::kDoorOut), Claim::Always),
    };
    s.mapLocation = kFrontRoomMapLocation;
    return s;
  }

  // Every visit marks the parlour's hint solved.
  void arrive() override { solveHint(hint::kVisitTheParlour); }
};

// ----- the back room -----

SceneSpec backRoom() {
  SceneSpec s;
  s.name = scene::kBackRoom;
  s.background = Background::fixed("images/wh_tattooparlor_backroom_bg.jpg");
  s.hotspots = {
      {.w = 600, .h = 600, .x = kSquidTankX, .y = kSquidTankY, .claim = Claim::WhenActing, .action = zoom(scene::kSquidTank)},
      {.w = 220, .h = 300, .x = kFishHornX, .y = kFishHornY, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kSquidFed), zoom(scene::kFishHorn))},
      {.w = 260, .h = 600, .x = kInkShelfX, .y = kInkShelfY, .claim = Claim::WhenActing,
       .action = onlyWhile(isNotSet(slot::kInksTalkHeard), zoom(scene::kInkShelf))},
      bottomStrip(walk(scene::kFrontRoom, sfx::kIndoors), Claim::Always),
  };
  s.mapLocation = kBackRoomMapLocation;
  return s;
}
}  // namespace

void registerTattooPlaces() {
  scenes().add(town::scene::kTattooParlorExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kFrontRoom, [] { return std::make_unique<FrontRoom>(); });
  scenes().add(scene::kBackRoom, [] { return std::make_unique<WorldScene>(backRoom()); });
}

void registerTattooScenes() {
  registerTattooPlaces();
  registerTattooCloseUps();
}

}  // namespace wh::town::tattoo
