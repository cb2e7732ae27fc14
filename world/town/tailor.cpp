// The street in front of the tailor's shop and the shop itself, where the tailor takes the
// needle, the tattered flag and the squid ink in turn.
#include "world/town/tailor.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town::tailor {

namespace {
using namespace kit;

// ----- the street -----

const Exit kIntoTheShop = walkExit(scene::kInterior, sfx::kDoorIn);

class Exterior : public WorldScene {
 public:
  Exterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = town::scene::kTailorExterior;
    s.sprites = {{.sheet = {.path = "images/wh_imagesheet_tailorwater.jpg", .frameWidth = 510, .frameHeight = 254, .numFrames = 24, .border = 1, .sheetWidth = 2048, .sheetHeight = 1536},
                  .time = 1200,
                  .x = 200,
                  .y = 560}};
    s.lights = Lights{{{560, 250, 1}, {860, 250, 1}, {700, 330, 0.8}, {380, 300, 0.5}}};
    s.clouds = Clouds::town(160, 0.4, cloudMask(s.name));
    s.layers = {Layer::Sprites, Layer::Lights, Layer::Clouds};
    s.hotspots = {
        {.w = 720, .h = 600, .x = 840, .y = 260, .claim = Claim::WhenActing,
         .action = {[](WorldScene& street, const Hotspot&) {
            if (gameData[slot::kRepairedFlagTaken].truthy()) {
              popText(text::kShopClosed);
              return true;
            }
            return street.take(kIntoTheShop);
          },
          {kIntoTheShop}}},
        bottomStrip(walk(town::scene::kArtGalleryExterior, town::sfx::kFootstepsStone), Claim::Always),
    };
    s.mapLocation = kExteriorMapLocation;
    return s;
  }

  // The water's loop belongs to the street: every way out stops it.
  void arrive() override { ownLoop(sfx::kWater, sfx::kWaterFactor); }
};

// ----- the shop -----

void giveItem(WorldScene& shop, int itemRow, int givenSlot) {
  updateInventory(invName(itemRow), 0);
  gameData[givenSlot] = true;
  if (itemRow == item::kSewingNeedle && gameData[slot::kTailorStage] == stage::kNew) gameData[slot::kTailorStage] = stage::kWaitsForNeedle;
  incrementTimeByRandomAmount();
  if (itemRow == item::kTatteredFlag) {
    playSFX(sfx::kIronOnPatch);
    shop.overlay(3).alpha = 1;  // the flag on the table
  }
  saveGameData();
}

ItemStep handOver(int itemRow, int givenSlot, const char* talk) {
  return handOverThenTalk(
      itemRow, [=](WorldScene& shop, const Hotspot&) { giveItem(shop, itemRow, givenSlot); }, {talk});
}

// What the tailor answers with nothing selected while he waits for the needle: the talk that
// meets him until it has been heard, then the text.
Action waitsForNeedle(Exit firstTalk) {
  return firstChoice({{isNotSet(slot::kTailorFirstTalkHeard), leave(std::move(firstTalk))},
                      {always(), showText(text::kBringNeedle)}});
}

// The tailor answers by his stage. A talk after a hand-over that the game was closed during is
// heard first: the item has gone.
Action tailor() {
  const auto at = [](int stage) { return atStage(slot::kTailorStage, stage); };
  const ItemStep needle = handOver(item::kSewingNeedle, slot::kNeedleGiven, scene::kTalk3);
  return firstChoice({
      owedTalk(slot::kTailorStage),
      {at(stage::kNew), useItem(waitsForNeedle(talkExit(scene::kTalk1a)), {needle})},
      {at(stage::kWaitsForNeedle), useItem(waitsForNeedle(talkExit(scene::kTalk2)), {needle})},
      {at(stage::kWaitsForFlag),
       useItem(showText(text::kBringFlag), {handOver(item::kTatteredFlag, slot::kFlagGiven, scene::kTalk4)})},
      {at(stage::kWaitsForInk),
       useItem(showText(text::kBringInk), {handOver(item::kSquidInk, slot::kInkGiven, scene::kTalk5)})},
      // The flag lies ready whatever is selected.
      {at(stage::kFlagReady), onlyWhile(isNotSet(slot::kRepairedFlagTaken), zoom(scene::kRepairedFlag))},
      {always(), showText(text::kNothingMore)},
  });
}

const Exit kOutOfTheShop = walkExit(town::scene::kTailorExterior, sfx::kDoorOut);

// The first way out with the costume before eight moves the evening on to eight.
bool leaveShop(WorldScene& shop, const Hotspot&) {
  if (gameData[slot::kCostumeTaken].truthy() && checkTime() < kCostumeHour) setTimeTo8();
  return shop.take(kOutOfTheShop);
}

SceneSpec interior() {
  const Condition flagGiven = isSet(slot::kFlagGiven), inkGiven = isSet(slot::kInkGiven);
  SceneSpec s;
  s.name = scene::kInterior;
  s.background = Background::fixed("images/wh_tailor_interior_bg1.jpg");
  s.overlays = {
      {"images/wh_tailor_interior_bg2.jpg", kCentreX, kCentreY,
       allOf({flagGiven, inkGiven, isNotSet(slot::kRepairedFlagTaken)})},
      {"images/wh_tailor_interior_bg3.jpg", kCentreX, kCentreY,
       allOf({flagGiven, inkGiven, isSet(slot::kRepairedFlagTaken)})},
      {"images/wh_tailor_interior_costume.jpg", kCostumePictureX, kCostumePictureY, isNotSet(slot::kCostumeTaken)},
      {"images/wh_tailor_interior_flagontable.jpg", kFlagPictureX, kFlagPictureY, allOf({flagGiven, isNotSet(slot::kInkGiven)})},
  };
  s.lights = Lights{{{180, 120, 0.5}, {480, 110, 0.5}, {780, 120, 0.5}, {120, 300, 1}, {860, 300, 1}}};
  s.hotspots = {
      // He takes every touch that begins on him, whether his stage gives him anything to do or not.
      {.w = 400, .h = 400, .x = kTailorX, .y = kTailorY, .claim = Claim::EveryBegan, .action = tailor()},
      {.w = 400, .h = 500, .x = kCostumeX, .y = kCostumeY, .claim = Claim::WhenActing,
       .action = onlyWhile(isNotSet(slot::kCostumeTaken), zoom(scene::kCostume))},
      bottomStrip({leaveShop, {kOutOfTheShop}}, Claim::Always),
  };
  s.mapLocation = kInteriorMapLocation;
  return s;
}
}  // namespace

void registerTailorPlaces() {
  scenes().add(town::scene::kTailorExterior, [] { return std::make_unique<Exterior>(); });
  scenes().add(scene::kInterior, [] { return std::make_unique<WorldScene>(interior()); });
}

void registerTailorScenes() {
  registerTailorPlaces();
  registerTailorCloseUps();
}

}  // namespace wh::town::tailor
