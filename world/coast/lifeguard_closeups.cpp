// The lifeguard's three talks, the frisbee that follows the second and leads into the third, and
// the first-aid kit that the lifeguard key opens, with the viewfinder token inside.
#include <memory>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/beach.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::coast::beach {

namespace {
using namespace kit;
using eng::Prop;

// ----- the talks -----

constexpr const char* kLifeguardPicture = "images/wh_closeup_lifeguard_bg.jpg";

// Opened from the lifeguard at his first stage. It needs no hand-over record because nothing is
// given up here; a player who already holds the surfboard can hand it over at this stage and go
// straight to the second talk, whose write then moves the stage past this one.
TalkSpec talk1() {
  return {.background = kLifeguardPicture,
          .lines = {{116}, {117}},
          .writes = {{slot::kLifeguardStage, stage::kAwaitsSurfboard}},
          .destination = scene::kInside};
}

// After the surfboard: the stage moves on only at the end, so a game closed meanwhile owes it.
TalkSpec talk2() {
  return {.background = kLifeguardPicture,
          .lines = {{119}, {120}},
          .writes = {{slot::kLifeguardStage, stage::kFrisbeeWaits}},
          .destination = scene::kFrisbee,
          .handOver = HandOver{slot::kSurfboardGiven, slot::kLifeguardStage}};
}

// After the frisbee taken: its flag records the hand-over, so a game closed before this talk
// ended opens it again from the lifeguard.
TalkSpec talk3() {
  return {.background = kLifeguardPicture,
          .lines = {{121}},
          .writes = {{slot::kLifeguardStage, stage::kDone}},
          .destination = scene::kInside,
          .handOver = HandOver{slot::kFrisbeeTaken, slot::kLifeguardStage}};
}

// ----- the frisbee -----

SceneSpec frisbee() {
  // The inside of the stand opens this only while the frisbee flag is unset. Once it is set, the
  // third talk is owed until that talk writes the last stage.
  return itemCloseUp({.name = scene::kFrisbee,
                      .background = "images/wh_closeup_frisbee_bg.jpg",
                      .takenPicture = "images/wh_closeup_frisbee_frisbee.jpg",
                      .takenSlot = slot::kFrisbeeTaken,
                      .itemRow = item::kFrisbee,
                      .textRow = text::kFrisbeeTaken,
                      .talkAfter = TalkAfter{scene::kTalk3, kFrisbeeToTalkMs}});
}

// ----- the first-aid kit -----

class FirstAidKit : public WorldScene {
 public:
  FirstAidKit() : WorldScene(table()) {}

  // These accessors dereference pointers that stay null until buildOwn has run.
  eng::Image& key() { return *key_; }
  eng::Image& chain() { return *chain_; }
  eng::Image& open() { return *open_; }
  eng::Image& token() { return *token_; }

 private:
  // An unchecked cast, valid only because the one hotspot that uses it belongs to this class's own
  // table.
  static FirstAidKit& of(WorldScene& s) { return static_cast<FirstAidKit&>(s); }

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kFirstAidKit;
    s.background = Background::fixed("images/wh_closeup_firstaidkit_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& c, const Hotspot& spot) { return of(c).touch(spot); })};
    return s;
  }

  // Creation order is drawing order: the full-size open picture covers keyway, chain and key, and
  // the token lies over it. The alphas come from the saved flags: locked gives open 0 and token 0,
  // unlocked gives 1 and 1, token taken gives 1 and 0.
  void buildOwn(eng::Group& group) override {
    keyway_ = eng::newImage(&group, "images/wh_closeup_firstaidkit_keyway.png", 691, 338);
    chain_ = eng::newImage(&group, "images/wh_closeup_firstaidkit_keychain.png", 673, 323);
    chain_->anchorY = 0;  // it hangs from its top edge
    key_ = eng::newImage(&group, "images/wh_closeup_firstaidkit_key.png", 691, 333);
    for (const auto& p : {keyway_, chain_, key_}) p->alpha = 0;
    open_ = eng::newImageRect(&group, "images/wh_closeup_firstaidkit_bg2.jpg", kFullW, kFullH);
    open_->x = kCentreX;
    open_->y = kCentreY;
    open_->alpha = isOn(slot::kFirstAidKitOpen) ? 1 : 0;
    token_ = eng::newImage(&group, "images/wh_closeup_firstaidkit_token.jpg", 292, 332);
    token_->alpha = isOn(slot::kFirstAidKitOpen) && !isOn(slot::kViewfinderTokenTaken) ? 1 : 0;
  }

