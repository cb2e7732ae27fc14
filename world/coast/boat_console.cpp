// The boat's console close-up, with its keypad for position codes and its home and crane
// buttons, and the crane claw close-up that hands over the catch.
#include <algorithm>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/boat.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::boat {

namespace {
using namespace kit;
using eng::Prop;

// The frame after the ten digits. Of the two sheets the large one alone has it, so a cursor can be
// shown on the keypad's display but not on the console's small one.
constexpr int kCursorFrame = 11;
// The check button's alpha while fewer than four digits are typed. checkCode reads the alpha back
// as its lit state, so this must differ from 1.
constexpr double kUnlit = 0.4;
constexpr double kKeypadFadeMs = 400;
constexpr double kTripWaitMs = 400;
constexpr double kButtonTravel = 8;

// Each cell is a frame with a border of 1 on every side: 5 cells of 42 make the width of 210, and
// 2 rows of 42 the height of 84.
eng::ImageSheet smallDigits() { return {.path = "images/wh_imagesheet_boatcontrols_numbers_sm.png", .frameWidth = 40, .frameHeight = 40, .numFrames = 10, .border = 1, .sheetWidth = 210, .sheetHeight = 84}; }
// Cells of 54 by 90 give 6 columns and 2 rows, 12 places for the 11 frames.
eng::ImageSheet largeDigits() { return {.path = "images/wh_imagesheet_boatcontrols_numbers_lg.png", .frameWidth = 52, .frameHeight = 88, .numFrames = 11, .border = 1, .sheetWidth = 324, .sheetHeight = 180}; }

// Four digits as two pairs; at home the first of each pair is hidden, so each pair reads 0.
using Digits = std::array<std::shared_ptr<eng::Sprite>, 4>;
Digits buildDigits(eng::Group& parent, const eng::ImageSheet& sheet, const std::array<double, 4>& xs, double y,
                   eng::BlendMode blend) {
  Digits d;
  const Code code = positionCode();
  for (size_t i = 0; i < 4; ++i) {
    d[i] = eng::newSprite(&parent, sheet, {{.name = "normal", .start = 1, .count = sheet.numFrames}});
    d[i]->x = xs[i];
    d[i]->y = y;
    d[i]->blend = blend;
    // A key number doubles as a frame number: the code 2 3 5 6 shows frames 2, 3, 5 and 6, and key
    // 10 shows the 0 in frame 10.
    d[i]->setFrame(code[i]);
    if (isHomeCode(code) && (i == 0 || i == 2)) d[i]->alpha = 0;
  }
  return d;
}

// A typed key goes into entry_, redraw copies the entry to the display and to shown_, and
// checkCode hands shown_ to the code table. The home and crane buttons bypass the keypad. Each
// successful way out writes the slots, saves, and then leaves the scene.
class Console : public WorldScene {
 public:
  Console() : WorldScene(table()), shown_(positionCode()) {}

  bool keypadShown() const { return keypadShown_; }
  const std::vector<int>& entry() const { return entry_; }
  eng::Sprite& displayDigit(size_t i) { return *large_.at(i); }
  eng::Image& checkButton() { return *check_; }
  eng::Group& keypadGroup() { return *keypad_; }

 private:
  // Runs while the base class is being constructed, before this class has its members, so it is
  // static and its actions receive the scene at the time of the tap.
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kConsole;
    s.background = Background::fixed("images/wh_closeup_boatcontrols_bg.jpg");
    s.layers = {Layer::Own};
    // Skewed to each control's perspective; the topmost hotspot under a finger acts first and
    // raises the lock, so the others under it do nothing.
    s.hotspots = {
        {.w = 240, .h = 240, .x = kHomeX, .y = kHomeY, .claim = Claim::Never, .action = act(&Console::home),
         .corners = {.y1 = 20, .y4 = -20}},
        {.w = 240, .h = 240, .x = kCraneX, .y = kCraneY, .claim = Claim::Never, .action = act(&Console::crane),
         .corners = {.y1 = -20, .y4 = 20}},
        {.w = 240, .h = 380, .x = kNavigatorX, .y = kNavigatorY, .claim = Claim::Never,
         .action = act(&Console::openKeypad), .corners = {.x1 = 30, .x4 = -30}},
    };
    // Every destination of the code table, the home button's and the crane's.
    for (const char* to : {scene::kDock, scene::kOpenSea, scene::kMuseumJetty, scene::kIslandApproach, scene::kIsland1})
      s.exits.push_back(changeExit(to));
    return s;
  }
  // Wraps a method as a hotspot action. The cast holds because the table goes to no other scene
  // than a Console.
  static Action act(bool (Console::*f)()) {
    return [f](WorldScene& s, const Hotspot&) { return (static_cast<Console&>(s).*f)(); };
  }

