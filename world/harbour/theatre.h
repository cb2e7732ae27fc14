#pragma once
// The movie theatre's front: the street before it, the entrance with its poster cases, the lobby
// with the inner doors, the stand-up figure and a poster, and the concessions counter with the
// clerk and the toy display case. The clerk's chain of requests (the love letter, the popcorn, the
// onion rings, the chocolates, the festival ticket) is driven from the counter; the toy display
// solves once the festival ticket is taken and opens the drawer with the 3-D glasses. The
// theatre's 27 posters, hung here and inside, are close-ups of their own.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::harbour::theatre {

namespace text {
constexpr int kGlassesTaken = 87;
constexpr int kPopcornTaken = 173;
constexpr int kTicketTaken = 174;
constexpr int kChocolatesTaken = 175;
constexpr int kNeedATicket = 179;  // the clerk's second line, also at the inner doors
constexpr int kBringTheLetter = 180;
constexpr int kBringOnionRings = 183;
constexpr int kStandUp = 388;
constexpr int kNothingMore = 409;
// Poster N shows row kPosterBase + N.
constexpr int kPosterBase = 360;
}  // namespace text

namespace sfx {
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kFrontDoor = "wh_sfx_openclosemovietheatredoor";
constexpr const char* kInnerDoors = "wh_sfx_movietheatreinnerdoors";
constexpr const char* kDrawerOpens = "wh_sfx_open_sharkmandrawer";
constexpr const char* kClick = "sfx_click";
}  // namespace sfx

namespace scene {
constexpr const char* kArcadeStreet = "wh_arcade_exterior";
constexpr const char* kStreet = "wh_movietheatre_exterior";
constexpr const char* kEntrance = "wh_movietheatre_exterior2";
constexpr const char* kLobby = "wh_movietheatre_lobby";
constexpr const char* kConcessions = "wh_movietheatre_concessions";
constexpr const char* kHallway1 = "wh_movietheatre_hallway1";
constexpr const char* kFullAuditorium = "wh_movietheatre_full";
constexpr const char* kClerk1 = "wh_closeup_movieclerk1";    // the first talk at the counter
constexpr const char* kClerk1a = "wh_closeup_movieclerk1a";  // the first talk at the inner doors
constexpr const char* kClerk2 = "wh_closeup_movieclerk2";    // after the love letter
constexpr const char* kClerk3 = "wh_closeup_movieclerk3";    // after the onion rings
constexpr const char* kClerk4 = "wh_closeup_movieclerk4";    // after the waitress's last talk
constexpr const char* kClerk5 = "wh_closeup_movieclerk5";    // after the festival ticket
constexpr const char* kClerk6 = "wh_closeup_movieclerk6";    // in the full auditorium
constexpr const char* kPopcorn = "wh_closeup_popcorn";
constexpr const char* kChocolates = "wh_closeup_boxofchocolates";
constexpr const char* kTicket = "wh_closeup_moviefestivalticket";
constexpr const char* kStandUp = "wh_closeup_sharkmanstandup";
constexpr const char* kToyDisplay = "wh_closeup_sharkmantoydisplay";
constexpr const char* kToyDrawer = "wh_closeup_sharkmantoydrawer";
constexpr const char* kPosters1819 = "wh_closeup_movieposter18and19";
}  // namespace scene
// The close-up of poster n (18 and 19 share kPosters1819).
std::string posterScene(int n);

namespace map {
constexpr int kStreet = 61;
constexpr int kEntrance = 71;
constexpr int kLobby = 80;
constexpr int kConcessions = 88;
}  // namespace map

// From this hour the clerk has left the counter for the full auditorium.
constexpr int kClerkLeavesHour = 8;

