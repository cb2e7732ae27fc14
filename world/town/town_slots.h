#pragma once
// The town centre's progress slots, items, hints, texts and sounds, by name.
#include "shell/game_slots.h"

namespace wh::town {

namespace slot {
constexpr int kClock = wh::slot::kClock;
constexpr int kFiveOClockBellRung = 147;  // the bell has struck five at the library
constexpr int kTicketScanned = 237;       // the museum ticket used at the scanner; mother and toddler gone
constexpr int kToddlerCalmed = 271;       // the lollipop given: the hand-over before the mother's thanks
constexpr int kTicketTaken = 272;
constexpr int kMomStage = 273;            // 1 first talk due, 2 waiting for a lollipop, 3 thanked
}  // namespace slot

namespace item {
constexpr int kPirateMuseumTicket = 48;
constexpr int kLollipop = 58;
}  // namespace item

namespace hint {
constexpr int kCalmTheToddler = 6;
}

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
}  // namespace scene

// Registration of each file's scenes.
void registerStory();
void registerLibraryExterior();
void registerTownSquares();
void registerMotherTalks();

}  // namespace wh::town
