// The windmill's two puzzles: the basement controls, six buttons whose windows each show one of
// six symbols, which open the main floor's panel once they show the code and the museum ticket
// has been scanned; and the trunk on the main floor with its two cross-shaped notches, which
// opens once both hold a wooden block.
#include <algorithm>
#include <iterator>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/windmill.h"

namespace wh::north::windmill {

using namespace kit;
using eng::Prop;

ControlsAnswer checkControls(bool ticketScanned, const std::array<int, kButtons>& symbols) {
  if (!ticketScanned) return ControlsAnswer::GateClosed;
  return symbols == kControlCode ? ControlsAnswer::Solved : ControlsAnswer::Wrong;
}

NotchMove notchMove(int notch, int selected) {
  // A filled notch gives its block back; whatever is selected stays in the satchel.
  if (notch == 1) return {.value = kEmptyNotch, .placed = 0, .givenBack = item::kWoodenBlock1, .text = text::kBlockTaken};
  if (notch == 2) return {.value = kEmptyNotch, .placed = 0, .givenBack = item::kWoodenBlock2, .text = text::kBlockTaken};
  if (selected == 0) return {.value = kEmptyNotch, .placed = 0, .givenBack = 0, .text = text::kTheNotches};
  if (selected == item::kWoodenBlock1) return {.value = 1, .placed = item::kWoodenBlock1, .givenBack = 0, .text = 0};
  if (selected == item::kWoodenBlock2) return {.value = 2, .placed = item::kWoodenBlock2, .givenBack = 0, .text = 0};
  return {.value = kEmptyNotch, .placed = 0, .givenBack = 0, .text = -1};
}

namespace {

// ----- the controls -----

struct Button {
  double x, y;
};
constexpr Button kButtonAt[kButtons] = {{225, 134}, {168, 316}, {228, 499}, {731, 134}, {794, 316}, {741, 499}};
// The button pictures take the presses; an area of this size over each (the art gives none).
constexpr double kButtonArea = 160;

std::string symbolPicture(int k) {
  return "images/wh_closeup_windmillbasementcontrols_flake" + std::to_string(k) + ".png";
}
std::string windowMask(int n) { return "images/wh_closeup_windmillbasementcontrols_mask" + std::to_string(n) + ".jpg"; }
int symbolSlot(int button) { return slot::kControlSymbol1 + button - 1; }
// The symbol a button shows. A save's value out of range has taken the new-game value at load;
// the clamp keeps any other from picking a picture past the six.
int symbolOf(int button) { return std::clamp(gameData[symbolSlot(button)].integer(), 1, kSymbols); }

Condition showsTheCode() { return slotsHold(slot::kControlSymbol1, {kControlCode.begin(), kControlCode.end()}); }

class Controls : public PuzzleCloseUp {
 public:
  Controls() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kControls;
    s.background = Background::fixed("images/wh_closeup_windmillbasementcontrols_bg.jpg");
    s.layers = {Layer::Own};
    for (int n = 1; n <= kButtons; ++n)
      s.hotspots.push_back({.w = kButtonArea, .h = kButtonArea, .x = kButtonAt[n - 1].x, .y = kButtonAt[n - 1].y,
                            .claim = Claim::Never, .action = puzzleMove([n](PuzzleCloseUp& controls, const Hotspot&) {
                              static_cast<Controls&>(controls).press(n);
                            })});
    return s;
  }

  static Puzzle puzzle() {
    return {.firstSlot = slot::kControlSymbol1,
            .parts = kButtons,
            .solved = showsTheCode(),
            .gate = isSet(slot::kTicketScanned),
            .solve = {.flag = slot::kControlsSolved,
                      .advancesClock = false,
                      .hint = hint::kSetTheControls,
                      .returnTo = scene::kMainFloor}};
  }

  // Each button's window shows one of its six symbols; the symbol pictures cover the screen and
  // the button's mask lets only its own window through. The buttons lie above.
  void buildOwn(eng::Group& group) override {
    for (int n = 1; n <= kButtons; ++n) {
      auto window = eng::newGroup(&group);
      window->x = kCentreX;
      window->y = kCentreY;
      window->setMask(windowMask(n));
      auto& pictures = symbols_[size_t(n - 1)];
      for (int k = 1; k <= kSymbols; ++k) {
        pictures[size_t(k - 1)] = eng::newImage(window.get(), symbolPicture(k));
        pictures[size_t(k - 1)]->isVisible = false;
      }
      shown(n)->isVisible = true;
      windows_[size_t(n - 1)] = window;
    }
    for (int n = 1; n <= kButtons; ++n)
      buttons_[size_t(n - 1)] = eng::newImage(&group, "images/wh_closeup_windmillbasementcontrols_btn.png",
                                              kButtonAt[n - 1].x, kButtonAt[n - 1].y);
  }

  const std::shared_ptr<eng::Image>& shown(int n) { return symbols_[size_t(n - 1)][size_t(symbolOf(n) - 1)]; }

