// The theatre's front: the street, the entrance with its two poster cases, the lobby with the inner
// doors and the counter with the clerk, the counter overlays and the toy display case's miniatures.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "world/harbour/theatre.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::theatre {

using Step = ClerkAnswer::Step;

// The checks run in order of precedence: the hour, then an owed talk, then the stage. From hour 8
// the empty answer is Step::Nothing, even when a talk is owed. The function reads nothing but its
// argument, so a test can give it any state.
ClerkAnswer clerkAnswer(const ClerkState& s) {
  if (s.hour >= kClerkLeavesHour) return {};
  // A hand-over whose talk was cut short opens that talk again, whatever is selected.
  if (s.owedTalk) return {.step = Step::OwedTalk, .scene = *s.owedTalk};
  // Only 0 counts as empty-handed. An item of -1 is still an item, so it gets WrongItem at the
  // stages that wait for something.
  const bool none = s.item == 0;
  switch (s.stage) {
    case stage::kFirst:
    case stage::kAwaitsLetter:
      // The letter is tested before the stage, so a player who brings it at stage 1 hands it over
      // at once and the first talk is skipped.
      if (s.item == item::kLoveLetter) return {.step = Step::GiveLetter};
      if (!none) return {.step = Step::WrongItem};
      // The first talk stores stage 2, so the next empty-handed touch falls through to the
      // reminder text below.
      if (s.stage == stage::kFirst) return {.step = Step::Talk, .scene = scene::kClerk1};
      return {.step = Step::Text, .text = text::kBringTheLetter};
    // From here on only stage 4 looks at the selected item; the other stages answer the same
    // whatever is held.
    case stage::kPopcornWaits:
      return {.step = Step::Change, .scene = scene::kPopcorn};
    case stage::kAwaitsOnionRings:
      if (s.item == item::kOnionRings2) return {.step = Step::GiveOnionRings};
      if (!none) return {.step = Step::WrongItem};
      return {.step = Step::Text, .text = text::kBringOnionRings};
    case stage::kChocolatesWait:
      // Taking the chocolates does not change the stage, so the slot has to tell the two halves of
      // stage 5 apart. Without this test the close-up would be offered again after the box is
      // gone.
      if (s.chocolatesTaken) return {.step = Step::Text, .text = text::kBringOnionRings};
      return {.step = Step::Change, .scene = scene::kChocolates};
    case stage::kWaitressDone:
      return {.step = Step::Talk, .scene = scene::kClerk4};
    case stage::kTicketWaits:
      return {.step = Step::Change, .scene = scene::kTicket};
    case stage::kFifthTalkDue:
      return {.step = Step::Talk, .scene = scene::kClerk5};
    default:
      // Stages 9 and 10 end here, as does a stored value outside 1 to 8.
      return {.step = Step::Text, .text = text::kNothingMore};
  }
}

namespace {
// The selected item as the clerk's rule sees it: only the two items the clerk takes have rows.
int selectedItem() {
  if (currentInv.empty()) return 0;
  for (int row : {item::kLoveLetter, item::kOnionRings2})
    if (currentInv == invName(row)) return row;
  // Kept apart from 0 so that holding some other item does not pass for an empty hand and start a
  // talk.
  return -1;
}
}  // namespace

// Gathers the globals into one snapshot, leaving clerkAnswer free of them. The result goes stale
// as soon as a slot, the clock or the selection changes, so take a new one for each touch.
ClerkState clerkStateNow() {
  return {.hour = checkTime(),
          .stage = gameData[slot::kCinemaClerkStage].integer(),
          .item = selectedItem(),
          .chocolatesTaken = gameData[slot::kChocolatesTaken].truthy(),
          .owedTalk = kit::interruptedTalk(slot::kCinemaClerkStage)};
}