  void buildOwn(eng::Group& group) override {
    // Read from the slots once, as the scene is built. Typing changes the large digits alone, and
    // the small ones stay at the boat's saved position.
    small_ = buildDigits(group, smallDigits(), {455, 495, 575, 615}, 110, eng::BlendMode::Add);
    homeButton_ = eng::newImage(&group, "images/wh_closeup_boatcontrols_homebutton.png", kHomeX, kHomeY);
    craneButton_ = eng::newImage(&group, "images/wh_closeup_boatcontrols_cranebutton.png", kCraneX, kCraneY);
  }

  // The keypad lies above the console's hotspots, which the kit builds after the layers.
  void arrive() override { buildKeypad(group()); }

  void buildKeypad(eng::Group& group) {
    keypad_ = eng::newGroup(&group);
    keypad_->alpha = 0;
    auto veil = eng::newRect(keypad_.get(), kCentreX, kCentreY, kFullW, kFullH);
    veil->tint = {0, 0, 0};
    veil->alpha = 0.8;
    veil->isHitTestable = true;
    // While the keypad is shown nothing beneath it can be tapped.
    veil->onTouch = [this](const eng::TouchEvent&) { return keypadShown_; };
    auto bg = eng::newImageRect(keypad_.get(), "images/wh_closeup_boatcontrols_popup_bg.png", kFullW, kFullH);
    bg->x = kCentreX;
    bg->y = kCentreY;
    large_ = buildDigits(*keypad_, largeDigits(), {330, 390, 510, 570}, 90, eng::BlendMode::Normal);
    for (const auto& k : boat::keypad()) {
      auto shadow = eng::newImage(keypad_.get(), "images/wh_closeup_boatcontrols_shadow.png", k.x, k.y);
      auto down = eng::newImage(keypad_.get(), "images/wh_closeup_boatcontrols_buttondown.png", k.x, k.y);
      down->alpha = 0;
      // Kept in the order of keypad(), because typeKey finds a key's pictures by its index there.
      keys_.push_back({shadow, down});
    }
    x_ = eng::newImage(keypad_.get(), "images/wh_closeup_boatcontrols_xbutton.png", kXButtonX, kXButtonY);
    check_ = eng::newImage(keypad_.get(), "images/wh_closeup_boatcontrols_checkbutton.png", kCheckX, kCheckY);
    check_->alpha = kUnlit;
    const auto keys = boat::keypad();
    // The key number is copied into each handler, since the list is gone when this method returns.
    for (size_t i = 0; i < keys.size(); ++i)
      padSpot(110, keys[i].x, keys[i].y, [this, i, key = keys[i].key] { typeKey(i, key); });
    padSpot(140, kXButtonX, kXButtonY, [this] { closeKeypad(); });
    padSpot(140, kCheckX, kCheckY, [this] { checkCode(); });
  }

  // A keypad hotspot: it takes taps only while the keypad is shown and input is free.
  void padSpot(double size, double x, double y, std::function<void()> act) {
    auto spot = eng::newRect(keypad_.get(), x, y, size, size);
    spot->alpha = 0;
    spot->isHitTestable = true;
    // While the keypad is hidden the touch is passed on to the console beneath. While it is shown
    // the touch is swallowed even when input is held, and just its beginning acts, so one tap
    // types one digit.
    spot->onTouch = [this, act = std::move(act)](const eng::TouchEvent& e) {
      if (!keypadShown_) return false;
      if (busy == 0 && e.phase == eng::Phase::Began) act();
      return true;
    };
  }

  // ----- the keypad -----

  bool openKeypad() {
    // Input is held for exactly the fade. The flag changes at once, so the veil blocks the console
    // from the first moment, before the keypad is fully visible.
    holdInput(kKeypadFadeMs, [] {});
    keypadShown_ = true;
    tween(keypad_, {{Prop::Alpha, 1}}, {.time = kKeypadFadeMs});
    return true;
  }

  void closeKeypad() {
    playSFX(sfx::kPushButton);
    holdInput(kKeypadFadeMs, [] {});
    // The entry is left as it is, so digits typed before closing are still there when the keypad
    // is opened again.
    keypadShown_ = false;
    squeeze(x_, 100, 1000, eng::ease::outElastic);
    tween(keypad_, {{Prop::Alpha, 0}}, {.time = kKeypadFadeMs});
  }

