#pragma once
// The post office: its exterior with the dial mailbox, the counter with the postal clerk, the
// back room, and the close-ups they open (the clerk's talks, the package, the desk, the poster,
// the box wall with its boxes, the mailbox dial and the open mailbox).
#include "shell/game_ids.h"
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::postoffice {

// The clerk's stages.
namespace stage {
constexpr int kFirstTalk = 1;
constexpr int kPackageWaits = 2;
constexpr int kDeliveryDue = 3;
constexpr int kDone = 4;
}  // namespace stage

namespace text {
constexpr int kTheTimeIs = 5;
constexpr int kCrackersTaken = 28;
constexpr int kHatTaken = 141;
constexpr int kComeBackWhenReady = 183;
constexpr int kStampsTaken = 256;
constexpr int kTidyDesk = 257;
constexpr int kPackageTaken = 262;
constexpr int kDeliverThePackage = 263;
constexpr int kThanksAgain = 270;
constexpr int kStaffOnly = 271;
constexpr int kPosterTaken = 427;
}  // namespace text

namespace sfx {
constexpr const char* kStairsDown = "wh_sfx_stairs_wooden_down";
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
constexpr const char* kFootstepsInterior = "wh_sfx_footsteps_interior";
constexpr const char* kOpenBox = "wh_sfx_openpostofficebox";
constexpr const char* kDropCrackers = "wh_sfx_dropcrackers";
constexpr const char* kPushButton = "wh_sfx_pushbutton";
constexpr const char* kSpinner = "wh_sfx_mailboxspinner";
constexpr const char* kOpenMailbox = "wh_sfx_openmailbox";
constexpr const char* kUnfoldPaper = "wh_sfx_open_foldedpaper";
constexpr const char* kPaper = "wh_sfx_paper1";
}  // namespace sfx

namespace scene {
constexpr const char* kInterior = "wh_postoffice_interior";
constexpr const char* kBackRoom = "wh_postoffice_backroom";
constexpr const char* kClerk1 = "wh_closeup_postalclerk1";
constexpr const char* kClerk2 = "wh_closeup_postalclerk2";
constexpr const char* kClerk3 = "wh_closeup_postalclerk3";
constexpr const char* kPackage = "wh_closeup_package";
constexpr const char* kDesk = "wh_closeup_postofficedesk";
constexpr const char* kPoster = "wh_closeup_mailboxposter";
constexpr const char* kBoxWall = "wh_closeup_postofficeboxes";
constexpr const char* kBox1 = "wh_closeup_postofficebox1";
constexpr const char* kBox2 = "wh_closeup_postofficebox2";
constexpr const char* kDial = "wh_closeup_mailbox1";
constexpr const char* kOpenMailbox = "wh_closeup_mailbox2";
}  // namespace scene

// Registration of each file's scenes.
void registerLocations();
void registerCloseUps();
void registerBoxWall();
void registerDial();

}  // namespace wh::town::postoffice

namespace wh::town {
// Adds every scene of the post office to the game's scene table.
void registerPostOfficeScenes();
}  // namespace wh::town
