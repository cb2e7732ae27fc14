// The detective's three talks and the station's close-ups: the painting, the desk with the
// keyring, the desk while the harpoon hooks the keyring, and the surfboard.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/scene_traits.h"
#include "shell/sound.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/police.h"

namespace wh::town::police {

namespace {
using namespace kit;
using eng::Prop;

constexpr const char* kDetectiveBackground = "images/wh_closeup_detective_bg.jpg";

TalkSpec detective1() {
  return {.background = kDetectiveBackground,
          .lines = {{280}},
          .writes = {{slot::kDetectiveStage, kSecondTalk}},
          // With the gallery owner far enough along, the second talk follows at once.
          .chooseDestination = [] {
            return gameData[slot::kGalleryOwnerStage].number() >= kGalleryOwnerReady ? scene::kDetective2
                                                                                     : scene::kInterior;
          },
          .chosenFrom = {scene::kDetective2, scene::kInterior}};
}

TalkSpec detective1a() {
  return {.background = kDetectiveBackground,
          .lines = {{278}, {279}},
          .writes = {{slot::kSurfboardTalkHeard, true}},
          .destination = scene::kInterior};
}

TalkSpec detective2() {
  return {.background = kDetectiveBackground,
          .lines = {{282}, {283}, {284}, {285}, {286}},
          .writes = {{slot::kDetectiveStage, kPaintingShown}},
          .destination = scene::kInterior};
}

// The stolen painting, seen once at stage 3: the detective's chain ends and the gallery owner's
// third talk opens.
class Painting : public WorldScene {
 public:
  Painting() : WorldScene(textCloseUp(scene::kPainting, "images/wh_closeup_painting_bg.jpg", text::kPaintingLook)) {}

 private:
  void arrive() override {
    // Built again only by a return from the journal, map or hints: the stages stay as they are.
    if (gameData[slot::kPaintingSeen].truthy()) return;
    gameData[slot::kPaintingSeen] = true;
    gameData[slot::kDetectiveStage] = kPaintingSeen;
    gameData[slot::kGalleryOwnerStage] = 4;
    incrementTimeByRandomAmount();
    saveGameData();
    if (hasHud()) hud().takeNote(kJournalPage);
  }
};

// The harpoon swings over the desk and hooks the keyring; no touch is taken.
class DeskSequence : public WorldScene {
 public:
  DeskSequence() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kDesk2;
    s.background = Background::fixed("images/wh_closeup_policestationdesk_bg.jpg");
    s.layers = {Layer::Own};
    s.exits = {changeExit(scene::kInterior2)};  // at the end of the swing
    return s;
  }
  void buildOwn(eng::Group& group) override {
    block_ = eng::newImage(&group, "images/wh_closeup_policestationdesk_block.png", 376, 161);
    harpoon_ = eng::newImage(&group, "images/wh_closeup_policestationdesk_harpoon.png", -300, -200);
  }
  void arrive() override {
    constexpr double kWaitMs = 1000, kSwingMs = 3000, kPullMs = 600;
    // Input is held for the whole swing; its end records the hooked keyring and goes back.
    holdInput(kWaitMs + kSwingMs + kPullMs, [this] {
      gameData[slot::kHarpoonStep] = kKeyringHooked;
      saveGameData();
      leaveTo(scene::kInterior2, "fade");
    });
    later(kWaitMs, [this] {
      tween(harpoon_, {{Prop::X, 260}, {Prop::Y, 0}, {Prop::Rotation, 30}},
            {.time = kSwingMs, .easing = eng::ease::inOutQuad, .onComplete = [this] {
               playSFX(sfx::kHarpoonKeys);
               block_->toFront();
               tween(harpoon_, {{Prop::X, 134}, {Prop::Y, -20}}, {.time = kPullMs, .easing = eng::ease::inOutQuad});
             }});
    });
  }
  std::shared_ptr<eng::Image> block_, harpoon_;
};
}  // namespace

void registerStationCloseUps() {
  addTalk(scene::kDetective1, detective1);
  addTalk(scene::kDetective1a, detective1a);
  addTalk(scene::kDetective2, detective2);
  scenes().add(scene::kPainting, [] { return std::make_unique<Painting>(); });
  scenes().add(scene::kDesk, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kDesk, "images/wh_closeup_policestationdesk_bg.jpg", text::kDeskLook));
  });
  // The keyring's sequence ends by itself, like a talk.
  scenes().add(scene::kDesk2, [] { return std::make_unique<DeskSequence>(); });
  declareScene(scene::kDesk2, {.conversation = true});
  scenes().add(scene::kSurfboard, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kSurfboard,
                                                     .background = "images/wh_closeup_surfboard_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_surfboard_surfboard.jpg",
                                                     .takenSlot = slot::kSurfboardTaken,
                                                     .itemRow = item::kSurfboard,
                                                     .textRow = text::kSurfboardTaken}));
  });
}

}  // namespace wh::town::police
