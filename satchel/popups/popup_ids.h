#pragma once
// The inventory pop-ups' progress slots, items, texts, hints and sounds, by name.
#include "shell/game_slots.h"

namespace wh::popups {

// Strip i (1..5) stands in slot kCryptexStripBase + i
constexpr int kCryptexStripBase = slot::kCryptexStrip1 - 1;

// Rows of the item names.
namespace item {
constexpr int kHarpoonMiddleSection = 3;
constexpr int kHarpoonHook = 4;
constexpr int kJellybeanPlans = 7;
constexpr int kGasolineCan = 12;
constexpr int kHedgeTrimmerFilled = 14;
constexpr int kSewingKit = 19;
constexpr int kCryptex = 20;
constexpr int kBrokenMedallion1 = 22;
constexpr int kBoxOfCrackers = 24;
constexpr int kCracker = 25;
constexpr int kGoldDoubloon = 28;
constexpr int kEngineDiagram = 33;
constexpr int kHarpoonBase = 35;
constexpr int kBrokenMedallion2 = 37;
constexpr int kPirateMedallion = 38;
constexpr int kLifeguardKey = 41;
constexpr int kSealedPlasticBag = 44;
constexpr int kBrochure = 45;
constexpr int kEyepatch = 50;
constexpr int kRubbingFragment = 52;
constexpr int kLitTorch = 53;
constexpr int kWhalingHarpoon = 54;
constexpr int kFoldedPaper = 55;
constexpr int kMetalBox = 56;
constexpr int kSewingNeedle = 57;
constexpr int kPrizeEnvelope = 65;
constexpr int kSheetOfStamps = 72;
constexpr int kComputerReceipt = 76;
constexpr int kMechanicalTorch = 78;
constexpr int kOldParchment = 79;
constexpr int kOldPieceOfPaper = 80;
constexpr int kBrassHandle = 81;
constexpr int kEmbossedCard = 82;
constexpr int kFancyCard = 83;
constexpr int kRolledFabric1 = 84;
constexpr int kPirateDiary = 85;
constexpr int kRolledFabric2 = 86;
constexpr int kGravestoneRubbing = 87;
constexpr int kHedgeTrimmer = 88;
constexpr int kMailboxPoster = 89;
}  // namespace item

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

namespace hint {
constexpr int kHedgeTrimmer = 2;
constexpr int kGravestoneRubbing = 3;
constexpr int kWhalingHarpoon = 12;
constexpr int kCryptex = 18;
}  // namespace hint

namespace sfx {
constexpr const char* kTakeItem = "sfx_takeitem";
constexpr const char* kClick = "sfx_click";
constexpr const char* kButton = "sfx_button";
constexpr const char* kFire = "wh_sfx_fire";
}  // namespace sfx

}  // namespace wh::popups