namespace {
using namespace kit;

int clerkStage() { return gameData[slot::kCinemaClerkStage].integer(); }

// ----- the street and the entrance -----

SceneSpec streetTable() {
  SceneSpec s;
  s.name = scene::kStreet;
  s.background = Background::byHour();
  s.lights = Lights{{{.x = 680, .y = 120}}};
  // The mask is looked up by s.name, so the name must be set before this line.
  s.clouds = Clouds::town(120, 0.4, cloudMask(s.name));
  s.layers = {Layer::Lights, Layer::Clouds};
  s.hotspots = {
      {.w = 1100, .h = 600, .x = street::kTheatre.x, .y = street::kTheatre.y, .claim = Claim::WhenActing,
       .action = walk(scene::kEntrance, sfx::kFootstepsStone)},
      bottomStrip(walk(scene::kArcadeStreet, sfx::kFootstepsStone)),
  };
  s.mapLocation = map::kStreet;
  return s;
}

SceneSpec entranceTable() {
  SceneSpec s;
  s.name = scene::kEntrance;
  s.background = Background::fixed("images/wh_movietheatre_exterior2_bg.jpg");
  // Positions are centres. The doors cover x from 160 to 800, and the cases start exactly there
  // (950 - 150 = 800, 10 + 150 = 160), so the three areas meet without overlapping.
  s.hotspots = {
      {.w = 640, .h = 600, .x = 480, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kLobby, sfx::kFrontDoor)},
      {.w = 300, .h = 600, .x = 950, .y = 240, .claim = Claim::WhenActing, .action = zoom(posterScene(1))},
      {.w = 300, .h = 600, .x = 10, .y = 240, .claim = Claim::WhenActing, .action = zoom(posterScene(2))},
      bottomStrip(walk(scene::kStreet, sfx::kFootstepsStone)),
  };
  s.mapLocation = map::kEntrance;
  return s;
}

// ----- the lobby -----

// Without the festival ticket the clerk stops the player at the inner doors: a talk while the
// chain has not begun, else a line; with the ticket they lead in at any hour.
const Exit kThroughTheInnerDoors = walkExit(scene::kHallway1, sfx::kInnerDoors);
// The exit is named once because innerDoors takes it and the lobby's hotspot lists it among its
// ways.
const Exit kClerkAtTheDoors = talkExit(scene::kClerk1a);

// The ticket is tested first: taking it sets stage 8, which would otherwise end at the refusal
// text. At stages 1 and 2 the talk opens; it stores stage 2, so it repeats at each touch until the
// talk after the love letter stores stage 3.
bool innerDoors(WorldScene& lobby, const Hotspot& spot) {
  if (gameData[slot::kFestivalTicketTaken].truthy()) return lobby.take(kThroughTheInnerDoors);
  if (clerkStage() < stage::kPopcornWaits) return lobby.take(kClerkAtTheDoors, spot.x, spot.y);
  popText(text::kNeedATicket);
  return true;
}

SceneSpec lobbyTable() {
  SceneSpec s;
  s.name = scene::kLobby;
  // The limit is the one clerkAnswer uses, so the picture changes at the hour the clerk stops
  // answering: 7 gives the first picture, 8 the second.
  s.background = Background::fixed(checkTime() < kClerkLeavesHour ? "images/wh_movietheatre_lobby_bg.jpg"
                                                                   : "images/wh_movietheatre_lobby_bg2.jpg");
  s.hotspots = {
      {.w = 320, .h = 420, .x = lobby::kInnerDoors.x, .y = lobby::kInnerDoors.y, .claim = Claim::WhenActing,
       .action = {innerDoors, {kThroughTheInnerDoors, kClerkAtTheDoors}}},
      {.w = 160, .h = 400, .x = lobby::kStandUp.x, .y = lobby::kStandUp.y, .claim = Claim::WhenActing,
       .action = zoom(scene::kStandUp)},
      {.w = 150, .h = 300, .x = lobby::kPoster.x, .y = lobby::kPoster.y, .claim = Claim::WhenActing,
       .action = zoom(posterScene(3))},
      {.w = 220, .h = 520, .x = lobby::kToCounter.x, .y = lobby::kToCounter.y, .claim = Claim::WhenActing,
       .action = walk(scene::kConcessions, sfx::kFootstepsInterior)},
      bottomStrip(walk(scene::kEntrance, sfx::kFrontDoor)),
  };
  s.mapLocation = map::kLobby;
  return s;
}

