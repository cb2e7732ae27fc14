#pragma once
// The fishing shack by the harbour water and the old fisherman's pier beside it.
//
// Outside the shack a run of pipes carries eight valves; turned as the old parchment shows, they
// fill the four beakers inside, whose risen bobbers give the tackle box's code. The lure from the
// box goes to the old fisherman, who first wants bait, then (once the tattoo artist has spoken of
// squid ink) the lure, with which he catches the orange roughy. His junk pile gives the sand
// dollar once he has his bait.
#include <array>
#include <string>

#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::harbour::shack {

namespace text {
constexpr int kSandDollarTaken = 13;
constexpr int kLureTaken = 20;
constexpr int kBringBait = 75;  // also the last line of the talk asking for bait
constexpr int kRoughyTaken = 80;
constexpr int kVisitTheParlour = 209;
constexpr int kBringLure = 214;  // also the last line of the lure talk
constexpr int kKeepItFresh = 216;
constexpr int kEmptyBeakers = 302;
}  // namespace text

namespace sfx {
constexpr const char* kCreakyWood = "wh_sfx_footsteps_creakywood";
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kWater = "wh_sfx_water1";
constexpr double kExteriorWater = 0.3, kInteriorWater = 0.1, kPierWater = 0.3;
constexpr const char* kTurnValve = "wh_sfx_turnvalve1";
constexpr const char* kValveBack = "wh_sfx_turnvalve2";
constexpr const char* kValvesSolved = "wh_sfx_solvedpipevalves";
constexpr const char* kFillBobbers = "wh_sfx_fill_bobbers";
constexpr const char* kWheel = "sfx_click";
constexpr const char* kOpenTackleBox = "wh_sfx_opentacklebox";
constexpr const char* kCatchFish = "wh_sfx_catchfish";
}  // namespace sfx

namespace scene {
constexpr const char* kTattooStreet = "wh_tattooparlor_exterior";
constexpr const char* kExterior = "wh_fishingshack_exterior";
constexpr const char* kInterior = "wh_fishingshack_interior";
constexpr const char* kPipes = "wh_closeup_pipes";
constexpr const char* kBobbers = "wh_closeup_bobbers";
constexpr const char* kWheels = "wh_closeup_tacklebox1";
constexpr const char* kLure = "wh_closeup_tacklebox2";
constexpr const char* kPier = "wh_oldsalt";
constexpr const char* kJunkPile = "wh_closeup_junkpile";
constexpr const char* kRoughy = "wh_closeup_orangeroughy";
constexpr const char* kFirstTalk = "wh_closeup_oldsalt1a";     // tapped at stage 1
constexpr const char* kJunkPileTalk = "wh_closeup_oldsalt1b";  // the junk pile touched first
constexpr const char* kBaitTalk = "wh_closeup_oldsalt2";       // asks for bait
constexpr const char* kThanksTalk = "wh_closeup_oldsalt3";     // after the bait
constexpr const char* kLureTalk = "wh_closeup_oldsalt4";       // asks for the lure
constexpr const char* kCatchTalk = "wh_closeup_oldsalt5";      // after the lure: the catch
}  // namespace scene

namespace map {
constexpr int kExterior = 65;
constexpr int kInterior = 74;
constexpr int kPier = 75;
}  // namespace map

// Where the hotspots lie: the scripts and tests tap these.
struct At {
  double x, y;
};
namespace exterior {
constexpr At kDoor{270, 240}, kPier{880, 165}, kPipes{165, 270};
// A point of the door outside the pipes.
constexpr At kDoorOnly{300, 450};
}  // namespace exterior
namespace interior {
constexpr At kBobbers{220, 420}, kTackleBox{500, 360};
}
namespace pier {
constexpr At kJunkPile{760, 330}, kFisherman{480, 330};
}
constexpr At kBottom{480, 610}, kWholePicture{480, 320};

// ----- the valves -----
constexpr int kValves = 8;
struct Valve {
  At at;          // its pivot in the pipes close-up
  bool mirrored;  // drawn flipped, so its handle reaches out to the left
  int turned;     // the quarter turn it takes from rest: 1 (+90) or -1 (-90)
};
constexpr std::array<Valve, kValves> kValveTable{{
    {{83, 105}, false, 1},
    {{196, 240}, false, 1},
    {{392, 390}, true, -1},
    {{477, 77}, false, 1},
    {{694, 255}, true, -1},
    {{694, 420}, true, -1},
    {{862, 194}, true, -1},
    {{780, 370}, false, 1},
}};
constexpr std::array<int, kValves> kValveSolution{0, 1, -1, 0, 0, 0, 0, 1};
// The picture turns about a point 11/93 of its width from the left, just above its middle.
constexpr double kValvePivotX = 11.0 / 93, kValvePivotY = 0.51;
constexpr const char* kValvePicture = "images/wh_closeup_pipes_valve.png";

// What a tap makes of a valve whose picture stands at `angle` degrees: from rest it turns to its
// working quarter turn; from any other angle (its working one, or the opposite one valve 5
// starts at) back to rest. The angle is read to the nearest quarter turn, so a picture that an
// animation left a hair off rest still counts as at rest.
int valveAfterTap(double angle, int turned);

// ----- the tackle box -----
constexpr int kWheels = 4;
constexpr int kWheelValues = 6;
constexpr std::array<int, kWheels> kTackleCode{4, 4, 2, 5};
constexpr std::array<double, kWheels> kWheelX{334, 474, 614, 754};
constexpr double kWheelSpotY = 364;
// Where a wheel's strip stands at value v.
constexpr double wheelStripY(int v) { return -236 + 200.0 * v; }
constexpr int nextWheelValue(int v) { return (v + 1) % kWheelValues; }

// ----- the old fisherman -----
enum class Selected { Nothing, Bait, Lure, Other };
struct FishermanState {
  int stage;
  int tattooStage;
  bool baitTalkHeard;  // his talk asking for bait
  bool roughyTaken;
  Selected selected;
};
struct FishermanAnswer {
  enum class Kind { Nothing, Text, WrongItem, Talk, CloseUp, GiveBait, GiveLure };
  Kind kind = Kind::Nothing;
  int text = 0;
  std::string scene;
  std::string effect;  // of a talk
  bool operator==(const FishermanAnswer&) const = default;
};
// What a tap on the fisherman does once no talk is owed him.
FishermanAnswer fishermanAnswer(const FishermanState& s);
FishermanState fishermanNow();

// Each file's part.
void registerShackPlaces();
void registerPipeScenes();
void registerTackleScenes();
void registerPierScenes();

}  // namespace wh::harbour::shack

namespace wh::harbour {
void registerShackScenes();
}
