#pragma once
// Inside the movie theatre, behind the lobby's inner doors: the two hallways, the auditorium
// (empty before 8 p.m., full from 8), the stairs up to the projection booth; the janitor's room
// with its cabinet and its drawer locked by four wooden blocks; the projector, the screen and the
// seat of the full auditorium.
//
// The film chain runs: the cabinet opened, the film reel taken, loaded into the projector (the
// booth and the stairs show the running reels), watched on the screen through the 3-D glasses
// (journal page 9, which gives the lock's combination), the drawer unlocked, the pirate hook and
// the sewing kit taken. From 8 p.m. the clerk sits in the full auditorium; after the clerk's last
// talk the seat holds the prize envelope, and leaving with it takes the festival ticket and the
// costume.
#include <array>
#include <string>

#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/harbour/theatre.h"

namespace wh::harbour::cinema {

namespace text {
constexpr int kFilmReelTaken = 21;
constexpr int kHookTaken = 22;
constexpr int kSewingKitTaken = 23;
constexpr int kReelsEmpty = 37;
constexpr int kBoothLocked = 38;
constexpr int kScreenBlurry = 88;
constexpr int kEnvelopeTaken = 176;
constexpr int kSeatSpot = 177;
constexpr int kAfterTheShow = 195;
constexpr int kAfterTheLateShow = 431;
}  // namespace text

namespace sfx {
constexpr const char* kFootsteps = "wh_sfx_footsteps_interior";
constexpr const char* kInnerDoors = "wh_sfx_movietheatreinnerdoors";
constexpr const char* kStairsUp = "wh_sfx_stairs_wooden_up";
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kCrowd = "wh_sfx_moviecrowd";
constexpr const char* kProjector = "wh_sfx_projector";
constexpr const char* kLoadProjector = "wh_sfx_load_projector";
constexpr const char* kGlassesOn = "wh_sfx_puton3dglasses";
constexpr const char* kOpenCabinet = "wh_sfx_openjanitorcabinet";
constexpr const char* kBlockStep = "wh_sfx_janitordrawer";
constexpr const char* kBlockWrap = "wh_sfx_janitordrawer2";
constexpr const char* kUnlock = "wh_sfx_unlock";
constexpr const char* kOpenDrawer = "wh_sfx_opendrawer";
// The crowd's level in hallway 1 and in the full auditorium; the projector's in the booth and
// while it starts in its close-up.
constexpr double kCrowdInHallway = 0.1, kCrowdInAuditorium = 0.2;
constexpr double kProjectorInBooth = 0.2, kProjectorStarting = 0.5;
}  // namespace sfx

namespace scene {
// The theatre's front: the lobby behind the inner doors, the clerk's last talk, the posters.
using theatre::scene::kClerk6;
using theatre::scene::kHallway1;
using theatre::scene::kLobby;
using theatre::scene::kPosters1819;
using theatre::posterScene;
constexpr const char* kHallway2 = "wh_movietheatre_hallway2";
constexpr const char* kBottomOfStairs = "wh_movietheatre_bottomofstairs";
constexpr const char* kTopOfStairs = "wh_movietheatre_topofstairs";
constexpr const char* kBooth = "wh_movietheatre_projectionbooth";
constexpr const char* kEmpty = "wh_movietheatre_empty";
using theatre::scene::kFullAuditorium;
constexpr const char* kJanitor = "wh_movietheatre_janitor";
constexpr const char* kCabinet = "wh_closeup_janitorcabinet";
constexpr const char* kLock = "wh_closeup_janitordrawer1";
constexpr const char* kDrawer = "wh_closeup_janitordrawer2";
constexpr const char* kProjector = "wh_closeup_projector";
constexpr const char* kScreen = "wh_closeup_moviescreen_blurry";
constexpr const char* kSeat = "wh_closeup_movietheatreseat";
}  // namespace scene

namespace map {
constexpr int kHallway1 = 89;
constexpr int kHallway2 = 97;
constexpr int kAuditorium = 98;  // empty and full alike
constexpr int kBottomOfStairs = 105;
constexpr int kTopOfStairs = 106;
constexpr int kBooth = 115;
constexpr int kJanitor = 96;
}  // namespace map

constexpr const char* kJournalPage = "page9";

// ----- what the hour decides inside the theatre -----
constexpr int kFullHouseHour = 8;  // the show: the full auditorium and its crowd
constexpr int kLateHour = 9;       // after it: the audience gone

struct HourRules {
  std::string hallwayPicture;      // hallway 1
  std::string auditorium;          // where hallway 1's auditorium door leads
  double hallwayCrowd;             // the crowd's level in hallway 1, 0 for none
  double auditoriumCrowd;          // and in the full auditorium
  std::string topOfStairsPicture;
  bool boothOpen;                  // the booth door walks in, and the reels show through it
  std::string fullPicture;         // the full auditorium's picture
  int afterPrizeText;              // a tap in the full auditorium once the prize is taken
  bool operator==(const HourRules&) const = default;
};
HourRules rulesAt(int hour);
// The rules at the evening clock's hour now.
HourRules rulesNow();

// ----- the janitor's drawer lock -----
constexpr int kBlocks = 4;
constexpr int kFaces = 4;
constexpr std::array<int, kBlocks> kCombination{4, 2, 1, 3};
// The face a block shows: its slot's number, or 1 for anything that is not a face.
int blockFace(int block);
// The face after a tap: the next one, 4 wraps round to 1.
constexpr int nextFace(int face) { return face % kFaces + 1; }
// A strip's height for a face: each face lies 100 further down.
constexpr double stripY(int face) { return 100.0 * face - 155; }

// Where the hotspots lie: the scripts and tests tap these.
struct At {
  double x, y;
};
constexpr At kBottom{480, 610}, kWholePicture{480, 320};
namespace hallway1 {
constexpr At kPoster12{60, 170}, kPoster13{60, 360}, kPassage{430, 300}, kAuditoriumDoor{800, 290};
}
namespace hallway2 {
constexpr At kPoster4{40, 250}, kJanitorDoor{180, 300}, kPoster5{320, 250}, kPassage{520, 300}, kPoster7{720, 250},
    kPoster6{880, 250};
}
namespace stairs {
constexpr At kStairs{480, 260};
// Two rows of three: posters 8, 10, 16 above 11, 27, 17.
constexpr std::array<int, 6> kPosterNumbers{8, 10, 16, 11, 27, 17};
constexpr std::array<At, 6> kPosters{{{180, 140}, {480, 140}, {780, 140}, {180, 360}, {480, 360}, {780, 360}}};
// A point of the stairs that no poster covers.
constexpr At kStairsOnly{330, 250};
}  // namespace stairs
namespace topofstairs {
constexpr At kPosters18And19{850, 260}, kPoster20{30, 300}, kPoster25{190, 160}, kBoothDoor{500, 300};
}
namespace booth {
constexpr At kPoster22{60, 180}, kPoster23{200, 180}, kPoster21{130, 400}, kProjector{700, 330}, kPoster24{880, 540};
// A point of the projector and one of the bottom strip that poster 24 does not cover, and one of
// poster 24 where the two meet (clear of the heads-up display's corner button).
constexpr At kProjectorOnly{600, 300}, kStripOnly{400, 610}, kPoster24WhereTheyMeet{820, 545};
}  // namespace booth
namespace auditorium {
constexpr At kPoster15{40, 300}, kPoster14{170, 300}, kPoster26{300, 300}, kScreen{680, 170};
}
namespace janitor {
constexpr At kCabinet{480, 260}, kPoster9{820, 240}, kDrawer{260, 480};
// A point where the drawer lies over the cabinet, and one over the bottom strip.
constexpr At kDrawerOverCabinet{360, 450}, kStripOnly{700, 610};
}  // namespace janitor
namespace lock {
constexpr std::array<double, kBlocks> kStripX{210, 396, 578, 756};
constexpr std::array<double, kBlocks> kColumnX{210, 396, 578, 760};
}  // namespace lock
namespace drawer {
constexpr At kHook{557, 364}, kSewingKit{236, 162};
}
namespace seat {
constexpr At kSpot{825, 390};
}

// Each file's part.
void registerInsideScenes();
void registerJanitorScenes();
void registerFilmScenes();

}  // namespace wh::harbour::cinema

namespace wh::harbour {
void registerTheatreInsideScenes();
}
