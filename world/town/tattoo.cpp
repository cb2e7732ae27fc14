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

bool lookThroughViewfinder(WorldScene& boardwalk, const Hotspot& spot) {
  if (!boardwalk.openCloseUp(scene::kViewfinder, spot.x, spot.y)) return false;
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
      {.w = 200, .h = 400, .x = kViewfinderX, .y = kViewfinderY, .claim = Claim::Always, .action = {lookThroughViewfinder, {closeUpExit(scene::kViewfinder)}}},
      bottomStrip(walk(town::scene::kCrane, sfx::kBoardwalk), Claim::Always),
  };
  s.ambience = {{sfx::kWater, sfx::kWaterFactor}};
  s.mapLocation = kExteriorMapLocation;
  return s;
}

// ----- the front room -----

bool touchArtist(WorldScene& room, const Hotspot& spot) {
  // A talk after the feeding or the ink that the game was closed during is heard first.
  if (room.openOwedTalk(slot::kTattooStage)) return true;
  switch (gameData[slot::kTattooStage].integer()) {
    case stage::kNew:
      if (!gameData[slot::kTattooGreetingHeard].truthy()) return room.openTalk(scene::kArtist1, "zoomAndFade", spot.x, spot.y);
      popText(text::kGreeting);
      return true;
    case stage::kInksExplained:
      popText(text::kAskAboutInks);
      return true;
    case stage::kInkWaiting:
      return !gameData[slot::kSquidInkTaken].truthy() && room.leaveTo(scene::kInkBottle, "fade");
    default:
      if (checkTime() < kCustomerComesAt) {
        popText(text::kCustomerLater);
        return true;
      }
      if (!gameData[slot::kChestTattooSeen].truthy())
        return room.openTalk(scene::kCustomer, "zoomAndFade", spot.x, spot.y);
      popText(text::kNothingMore);
      return true;
  }
}

const Exit kIntoTheBackRoom = walkExit(scene::kBackRoom, sfx::kIndoors);

// Until the greeting the artist stops the player at the doorway.
bool touchDoorway(WorldScene& room, const Hotspot& spot) {
  if (!gameData[slot::kTattooGreetingHeard].truthy()) return room.openTalk(scene::kArtist1, "zoomAndFade", spot.x, spot.y);
  return room.take(kIntoTheBackRoom);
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
        {.w = 500, .h = 400, .x = kArtistX, .y = kArtistY, .claim = Claim::WhenActing,
         .action = {touchArtist, withOwedTalks(slot::kTattooStage, {talkExit(scene::kArtist1), changeExit(scene::kInkBottle),
                                                          talkExit(scene::kCustomer)})}},
        {.w = 260, .h = 400, .x = kDoorwayX, .y = kDoorwayY, .claim = Claim::WhenActing,
         .action = {touchDoorway, {talkExit(scene::kArtist1), kIntoTheBackRoom}}},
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