  void press(int n) {
    beginMove();
    playSFX(sfx::kPushButton);
    for (auto& picture : symbols_[size_t(n - 1)]) picture->isVisible = false;
    setPart(n, nextSymbol(symbolOf(n)));
    shown(n)->isVisible = true;
    const eng::TweenOptions spring{.time = 1000, .easing = eng::ease::outElastic};
    buttons_[size_t(n - 1)]->xScale = buttons_[size_t(n - 1)]->yScale = 0.9;
    tween(buttons_[size_t(n - 1)], {{Prop::XScale, 1}, {Prop::YScale, 1}}, spring);
    windows_[size_t(n - 1)]->xScale = windows_[size_t(n - 1)]->yScale = 0.95;
    tween(windows_[size_t(n - 1)], {{Prop::XScale, 1}, {Prop::YScale, 1}}, spring);
    check();  // at once: the springs go on while input is free again
  }

  std::array<std::array<std::shared_ptr<eng::Image>, kSymbols>, kButtons> symbols_;
  std::array<std::shared_ptr<eng::Group>, kButtons> windows_;
  std::array<std::shared_ptr<eng::Image>, kButtons> buttons_;
};

// ----- the trunk -----

struct Notch {
  int slot;
  double pictureX;
  double areaX;
};
constexpr double kNotchY = 305, kNotchArea = 320;
const Notch kNotches[] = {{slot::kTrunkLeftNotch, 310, 310}, {slot::kTrunkRightNotch, 647, 650}};

// The block a notch holds, 0 for none; only the two blocks ever pick a picture.
int blockIn(const Notch& n) {
  const int held = gameData[n.slot].integer();
  return held == 1 || held == 2 ? held : kEmptyNotch;
}

Condition bothNotchesFilled() {
  return [] {
    for (const Notch& n : kNotches)
      if (blockIn(n) == kEmptyNotch) return false;
    return true;
  };
}

class Trunk : public PuzzleCloseUp {
 public:
  Trunk() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kTrunk;
    s.background = Background::fixed("images/wh_closeup_windmilltrunk1_bg.jpg");
    s.layers = {Layer::Own};
    for (size_t i = 0; i < std::size(kNotches); ++i)
      s.hotspots.push_back({.w = kNotchArea, .h = kNotchArea, .x = kNotches[i].areaX, .y = kNotchY,
                            .claim = Claim::Never, .action = puzzleMove([i](PuzzleCloseUp& trunk, const Hotspot&) {
                              static_cast<Trunk&>(trunk).touch(kNotches[i]);
                            })});
    return s;
  }

  // Filling the second notch opens the trunk at once; it is checked after a placement only.
  static Puzzle puzzle() {
    return {.firstSlot = slot::kTrunkLeftNotch,
            .parts = 2,
            .solved = bothNotchesFilled(),
            .checksAfterBuild = false,
            .solve = {.flag = slot::kTrunkOpen,
                      .hint = hint::kOpenTheTrunk,
                      .also = [](PuzzleCloseUp&) { playSFX(sfx::kTrunkOpens); },
                      .returnTo = scene::kMainFloor,
                      .returnAfterMs = 0}};
  }

  void buildOwn(eng::Group& group) override {
    for (int b = 0; b < 2; ++b) {
      blocks_[size_t(b)] = eng::newImage(&group, "images/wh_closeup_windmilltrunk1_block" + std::to_string(b + 1) + ".png",
                                         kNotches[0].pictureX, kNotchY);
      blocks_[size_t(b)]->isVisible = false;
    }
    for (const Notch& n : kNotches)
      if (blockIn(n) != kEmptyNotch) showBlock(blockIn(n), n);
  }

  void showBlock(int block, const Notch& n) {
    auto& picture = blocks_[size_t(block - 1)];
    picture->x = n.pictureX;
    picture->isVisible = true;
  }

  void touch(const Notch& n) {
    const int held = blockIn(n);
    int selected = 0;
    if (!currentInv.empty()) {
      selected = -1;
      for (int row : {item::kWoodenBlock1, item::kWoodenBlock2})
        if (currentInv == invName(row)) selected = row;
    }
    const NotchMove move = notchMove(held, selected);
    if (move.placed != 0) {
      updateInventory(invName(move.placed), 0);
      playSFX(sfx::kPlaceBlock);
      setPart(n.slot - slot::kTrunkLeftNotch + 1, move.value);
      showBlock(move.value, n);
      beginMove();
      check();
      return;
    }
    if (move.givenBack != 0) {
      setPart(n.slot - slot::kTrunkLeftNotch + 1, move.value);
      updateInventory(move.givenBack);
      blocks_[size_t(held - 1)]->isVisible = false;
      playSFX(sfx::kTakeItem);
    }
    if (move.text != 0) popText(move.text < 0 ? 0 : move.text);
  }

  std::array<std::shared_ptr<eng::Image>, 2> blocks_;
};

}  // namespace

void registerWindmillPuzzles() {
  scenes().add(scene::kControls, [] { return std::make_unique<Controls>(); });
  scenes().add(scene::kTrunk, [] { return std::make_unique<Trunk>(); });
}

}  // namespace wh::north::windmill
