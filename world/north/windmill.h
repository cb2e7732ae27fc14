#pragma once
// The windmill on the north shore and the tide pool below it: the shore path, the front with the
// police car once the police are on their way, the basement with the controls, the main floor
// with the panel, the cabinet and the trunk, the top floor with the clues and the wooden leg; the
// tide pool with its seaweed tiles and sunken chest. Their texts, sounds and scenes by name, and
// the puzzles' rules apart from their scenes.
#include <array>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::north::windmill {

// The progress slots are named in the game's slot table (wh::slot): the clue views, the
// controls (kControlSymbol1 to 6), the panel, the cabinet, the trunk's notches, the leg; the tide
// pool's tiles (kSeaweedTile1 to 15), its dials and its chest.
namespace slot = wh::slot;

namespace text {
constexpr int kLegTaken = 7;
constexpr int kHarpoonMiddleTaken = 8;
constexpr int kLobsterTaken = 25;
constexpr int kBlockTaken = 34;
constexpr int kDiagramTaken = 35;
constexpr int kTheNotches = 36;
constexpr int kPoolEdge = 359;
constexpr int kTideIsIn = 360;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsSand = "wh_sfx_footsteps_sand";
constexpr const char* kStoneStairsUp = "wh_sfx_stairs_stone_up";
constexpr const char* kWoodenStairsUp = "wh_sfx_stairs_wooden_up";
constexpr const char* kWoodenStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kWaves = "wh_sfx_waves2";
constexpr const char* kPoolWater = "wh_sfx_water1";
constexpr const char* kPushButton = "wh_sfx_pushbutton";
constexpr const char* kPanelSlides = "wh_sfx_openwindmillpanel";
constexpr const char* kPlaceBlock = "wh_sfx_placewoodenblock";
constexpr const char* kTrunkOpens = "wh_sfx_openwindmilltrunk";
constexpr const char* kTakeItem = "sfx_takeitem";
constexpr const char* kSeaweedTurns = "wh_sfx_seaweedpuzzle";
constexpr const char* kChestOpens = "wh_sfx_opensunkenchest";
}  // namespace sfx

namespace scene {
constexpr const char* kApproach = "wh_windmill_approach";
constexpr const char* kExterior = "wh_windmill_exterior";
constexpr const char* kBasement = "wh_windmill_basement";
constexpr const char* kMainFloor = "wh_windmill_mainfloor";
constexpr const char* kTopFloor = "wh_windmill_topfloor";
constexpr const char* kPillar = "wh_closeup_windmillbasementpillar";
constexpr const char* kCabinetClosed = "wh_closeup_windmillcabinet_closed";
constexpr const char* kTopFloorWall = "wh_closeup_windmilltopfloorwall";
constexpr const char* kToy = "wh_closeup_windmilltoy";
constexpr const char* kCabinet = "wh_closeup_windmillcabinet";
constexpr const char* kTrunkOpen = "wh_closeup_windmilltrunk2";
constexpr const char* kWoodenLeg = "wh_closeup_woodenleg";
constexpr const char* kControls = "wh_closeup_windmillbasementcontrols";
constexpr const char* kTrunk = "wh_closeup_windmilltrunk1";
// The tide pool
constexpr const char* kTidePool = "wh_tidepool";
constexpr const char* kSeaweed = "wh_closeup_seaweedpuzzle";
constexpr const char* kChestDials = "wh_closeup_sunkenchest1";
constexpr const char* kChestOpen = "wh_closeup_sunkenchest2";
// The neighbours
constexpr const char* kMuseumApproach = "wh_maritimemuseum_approach";
constexpr const char* kMansionApproach = "wh_mansion_approach";
}  // namespace scene

// ----- the controls -----

// Six buttons, each showing one of six symbols in its window; a press shows the next, and the
// sixth is followed by the first.
constexpr int kButtons = 6;
constexpr int kSymbols = 6;
// The code, button 1 to 6, that the clues around the windmill and in the pirate museum give.
constexpr std::array<int, kButtons> kControlCode = {2, 4, 3, 2, 1, 3};
constexpr int nextSymbol(int symbol) { return symbol % kSymbols + 1; }

enum class ControlsAnswer { GateClosed, Wrong, Solved };
// What the controls' check makes of the six windows: the code counts only once the museum
// ticket has been scanned.
ControlsAnswer checkControls(bool ticketScanned, const std::array<int, kButtons>& symbols);

// ----- the trunk's notches -----

// A notch holds nothing (0), wooden block 1 (1) or wooden block 2 (2).
constexpr int kEmptyNotch = 0;
struct NotchMove {
  int value;      // the notch afterwards
  int placed;     // the block row used up from the satchel, 0 for none
  int givenBack;  // the block row given back, 0 for none
  int text;       // the text shown, 0 for none, -1 for the next "no effect" text
};
// A tap on a notch holding `notch` with item row `selected` chosen (0 for nothing, any other row
// for another item). A filled notch gives its block back whatever is selected.
NotchMove notchMove(int notch, int selected);

// ----- the tide pool's dials -----

// Each tap turns a dial 60 degrees; each dial has its own six angles. The left dial at 340 is
// shown at -20 and the right dial at 380 (as it is stored) at 20, so that the next tap goes on
// from there; the top dial never stores 360.
enum class DialId { Top, Left, Right };
constexpr int kDialStep = 60;
// The angle a dial is shown at for the stored angle, once its turn has ended.
int dialShown(DialId dial, int stored);
// The angle stored after a tap on a dial that shows `shown`.
int dialAfterTap(int shown);
// The angles shown that open the chest: top, left, right.
constexpr std::array<int, 3> kDialsOpen = {240, 100, 20};

// ----- the seaweed tiles -----

constexpr int kTiles = 15;
constexpr int kTileTurns = 4;  // quarter turns; 0 is upright
constexpr int nextTurn(int turns) { return (turns + 1) % kTileTurns; }

void registerWindmillScenes();
void registerWindmillPuzzles();  // the controls and the trunk
void registerTidePoolScenes();

}  // namespace wh::north::windmill
