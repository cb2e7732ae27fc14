// The mansion above the windmill: the path up (shut by the police car once the police are
// called), the house front, the front door with its bell and the old woman's two answers, the
// hall where she takes the package, her story and her thank-you note.
#include "world/north/mansion.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::north::mansion {

Doorbell ringDoorbell(bool packageTaken, bool answeredAfterPackage, int counter) {
  if (packageTaken) {
    // The counter stays as it is once the package is fetched.
    if (!answeredAfterPackage) return {true, counter, true, scene::kAnswerDoor2, 0};
    return {true, counter, true, nullptr, text::kNobodyAnswers};
  }
  switch (counter) {
    case 1: return {true, 2, answeredAfterPackage, scene::kAnswerDoor, 0};
    case 2: return {true, 3, answeredAfterPackage, nullptr, text::kSecondRing};
    case 3: return {true, 4, answeredAfterPackage, nullptr, text::kNobodyAnswers};
    default: return {false, counter, answeredAfterPackage, nullptr, text::kNoMoreRinging};
  }
}

OldWoman oldWomanAnswer(bool packageDelivered, bool storyHeard, bool noteTaken, Selected selected) {
  if (!packageDelivered) {
    switch (selected) {
      case Selected::Nothing: return OldWoman::WaitsForThePackage;
      case Selected::Package: return OldWoman::TakesThePackage;
      case Selected::Other: return OldWoman::WrongItem;
    }
  }
  if (!storyHeard) return OldWoman::TellsHerStory;
  if (!noteTaken) return OldWoman::ShowsTheNote;
  return OldWoman::Thanks;
}

namespace {
using namespace kit;

constexpr double kRingMs = 1500;

// ----- the path up -----

const Exit kUpToTheHouse = walkExit(scene::kExterior, sfx::kStairsUp);

// Up to the house, unless the police car stands in the way.
bool pathUp(WorldScene& approach, const Hotspot&) {
  if (gameData[slot::kDiaryFabricTaken].truthy()) {
    popText(text::kPoliceOnThePath);
    return true;
  }
  return approach.take(kUpToTheHouse);
}

SceneSpec approach() {
  SceneSpec s;
  s.name = scene::kApproach;
  s.background = Background::byHour();
  s.overlays = {{.picture = "images/wh_mansion_approach_copcar.jpg", .x = 666, .y = 354,
                 .shows = isSet(slot::kDiaryFabricTaken)}};
  s.beacon = PoliceBeacon{{.x = 670, .y = 395, .scale = 0.5, .x0 = 0, .distance = 200},
                          isSet(slot::kDiaryFabricTaken)};
  s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
  s.hotspots = {
      {.w = 800, .h = 600, .x = 700, .y = 240, .claim = Claim::WhenActing,
       .action = Action(pathUp, {kUpToTheHouse})},
      bottomStrip(walk(scene::kWindmillExterior, sfx::kStairsDown)),
  };
  s.ambience = {{sfx::kWaves, 0.2}};
  s.mapLocation = 155;
  return s;
}

// ----- the house front -----

// The door's close-up is entered with "fade" and keeps the waves; the hall stops them.
const Exit kToTheDoor = walkExit(scene::kFrontDoor, sfx::kFootstepsStone);
const Exit kIntoTheHall = walkExit(scene::kInterior, sfx::kFootstepsStone, {{sfx::kWaves}});

// Straight into the hall only between the answer after the package and the note taken.
bool frontDoor(WorldScene& front, const Hotspot&) {
  const bool hallOpen = gameData[slot::kPackageTaken].truthy() &&
                        gameData[slot::kDoorAnsweredWithPackage].truthy() &&
                        !gameData[slot::kThankYouNoteTaken].truthy();
  return front.take(hallOpen ? kIntoTheHall : kToTheDoor);
}

// The door's slanted left edge and the left area's right edge run side by side from x 360 at
// the top to x 210 and 200 at the bottom: the areas are tested by these quads, not their boxes,
// so that no tap acts on both.
constexpr eng::Corners kDoorSlant{.x1 = 150};
constexpr eng::Corners kLeftSlant{.x3 = -150, .x4 = 10};

SceneSpec exterior() {
  SceneSpec s;
  s.name = scene::kExterior;
  s.background = Background::byHour();
  s.lights = Lights{{{670, 180}}};
  s.clouds = Clouds::town(180, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 900, .h = 600, .x = 660, .y = 240, .claim = Claim::Never,
       .action = Action(frontDoor, {kToTheDoor, kIntoTheHall}), .corners = kDoorSlant},
      {.w = 600, .h = 600, .x = 50, .y = 240, .claim = Claim::Never, .action = showText(text::kLeftOfTheHouse),
       .corners = kLeftSlant},
      bottomStrip(walk(scene::kApproach, sfx::kStairsDown)),
  };
  s.ambience = {{sfx::kWaves, 0.1}};
  s.mapLocation = 164;
  return s;
}

