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
bool enterParlour(WorldScene& boardwalk, const Hotspot&) {
  if (checkTime() < kOpensAt) {
    popText(text::kParlourClosed);
    return true;
  }
  return boardwalk.walkTo(scene::kFrontRoom, sfx::kDoorIn, {{sfx::kWater}});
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
      {660, 600, kDoorX, kDoorY, Claim::WhenActing,
       {enterParlour, {walkExit(scene::kFrontRoom, sfx::kDoorIn, {{sfx::kWater}})}}},
      {420, 750, kShackX, kShackY, Claim::WhenActing, walk(scene::kFishingShack, sfx::kBoardwalk)},
      {200, 400, kViewfinderX, kViewfinderY, Claim::Always, {lookThroughViewfinder, {closeUpExit(scene::kViewfinder)}}},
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

// Until the greeting the artist stops the player at the doorway.
bool touchDoorway(WorldScene& room, const Hotspot& spot) {
  if (!gameData[slot::kTattooGreetingHeard].truthy()) return room.openTalk(scene::kArtist1, "zoomAndFade", spot.x, spot.y);
  return room.walkTo(scene::kBackRoom, sfx::kIndoors, {});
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
        {500, 400, kArtistX, kArtistY, Claim::WhenActing,
         {touchArtist, withOwedTalks(slot::kTattooStage, {talkExit(scene::kArtist1), changeExit(scene::kInkBottle),
                                                          talkExit(scene::kCustomer)})}},
        {260, 400, kDoorwayX, kDoorwayY, Claim::WhenActing,
         {touchDoorway, {talkExit(scene::kArtist1), walkExit(scene::kBackRoom, sfx::kIndoors)}}},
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
      {600, 600, kSquidTankX, kSquidTankY, Claim::WhenActing, zoom(scene::kSquidTank)},
      {220, 300, kFishHornX, kFishHornY, Claim::WhenActing, onlyWhile(isNotSet(slot::kSquidFed), zoom(scene::kFishHorn))},
      {260, 600, kInkShelfX, kInkShelfY, Claim::WhenActing,
       onlyWhile(isNotSet(slot::kInksTalkHeard), zoom(scene::kInkShelf))},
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
