// The tailor's six talks and the two close-ups where his work is taken: the alien costume on
// display and the repaired pirate flag.
#include "engine/core/engine.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/tailor.h"

namespace wh::town::tailor {

namespace {
using namespace kit;

// Builds the tailor's talks and his two item close-ups as plain specs and registers a factory for
// each under its scene name. The scenes share their progress through gameData: a finished talk
// writes kTailorStage, and the costume close-up reads it to choose between a talk, a line of text
// and handing over the item. The stage goes from kWaitsForNeedle through kWaitsForFlag and
// kWaitsForInk to kFlagReady. The fifth talk then ends at the repaired flag, and taking that sets
// kDone.
constexpr const char* kTailorPicture = "images/wh_closeup_tailor_bg1.jpg";
constexpr const char* kTailorSewingPicture = "images/wh_closeup_tailor_bg2.jpg";

TalkSpec chat(std::vector<TalkLine> lines, std::vector<SlotWrite> writes, std::optional<HandOver> handOver = {},
              const char* picture = kTailorPicture, const char* destination = scene::kInterior) {
  return {.background = picture,
          .lines = std::move(lines),
          .writes = std::move(writes),
          .destination = destination,
          .handOver = handOver};
}

// The repair: in the dark the flag is sewn, then the tailor comes in with it.
constexpr double kRepairSoundMs = 600, kTailorInMs = 3000, kTailorFadeMs = 500;
// The fade ends at 3000 + 500 = 3500 ms, so the line's delay of 4000 outlasts it by half a second.
// Keep that order when changing any of these times.
constexpr double kRepairLineMs = 4000, kRepairButtonMs = 5500;

// Unlike the other talks this one ends at the flag's close-up, where the flag is picked up, and
// not back in the interior.
TalkSpec talk5() {
  TalkSpec s = chat({{161, {fade(1, 1, kTailorFadeMs, kTailorInMs)}}, {162}}, {{slot::kTailorStage, stage::kFlagReady}},
                    HandOver{slot::kInkGiven, slot::kTailorStage}, kTailorPicture, scene::kRepairedFlag);
  // RepairTalk takes its picture from the front of this list, so the list must not be empty.
  s.pictures = {kTailorPicture};
  s.firstLineDelay = kRepairLineMs;
  s.firstButtonDelay = kRepairButtonMs;
  return s;
}

class RepairTalk : public Talk {
 public:
  using Talk::Talk;

 protected:
  // A black rectangle in place of the background, the tailor's picture over it, hidden.
  void buildPictures(eng::Group& group) override {
    // The order of the two pushes matters: the rectangle becomes picture 0 and the tailor picture
    // 1, which is the index talk5's fade names.
    auto dark = eng::newRect(&group, kCentreX, kCentreY, kFullW, kFullH);
    dark->tint = {0, 0, 0};
    pictures_.push_back(dark);
    auto tailor = eng::newImageRect(&group, spec().pictures.front(), kFullW, kFullH);
    tailor->x = kCentreX;
    tailor->y = kCentreY;
    // Hidden until the first line's fade brings it to 1.
    tailor->alpha = 0;
    pictures_.push_back(tailor);
    later(kRepairSoundMs, [] { playSFX(sfx::kRepairFlag); });
  }
};

// ----- the costume on display -----

const Exit kCostumeTalk = talkExit(scene::kTalk1b), kNeedleTalk = talkExit(scene::kTalk2);

// Before the needle the costume is the tailor's: touching it starts his talk about it.
bool askAboutCostume(WorldScene& closeUp) {
  // The flag is saved before the talk opens, so this branch runs once per game; later touches go
  // on to the stage test below.
  if (!gameData[slot::kCostumeTalkStarted].truthy()) {
    gameData[slot::kCostumeTalkStarted] = true;
    saveGameData();
    closeUp.take(kCostumeTalk, kCentreX, kCentreY);
    return true;
  }
  // At another stage the touch does nothing, for example when the costume's talk was begun but
  // never finished.
  if (!(gameData[slot::kTailorStage] == stage::kWaitsForNeedle)) return false;
  // The two first talks write the stage and this flag together. The needle talk therefore serves a
  // stage that was reached without the flag; it sets the flag, and touches after it get the line
  // of text.
  if (!gameData[slot::kTailorFirstTalkHeard].truthy())
    closeUp.take(kNeedleTalk, kCentreX, kCentreY);
  else
    popText(text::kBringNeedle);
  return true;
}

SceneSpec costume() {
  SceneSpec s = itemCloseUp({.name = scene::kCostume,
                             .background = "images/wh_closeup_aliencostume_bg.jpg",
                             .takenPicture = "images/wh_closeup_aliencostume_costume.jpg",
                             .takenSlot = slot::kCostumeTaken,
                             .itemRow = item::kAlienCostume,
                             .textRow = text::kCostumeTaken,
                             .alsoSets = [] { solveHint(hint::kTakeTheCostume); }});
  // Copied out before the hotspot's action is replaced, because the new action falls back on it
  // once the needle is given.
  Action take = s.hotspots.front().action;
  s.hotspots.front().action = {[take](WorldScene& closeUp, const Hotspot& spot) {
                                 if (!gameData[slot::kNeedleGiven].truthy()) return askAboutCostume(closeUp);
                                 return take(closeUp, spot);
                               },
                               {kCostumeTalk, kNeedleTalk}};
  return s;
}

SceneSpec repairedFlag() {
  return itemCloseUp({.name = scene::kRepairedFlag,
                      .background = "images/wh_closeup_repairedpirateflag_bg.jpg",
                      .takenPicture = "images/wh_closeup_repairedpirateflag_flag.jpg",
                      .takenSlot = slot::kRepairedFlagTaken,
                      .itemRow = item::kRepairedFlag,
                      .textRow = text::kRepairedFlagTaken,
                      .alsoSets = [] { gameData[slot::kTailorStage] = stage::kDone; }});
}
}  // namespace

void registerTailorCloseUps() {
  // These two are locals, so the talk factories below capture them by value; a reference would
  // dangle once this function returns.
  const SlotWrite firstTalk{slot::kTailorFirstTalkHeard, true};
  const SlotWrite met{slot::kTailorStage, stage::kWaitsForNeedle};
  addTalk(scene::kTalk1a, [=] { return chat({{142}, {143}}, {met, firstTalk}); });
  addTalk(scene::kTalk1b, [=] { return chat({{145}, {146}}, {met, firstTalk}); });
  // Writes no stage: the tailor goes on waiting for the needle.
  addTalk(scene::kTalk2, [=] { return chat({{text::kBringNeedle}}, {firstTalk}); });
  addTalk(scene::kTalk3, [] {
    return chat({{78}, {148}}, {{slot::kTailorStage, stage::kWaitsForFlag}}, HandOver{slot::kNeedleGiven, slot::kTailorStage},
                kTailorSewingPicture);
  });
  addTalk(scene::kTalk4, [] {
    return chat({{158}, {159}}, {{slot::kTailorStage, stage::kWaitsForInk}}, HandOver{slot::kFlagGiven, slot::kTailorStage});
  });
  // The third argument makes a RepairTalk from the spec, which is what gives this talk its dark
  // opening.
  addTalk(scene::kTalk5, talk5, [](TalkSpec s) { return std::make_unique<RepairTalk>(std::move(s)); });
  scenes().add(scene::kCostume, [] { return std::make_unique<WorldScene>(costume()); });
  scenes().add(scene::kRepairedFlag, [] { return std::make_unique<WorldScene>(repairedFlag()); });
}

}  // namespace wh::town::tailor