// ----- the front door -----

class FrontDoor : public WorldScene {
 public:
  FrontDoor() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kFrontDoor;
    s.background = Background::fixed("images/wh_closeup_mansion_frontdoor_bg.jpg");
    s.lights = Lights{{{480, 160}}};
    s.hotspots = {wholePicture(Claim::Never, [](WorldScene& door, const Hotspot&) {
      static_cast<FrontDoor&>(door).ring();
      return true;
    })};
    s.exits = {talkExit(scene::kAnswerDoor, "fade"), talkExit(scene::kAnswerDoor2, "fade")};
    return s;
  }

  void ring() {
    const Doorbell bell = ringDoorbell(gameData[slot::kPackageTaken].truthy(),
                                       gameData[slot::kDoorAnsweredWithPackage].truthy(),
                                       gameData[slot::kDoorbellCounter].integer());
    if (!bell.rings) {
      popText(bell.text);
      return;
    }
    gameData[slot::kDoorbellCounter] = bell.counter;
    gameData[slot::kDoorAnsweredWithPackage] = bell.answered;
    saveGameData();
    playSFX(sfx::kDoorbell);
    holdInput(kRingMs, [this, bell] {
      if (!bell.answer) {
        popText(bell.text);
        return;
      }
      playSFX(sfx::kDoorOpens);
      openTalk(bell.answer, "fade");
    });
  }
};

// The old woman answers in one line and shuts the door again; the answer after the package
// lets the player into the hall.
TalkSpec answerDoor() {
  return {.background = "images/wh_closeup_answerdoor_bg.jpg",
          .lines = {{text::kFirstAnswer}},
          .destination = scene::kFrontDoor,
          .ending = {sound(sfx::kDoorSlams)}};
}

TalkSpec answerDoor2() {
  return {.background = "images/wh_closeup_answerdoor_bg.jpg",
          .lines = {{text::kAnswerWithPackage}},
          .destination = scene::kInterior,
          .ending = {sound(sfx::kDoorSlams), stopLoop(sfx::kWaves)}};
}

// ----- the hall -----

const TalkAfter kHerStory{scene::kStory};
const Exit kToTheNote = closeUpExit(scene::kThankYouNote);