  // Shrinks the button in 100 ms, then lets it grow back after a delay of back. A delay under 100
  // would make the two tweens overlap on the same scale.
  void squeeze(const std::shared_ptr<eng::Image>& button, double back, double backMs, eng::Easing easing) {
    tween(button, {{Prop::XScale, 0.9}, {Prop::YScale, 0.9}}, {.time = 100});
    tween(button, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = backMs, .delay = back, .easing = easing});
  }

  // The key flashes even when it changes nothing, as with delete on an empty entry or a fifth
  // digit. With 2 3 5 6 typed, another digit is ignored until one is deleted.
  void typeKey(size_t index, int key) {
    playSFX(sfx::kKeypadButton);
    auto& [shadow, down] = keys_[index];
    tween(shadow, {{Prop::Alpha, 0}}, {.time = 100});
    tween(down, {{Prop::Alpha, 1}}, {.time = 100});
    tween(shadow, {{Prop::Alpha, 1}}, {.time = 300, .delay = 100});
    tween(down, {{Prop::Alpha, 0}}, {.time = 300, .delay = 100});
    if (key == kDeleteKey) {
      if (entry_.empty()) return;
      entry_.pop_back();
    } else {
      if (entry_.size() >= 4) return;
      entry_.push_back(key);
    }
    redraw();
  }

  // Rebuilds the display from entry_ alone. The first key therefore wipes the boat's position:
  // typing 2 shows a 2, the cursor in the second place and nothing after it.
  void redraw() {
    // A blink chain started by an earlier redraw holds an older number and ends when it compares
    // the two.
    ++blinkRun_;
    for (auto& d : large_) {
      eng::engine().cancelTweens(*d);
      d->alpha = 0;
    }
    for (size_t i = 0; i < entry_.size(); ++i) {
      large_[i]->setFrame(entry_[i]);
      large_[i]->alpha = 1;
      // Places not yet typed keep their old value in shown_. That does no harm, because the check
      // button lights up after the fourth digit, when all four have been replaced.
      shown_[i] = entry_[i];
    }
    // A full entry has no place for a cursor; index 4 would lie outside the display.
    if (entry_.size() < 4) {
      large_[entry_.size()]->setFrame(kCursorFrame);
      large_[entry_.size()]->alpha = 1;
      blink(large_[entry_.size()], blinkRun_);
    }
    check_->alpha = entry_.size() == 4 ? 1 : kUnlit;
  }

  // The cursor blinks until the next redraw or the end of the scene.
  void blink(const std::shared_ptr<eng::Sprite>& cursor, int run) {
    // One turn takes 600 ms, 300 out and 300 back in, and the end of the second tween starts the
    // next turn.
    tween(cursor, {{Prop::Alpha, 0}}, {.time = 300, .easing = eng::ease::inQuad});
    tween(cursor, {{Prop::Alpha, 1}}, {.time = 300, .delay = 300, .easing = eng::ease::outQuad, .onComplete = [this, cursor, run] {
            if (running() && run == blinkRun_) blink(cursor, run);
          }});
  }

  void checkCode() {
    // The exact comparison works because redraw sets the alpha directly and no tween runs on it.
    if (check_->alpha != 1) return;
    playSFX(sfx::kPushButton);
    squeeze(check_, 100, 100, eng::ease::linear);
    // The namespace is needed: inside the class the plain name means this method, not the rule in
    // boat.h.
    Trip trip = boat::checkCode(shown_);
    if (trip.destination.empty()) {
      // Already there: the digits stay shown and the check stays lit; the next key starts anew.
      popText(trip.text);
      entry_.clear();
      return;
    }
    // Nothing is written until the boat leaves: a game closed in the wait is still where it was.
    holdInput(kTripWaitMs, [this, trip = std::move(trip)] { travel(trip); });
  }

  void travel(const Trip& trip) {
    // Tested before anything is written, so that without a scene to go to the boat's saved
    // position stays unchanged.
    if (!scenes().has(trip.destination)) return;
    apply(trip.writes);
    saveGameData();
    if (trip.hint != 0) solveHint(trip.hint);
    leaveTo(trip.destination, "fade");
  }

  // ----- the buttons -----

  void press(const std::shared_ptr<eng::Image>& button, double baseY) {
    // The button moves to a fixed place, 8 below its base, so repeated presses do not add up. It
    // stays down until springBack raises it or the scene is left.
    playSFX(sfx::kPushButton);
    tween(button, {{Prop::Y, baseY + kButtonTravel}}, {.time = 100});
  }
  // The button comes back up and input is held until it has.
  void springBack(const std::shared_ptr<eng::Image>& button, double baseY, int text) {
    popText(text);
    // The 100 ms delay, in which press finishes its way down, plus the 1000 ms rise.
    holdInput(1100, [] {});
    tween(button, {{Prop::Y, baseY}}, {.time = 1000, .delay = 100, .easing = eng::ease::outElastic});
  }

  bool home() {
    press(homeButton_, kHomeY);
    // Already at the dock: the button springs back with a text, and no slot is written.
    if (gameData[slot::kBoatAtHome].truthy()) {
      springBack(homeButton_, kHomeY, text::kAlreadyHome);
      return true;
    }
    apply({{slot::kBoatAtHome, true}, {slot::kBoatAtSea, false}, {slot::kBoatAtTreasureSpot, false}, {slot::kBoatArrivalPending, true}});
    // The four code slots follow one another, and four times key 10 is kHomeCode, so positionCode
    // reads the boat as home again. The save comes after the loop so that flags and code reach the
    // file together.
    for (int i = 0; i < 4; ++i) gameData[slot::kBoatCode1 + i] = kZeroKey;
    saveGameData();
    leaveTo(scene::kDock, "fade");
    return true;
  }

  bool crane() {
    press(craneButton_, kCraneY);
    // The rule decides and writes nothing itself. A text means the boat stays; otherwise its
    // writes are applied and saved before leaving, because the open sea reads the slots to know
    // which crane run it owes.
    const CraneUse use = useCrane();
    if (use.text != 0) {
      springBack(craneButton_, kCraneY, use.text);
      return true;
    }
    apply(use.writes);
    saveGameData();
    leaveTo(scene::kOpenSea, "fade");
    return true;
  }

  Code shown_;  // the digits the keypad's display shows
  // Key numbers from 1 to 10, at most four; the delete key is not stored.
  std::vector<int> entry_;
  bool keypadShown_ = false;
  int blinkRun_ = 0;
  Digits small_, large_;
  std::shared_ptr<eng::Group> keypad_;
  // For each key its shadow and its pressed picture, which typeKey fades against each other.
  std::vector<std::pair<std::shared_ptr<eng::Image>, std::shared_ptr<eng::Image>>> keys_;
  std::shared_ptr<eng::Image> homeButton_, craneButton_, x_, check_;
};

