// The post office's three places: the street with the dial mailbox, the counter where the postal
// clerk's chain runs, and the back room that the chain opens. The post office is open all
// evening and plays no loop of its own.
#include "world/town/postoffice.h"

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::town::postoffice {

namespace {
using namespace kit;

// ----- the street -----

// The mailbox by the dial's state: the dial, then the open mailbox until the hat is taken.
// It lies inside the door's area, so it takes every tap on it, even once nothing is left to do.
Action mailbox() {
  return firstWay({{isNotSet(slot::kMailboxOpen), closeUpExit(scene::kDial)},
                   {isNotSet(slot::kHatTaken), closeUpExit(scene::kOpenMailbox)}});
}

SceneSpec exterior() {
  SceneSpec s;
  s.name = town::scene::kPostOfficeExterior;
  s.overlays = {
      {"images/wh_postoffice_exterior_mailbox1.jpg", 619, 417,
       allOf({isSet(slot::kMailboxOpen), isNotSet(slot::kHatTaken)})},
      {"images/wh_postoffice_exterior_mailbox2.jpg", 619, 417,
       allOf({isSet(slot::kMailboxOpen), isSet(slot::kHatTaken)})},
  };
  s.lights = Lights{{{360, 110, 1}, {970, 170, 0.5}, {1040, 160, 0.5}}};
  s.clouds = Clouds::town(220, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 620, .h = 600, .x = 50, .y = 240, .claim = Claim::WhenActing, .action = walk(town::scene::kBaitShopExterior, sfx::kStairsDown)},
      {.w = 820, .h = 750, .x = 770, .y = 165, .claim = Claim::WhenActing, .action = walk(scene::kInterior, sfx::kDoorIn)},
      {.w = 150, .h = 200, .x = 600, .y = 380, .claim = Claim::Always,
       .action = mailbox()},
      bottomStrip(walk(town::scene::kArtGalleryExterior, town::sfx::kFootstepsStone)),
  };
  s.mapLocation = 30;
  return s;
}

// ----- the counter -----

// The thank you note at stage 3: the clerk's last talk follows half a second later.
void handOverNote(WorldScene&, const Hotspot&) {
  updateInventory(invName(item::kThankYouNote), 0);
  gameData[slot::kNoteHandedOver] = true;
  advanceClockAndSave();
  solveHint(hint::kThankYouNote);
}

// Once the package is delivered the clerk waits for the note. A note handed over whose talk was
// never heard to its end (the game was closed) owes the talk, or the back room would stay shut
// for good.
Action waitingForTheNote() {
  return firstChoice({{isNotSet(slot::kPackageDelivered), showText(text::kDeliverThePackage)},
                      owedTalk(slot::kClerkStage),
                      {always(), useItem(showText(text::kComeBackWhenReady),
                                         {handOverThenTalk(item::kThankYouNote, handOverNote, {scene::kClerk3})})}});
}

// The clerk answers by his stage.
Action clerk() {
  const auto at = [](int stage) { return stageIs(slot::kClerkStage, stage); };
  return firstChoice({
      {at(stage::kFirstTalk), zoomToTalk(scene::kClerk1)},
      {at(stage::kPackageWaits), zoom(scene::kPackage)},
      {at(stage::kDeliveryDue), waitingForTheNote()},
      {always(), showText(text::kThanksAgain)},
  });
}

const Exit kIntoTheBackRoom = walkExit(scene::kBackRoom, sfx::kFootstepsInterior);

bool touchBackRoomDoor(WorldScene& counter, const Hotspot&) {
  if (gameData[slot::kClerkStage] == stage::kDone)
    return counter.take(kIntoTheBackRoom);
  popText(text::kStaffOnly);
  return true;
}

SceneSpec interior() {
  SceneSpec s;
  s.name = scene::kInterior;
  s.background = Background::fixed("images/wh_postoffice_interior_bg.jpg");
  s.overlays = {
      {"images/wh_postoffice_interior_poster.jpg", 275, 280, isNotSet(slot::kPosterTaken)},
      {"images/wh_postoffice_interior_package.jpg", 601, 367,
       allOf({stageIs(slot::kClerkStage, stage::kPackageWaits), isNotSet(slot::kPackageTaken)})},
  };
  s.lights = Lights{{{.x = 400, .y = -10, .xStretch = 2}, {.x = 820, .y = -10, .xStretch = 2}}};
  s.hotspots = {
      {.w = 300, .h = 420, .x = 580, .y = 330, .claim = Claim::WhenActing,
       .action = clerk()},
      {.w = 380, .h = 500, .x = 220, .y = 290, .claim = Claim::WhenActing,
       .action = {touchBackRoomDoor, {kIntoTheBackRoom}}},
      bottomStrip(walk(town::scene::kPostOfficeExterior, sfx::kDoorOut)),
  };
  s.mapLocation = 39;
  return s;
}

// ----- the back room -----

// Which close-up the box wall offers: the wall, then the opened box until the crackers are taken.
Action boxWall() {
  return firstWay({{isNotSet(slot::kBoxWallSolved), closeUpExit(scene::kBoxWall)},
                   {isNotSet(slot::kCrackersTaken), closeUpExit(scene::kBox2)}});
}

SceneSpec backRoom() {
  SceneSpec s;
  s.name = scene::kBackRoom;
  s.background = Background::fixed("images/wh_postoffice_backroom_bg.jpg");
  s.overlays = {
      {"images/wh_postoffice_backroom_poster.jpg", 337, 147, isNotSet(slot::kPosterTaken)},
      {"images/wh_postoffice_backroom_open1.jpg", 607, 171,
       allOf({isSet(slot::kBoxWallSolved), isNotSet(slot::kCrackersTaken)})},
      {"images/wh_postoffice_backroom_open2.jpg", 607, 171,
       allOf({isSet(slot::kBoxWallSolved), isSet(slot::kCrackersTaken)})},
      // The stamps lie on the desk in front of its little clock.
      {.picture = "images/wh_postoffice_backroom_stamps.png", .x = 340, .y = 344,
       .shows = isNotSet(slot::kStampsTaken), .late = true},
  };
  s.lights = Lights{{{240, -50, 2}}};
  s.hands = ClockHands{.x = 310, .y = 324, .scale = 0.1, .alpha = 0.5,
                       .hourPicture = "images/wh_closeup_postofficedesk_hourhand.png",
                       .minutePicture = "images/wh_closeup_postofficedesk_minutehand.png"};
  s.hotspots = {
      {.w = 450, .h = 330, .x = 275, .y = 375, .claim = Claim::WhenActing, .action = zoom(scene::kDesk)},
      {.w = 200, .h = 140, .x = 330, .y = 140, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kPosterTaken), zoom(scene::kPoster))},
      {.w = 800, .h = 420, .x = 900, .y = 330, .claim = Claim::WhenActing,
       .action = boxWall()},
      bottomStrip(walk(scene::kInterior, sfx::kFootstepsInterior)),
  };
  s.mapLocation = 48;
  return s;
}
}  // namespace

void registerLocations() {
  scenes().add(town::scene::kPostOfficeExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kInterior, [] { return std::make_unique<WorldScene>(interior()); });
  scenes().add(scene::kBackRoom, [] { return std::make_unique<WorldScene>(backRoom()); });
}

}  // namespace wh::town::postoffice

namespace wh::town {

void registerPostOfficeScenes() {
  postoffice::registerLocations();
  postoffice::registerCloseUps();
  postoffice::registerBoxWall();
  postoffice::registerDial();
}

}  // namespace wh::town
