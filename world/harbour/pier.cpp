// The old fisherman's pier beside the shack: the fisherman, who answers by his stage and the item
// brought, his junk pile with the sand dollar, the orange roughy he catches, and his six talks.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "shell/stager.h"
#include "world/harbour/shack.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::shack {

namespace {
namespace stage {
// These numbers are stored in the saved game, so renumbering them would change the meaning of
// existing saves. The stage normally goes from 1 to 5 in steps, but a lure handed over at stage 3
// leads straight to 5.
constexpr int kNew = 1, kWantsBait = 2, kHasBait = 3, kWantsLure = 4, kCaught = 5;
}
}  // namespace

// Decides from the state alone and changes nothing; touchFisherman carries the answer out. Which
// item is in hand matters only in some stages, so each case tests it for itself.
FishermanAnswer fishermanAnswer(const FishermanState& s) {
  using Kind = FishermanAnswer::Kind;
  const FishermanAnswer wrong{.kind = Kind::WrongItem};
  switch (s.stage) {
    // The first two stages share the bait rule, so bait is accepted even before he has said a
    // word. Any other item is refused before a talk is considered.
    case stage::kNew:
    case stage::kWantsBait:
      if (s.selected == Selected::Bait) return {.kind = Kind::GiveBait};
      if (s.selected != Selected::Nothing) return wrong;
      if (s.stage == stage::kNew) return {.kind = Kind::Talk, .scene = scene::kFirstTalk, .effect = "zoomAndFade"};
      // The talk about the bait is given once; after that the same request comes as a short text.
      if (!s.baitTalkHeard) return {.kind = Kind::Talk, .scene = scene::kBaitTalk, .effect = "zoomAndFade"};
      return {.kind = Kind::Text, .text = text::kBringBait};
    // While tattooStage is below 2 the item in hand is not looked at, so even the lure gets only
    // the text about the parlour.
    case stage::kHasBait:
      // He speaks of the lure only once the tattoo artist has told of the squid's ink.
      if (s.tattooStage < 2) return {.kind = Kind::Text, .text = text::kVisitTheParlour};
      if (s.selected == Selected::Nothing) return {.kind = Kind::Talk, .scene = scene::kLureTalk, .effect = "fade"};
      // The lure is accepted here without the lure talk having been heard. The catch talk then
      // writes stage 5 and stage 4 is skipped.
      return s.selected == Selected::Lure ? FishermanAnswer{.kind = Kind::GiveLure} : wrong;
    // tattooStage is not asked again, because the lure talk that writes this stage opens only once
    // it has reached 2.
    case stage::kWantsLure:
      if (s.selected == Selected::Nothing) return {.kind = Kind::Text, .text = text::kBringLure};
      return s.selected == Selected::Lure ? FishermanAnswer{.kind = Kind::GiveLure} : wrong;
    // From here on the item in hand no longer matters. The roughy's close-up is offered until the
    // fish is taken, then only the text remains.
    case stage::kCaught:
      if (!s.roughyTaken) return {.kind = Kind::CloseUp, .scene = scene::kRoughy};
      return {.kind = Kind::Text, .text = text::kKeepItFresh};
    default:
      return {};
  }
}

// Starts from Other, so any held item that is neither bait nor lure reaches the rules as a wrong
// one and not as an empty hand.
FishermanState fishermanNow() {
  Selected selected = Selected::Other;
  if (currentInv.empty())
    selected = Selected::Nothing;
  else if (currentInv == invName(item::kCanOfFishBait))
    selected = Selected::Bait;
  else if (currentInv == invName(item::kLure))
    selected = Selected::Lure;
  return {.stage = gameData[slot::kFishermanStage].integer(),
          .tattooStage = gameData[slot::kTattooStage].integer(),
          .baitTalkHeard = gameData[slot::kFishermanBaitTalkHeard].truthy(),
          .roughyTaken = gameData[slot::kRoughyTaken].truthy(),
          .selected = selected};
}

