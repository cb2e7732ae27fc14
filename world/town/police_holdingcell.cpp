// The holding cell beside the police office, entered by climbing up from the tunnel beneath it.
// From here the whaling harpoon fishes the keyring off the detective's desk.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/world_scene.h"
#include "world/town/police.h"

namespace wh::town::police {

namespace {
using namespace kit;
using eng::Prop;

// The heads-up display stays in its menu state through the whole sequence.
const Exit kIntoTheSequence = talkExit(scene::kInterior2, "fade");

void reachWithHarpoon(WorldScene& cell, const Hotspot&) {
  gameData[slot::kHarpoonStep] = kHarpoonReaching;
  saveGameData();
  cell.take(kIntoTheSequence);
}

bool touchKeys(WorldScene& cell, const Hotspot& spot) {
  if (gameData[slot::kDiaryFabricTaken].truthy()) {
    popText(text::kKeysGone);
    return true;
  }
  if (gameData[slot::kKeyringTaken].truthy()) {
    popText(text::kKeysOutOfReach);
    return true;
  }
  decideItem(cell, spot, {.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kKeysOutOfReach); },
                          .steps = {{item::kWhalingHarpoon, reachWithHarpoon}}});
  return true;
}

const Condition detectiveSnores = isNotSet(slot::kDiaryFabricTaken);

class HoldingCell : public WorldScene {
 public:
  HoldingCell() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kHoldingCell;
    s.background = Background::fixed("images/wh_holdingcell_bg.jpg");
    s.overlays = {{"images/wh_holdingcell_keys.jpg", 55, 282, isNotSet(slot::kKeyringTaken)}};
    s.layers = {Layer::Overlays, Layer::Own};
    s.hotspots = {
        {.w = 500, .h = 600, .x = 45, .y = 240, .claim = Claim::WhenActing, .action = {touchKeys, {kIntoTheSequence}}},
        {.w = 1000, .h = 600, .x = 795, .y = 240, .claim = Claim::WhenActing, .action = showText(text::kCell)},
        bottomStrip(walk(scene::kTunnelUnderCell, sfx::kClimbRungs, {{sfx::kSnoring, detectiveSnores}})),
    };
    s.ambience = {{sfx::kSnoring, 0.2, detectiveSnores}};
    s.mapLocation = kCellLocation;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto floor = maskedGroup(group, "images/wh_holdingcell_slabmask.jpg");
    slab_ = eng::newImage(floor.get(), "images/wh_holdingcell_slab.png", 724, 586);
    slab_->isVisible = !gameData[slot::kCellSlabOpened].truthy();
  }

  void arrive() override {
    if (!gameData[slot::kCellSlabOpened].truthy()) openSlab();
    if (gameData[slot::kHarpoonStep] == kKeyringHooked && !gameData[slot::kKeyringTaken].truthy()) takeKeyring();
  }

  // The first arrival from the tunnel: the floor slab slides aside with input held.
  void openSlab() {
    gameData[slot::kCellSlabOpened] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    constexpr double kWaitMs = 1000, kMovesMs = 4500;
    holdInput(kWaitMs + kMovesMs, [] {});
    later(kWaitMs, [this] {
      playSFX(sfx::kOpenSlab);
      const auto e = eng::ease::inOutQuad;
      tween(slab_, {{Prop::Y, 600}}, {.time = 500, .easing = e});
      tween(slab_, {{Prop::Y, 555}}, {.time = 1000, .delay = 500, .easing = e});
      tween(slab_, {{Prop::X, 480}, {Prop::Y, 500}}, {.time = 3000, .delay = 1500, .easing = e});
    });
  }

  // Back from the harpoon sequence: the keyring takes the harpoon's place in the satchel. The
  // keyring counts as taken only once it is in the satchel, so a game closed during the wait
  // hands it over on the next visit instead of leaving the harpoon there for good.
  void takeKeyring() {
    overlay(0).alpha = 0;
    constexpr double kWaitMs = 1000, kAfterMs = 500;
    holdInput(kWaitMs + kAfterMs, [] {});
    later(kWaitMs, [] {
      gameData[slot::kKeyringTaken] = true;
      incrementTimeByRandomAmount();
      saveGameData();
      if (hasHud()) hud().raiseInventory();
      updateInventory(invName(item::kWhalingHarpoon), invName(item::kKeyring));
      playSFX("sfx_takeitem");
      popText(text::kKeyringTaken);
    });
  }

  std::shared_ptr<eng::Image> slab_;
};
}  // namespace

void registerHoldingCell() {
  scenes().add(scene::kHoldingCell, [] { return std::make_unique<HoldingCell>(); });
}

}  // namespace wh::town::police