// ----- the counter -----

const TalkAfter kLetterTalk{scene::kClerk2}, kOnionRingsTalk{scene::kClerk3};

// The item is removed and the record set before the save, so the saved game holds both. The stage
// is left alone: the talk stores it at its end, and until then the record with the old stage marks
// the talk as owed.
void handOver(WorldScene& counter, int itemRow, int recordSlot, const TalkAfter& talk) {
  updateInventory(invName(itemRow), 0);
  gameData[recordSlot] = true;
  advanceClockAndSave();
  if (itemRow == item::kLoveLetter) solveHint(hint::kLoveLetter);
  counter.handOverToTalk(talk);
}

// Whatever the clerk's rule answers, the touch is the clerk's.
bool touchClerk(WorldScene& counter, const Hotspot& spot) {
  // The state is read at the touch, not when the scene was built, since a hand-over can change it
  // while the counter is open.
  const ClerkAnswer a = clerkAnswer(clerkStateNow());
  switch (a.step) {
    case Step::Nothing:
      break;
    case Step::Text:
      popText(a.text);
      break;
    case Step::WrongItem:
      // Row 0 names no text of its own; it asks for the next "no effect" line.
      popText(0);
      break;
    case Step::Change:
      counter.leaveTo(a.scene, "fade");
      break;
    case Step::Talk:
      counter.openTalk(a.scene, "zoomAndFade", spot.x, spot.y);
      break;
    case Step::OwedTalk:
      counter.openTalk(a.scene, "fade");
      break;
    case Step::GiveLetter:
      // The slot must be the one that the talk's afterHandOver names in registerClerkScenes, or a
      // talk cut short would not be found again. The same holds for the onion rings.
      handOver(counter, item::kLoveLetter, slot::kLoveLetterGiven, kLetterTalk);
      break;
    case Step::GiveOnionRings:
      handOver(counter, item::kOnionRings2, slot::kOnionRingsGiven, kOnionRingsTalk);
      break;
  }
  return true;
}

// Both conditions are needed for the chocolates, whose stage stays at 5 after they are taken; the
// stage alone would leave the box on the counter.
Condition stageWith(int value, int notTakenSlot) {
  return allOf({stageIs(slot::kCinemaClerkStage, value), isNotSet(notTakenSlot)});
}

