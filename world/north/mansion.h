#pragma once
// The mansion on the hill above the windmill: the path up, the house front with its doorbell, the
// hall where the old woman waits for the post office's package, her story and her thank-you
// note; and under the house the basement with the pirate diary, whose fabric calls the police.
// Their texts, sounds and scenes by name, and the rules of the doorbell and the old
// woman apart from their scenes.
#include "shell/game_ids.h"
#include "shell/game_slots.h"

namespace wh::north::mansion {

// The progress slots are named in the game's slot table (wh::slot): the package taken and
// delivered, the story heard, the note taken, the doorbell's counter and the answer after the
// package; the basement's diary opened, its fabric pulled and taken, the police called.
namespace slot = wh::slot;

namespace text {
constexpr int kBasementBeforeTheCall = 253;
constexpr int kBasementAfterTheCall = 254;
constexpr int kFabricTaken = 326;
constexpr int kCallFirstLine = 329;
constexpr int kCallSecondLine = 330;
constexpr int kCallThirdLine = 331;
constexpr int kLeftOfTheHouse = 332;
constexpr int kNoteTaken = 333;
constexpr int kFirstAnswer = 334;
constexpr int kSecondRing = 335;
constexpr int kNobodyAnswers = 336;
constexpr int kNoMoreRinging = 337;
constexpr int kAnswerWithPackage = 338;
constexpr int kOldWomanWaits = 339;
constexpr int kHall = 340;
constexpr int kPoliceOnThePath = 357;
constexpr int kOldWomanThanks = 394;
constexpr int kStoryFirstLine = 444;  // to 456, thirteen lines
}  // namespace text

namespace sfx {
constexpr const char* kWaves = "wh_sfx_waves2";
constexpr const char* kStairsUp = "wh_sfx_stairs_stone_up";
constexpr const char* kStairsDown = "wh_sfx_stairs_stone_down";
constexpr const char* kFootstepsStone = "wh_sfx_footsteps_stone";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kDoorbell = "wh_sfx_mansiondoorbell";
constexpr const char* kDoorOpens = "wh_sfx_openmansiondoor";
constexpr const char* kDoorSlams = "wh_sfx_slam_mansiondoor";
constexpr const char* kHallDoor = "wh_sfx_openclosedoornobell";
constexpr const char* kOpenBook = "wh_sfx_openbook";
constexpr const char* kRemoveFabric = "wh_sfx_removefabric";
constexpr const char* kTakeItem = "sfx_takeitem";
constexpr const char* kLightComesOn = "wh_sfx_mansionbasementlight";
constexpr const char* kPoliceCar = "wh_sfx_callthepolice2";
}  // namespace sfx

namespace scene {
constexpr const char* kApproach = "wh_mansion_approach";
constexpr const char* kExterior = "wh_mansion_exterior";
constexpr const char* kFrontDoor = "wh_closeup_mansion_frontdoor";
constexpr const char* kAnswerDoor = "wh_closeup_answerdoor";
constexpr const char* kAnswerDoor2 = "wh_closeup_answerdoor2";
constexpr const char* kInterior = "wh_mansion_interior";
constexpr const char* kStory = "wh_closeup_oldwomanstory";
constexpr const char* kThankYouNote = "wh_closeup_thankyounote";
constexpr const char* kBasement = "wh_mansion_basement";
constexpr const char* kDiary = "wh_closeup_piratediary1";
constexpr const char* kCall = "wh_callthepolice";
constexpr const char* kRide = "wh_callthepolice2";
// The neighbours
constexpr const char* kWindmillExterior = "wh_windmill_exterior";
constexpr const char* kTunnel9 = "wh_tunnel9";
}  // namespace scene

// ----- the rules, apart from their scenes -----

// What a tap on the front door does. A ring stores the counter and the answer flag, rings the
// bell and, 1500 ms later, either opens the answer at the door or shows a text; from the fourth
// tap before the package on, the bell no longer rings and the text comes at once.
struct Doorbell {
  bool rings;
  int counter;             // the doorbell counter after the tap
  bool answered;           // whether the door has been answered since the package was fetched
  const char* answer;      // the answer at the door 1500 ms after the ring, or nullptr
  int text;                // else the text shown (after the ring, or at once without one)
};
Doorbell ringDoorbell(bool packageTaken, bool answeredAfterPackage, int counter);

// What the old woman in the hall does with a tap, by the package, the story, the note and what
// is selected.
enum class Selected { Nothing, Package, Other };
enum class OldWoman {
  WaitsForThePackage,  // text 339
  TakesThePackage,     // the package handed over, then her story
  WrongItem,           // the next "no effect" text
  TellsHerStory,       // her story (again: it was not heard to its end)
  ShowsTheNote,        // the note's close-up
  Thanks,              // text 394
};
OldWoman oldWomanAnswer(bool packageDelivered, bool storyHeard, bool noteTaken, Selected selected);

void registerMansionScenes();       // the approach, the house front, the door, the hall
void registerPoliceCallScenes();    // the basement, the diary, the call and the ride

}  // namespace wh::north::mansion
