// The street in front of the tailor's shop and the shop itself, where the tailor takes the
// needle, the tattered flag and the squid ink in turn.
#include "world/town/tailor.h"

#include <optional>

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

void giveItem(WorldScene& shop, int itemRow, int givenSlot, const char* talk) {
  updateInventory(invName(itemRow), 0);
  gameData[givenSlot] = true;
  if (itemRow == item::kSewingNeedle && gameData[slot::kTailorStage] == stage::kNew) gameData[slot::kTailorStage] = stage::kWaitsForNeedle;
  incrementTimeByRandomAmount();
  if (itemRow == item::kTatteredFlag) {
    playSFX(sfx::kIronOnPatch);
    shop.overlay(3).alpha = 1;  // the flag on the table
  }
  saveGameData();
  shop.handOverToTalk(talk);
}

ItemStep handOver(int itemRow, int givenSlot, const char* talk) {
  return {itemRow, [=](WorldScene& shop, const Hotspot&) { giveItem(shop, itemRow, givenSlot, talk); }};
}

const Exit kFirstTalk = talkExit(scene::kTalk1a), kNeedleTalk = talkExit(scene::kTalk2);
const Exit kToTheRepairedFlag = closeUpExit(scene::kRepairedFlag);

// What the tailor answers with nothing selected while he waits for something.
std::function<void(WorldScene&, const Hotspot&)> waits(int row, std::optional<Exit> firstTalk = std::nullopt) {
  return [=](WorldScene& shop, const Hotspot& spot) {
    if (firstTalk && !gameData[slot::kTailorFirstTalkHeard].truthy())
      shop.take(*firstTalk, spot.x, spot.y);
    else
      popText(row);
  };
}

bool touchTailor(WorldScene& shop, const Hotspot& spot) {
  // A talk after a hand-over that the game was closed during is heard first: the item has gone.
  if (shop.openOwedTalk(slot::kTailorStage)) return true;
  switch (gameData[slot::kTailorStage].integer()) {
    case stage::kNew:
      decideItem(shop, spot,
                 {waits(text::kBringNeedle, kFirstTalk),
                  {handOver(item::kSewingNeedle, slot::kNeedleGiven, scene::kTalk3)}});
      break;
    case stage::kWaitsForNeedle:
      decideItem(shop, spot,
                 {waits(text::kBringNeedle, kNeedleTalk),
                  {handOver(item::kSewingNeedle, slot::kNeedleGiven, scene::kTalk3)}});
      break;
    case stage::kWaitsForFlag:
      decideItem(shop, spot, {waits(text::kBringFlag), {handOver(item::kTatteredFlag, slot::kFlagGiven, scene::kTalk4)}});
      break;
    case stage::kWaitsForInk:
      decideItem(shop, spot, {waits(text::kBringInk), {handOver(item::kSquidInk, slot::kInkGiven, scene::kTalk5)}});
      break;
    case stage::kFlagReady:
      // The flag lies ready whatever is selected.
      if (!gameData[slot::kRepairedFlagTaken].truthy()) shop.take(kToTheRepairedFlag, spot.x, spot.y);
      break;
    default:
      popText(text::kNothingMore);
      break;
  }
  return true;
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
      {.w = 400, .h = 400, .x = kTailorX, .y = kTailorY, .claim = Claim::WhenActing,
       .action = {touchTailor, withOwedTalks(slot::kTailorStage,
                                   {kFirstTalk, kNeedleTalk, talkExit(scene::kTalk3, "fade"),
                                    talkExit(scene::kTalk4, "fade"), talkExit(scene::kTalk5, "fade"),
                                    kToTheRepairedFlag})}},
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
