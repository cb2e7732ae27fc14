#pragma once
// The cemetery up the stairs past the pirate museum, and what lies at its edge: the gate and its
// lock, the five cemetery places with the ivy over the broken gravestone, the gravedigger's
// shack, grave 57 with the tunnels under it, the walled garden, the candle ring and the
// mausoleum. Their progress slots, texts, sounds and scenes by name.
#include <array>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::north::cemetery {

// The progress slots are named in the game's slot table (wh::slot): the cemetery's gate, ivy,
// rubbing and fragment; the shack, grave 57 and tunnel 9; the garden door and its sliders
// (kGardenSlider1 to 8), the safe; the candles (kCandle1Lit to 7) and the mausoleum.
namespace slot = wh::slot;

namespace text {
constexpr int kOldGravestones = 14;
constexpr int kOldBench = 15;
constexpr int kGasCanTaken = 16;
constexpr int kHookTaken = 17;
constexpr int kTrimmerTaken = 18;
constexpr int kRubbingKitTaken = 19;
constexpr int kOrnateKeyTaken = 33;
constexpr int kDoorLocked = 38;
constexpr int kMausoleumShut = 69;
constexpr int kSafeLocked = 71;
constexpr int kEmptyNotch = 72;
constexpr int kGateLocked = 127;
constexpr int kBrokenGravestone = 131;
constexpr int kFragmentTaken = 132;
constexpr int kIvy = 133;
constexpr int kCandleOut = 134;
constexpr int kDiaryTaken = 327;
constexpr int kAboveTheTomb = 346;
constexpr int kGravediggerDiary = 349;
constexpr int kInsideTheGate = 389;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kFootstepsCave = "wh_sfx_footsteps_cave";
constexpr const char* kStairsDown = "wh_sfx_stairs_stone_down";
constexpr const char* kStairsUp = "wh_sfx_stairs_stone_up";
constexpr const char* kTakeItem = "sfx_takeitem";
constexpr const char* kOpenGate = "wh_sfx_opengate";
constexpr const char* kInsertKey = "wh_sfx_insert_key";
constexpr const char* kUnlockGate = "wh_sfx_unlock_gate";
constexpr const char* kTrimIvy = "wh_sfx_trimivy";
constexpr const char* kPlacePaper = "wh_sfx_place_paper";
constexpr const char* kRubTombstone = "wh_sfx_rubtombstone";
constexpr const char* kOpenShack = "wh_sfx_opengravediggershack";
constexpr const char* kPushButton = "wh_sfx_pushbutton";
constexpr const char* kStoneSlides = "wh_sfx_openwindmillpanel";
constexpr const char* kMetalDoorOpen = "wh_sfx_metaldooropen";
constexpr const char* kMetalDoorSlam = "wh_sfx_metaldoorslam";
constexpr const char* kGardenDoorSinks = "wh_sfx_openwalledgardendoor";
constexpr const char* kPlaceStoneKey = "wh_sfx_placestonekey";
constexpr const char* kUnlockSafe = "wh_sfx_unlockstonesafe";
constexpr const char* kDouseCandle = "wh_sfx_dousecandle";
constexpr const char* kLightCandle = "wh_sfx_lightcandle";
constexpr const char* kPlaceMedallion = "wh_sfx_place_piratemedallion";
}  // namespace sfx

namespace scene {
// The cemetery
constexpr const char* kGate = "wh_cemetery_gate";
constexpr const char* kBrokenTombstone = "wh_cemetery_brokentombstone";
constexpr const char* kCemetery1 = "wh_cemetery1";
constexpr const char* kCemetery2 = "wh_cemetery2";
constexpr const char* kCemetery3 = "wh_cemetery3";
constexpr const char* kOvergrown = "wh_cemetery_overgrown";
constexpr const char* kGateLock = "wh_closeup_cemeterygatelock";
constexpr const char* kBrokenTombstoneCloseUp = "wh_closeup_brokentombstone";
constexpr const char* kRubbingKit = "wh_closeup_tombstonerubbingkit";
// The shack, grave 57 and the tunnels under it
constexpr const char* kShackExterior = "wh_gravediggershack_exterior";
constexpr const char* kShackInterior = "wh_gravediggershack_interior";
constexpr const char* kGravediggerDiary = "wh_closeup_gravediggerdiary";
constexpr const char* kGraveExterior = "wh_grave57_exterior";
constexpr const char* kGraveInterior = "wh_grave57_interior";
constexpr const char* kGraveDoor = "wh_closeup_grave57door";
constexpr const char* kTunnel7 = "wh_tunnel7";
constexpr const char* kTunnel8 = "wh_tunnel8";
constexpr const char* kTunnel9 = "wh_tunnel9";
// The walled garden
constexpr const char* kGardenExterior = "wh_walledgarden_exterior";
constexpr const char* kGardenDoor = "wh_closeup_walledgardendoor";
constexpr const char* kGarden = "wh_walledgarden";
constexpr const char* kGrapplingHook = "wh_closeup_grapplinghook";
constexpr const char* kStoneSafe = "wh_closeup_stonesafe";
constexpr const char* kStoneSafeInside = "wh_closeup_stonesafe_inside";
// The candle ring and the mausoleum
constexpr const char* kCandleRing = "wh_candlering";
constexpr const char* kCandleRingCloseUp = "wh_closeup_candlering";
constexpr const char* kMausoleumDoor = "wh_closeup_mausoleumdoor";
constexpr const char* kMausoleumExterior = "wh_mausoleum_exterior";
constexpr const char* kMausoleumInterior = "wh_mausoleum_interior";
constexpr const char* kNotch = "wh_closeup_mausoleumnotch";
constexpr const char* kGasCan = "wh_closeup_gascan";
constexpr const char* kSarcophagus = "wh_closeup_sarcophagus";
// The neighbours
constexpr const char* kMuseumExterior = "wh_piratemuseum_exterior";
constexpr const char* kMansionBasement = "wh_mansion_basement";
}  // namespace scene

// ----- the puzzles' rules, apart from their scenes -----

// Grave 57's door: the five buttons and the code.
enum class Press { Right = 1, Left, Up, Down, Centre };
constexpr std::array<int, 5> kGraveCode = {int(Press::Up), int(Press::Down), int(Press::Right), int(Press::Centre),
                                           int(Press::Left)};

// The garden door's eight sliders, each 0 or 1.
constexpr int kSliders = 8;
constexpr std::array<int, kSliders> kSlidersAtStart = {1, 1, 1, 1, 0, 0, 0, 0};
constexpr std::array<int, kSliders> kSlidersSolved = {0, 0, 1, 0, 0, 1, 1, 1};

// The candle ring's seven candles: which burn when it is solved.
constexpr int kCandles = 7;
constexpr std::array<bool, kCandles> kCandlesSolvedPattern = {true, true, false, true, false, true, false};

void registerCemeteryScenes();  // the gate, the five places and their close-ups
void registerCemeteryCloseUps();
void registerGraveScenes();     // the shack, grave 57 and the tunnels
void registerGardenScenes();
void registerMausoleumScenes();  // with the candle ring

}  // namespace wh::north::cemetery
