// The cinema clerk's seven talks and the three things the counter hands over: the popcorn, the box
// of chocolates and the festival ticket.
#include "shell/globals.h"
#include "world/harbour/theatre.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::theatre {

namespace {
using namespace kit;

constexpr const char* kClerkPicture = "images/wh_closeup_movietheatreclerk_bg1.jpg";
constexpr const char* kClerkSmiling = "images/wh_closeup_movietheatreclerk_bg2.jpg";
constexpr double kPictureFadeMs = 300;

TalkSpec clerkTalk(std::vector<TalkLine> lines, int storesStage, std::string destination) {
  return {.background = kClerkPicture,
          .lines = std::move(lines),
          .writes = {{slot::kCinemaClerkStage, storesStage}},
          .destination = std::move(destination)};
}

// A talk after a hand-over: the counter recorded it and opens the talk again until it is heard
// to its end.
TalkSpec afterHandOver(int first, int second, int recordSlot, int storesStage, std::string destination) {
  TalkSpec t = clerkTalk({{first}, {second}}, storesStage, std::move(destination));
  t.handOver = HandOver{recordSlot, slot::kCinemaClerkStage};
  return t;
}

// The clerk's second picture shows 500 ms before the first line begins to fade in.
TalkSpec fourthTalk() {
  TalkSpec t = clerkTalk({{186, {fade(1, 1, kPictureFadeMs, 1500)}}, {187}, {188}}, stage::kTicketWaits, scene::kTicket);
  t.pictures = {kClerkSmiling};
  return t;
}

// Begins on the second picture; the first returns over it with the first press.
TalkSpec fifthTalk() {
  TalkSpec t = clerkTalk({{189}, {190, {fade(1, 1, kPictureFadeMs)}}, {191, {fade(1, 1, kPictureFadeMs)}}},
                         stage::kCounterDone, scene::kConcessions);
  t.background = kClerkSmiling;
  t.pictures = {kClerkPicture};
  return t;
}

// The last talk, in the full auditorium, stores its stage from whatever stage it was opened at.
TalkSpec sixthTalk() {
  TalkSpec t = clerkTalk({{193}, {194}}, stage::kLastTalkHeld, scene::kFullAuditorium);
  t.background = "images/wh_closeup_movietheatreclerk2_bg.jpg";
  return t;
}

SceneSpec popcorn() {
  return itemCloseUp({.name = scene::kPopcorn,
                      .background = "images/wh_closeup_popcorn_bg.jpg",
                      .takenPicture = "images/wh_closeup_popcorn_popcorn.jpg",
                      .takenSlot = slot::kPopcornTaken,
                      .itemRow = item::kPopcorn,
                      .textRow = text::kPopcornTaken,
                      .advancesClock = false,
                      .alsoSets = [] { gameData[slot::kCinemaClerkStage] = stage::kAwaitsOnionRings; }});
}

// Taking the chocolates leaves the stage at 5: the diner moves it on.
SceneSpec chocolates() {
  return itemCloseUp({.name = scene::kChocolates,
                      .background = "images/wh_closeup_boxofchocolates_bg.jpg",
                      .takenPicture = "images/wh_closeup_boxofchocolates_box.jpg",
                      .takenSlot = slot::kChocolatesTaken,
                      .itemRow = item::kChocolates,
                      .textRow = text::kChocolatesTaken,
                      .advancesClock = false});
}

// The stage and the ticket are stored with the ticket taken, so a game closed during the wait
// finds the fifth talk due at the counter.
SceneSpec festivalTicket() {
  constexpr double kFifthTalkAfterMs = 1500;
  return itemCloseUp({.name = scene::kTicket,
                      .background = "images/wh_closeup_moviefestivalticket_bg.jpg",
                      .takenPicture = "images/wh_closeup_moviefestivalticket_ticket.jpg",
                      .takenSlot = slot::kFestivalTicketTaken,
                      .itemRow = item::kFestivalTicket,
                      .textRow = text::kTicketTaken,
                      .alsoSets =
                          [] {
                            gameData[slot::kCinemaClerkStage] = stage::kFifthTalkDue;
                            solveHint(hint::kFestivalTicket);
                          },
                      .talkAfter = TalkAfter{scene::kClerk5, kFifthTalkAfterMs}});
}

}  // namespace

void registerClerkScenes() {
  addTalk(scene::kClerk1, [] { return clerkTalk({{178}, {text::kNeedATicket}}, stage::kAwaitsLetter, scene::kConcessions); });
  addTalk(scene::kClerk1a, [] { return clerkTalk({{192}, {text::kNeedATicket}}, stage::kAwaitsLetter, scene::kLobby); });
  addTalk(scene::kClerk2,
          [] { return afterHandOver(181, 182, slot::kLoveLetterGiven, stage::kPopcornWaits, scene::kPopcorn); });
  addTalk(scene::kClerk3,
          [] { return afterHandOver(184, 185, slot::kOnionRingsGiven, stage::kChocolatesWait, scene::kChocolates); });
  addTalk(scene::kClerk4, fourthTalk);
  addTalk(scene::kClerk5, fifthTalk);
  addTalk(scene::kClerk6, sixthTalk);
  scenes().add(scene::kPopcorn, [] { return std::make_unique<WorldScene>(popcorn()); });
  scenes().add(scene::kChocolates, [] { return std::make_unique<WorldScene>(chocolates()); });
  scenes().add(scene::kTicket, [] { return std::make_unique<WorldScene>(festivalTicket()); });
}

}  // namespace wh::harbour::theatre
