#pragma once
// What the town centre's places share: texts, sounds, the scene names that more
// than one place leads to, and the lost-and-found drawer that two places show. Their progress
// slots are named in the slot table (shell/slot_table.inc).
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "shell/globals.h"
#include "world/kit/condition.h"

namespace wh::town {

namespace text {
constexpr int kLibraryClosed = 4;
constexpr int kTheTimeIs = 5;
constexpr int kMomThanksAgain = 78;
constexpr int kTicketTaken = 149;
constexpr int kMomWaitsForLollipop = 153;
}  // namespace text

namespace sfx {
constexpr const char* kClockTick = "wh_sfx_clock";
constexpr const char* kToddlerCrying = "wh_sfx_toddlercrying";
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
}  // namespace sfx

namespace scene {
constexpr const char* kStory = "wh_story";
constexpr const char* kLibraryExterior = "wh_library_exterior";
constexpr const char* kTownSquare1 = "wh_townsquare1";
constexpr const char* kTownSquare2 = "wh_townsquare2";
constexpr const char* kClockCloseUp = "wh_closeup_clock";
constexpr const char* kTicketCloseUp = "wh_closeup_piratemuseumticket";
constexpr const char* kMom1 = "wh_closeup_mom1";
constexpr const char* kMom2 = "wh_closeup_mom2";
constexpr const char* kArtGalleryExterior = "wh_artgallery_exterior";
constexpr const char* kBaitShopExterior = "wh_baitshop_exterior";
constexpr const char* kPirateMuseumExterior = "wh_piratemuseum_exterior";
constexpr const char* kGarageExterior = "wh_garage_exterior";
constexpr const char* kArcadeExterior = "wh_arcade_exterior";
constexpr const char* kTailorExterior = "wh_tailor_exterior";
constexpr const char* kPostOfficeExterior = "wh_postoffice_exterior";
constexpr const char* kTattooParlorExterior = "wh_tattooparlor_exterior";
constexpr const char* kCrane = "wh_crane";
constexpr const char* kPoliceStationExterior = "wh_policestation_exterior";
constexpr const char* kLostAndFoundBooth = "wh_lostandfoundbooth";
}  // namespace scene

// The drawer as the booth and the station's street show it: open with the cryptex once its
// opening has played, open and empty once the cryptex is taken.
inline kit::Condition drawerHoldsCryptex() {
  return kit::allOf({kit::isSet(slot::kDrawerOpeningShown), kit::isSet(slot::kDrawerUnlocked),
                     kit::isNotSet(slot::kCryptexTaken)});
}
inline kit::Condition drawerEmpty() {
  return kit::allOf({kit::isSet(slot::kDrawerOpeningShown), kit::isSet(slot::kDrawerUnlocked),
                     kit::isSet(slot::kCryptexTaken)});
}

// Registration of each file's scenes.
void registerStory();
void registerLibraryExterior();
void registerTownSquares();
void registerMotherTalks();

}  // namespace wh::town