namespace {
using namespace kit;
using eng::Prop;

// ----- the pier -----

// The bait and the lure are recorded as given before the talk that thanks for them: a game
// closed before that talk's end opens it again at the next tap (the kit's owed talks).
const TalkAfter kThanksForTheBait{scene::kThanksTalk}, kThanksForTheLure{scene::kCatchTalk};

// The bait is removed, recorded and saved before the talk opens, so a game closed during the talk
// has neither the bait back nor the gift forgotten.
void giveBait(WorldScene& pier) {
  updateInventory(invName(item::kCanOfFishBait), 0);
  gameData[slot::kBaitGiven] = true;
  // Bait can be handed over at stage 1, before any talk. Lifting the stage to 2 lets the thanks
  // talk's step to 3 start from the same place either way.
  if (gameData[slot::kFishermanStage] == stage::kNew) gameData[slot::kFishermanStage] = stage::kWantsBait;
  // The clock moves before the save, so the time spent is stored together with the gift.
  incrementTimeByRandomAmount();
  saveGameData();
  pier.handOverToTalk(kThanksForTheBait);
}

// Works like giveBait but needs no stage change first: the catch talk writes stage 5 whether the
// lure came at stage 3 or 4.
void giveLure(WorldScene& pier) {
  updateInventory(invName(item::kLure), 0);
  gameData[slot::kLureGiven] = true;
  incrementTimeByRandomAmount();
  saveGameData();
  pier.handOverToTalk(kThanksForTheLure);
}

bool touchFisherman(WorldScene& pier, const Hotspot& spot) {
  // An owed talk has to come before the ordinary answer. fishermanAnswer does not look at
  // kBaitGiven, so with the bait gone and the stage still 2 he would ask for it again.
  if (pier.openOwedTalk(slot::kFishermanStage)) return true;
  const FishermanAnswer a = fishermanAnswer(fishermanNow());
  using Kind = FishermanAnswer::Kind;
  switch (a.kind) {
    case Kind::Nothing:
      return false;
    case Kind::Text:
      popText(a.text);
      return true;
    case Kind::WrongItem:
      popText(0);
      return true;
    case Kind::Talk:
      // The result of opening is passed on, so the touch is claimed only if the talk really opens;
      // the close-up below does the same.
      return pier.openTalk(a.scene, a.effect, spot.x, spot.y);
    case Kind::CloseUp:
      return pier.openCloseUp(a.scene, spot.x, spot.y);
    case Kind::GiveBait:
      giveBait(pier);
      return true;
    case Kind::GiveLure:
      giveLure(pier);
      return true;
  }
  // Every case above returns by itself, so this line is reached only by a kind that has no case.
  return false;
}

// The pole's nibble: its left end jerks by up to 20 and settles, one pass after another.
constexpr int kNibble = 20;
// Both movements are started together and kept apart by their delays. The jerk runs from 500 to
// 700 ms and the settling from 700 to 1100 ms, which makes one pass. If kSettleAtMs fell below
// kJerkAtMs plus kJerkMs, two tweens would pull at the same corners at once.
constexpr double kJerkAtMs = 500, kJerkMs = 200, kSettleAtMs = 700, kSettleMs = 400;

class Pier : public WorldScene {
 public:
  Pier() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kPier;
    // The ten frames form a grid of 2 across and 5 down: 2 times 798 is 1596 of the 1600 width,
    // and 5 times 298 is 1490 of the 1500 height.
    s.sprites = {{.sheet = {.path = "images/wh_imagesheet_oldsalt_water.jpg",
                            .frameWidth = 798,
                            .frameHeight = 298,
                            .numFrames = 10,
                            .sheetWidth = 1600,
                            .sheetHeight = 1500},
                  .time = 1000,
                  .x = 160,
                  .y = 533}};
    s.lights = Lights{.lamps = {{.x = 480, .y = 90, .scale = 2},
                                {.x = 120, .y = 180, .scale = 0.3},
                                {.x = 610, .y = 200, .scale = 0.2},
                                {.x = 660, .y = 205, .scale = 0.2},
                                {.x = 710, .y = 210, .scale = 0.2},
                                {.x = 760, .y = 215, .scale = 0.2},
                                {.x = 810, .y = 220, .scale = 0.2},
                                {.x = 860, .y = 225, .scale = 0.2},
                                {.x = 910, .y = 232, .scale = 0.1}}};
    s.clouds = Clouds::town(80, 0.4, cloudMask(s.name), 0.8);
    // arrive() picks the pole as overlay 1, so an entry added before it would set the wrong
    // picture moving.
    s.overlays = {
        {.picture = "images/wh_oldsalt_fish.jpg", .x = 560, .y = 500,
         .shows = allOf({stageIs(slot::kFishermanStage, stage::kCaught), isNotSet(slot::kRoughyTaken)})},
        {.picture = "images/wh_oldsalt_fishingpole.png", .x = 297, .y = 463,
         .mask = "images/wh_oldsalt_fishingpolemask.jpg"},
        {.picture = "images/wh_oldsalt_sanddollar.jpg", .x = pier::kJunkPile.x, .y = pier::kJunkPile.y,
         .shows = isNotSet(slot::kSandDollarTaken)},
    };
    s.layers = {Layer::Sprites, Layer::Lights, Layer::Clouds, Layer::Overlays};
    s.hotspots = {
        {.w = 240, .h = 270, .x = pier::kJunkPile.x, .y = pier::kJunkPile.y, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kSandDollarTaken), zoom(scene::kJunkPile))},
        {.w = 300, .h = 400, .x = pier::kFisherman.x, .y = pier::kFisherman.y, .claim = Claim::WhenActing,
         .action = {touchFisherman,
                    withOwedTalks(slot::kFishermanStage,
                                  {talkExit(scene::kFirstTalk), talkExit(scene::kBaitTalk),
                                   talkExit(scene::kLureTalk, "fade"), closeUpExit(scene::kRoughy)})}},
        bottomStrip(walk(scene::kExterior, sfx::kCreakyWood)),
    };
    // After a hand-over, the talk that thanks for it.
    s.exits = {kThanksForTheBait.exit(), kThanksForTheLure.exit()};
    s.ambience = {{sfx::kWater, sfx::kPierWater}};
    s.mapLocation = map::kPier;
    return s;
  }

  void arrive() override { nibble(overlay(1).shared_from_this()); }

  // One pass; its settling starts the next, for as long as the pier is shown.
  void nibble(const eng::ObjectPtr& pole) {
    // Ends the chain: without this test, a pass that finishes after the pier has stopped would
    // start another.
    if (!running()) return;
    // Both left corners get the same value, so the left edge shifts as a whole while the right end
    // stays put. With -12, for example, both move by -12 and then return to 0.
    const double r = eng::engine().random().range(-kNibble, kNibble);
    tween(pole, {{Prop::CornerY1, r}, {Prop::CornerY2, r}}, {.time = kJerkMs, .delay = kJerkAtMs});
    // Only the settling calls back, since it ends last; a callback on the jerk as well would start
    // two chains.
    tween(pole, {{Prop::CornerY1, 0}, {Prop::CornerY2, 0}},
          {.time = kSettleMs, .delay = kSettleAtMs, .onComplete = [this, pole] { nibble(pole); }});
  }
};

