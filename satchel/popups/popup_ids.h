#pragma once
// The inventory pop-ups' progress slots, texts and sounds, by name; their items and hints are
// named in the shared list (shell/game_ids.h).
#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::popups {

// Strip i (1..5) stands in slot kCryptexStripBase + i
constexpr int kCryptexStripBase = slot::kCryptexStrip1 - 1;

// Rows of the game texts.
namespace text {
constexpr int kTakeMedallion = 26;
constexpr int kTakeParchment = 299;
constexpr int kValveCode = 303;
constexpr int kCandleCode = 304;
constexpr int kReceipt = 305;
constexpr int kTorchLacksHandle = 306;
constexpr int kTorchBurns = 307;
constexpr int kEngineDiagram = 308;
constexpr int kStampsFront = 309;
constexpr int kStampsBack = 310;
constexpr int kEnvelopeEmpty = 311;
constexpr int kKiteCode = 312;
constexpr int kHarpoonLacksMiddle = 313;
constexpr int kHookTooEarly = 314;
constexpr int kHarpoonLacksHook = 315;
constexpr int kBrochure = 316;
constexpr int kJellybeanPlans = 317;
constexpr int kEmbossedCard = 318;
constexpr int kTakeFancyCard = 321;
constexpr int kFancyCard = 322;
constexpr int kTakeDoubloon = 323;
constexpr int kTakeFabric = 326;
constexpr int kHalfMedallion = 328;
constexpr int kRubbingIncomplete = 344;
constexpr int kRubbingWhole = 350;
constexpr int kTrimmerDry = 355;
constexpr int kMailboxPoster = 426;
}  // namespace text

namespace sfx {
constexpr const char* kTakeItem = "sfx_takeitem";
constexpr const char* kClick = "sfx_click";
constexpr const char* kButton = "sfx_button";
constexpr const char* kFire = "wh_sfx_fire";
}  // namespace sfx

}  // namespace wh::popups
