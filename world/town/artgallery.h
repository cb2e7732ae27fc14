#pragma once
// The art gallery: its street, the room where the stolen painting hung, and the owner's talks.
#include "shell/game_slots.h"
#include "world/town/town_slots.h"

namespace wh::town::artgallery {

namespace stage {
constexpr int kGreetingDue = 1;
constexpr int kGreeted = 2;
constexpr int kPaintingTalkBegun = 3;
constexpr int kPaintingSeen = 4;
constexpr int kThirdTalkHeard = 5;
}  // namespace stage

namespace text {
constexpr int kOwnerGreeting = 39;
constexpr int kPaintingStolen = 40;
constexpr int kOwnerThirdTalk = 41;
constexpr int kOwnerAfterPaintingTalk = 47;
constexpr int kGalleryRoom = 351;
constexpr int kGalleryClosed = 416;
}  // namespace text

// The gallery closes at eight.
constexpr int kClosingHour = 8;

namespace sfx {
constexpr const char* kDoorIn = "wh_sfx_policedoor3";
constexpr const char* kDoorOut = "wh_sfx_policedoor2";
}  // namespace sfx

namespace scene {
constexpr const char* kInterior = "wh_artgallery_interior";
constexpr const char* kOwner1 = "wh_closeup_artgalleryowner1";
constexpr const char* kOwner2 = "wh_closeup_artgalleryowner2";
constexpr const char* kOwner3 = "wh_closeup_artgalleryowner3";
}  // namespace scene

}  // namespace wh::town::artgallery

namespace wh::town {
void registerArtgalleryScenes();
}