// ----- the junk pile -----

// Before the bait he guards it with his talks; afterwards it gives the sand dollar once.
const ItemCloseUp kSandDollar{.takenSlot = slot::kSandDollarTaken,
                              .itemRow = item::kSandDollar,
                              .textRow = text::kSandDollarTaken};

bool touchJunk(WorldScene& junk, const Hotspot& spot) {
  // Goes by the record of the gift and not by the stage, so the pile is free even while the thanks
  // talk is still owed. It also keeps the junk pile talk, which writes stage 2, from setting a
  // later stage back.
  if (gameData[slot::kBaitGiven].truthy()) return takeItem(junk, kSandDollar, junk.overlay(0));
  if (!gameData[slot::kJunkPileTalkHeard].truthy()) {
    // The flag is saved before the talk opens, so the talk is not repeated even if the game is
    // closed while it plays.
    gameData[slot::kJunkPileTalkHeard] = true;
    saveGameData();
    return junk.openTalk(scene::kJunkPileTalk, "zoomAndFade", spot.x, spot.y);
  }
  // Once the first talk has been heard, only stage 2 has more to say here; otherwise the touch is
  // left unclaimed.
  if (!(gameData[slot::kFishermanStage] == stage::kWantsBait)) return false;
  // Shares its flag with the fisherman's own answer, so a bait talk heard at either place is
  // followed by the short text at both.
  if (!gameData[slot::kFishermanBaitTalkHeard].truthy())
    return junk.openTalk(scene::kBaitTalk, "zoomAndFade", spot.x, spot.y);
  popText(text::kBringBait);
  return true;
}