  // The result tells the hotspot whether the touch did anything. A locked kit always answers, with
  // the unlocking or the locked text; an open one gives the token once, and later touches return
  // false.
  bool touch(const Hotspot& spot) {
    if (!isOn(slot::kFirstAidKitOpen)) {
      decideItem(*this, spot, {[](WorldScene&, const Hotspot&) { popText(text::kKitLocked); },
                               {{item::kLifeguardKey, [this](WorldScene&, const Hotspot&) { unlock(); }}}});
      return true;
    }
    if (isOn(slot::kViewfinderTokenTaken)) return false;
    gameData[slot::kViewfinderTokenTaken] = true;
    advanceClockAndSave();
    updateInventory(item::kViewfinderToken);
    // The picture was set up from the flag when the scene was built, so it has to be hidden by
    // hand now.
    token_->alpha = 0;
    playSFX("sfx_takeitem");
    popText(text::kTokenTaken);
    return true;
  }

  // Flags and inventory are saved before the animation starts, so a game closed halfway through
  // finds the kit open and the key spent.
  void unlock() {
    updateInventory(invName(item::kLifeguardKey), 0);
    gameData[slot::kFirstAidKitOpen] = true;
    incrementTimeByRandomAmount();
    solveHint(hint::kFirstAidKit);
    saveGameData();
    // Input stays held until done is called, about 3200 ms in: the key turns from 1000 to 2000,
    // the chain settles from 1500 to 3000, then the open kit fades in over 200.
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kUnlockKit);
      for (const auto& p : {keyway_, chain_, key_}) p->alpha = 1;
      for (const auto& p : {key_, keyway_})
        tween(p, {{Prop::Rotation, 90}}, {.time = 1000, .delay = 1000, .easing = eng::ease::inOutQuad});
      // The chain is lifted 7 pixels and lowered again while the key turns, each half taking 500
      // ms.
      tween(chain_, {{Prop::Y, 316}}, {.time = 500, .delay = 1000, .easing = eng::ease::inQuad});
      tween(chain_, {{Prop::Y, 323}}, {.time = 500, .delay = 1500, .easing = eng::ease::outQuad});
      tween(chain_, {{Prop::Rotation, 5}}, {.time = 500, .delay = 1000, .easing = eng::ease::inQuad});
      // When the swing has settled the kit stands open with the token; then input is free.
      tween(chain_, {{Prop::Rotation, 0}},
            {.time = 1500, .delay = 1500, .easing = eng::ease::outElastic, .onComplete = [this, done] {
               // The open picture fades in above the key, chain and keyway, so they need no
               // hiding.
               tween(open_, {{Prop::Alpha, 1}}, {.time = 200});
               // Both fades last 200 ms, so the token's alone can release the input.
               tween(token_, {{Prop::Alpha, 1}}, {.time = 200, .onComplete = done});
             }});
    });
  }

  std::shared_ptr<eng::Image> keyway_, chain_, key_, open_, token_;
};

}  // namespace

void registerStandCloseUps() {
  addTalk(scene::kTalk1, talk1);
  addTalk(scene::kTalk2, talk2);
  addTalk(scene::kTalk3, talk3);
  scenes().add(scene::kFrisbee, [] { return std::make_unique<WorldScene>(frisbee()); });
  scenes().add(scene::kFirstAidKit, [] { return std::make_unique<FirstAidKit>(); });
}

}  // namespace wh::coast::beach