class Hall : public WorldScene {
 public:
  Hall() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kInterior;
    s.background = Background::fixed("images/wh_mansion_interior_bg.jpg");
    s.overlays = {{.picture = "images/wh_mansion_interior_thankyounote.jpg", .x = 683, .y = 329,
                   .shows = allOf({isSet(slot::kOldWomanStoryHeard), isNotSet(slot::kThankYouNoteTaken)})}};
    s.lights = Lights{{{-20, -30}, {40, -60}, {130, 50}, {170, 10}, {760, 10}, {790, 60}, {860, -20}, {920, 15}}};
    s.hotspots = {
        {.w = 1440, .h = 600, .x = 480, .y = 240, .claim = Claim::Never, .action = showText(text::kHall)},
        bottomStrip(walk(scene::kExterior, sfx::kHallDoor, {}, LaterSound{sfx::kFootstepsStone, 1000})),
        // Above the back strip where they overlap: a tap on her lower edge stays in the hall.
        {.w = 300, .h = 450, .x = 680, .y = 400, .claim = Claim::WhenActing,
         .action = Action(oldWoman, {kHerStory.exit(), kToTheNote})},
    };
    // No ambience: the house front's waves stay outside.
    s.mapLocation = 174;
    return s;
  }

  static bool oldWoman(WorldScene& hall, const Hotspot& spot) {
    const Selected selected = currentInv.empty()                                  ? Selected::Nothing
                              : currentInv == invName(item::kMysteriousPackage) ? Selected::Package
                                                                                  : Selected::Other;
    switch (oldWomanAnswer(gameData[slot::kPackageDelivered].truthy(), gameData[slot::kOldWomanStoryHeard].truthy(),
                           gameData[slot::kThankYouNoteTaken].truthy(), selected)) {
      case OldWoman::WaitsForThePackage:
        popText(text::kOldWomanWaits);
        break;
      case OldWoman::TakesThePackage:
        updateInventory(invName(item::kMysteriousPackage), 0);
        gameData[slot::kPackageDelivered] = true;
        incrementTimeByRandomAmount();
        saveGameData();
        hall.handOverToTalk(kHerStory);
        break;
      case OldWoman::WrongItem:
        popText(0);
        break;
      case OldWoman::TellsHerStory:
        // Handed over, but the story was not heard to its end: she tells it again.
        hall.handOverToTalk(kHerStory);
        break;
      case OldWoman::ShowsTheNote:
        hall.take(kToTheNote, spot.x, spot.y);
        break;
      case OldWoman::Thanks:
        popText(text::kOldWomanThanks);
        break;
    }
    return true;
  }
};

// ----- her story -----

// The pictures by their place: the background first, then the ones over it.
enum StoryPicture : size_t { kBg1, kBg1a, kBg2, kBg3, kBg4, kBg5, kBg6, kBg7 };
constexpr double kStoryFadeMs = 500;

Extra fadeIn(size_t picture) { return fade(picture, 1, kStoryFadeMs); }
// A picture shown before comes back on top of the stack.
std::vector<Extra> backOnTop(size_t picture) { return {setAlpha(picture, 0), toTop(picture), fadeIn(picture)}; }

TalkSpec story() {
  TalkSpec t{.background = "images/wh_closeup_oldwoman_bg1.jpg",
             .pictures = {"images/wh_closeup_oldwoman_bg1a.jpg"},
             .writes = {{slot::kOldWomanStoryHeard, true}},
             .destination = scene::kThankYouNote,
             .handOver = HandOver{slot::kPackageDelivered, slot::kOldWomanStoryHeard}};
  for (int n = 2; n <= 7; ++n) t.pictures.push_back("images/wh_closeup_oldwomanstory_bg" + std::to_string(n) + ".jpg");
  const int first = text::kStoryFirstLine;
  t.lines = {{first, {fade(kBg1a, 1, kStoryFadeMs, 1500)}},
             {first + 1, {fadeIn(kBg2)}},
             {first + 2, {fadeIn(kBg3)}},
             {first + 3, {fadeIn(kBg4)}},
             {first + 4, {fadeIn(kBg5)}},
             {first + 5, {fadeIn(kBg6)}},
             {first + 6, {fadeIn(kBg7)}},
             {first + 7, backOnTop(kBg1)},
             {first + 8},
             {first + 9},
             {first + 10, backOnTop(kBg1a)},
             {first + 11},
             {first + 12}};
  return t;
}

SceneSpec thankYouNote() {
  return itemCloseUp({.name = scene::kThankYouNote,
                      .background = "images/wh_closeup_thankyounote_bg.jpg",
                      .takenPicture = "images/wh_closeup_thankyounote_note.jpg",
                      .takenSlot = slot::kThankYouNoteTaken,
                      .itemRow = item::kThankYouNote,
                      .textRow = text::kNoteTaken});
}

}  // namespace

void registerMansionScenes() {
  scenes().add(scene::kApproach, [] { return std::make_unique<WorldScene>(approach()); });
  scenes().add(scene::kExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(scene::kFrontDoor, [] { return std::make_unique<FrontDoor>(); });
  scenes().add(scene::kInterior, [] { return std::make_unique<Hall>(); });
  scenes().add(scene::kThankYouNote, [] { return std::make_unique<WorldScene>(thankYouNote()); });
  addTalk(scene::kAnswerDoor, answerDoor);
  addTalk(scene::kAnswerDoor2, answerDoor2);
  addTalk(scene::kStory, story);
}

}  // namespace wh::north::mansion