SceneSpec junkPile() {
  SceneSpec s;
  s.name = scene::kJunkPile;
  s.background = Background::fixed("images/wh_closeup_junkpile_bg.jpg");
  // Shown once the sand dollar is taken, the reverse of the pier's picture, which shows until
  // then. touchJunk hands this overlay to takeItem as number 0.
  s.overlays = {{.picture = "images/wh_closeup_junkpile_sanddollar.jpg", .shows = isSet(slot::kSandDollarTaken)}};
  s.hotspots = {wholePicture(Claim::WhenActing,
                             {touchJunk, {talkExit(scene::kJunkPileTalk), talkExit(scene::kBaitTalk)}})};
  return s;
}

// ----- the talks -----

constexpr const char* kPicture1 = "images/wh_closeup_oldsalt_bg1.jpg";
constexpr const char* kPicture2 = "images/wh_closeup_oldsalt_bg2.jpg";

// Builds the talks that write one slot and return to the pier. The catch talk is put together by
// hand because it leads to the fish instead.
TalkSpec talk(const char* picture, std::vector<TalkLine> lines, SlotWrite write) {
  TalkSpec t;
  t.background = picture;
  t.lines = std::move(lines);
  t.writes = {std::move(write)};
  t.destination = scene::kPier;
  return t;
}

TalkSpec thanksTalk() {
  TalkSpec t = talk(kPicture2, {{78}, {79}}, {slot::kFishermanStage, stage::kHasBait});
  // Names the record of the gift and the stage that the talk moves on. Together they tell a
  // finished hand-over from one whose talk is still owed.
  t.handOver = HandOver{.recordSlot = slot::kBaitGiven, .stageSlot = slot::kFishermanStage};
  return t;
}

// The fisherman's second picture comes 200 ms after the fourth line.
TalkSpec lureTalk() {
  TalkSpec t = talk(kPicture2, {{210}, {211}, {212}, {213}, {214}}, {slot::kFishermanStage, stage::kWantsLure});
  t.pictures = {kPicture1};
  // The first argument is the picture, counted from 1, and so means kPicture1, while lines[3] is
  // the fourth line. The delay counts from the press, so kLineAfterPressMs is added to place the
  // fade after the line's own appearance.
  t.lines[3].extras = {fade(1, 1, 300, kLineAfterPressMs + 200)};
  return t;
}

TalkSpec catchTalk() {
  TalkSpec t;
  t.background = kPicture2;
  t.lines = {{215}};
  t.writes = {{slot::kFishermanStage, stage::kCaught}};
  // Leads to the same close-up that fishermanAnswer offers at stage 5, so a player who leaves the
  // fish there can come back for it.
  t.destination = scene::kRoughy;
  t.handOver = HandOver{.recordSlot = slot::kLureGiven, .stageSlot = slot::kFishermanStage};
  return t;
}

// The catch: the one press writes the stage at once, the screen goes black, the catch is heard,
// and the fish lies ready 3000 ms after the press.
constexpr double kBlackMs = 500, kCatchMs = 3000;