// The clerk's stages in slot kCinemaClerkStage.
namespace stage {
constexpr int kFirst = 1;
constexpr int kAwaitsLetter = 2;
constexpr int kPopcornWaits = 3;
constexpr int kAwaitsOnionRings = 4;
constexpr int kChocolatesWait = 5;
constexpr int kWaitressDone = 6;
constexpr int kTicketWaits = 7;
constexpr int kFifthTalkDue = 8;
constexpr int kCounterDone = 9;
constexpr int kLastTalkHeld = 10;
}  // namespace stage

// Where the hotspots lie: the scripts and tests tap these.
struct At {
  double x, y;
};
namespace street {
constexpr At kTheatre{580, 240};
}
namespace entrance {
constexpr At kDoors{480, 240}, kRightCase{900, 240}, kLeftCase{60, 240};
}
namespace lobby {
constexpr At kInnerDoors{480, 230}, kStandUp{730, 320}, kPoster{890, 240}, kToCounter{110, 280};
}
namespace concessions {
constexpr At kToyCase{140, 380}, kClerk{600, 240};
}
namespace posters {
// Points inside the edge hotspots that page to the neighbour; the poster's own text lies between.
constexpr At kRightEdge{880, 320}, kLeftEdge{80, 320}, kMiddle{480, 320};
// Poster 22's way to poster 23, and the halves of posters 18 and 19.
constexpr At kTo23{930, 140};
constexpr At kLeftHalf{180, 320}, kRightHalf{780, 320};
}  // namespace posters
constexpr At kBottom{480, 610}, kWholePicture{480, 320};

// ----- the toy display -----
constexpr int kFigures = 7;
// Figure i stands in place places[i - 1]; places 1 to 3 are the front row.
using Places = std::array<int, kFigures>;
// Unsolved at a new game: no figure in its own place, five swaps from the solution.
constexpr Places kNewGamePlaces{4, 6, 1, 7, 2, 5, 3};
constexpr int kFrontRowLast = 3;
// The display close-up's place points, and the counter's miniature ones.
constexpr std::array<At, kFigures> kDisplayPlaces{
    {{250, 371}, {490, 371}, {730, 371}, {161, 210}, {377, 210}, {593, 210}, {809, 210}}};
constexpr std::array<At, kFigures> kMiniaturePlaces{
    {{87, 360}, {139, 355}, {190, 351}, {68, 326}, {115, 323}, {161, 319}, {207, 315}}};
// The stored arrangement when it is one (each place once), else the new-game arrangement.
Places storedPlaces();
bool allInTheirPlaces(const Places& places);
// Draws the front row over the back row: going over the group's children from the top down,
// every figure standing in places 1 to 3 is moved to the top. figures[i] is figure i + 1.
void frontRowOnTop(eng::Group& group, const std::vector<eng::ObjectPtr>& figures, const Places& places);

// ----- the clerk at the counter, apart from the scene so it can be tested whole -----
struct ClerkState {
  int hour;
  int stage;
  int item;  // the selected item's row, 0 for none, -1 for an item of no row here
  bool chocolatesTaken;
  std::optional<std::string> owedTalk;  // a hand-over's talk cut short, by the kit's rule
};
struct ClerkAnswer {
  enum class Step {
    Nothing,       // the touch is still taken
    Text,          // `text`
    WrongItem,     // the next "no effect" text
    Change,        // `scene` with "fade"
    Talk,          // the talk `scene`, the heads-up display to its menu state first
    OwedTalk,      // the talk `scene` with "fade"
    GiveLetter,    // the love letter handed over
    GiveOnionRings,
  };
  Step step = Step::Nothing;
  int text = 0;
  std::string scene;
  bool operator==(const ClerkAnswer&) const = default;
};
ClerkAnswer clerkAnswer(const ClerkState& s);
ClerkState clerkStateNow();

// Each file's part.
void registerFrontScenes();
void registerClerkScenes();
void registerToyScenes();
void registerPosterScenes();

}  // namespace wh::harbour::theatre

namespace wh::harbour {
void registerTheatreScenes();
}
