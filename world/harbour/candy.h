#pragma once
// The candy shop: the harbour street in front of it, the shop floor with its owner and the
// jellybean counter, the kitchen with the candy machine and the office with the owner's desk.
//
// The shop runs on the hour. During hour 6 the owner is away: the street door needs the candy
// shop key once, the kitchen door stands open and the counter's keypad can be tried alone. At
// every other hour the owner stands at the counter, talks, offers the lollipop and guards the
// counter with a talk of its own.
#include <array>
#include <optional>
#include <string>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::harbour::candy {

namespace text {
constexpr int kLeverTaken = 9;
constexpr int kPlansTaken = 10;
constexpr int kCouponGiven = 109;
constexpr int kMachineEmpty = 140;
constexpr int kKitchenShut = 164;
constexpr int kCouponTaken = 165;
constexpr int kLollipopTaken = 166;
constexpr int kOwnerAfterLollipop = 169;
constexpr int kChalkboard = 171;
constexpr int kCardTaken = 319;
constexpr int kDoorLocked = 345;
constexpr int kCounterClosed = 395;
constexpr int kCounterOpen = 396;
constexpr int kKeyRefused = 397;
constexpr int kKeyAtOwner = 398;
constexpr int kDoorUnlocked = 402;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kFootstepsSand = "wh_sfx_footsteps_sand";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kUnlockDoor = "wh_sfx_unlock_door";
constexpr const char* kOpenDrawer = "wh_sfx_opendrawer";
constexpr const char* kPlaceLever = "wh_sfx_place_candylever";
constexpr const char* kMachineDone = "wh_sfx_unlock";
constexpr const char* kKey = "wh_sfx_keypadbutton";
constexpr const char* kIncorrect = "wh_sfx_incorrect";
constexpr const char* kCorrect = "wh_sfx_correct";
constexpr const char* kCounterOpens = "wh_sfx_open_sharkmandrawer";
constexpr const char* kCloseButton = "wh_sfx_pushbutton";
}  // namespace sfx

namespace scene {
constexpr const char* kArcadeStreet = "wh_arcade_exterior";
constexpr const char* kBoatRental = "wh_boatrental_exterior";
constexpr const char* kSeashellShop = "wh_seashellshop_exterior";
constexpr const char* kStreet = "wh_candyshop_exterior";
constexpr const char* kFloor = "wh_candyshop_interior";
constexpr const char* kKitchen = "wh_candyshop_kitchen";
constexpr const char* kOffice = "wh_candyshop_office";
constexpr const char* kChalkboard = "wh_closeup_chalkboard";
constexpr const char* kLollipop = "wh_closeup_lollipop";
constexpr const char* kCounter = "wh_closeup_jellybeancounter";
constexpr const char* kCounterDrawer = "wh_closeup_jellybeancounterdrawer";
constexpr const char* kBowl = "wh_closeup_candykitchenbowl";
constexpr const char* kDesk = "wh_closeup_candyshopofficedesk";
constexpr const char* kMachine = "wh_closeup_candymachine";
constexpr const char* kMachineDrawer = "wh_closeup_candymachinedrawer";
constexpr const char* kOwner1 = "wh_closeup_candyshopowner1";  // stage 2 and the lollipop
constexpr const char* kOwner2 = "wh_closeup_candyshopowner2";  // after the counter opened
constexpr const char* kOwner3 = "wh_closeup_candyshopowner3";  // the counter talk
}  // namespace scene

namespace map {
constexpr int kStreet = 68;
constexpr int kFloor = 77;
constexpr int kKitchen = 86;
constexpr int kOffice = 95;
}  // namespace map

// The hour the owner is away.
constexpr int kOwnerAwayHour = 6;

// Where the hotspots lie: the scripts and tests tap these.
struct At {
  double x, y;
};
namespace street {
constexpr At kSeashellSide{100, 240}, kRentalSide{880, 240}, kDoor{465, 240}, kChalkboard{320, 500};
// A point of the door away from the chalkboard.
constexpr At kDoorOnly{600, 200};
}  // namespace street
namespace floor {
constexpr At kOwner{430, 320}, kCounter{640, 290}, kKitchenDoor{880, 340};
}
namespace kitchen {
constexpr At kOfficeDoor{870, 240}, kBowl{670, 340}, kDrawerUpper{440, 240}, kMachine{170, 240},
    kDrawerLower{500, 500};
// Points of the lower drawer hotspot that lie over only the bottom strip, and over the bowl.
constexpr At kDrawerOverStrip{500, 590}, kDrawerOverBowl{600, 450};
}  // namespace kitchen
namespace office {
constexpr At kRoom{480, 240}, kDeskFront{330, 540};
// The desk front's lower half, over the bottom strip.
constexpr At kDeskOverStrip{330, 590};
}  // namespace office
namespace machine {
constexpr At kLeft{100, 320}, kRight{400, 320};
}
constexpr At kBottom{480, 610}, kWholePicture{480, 320};

// The jellybean counter's keypad: keys 1 to 9 in three rows, key 10 (the digit 0) below the
// right end of the last row.
namespace counter {
constexpr int kKeys = 10;
constexpr int kZeroKey = 10;     // stored and shown as 10; a 10 at position 1 reads as cleared
constexpr std::array<int, 3> kCode{2, 2, 3};
constexpr At kCounterSpot{730, 380};
constexpr std::array<At, kKeys> kKeyPictures{
    {{353, 96}, {490, 82}, {632, 76}, {378, 232}, {522, 222}, {659, 212}, {419, 363}, {559, 353}, {699, 345}, {745, 476}}};
constexpr std::array<At, kKeys> kKeySpots{
    {{348, 92}, {488, 82}, {628, 72}, {378, 232}, {518, 222}, {658, 212}, {415, 372}, {555, 362}, {695, 352}, {742, 492}}};
constexpr At kClose{840, 130};
}  // namespace counter

// ----- the owner's and the counter's rules, apart from the scenes so they can be tested whole
// over every hour and stage -----
struct ShopState {
  int hour;
  int ownerStage;
  bool keySelected;
  bool lollipopTaken;
  bool counterOpen;
  bool couponGiven;   // at the diner
  bool counterTalkHeard;
  bool couponTaken;   // from the counter's drawer
};
// What a touch does: nothing, a text, or a scene (a talk or a close-up).
struct Response {
  int text = 0;
  std::string scene;
  bool talk = false;  // the scene is a talk: the heads-up display goes to its menu state first
  bool operator==(const Response&) const = default;
};
Response ownerResponse(const ShopState& s);
Response counterResponse(const ShopState& s);
// The state the shop floor reads now.
ShopState shopStateNow();

// Each file's part.
void registerShopScenes();
void registerCounterScenes();
void registerMachineScenes();

}  // namespace wh::harbour::candy

namespace wh::harbour {
void registerCandyScenes();
}