// ----- the crane claw -----

class CraneClaw : public WorldScene {
 public:
  CraneClaw() : WorldScene(table()) {}

 private:
  static constexpr const char* kMask1 = "images/wh_closeup_craneclaw_cloudmask1.jpg";
  static constexpr const char* kMask2 = "images/wh_closeup_craneclaw_cloudmask2.jpg";

  // The slot is read at construction, so a visit after the catch was taken starts with the second
  // mask. Within the visit that takes it, the hotspot swaps the masks itself.
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kCraneClaw;
    s.background = Background::fixed("images/wh_closeup_craneclaw_bg.jpg");
    // The one overlay of this scene, which the hotspot passes to takeItem as overlay(0).
    s.overlays = {{"images/wh_closeup_craneclaw_stonekey.jpg", kCentreX, kCentreY, isSet(slot::kCatchTaken)}};
    s.clouds = Clouds::town(160, 0.6, gameData[slot::kCatchTaken].truthy() ? kMask2 : kMask1);
    s.layers = {Layer::Overlays, Layer::Own, Layer::Clouds};
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scene, const Hotspot&) {
      auto& claw = static_cast<CraneClaw&>(scene);
      const ItemCloseUp c{.name = scene::kCraneClaw,
                          .takenSlot = slot::kCatchTaken,
                          .itemRow = item::kStoneMechanism,
                          .textRow = text::kCatchTaken};
      // When nothing is taken the masks stay, and false tells the kit that the tap did not act.
      if (!takeItem(scene, c, scene.overlay(0))) return false;
      // With the catch out of the water the view opens up.
      for (eng::DisplayObject* g : {claw.water_.get(), scene.clouds().get()}) {
        // The position is set after the swap, on the mask that is now in place.
        g->setMask(kMask2);
        g->mask->x = kMaskX;
        g->mask->y = kMaskY;
      }
      return true;
    })};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    // Chosen by the same slot as the clouds' mask in table(), so water and clouds are cut to the
    // same shape.
    water_ = maskedGroup(group, gameData[slot::kCatchTaken].truthy() ? kMask2 : kMask1);
    auto water = eng::newImageRect(water_.get(), "images/wh_closeup_craneclaw_water.png", kFullW, 230);
    water->x = kCentreX;
    // A height of 230 around 568 covers the strip from 453 to 683.
    water->y = 568;
    water->wobble = 40;
  }

  // Kept as a member because the hotspot changes its mask after the scene is built.
  std::shared_ptr<eng::Group> water_;
};

}  // namespace

// Each call of a factory builds a new scene, so the constructors read the slots as they stand at
// that time.
void registerConsoleScenes() {
  scenes().add(scene::kConsole, [] { return std::make_unique<Console>(); });
  scenes().add(scene::kCraneClaw, [] { return std::make_unique<CraneClaw>(); });
}

void registerBoatScenes() {
  registerRentalScenes();
  registerConsoleScenes();
}

}  // namespace wh::coast::boat
