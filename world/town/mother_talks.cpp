// The mother's two talks in the first town square.
#include "world/kit/talk.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;

// Builds the mother's two talks as data: spoken lines with their sounds and fades, the stage to
// write and the scene that follows. The first writes stage 2 and leads back to the square, the
// second stage 3 and on to the ticket.
TalkSpec mom1() {
  return {.background = "images/wh_closeup_mom_bg1.jpg",
          .pictures = {"images/wh_closeup_mom_bg2.jpg"},
          .lines = {{150, {loop(sfx::kToddlerCrying, 0.5)}},
                    {151},
                    // The word "lollipop" calms him for a moment.
                    {152, {stopLoop(sfx::kToddlerCrying), sound("wh_sfx_toddlercrying2"), fade(1, 1, 400)}},
                    {153, {loop(sfx::kToddlerCrying, 0.5), fade(1, 0, 400)}}},
          .writes = {{slot::kMomStage, 2}},
          .destination = scene::kTownSquare1};
}

TalkSpec mom2() {
  return {.background = "images/wh_closeup_mom_bg3.jpg",
          .pictures = {"images/wh_closeup_mom_bg4.jpg"},
          .lines = {{154, {fade(1, 1, 400, 1000)}}, {155, {sound("wh_sfx_toddlerhappy")}}, {156}},
          .writes = {{slot::kMomStage, 3}},
          .destination = scene::kTicketCloseUp,
          .handOver = HandOver{slot::kToddlerCalmed, slot::kMomStage}};
}
}  // namespace

void registerMotherTalks() {
  addTalk(scene::kMom1, mom1);
  addTalk(scene::kMom2, mom2);
}

}  // namespace wh::town