class Concessions : public WorldScene {
 public:
  // table() is static because it runs before the base class exists.
  Concessions() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kConcessions;
    std::string bg = "images/wh_movietheatre_concessions_bg2.jpg";
    // The hour outranks the stage: at hour 7 stage 7 gives bg1, at hour 8 the same stage gives
    // bg2.
    if (checkTime() < kClerkLeavesHour)
      bg = clerkStage() == stage::kTicketWaits ? "images/wh_movietheatre_concessions_bg1.jpg"
                                               : "images/wh_movietheatre_concessions_bg.jpg";
    s.background = Background::fixed(bg);
    // The counter overlays follow the stage and the slots alone, at every hour.
    s.overlays = {
        {.picture = "images/wh_movietheatre_concessions_ticket.jpg", .x = 457, .y = 358,
         .shows = stageWith(stage::kTicketWaits, slot::kFestivalTicketTaken)},
        {.picture = "images/wh_movietheatre_concessions_popcorn.jpg", .x = 457, .y = 358,
         .shows = stageWith(stage::kPopcornWaits, slot::kPopcornTaken)},
        {.picture = "images/wh_movietheatre_concessions_chocolates.jpg", .x = 457, .y = 358,
         .shows = stageWith(stage::kChocolatesWait, slot::kChocolatesTaken)},
        {.picture = "images/wh_movietheatre_concessions_draweropen.png", .x = 139, .y = 462,
         .shows = isSet(slot::kToyDisplaySolved), .late = true},
    };
    s.lights = Lights{{{.x = -5, .y = 40, .scale = 1, .yScale = 1.5}}};
    // The miniatures lie over the light and under the open drawer.
    s.layers = {Layer::Overlays, Layer::Lights, Layer::Own, Layer::LateOverlays};
    // The first way whose condition holds is taken: the display until it is solved, then the
    // drawer until the glasses are taken. After that neither applies and the case does nothing.
    const Action toyCase = firstWay({{isNotSet(slot::kToyDisplaySolved), closeUpExit(scene::kToyDisplay)},
                                     {isNotSet(slot::kGlassesTaken), closeUpExit(scene::kToyDrawer)}});
    // The clerk's exits repeat the scenes clerkAnswer can name, with the hand-over talks added
    // through withOwedTalks. A new scene in that rule needs its exit here too.
    s.hotspots = {
        {.w = 260, .h = 300, .x = concessions::kToyCase.x, .y = concessions::kToyCase.y, .claim = Claim::WhenActing,
         .action = toyCase},
        {.w = 320, .h = 400, .x = concessions::kClerk.x, .y = concessions::kClerk.y, .claim = Claim::Always,
         .action = {touchClerk,
                    withOwedTalks(slot::kCinemaClerkStage,
                                  {talkExit(scene::kClerk1), talkExit(scene::kClerk4), talkExit(scene::kClerk5),
                                   changeExit(scene::kPopcorn), changeExit(scene::kChocolates),
                                   changeExit(scene::kTicket)})}},
        bottomStrip(walk(scene::kLobby, sfx::kFootstepsInterior)),
    };
    // The hand-overs' talks, opened 500 ms after the item is taken.
    s.exits = {kLetterTalk.exit(), kOnionRingsTalk.exit()};
    s.mapLocation = map::kConcessions;
    return s;
  }

  // The display case repeats the toy display's arrangement in miniature.
  void buildOwn(eng::Group& group) override {
    // The miniatures get a group of their own because frontRowOnTop reorders the children of the
    // group it is given.
    auto minis = eng::newGroup(&group);
    const Places places = storedPlaces();
    std::vector<eng::ObjectPtr> figures;
    for (int i = 1; i <= kFigures; ++i) {
      // Figures and places both count from 1, hence the two subtractions. In the new-game
      // arrangement figure 1 stands in place 4, so it takes index 3, the point (68, 326).
      // storedPlaces returns each place once, which keeps the index within 0 to 6.
      const At at = kMiniaturePlaces[size_t(places[size_t(i - 1)] - 1)];
      figures.push_back(eng::newImage(minis.get(), "images/wh_movietheatre_concessions_sm" + std::to_string(i) + ".png",
                                      at.x, at.y));
    }
    // The figures were added in figure order, not by row. In the new-game arrangement figure 6
    // stands in the back row at place 5 and would cover figures 3 and 5 in front of it.
    frontRowOnTop(*minis, figures, places);
  }
};

}  // namespace

// Each entry is a factory that builds its table anew, so the hour and the slots are read whenever
// the scene is created.
void registerFrontScenes() {
  scenes().add(scene::kStreet, [] { return std::make_unique<WorldScene>(streetTable()); });
  scenes().add(scene::kEntrance, [] { return std::make_unique<WorldScene>(entranceTable()); });
  scenes().add(scene::kLobby, [] { return std::make_unique<WorldScene>(lobbyTable()); });
  scenes().add(scene::kConcessions, [] { return std::make_unique<Concessions>(); });
}

}  // namespace wh::harbour::theatre

namespace wh::harbour {
// Covers the front, the clerk, the toy display and the posters; the hallways and the auditorium
// are added by registerTheatreInsideScenes.
void registerTheatreScenes() {
  theatre::registerFrontScenes();
  theatre::registerClerkScenes();
  theatre::registerToyScenes();
  theatre::registerPosterScenes();
}
}  // namespace wh::harbour
