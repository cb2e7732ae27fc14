#pragma once
// The diner on the shore: the approach on the sand, the front where the cook stands once the
// waitress has been met, the dining room with the waitress's order chain and the snooty customer,
// the kitchen with the salad bar and the deep fryer, and the office behind the badge scanner with
// the condiment dispenser. The rules of the salad bar and the dispenser panel are pure functions
// here so that they can be checked on their own.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::coast::diner {

// The cinema's slots that the waitress's chain reads and moves on.
namespace cinema {
constexpr int kClerkStage = slot::kCinemaClerkStage;
constexpr int kLetterWithClerk = slot::kLoveLetterGiven;  // the love letter has reached the clerk
constexpr int kClerkAfterChocolates = 6;
}  // namespace cinema

// The waitress's stages in slot kWaitressStage.
namespace waitress {
constexpr int kAwaitsServedCustomer = 0;
constexpr int kAwaitsCoupon = 1;
constexpr int kLetterWaits = 2;
constexpr int kAwaitsPopcorn = 3;
constexpr int kAwaitsOnionRings = 4;
constexpr int kAwaitsKetchup = 5;
constexpr int kOnionRingsWait = 6;
constexpr int kAwaitsChocolates = 7;
constexpr int kDone = 8;
}  // namespace waitress

// The cook's stages in slot kCookStage.
namespace cook {
constexpr int kFirstTalk = 1;
constexpr int kAwaitsServedCustomer = 2;
constexpr int kAwaitsWaitress = 3;
constexpr int kBadgeOffered = 4;
}  // namespace cook

// The snooty customer's stages in slot kCustomerStage.
namespace customer {
constexpr int kFirstTalk = 1;
constexpr int kTalked = 2;
}  // namespace customer

namespace text {
constexpr int kOnionsTaken = 32;
constexpr int kLetterTaken = 172;
constexpr int kBadgeTaken = 217;
constexpr int kCustomerNotServed = 221;
constexpr int kCustomerFirstLine = 222;
constexpr int kKetchupTaken = 223;
constexpr int kScanner = 224;
constexpr int kSaladTaken = 226;
constexpr int kFryer = 227;
constexpr int kOnionRingsTaken = 228;
constexpr int kKitchenDoor = 232;
constexpr int kBringCoupon = 233;
constexpr int kLetterNotDelivered = 239;
constexpr int kBringPopcorn = 240;
constexpr int kBringKetchup = 246;
constexpr int kBringChocolates = 247;
constexpr int kThanks = 248;
constexpr int kCustomerHappy = 390;
constexpr int kCookBusy = 401;
constexpr int kBringOnionRings = 412;
constexpr int kCustomerHappier = 413;
constexpr int kWaitressBusy = 421;
constexpr int kCouponTooEarly = 422;
constexpr int kKitchenOpenAlready = 423;
}  // namespace text

namespace sfx {
constexpr const char* kSand = "wh_sfx_footsteps_sand";
constexpr const char* kWaves = "wh_sfx_waves2";
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kKitchenDoor = "wh_sfx_dinerkitchendoor";
constexpr const char* kFloor = "wh_sfx_footsteps_interior";
constexpr const char* kOpenDispenser = "wh_sfx_opendispenser";
constexpr const char* kTileButton = "wh_sfx_condimentdispenserbutton1";
constexpr const char* kTileMismatch = "wh_sfx_condimentdispenserbutton2";
constexpr const char* kTileMatch = "wh_sfx_condimentdispensermatch";
constexpr const char* kPaper = "wh_sfx_paper1";
constexpr const char* kClick = "sfx_click";
constexpr const char* kSlideBadge = "wh_sfx_slidebadge";
constexpr const char* kOfficeDoor = "wh_sfx_openmansiondoor";
constexpr const char* kFry = "wh_sfx_fryonions";
}  // namespace sfx

namespace scene {
constexpr const char* kApproach = "wh_diner_approach";
constexpr const char* kExterior = "wh_diner_exterior";
constexpr const char* kInterior = "wh_diner_interior";
constexpr const char* kKitchen = "wh_diner_kitchen";
constexpr const char* kOffice = "wh_diner_office";
constexpr const char* kSeashellShop = "wh_seashellshop_exterior";
constexpr const char* kBeachFork = "wh_beachfork";
constexpr const char* kCook1 = "wh_closeup_cook1";
constexpr const char* kCook2 = "wh_closeup_cook2";
constexpr const char* kCook3 = "wh_closeup_cook3";
constexpr const char* kBadge = "wh_closeup_cookidbadge";
constexpr const char* kLoveLetter = "wh_closeup_loveletter";
constexpr const char* kOnionRings = "wh_closeup_onionrings";
constexpr const char* kWaitress1 = "wh_closeup_waitress1";
constexpr const char* kWaitress1a = "wh_closeup_waitress1a";
constexpr const char* kWaitress2 = "wh_closeup_waitress2";
constexpr const char* kWaitress3 = "wh_closeup_waitress3";
constexpr const char* kWaitress4 = "wh_closeup_waitress4";
constexpr const char* kPour = "wh_closeup_waitress5";
constexpr const char* kWaitress6 = "wh_closeup_waitress6";
constexpr const char* kCustomer1 = "wh_closeup_snootycustomer1";
constexpr const char* kCustomer2 = "wh_closeup_snootycustomer2";
constexpr const char* kSaladBar = "wh_closeup_salad";
constexpr const char* kSaladTaken = "wh_closeup_salad2";
constexpr const char* kOnionRingsCounter = "wh_closeup_salad3";
constexpr const char* kFryer = "wh_closeup_deepfryer";
constexpr const char* kScanner = "wh_closeup_dinerscanner";
constexpr const char* kOnions = "wh_closeup_onions";
constexpr const char* kPanel = "wh_closeup_condimentdispenser1";
constexpr const char* kKetchup = "wh_closeup_condimentdispenser2";
}  // namespace scene

// ----- the salad bar -----
// Twelve bins on a 4 x 4 grid of which twelve cells are used (rows 0011, 0111, 1111, 1110),
// numbered in reading order; bin b's ingredient is slot kSaladBin0 + b.
constexpr int kBins = 12;
constexpr int kRules = 8;
struct Cell {
  int row, column;  // from 1, rows from the top
};
Cell binCell(int bin);
constexpr double kBinW = 170, kBinH = 138;
double binX(int bin);
double binY(int bin);

// The twelve ingredients; the new game's arrangement is this order, which breaks every rule.
extern const std::array<std::string_view, kBins> kIngredients;
using Arrangement = std::array<std::string, kBins>;  // the ingredient of each bin
Arrangement newGameArrangement();
// Which of the eight rules of the order form hold, in the form's order from the top.
std::array<bool, kRules> saladRules(const Arrangement& bins);
bool saladSolved(const Arrangement& bins);
// The arrangement stored in the slots.
Arrangement storedArrangement();

// ----- the condiment dispenser panel -----
// A fixed board of 5 x 6 tiles in three colours; three open tiles of one colour leave play.
constexpr int kTileRows = 5, kTileColumns = 6, kTiles = kTileRows * kTileColumns;
constexpr int kTriples = kTiles / 3;
enum class Colour { red, yellow, green };
Colour tileColour(int tile);  // tiles numbered 0 .. 29 row by row
const char* colourWord(Colour c);
double tileX(int tile);
double tileY(int tile);
constexpr double kTileW = 116, kTileH = 90;

// What a turn's open tiles come to.
enum class Turn { goesOn, triple, mismatch };
Turn judgeTurn(const std::vector<int>& openTiles);

void registerDinerScenes();

}  // namespace wh::coast::diner