// Replaces the ordinary end of a talk with the blackout; up to the press it behaves like any other
// Talk.
class Catch : public Talk {
 public:
  explicit Catch(TalkSpec spec) : Talk(std::move(spec)) {}

 protected:
  // The black lies over the background, below the button and its caption.
  void buildPictures(eng::Group& group) override {
    // The base's pictures have to be built first, so that the black is added to the group after
    // them and covers them.
    Talk::buildPictures(group);
    black_ = eng::newRect(&group, kCentreX, kCentreY, kFullW, kFullH);
    black_->tint = {0, 0, 0};
    black_->alpha = 0;
    // The black joins the talk's own pictures, while black_ keeps a handle on it for finish().
    pictures_.push_back(black_);
  }

  void finish() override {
    // The stage is written and saved before the three seconds of black. A game closed during them
    // resumes with the fish caught, not with the talk owed again.
    for (const auto& w : spec().writes) gameData[w.slot] = w.value;
    saveGameData();
    releaseText();
    tween(button().shared_from_this(), {{Prop::Alpha, 0}}, {.time = kButtonFadeMs});
    tween(pressedButton().shared_from_this(), {{Prop::Alpha, 0}}, {.time = kButtonFadeMs});
    // The test covers the call to caption() as well as its fade, so in English the caption is not
    // touched at all.
    if (!(userSettings[setting::kLanguage] == "en"))
      tween(caption().shared_from_this(), {{Prop::Alpha, 0}}, {.time = kButtonFadeMs});
    // The sound waits for full black at 500 ms, which leaves 2500 ms for it before the scene
    // changes.
    tween(black_, {{Prop::Alpha, 1}}, {.time = kBlackMs, .onComplete = [] { playSFX(sfx::kCatchFish); }});
    // Input is held for the whole wait, so a second press cannot run this ending twice.
    holdInput(kCatchMs, [this] {
      // The game's HUD is put back only if there is one, and before the talk is cleaned up and
      // left.
      if (hasHud()) hud().changeHUDtoGame();
      cleanUp();
      stager().changeScene(spec().destination, "fade");
    });
  }

 private:
  std::shared_ptr<eng::Shape> black_;
};
}  // namespace

void registerPierScenes() {
  scenes().add(scene::kPier, [] { return std::make_unique<Pier>(); });
  scenes().add(scene::kJunkPile, [] { return std::make_unique<WorldScene>(junkPile()); });
  scenes().add(scene::kRoughy, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kRoughy,
                                                     .background = "images/wh_closeup_orangeroughy_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_orangeroughy_fish.jpg",
                                                     .takenSlot = slot::kRoughyTaken,
                                                     .itemRow = item::kOrangeRoughy,
                                                     .textRow = text::kRoughyTaken}));
  });
  // This talk and the junk pile's both write stage 2. If the junk pile's comes first, this one is
  // no longer reached, as it needs stage 1.
  addTalk(scene::kFirstTalk, [] { return talk(kPicture1, {{73}, {74}}, {slot::kFishermanStage, stage::kWantsBait}); });
  addTalk(scene::kJunkPileTalk, [] { return talk(kPicture1, {{76}, {77}}, {slot::kFishermanStage, stage::kWantsBait}); });
  // Writes only its own flag and leaves the stage at 2, since it is the bait itself that moves the
  // story on.
  addTalk(scene::kBaitTalk, [] { return talk(kPicture1, {{text::kBringBait}}, {slot::kFishermanBaitTalkHeard, true}); });
  addTalk(scene::kThanksTalk, thanksTalk);
  addTalk(scene::kLureTalk, lureTalk);
  // The third argument makes a Catch from the spec; the other talks here are registered without
  // one and use the ordinary ending.
  addTalk(scene::kCatchTalk, catchTalk, [](TalkSpec s) { return std::make_unique<Catch>(std::move(s)); });
}

}  // namespace wh::harbour::shack
