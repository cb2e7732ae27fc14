// The art gallery's street and room, and the gallery owner's three talks, chosen by his stage.
#include "world/town/artgallery.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;
namespace ag = artgallery;

// Stages are compared by order as well as by equality, so their numbers must keep rising along the
// story: touchPainting counts 3 and everything above it as the painting already talked about.
int ownerStage() { return gameData[slot::kGalleryOwnerStage].integer(); }

// Named both in enterGallery, which takes it, and beside that handler in the street's hotspot, so
// one constant keeps the two in step.
const Exit kIntoTheGallery = walkExit(ag::scene::kInterior, ag::sfx::kDoorIn);

// The hour is read at each touch. A checkTime of 7 still takes the exit; 8 or more shows the text
// and the player stays in the street.
bool enterGallery(WorldScene& street, const Hotspot&) {
  if (checkTime() >= ag::kClosingHour) {
    popText(ag::text::kGalleryClosed);
    return true;
  }
  return street.take(kIntoTheGallery);
}

SceneSpec exterior() {
  SceneSpec s;
  // Set before the clouds, since cloudMask reads the name from the spec.
  s.name = town::scene::kArtGalleryExterior;
  s.overlays = {{"images/wh_artgallery_exterior_mailboxopen.png", 852, 410, isSet(slot::kMailboxOpen)}};
  s.lights = Lights{{{880, 240, 1}}};
  s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
  // The three upper areas are placed by their centres and meet edge to edge: the gallery's, 470
  // with width 620, runs from 160 to 780, where its neighbours end and begin.
  s.hotspots = {
      {.w = 320, .h = 600, .x = 0, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kTailorExterior, sfx::kFootstepsStone)},
      {.w = 620, .h = 750, .x = 470, .y = 165, .claim = Claim::WhenActing, .action = {enterGallery, {kIntoTheGallery}}},
      {.w = 320, .h = 600, .x = 940, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kPostOfficeExterior, sfx::kFootstepsStone)},
      bottomStrip(walk(scene::kLibraryExterior, sfx::kFootstepsStone)),
  };
  s.mapLocation = 20;
  return s;
}

// The owner answers by his stage: his first and third talks, his texts between and after.
Action owner() {
  const auto at = [](int stage) { return stageIs(slot::kGalleryOwnerStage, stage); };
  // The last row takes whatever the four before it leave, so it must stay last. Stage 5 lands
  // there, as would a value outside 1 to 5.
  return firstChoice({
      {at(ag::stage::kGreetingDue), zoomToTalk(ag::scene::kOwner1)},
      {at(ag::stage::kGreeted), showText(ag::text::kOwnerGreeting)},
      {at(ag::stage::kPaintingTalkBegun), showText(ag::text::kOwnerAfterPaintingTalk)},
      {at(ag::stage::kPaintingSeen), zoomToTalk(ag::scene::kOwner3)},
      {always(), showText(ag::text::kOwnerThirdTalk)},
  });
}

const Exit kPaintingTalk = talkExit(ag::scene::kOwner2);

// The stage is stored before the talk opens, so a game closed during it does not offer it again.
bool touchPainting(WorldScene& room, const Hotspot& spot) {
  // Stages 1 and 2 both pass, so touching the painting before greeting the owner jumps from 1 to
  // 3, and the greeting talk is no longer offered.
  if (ownerStage() >= ag::stage::kPaintingTalkBegun) {
    popText(ag::text::kPaintingStolen);
    return true;
  }
  gameData[slot::kGalleryOwnerStage] = ag::stage::kPaintingTalkBegun;
  incrementTimeByRandomAmount();
  saveGameData();
  return room.take(kPaintingTalk, spot.x, spot.y);
}

SceneSpec interior() {
  SceneSpec s;
  s.name = ag::scene::kInterior;
  s.background = Background::fixed("images/wh_artgallery_interior_bg.jpg");
  // The room's area spans x -240 to 1200 and y -60 to 540, so the owner's and the painting's areas
  // lie wholly inside it.
  s.hotspots = {
      {.w = 1440, .h = 600, .x = 480, .y = 240, .claim = Claim::WhenActing, .action = showText(ag::text::kGalleryRoom)},
      {.w = 200, .h = 400, .x = 515, .y = 340, .claim = Claim::WhenActing,
       .action = owner()},
      {.w = 200, .h = 260, .x = 800, .y = 180, .claim = Claim::WhenActing, .action = {touchPainting, {kPaintingTalk}}},
      bottomStrip(walk(town::scene::kArtGalleryExterior, ag::sfx::kDoorOut)),
  };
  s.mapLocation = 29;
  return s;
}

TalkSpec ownerTalk(std::vector<TalkLine> lines, int stageAtEnd) {
  return {.background = "images/wh_closeup_artgalleryowner_bg.jpg",
          .lines = std::move(lines),
          .writes = {{slot::kGalleryOwnerStage, stageAtEnd}},
          .destination = ag::scene::kInterior};
}
}  // namespace

void registerArtgalleryScenes() {
  scenes().add(town::scene::kArtGalleryExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(ag::scene::kInterior, [] { return std::make_unique<WorldScene>(interior()); });
  addTalk(ag::scene::kOwner1, [] { return ownerTalk({{ag::text::kOwnerGreeting}}, ag::stage::kGreeted); });
  // Writes the 3 that touchPainting has already stored, so finishing this talk leaves the stage as
  // it was.
  addTalk(ag::scene::kOwner2,
          [] { return ownerTalk({{42}, {43}, {44}, {45}, {46}}, ag::stage::kPaintingTalkBegun); });
  // Stage 5 sends the owner to his fallback row, which repeats this talk's text.
  addTalk(ag::scene::kOwner3, [] { return ownerTalk({{ag::text::kOwnerThirdTalk}}, ag::stage::kThirdTalkHeard); });
}

}  // namespace wh::town
