// The hidden closet behind the arcade hall's broken machine: the chase lights, the glowing
// button, the printer that prints the computer receipt once the button is pressed, and the wall
// of polaroids. Its ambient loop plays on through its close-ups and stops only when the player
// walks out by the bottom strip.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/arcade.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::arcade {

namespace {
using namespace kit;
using eng::Prop;

// The button's glow: up to 0.5 in 300 ms, down to 0 in 700 ms from 300 ms, a pulse a second.
constexpr Pulse kGlowPulse{.high = 0.5, .upMs = 300, .low = 0, .downMs = 700, .downAfterMs = 300};

// ----- the closet -----

constexpr int kChaseLights = 6;
constexpr double kChaseY = 280;
// The receipt inside the printer, skewed, and where it slides out to.
constexpr At kReceiptIn{193, 325}, kReceiptOut{248, 380};
constexpr double kReceiptSkew = 20;
// The hanging receipt's top edge.
constexpr At kHanging{248, 330};
constexpr double kHangingStretch = 1.2;

const std::vector<LoopStop> kLeavingTheCloset = {{sfx::kClosetLoop}};

class Closet : public WorldScene {
 public:
  Closet() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kCloset;
    s.background = Background::fixed("images/wh_hackercloset_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {
        {.w = 160, .h = 160, .x = closet::kButton.x, .y = closet::kButton.y, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kClosetButtonPressed), zoom(scene::kButton))},
        {.w = 160, .h = 260, .x = closet::kPrinter.x, .y = closet::kPrinter.y, .claim = Claim::WhenActing,
         .action = onlyWhile(allOf({isSet(slot::kClosetButtonPressed), isNotSet(slot::kComputerReceiptTaken)}),
                   zoom(scene::kReceipt))},
        {.w = 320, .h = 200, .x = closet::kPolaroids.x, .y = closet::kPolaroids.y, .claim = Claim::WhenActing, .action = zoom(scene::kPolaroids)},
        bottomStrip(walk(scene::kHall, sfx::kFootstepsInterior, kLeavingTheCloset)),
    };
    // Started on every entry; a loop that already plays keeps playing. Only the bottom strip
    // stops it: the close-ups keep it.
    s.ambience = {{sfx::kClosetLoop, sfx::kClosetLoopFactor}};
    s.mapLocation = map::kCloset;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto chase = eng::newGroup(&group);
    chase->alpha = 0.8;
    for (int i = 1; i <= kChaseLights; ++i) {
      auto light =
          eng::newImage(chase.get(), "images/wh_hackercloset_lights" + std::to_string(i) + ".png", kCentreX, kChaseY);
      light->blend = eng::BlendMode::Add;
      light->alpha = 0;
      lights_.push_back(light);
    }
    auto printer = maskedGroup(group, "images/wh_hackercloset_receiptmask.jpg");
    inPrinter_ = eng::newImage(printer.get(), "images/wh_hackercloset_receipt1.png", kReceiptIn.x, kReceiptIn.y);
    inPrinter_->corners = {.x1 = kReceiptSkew, .y2 = -kReceiptSkew};
    hanging_ = eng::newImage(&group, "images/wh_hackercloset_receipt2.png", kHanging.x, kHanging.y);
    hanging_->anchorY = 0;
    const bool hangs = gameData[slot::kClosetButtonPressed].truthy() &&
                       gameData[slot::kComputerReceiptPrinted].truthy() &&
                       !gameData[slot::kComputerReceiptTaken].truthy();
    hanging_->alpha = hangs ? 1 : 0;
    hanging_->yScale = hangs ? 1 : kHangingStretch;
    glow_ = eng::newImage(&group, "images/wh_hackercloset_glow.png", closet::kButton.x, closet::kButton.y);
    glow_->blend = eng::BlendMode::Add;
    glow_->alpha = 0;
  }

  void arrive() override {
    chase(0);
    revealOnEntry(slot::kClosetButtonPressed, slot::kComputerReceiptPrinted,
                  [this](std::function<void()> done) { print(done); });
    if (!gameData[slot::kClosetButtonPressed].truthy()) startPulse(*this, glow_, kGlowPulse);
  }

  // One light at a time, 2, 3, 4, 5, 6, 1, 2 and so on: the lit one fades out in 300 ms and the
  // next fades in over 100 ms from 300 ms; its end moves the light on. cleanUp() ends it.
  void chase(size_t lit) {
    if (!running()) return;
    const size_t next = (lit + 1) % lights_.size();
    tween(lights_[lit], {{Prop::Alpha, 0}}, {.time = 300});
    tween(lights_[next], {{Prop::Alpha, 1}}, {.time = 100, .delay = 300, .onComplete = [this, next] { chase(next); }});
  }

  // The receipt slides out of the printer straightening, gives way to the hanging receipt, which
  // bounces as it settles.
  void print(const std::function<void()>& done) {
    playSFX(sfx::kPrintReceipt);
    tween(inPrinter_, {{Prop::X, kReceiptOut.x}, {Prop::Y, kReceiptOut.y}, {Prop::CornerX1, 0}, {Prop::CornerY2, 0}},
          {.time = 1000});
    tween(inPrinter_, {{Prop::Alpha, 0}}, {.time = 200, .delay = 1000});
    tween(hanging_, {{Prop::Alpha, 1}}, {.time = 200, .delay = 1000});
    tween(hanging_, {{Prop::YScale, 1}},
          {.time = 1000, .delay = 1000, .easing = eng::ease::outElastic, .onComplete = done});
  }

  std::vector<std::shared_ptr<eng::Image>> lights_;
  std::shared_ptr<eng::Image> inPrinter_, hanging_, glow_;
};

// ----- the button -----

constexpr double kButtonY = 217, kButtonPressedY = 247, kButtonGlowY = 200, kButtonGlowPressedY = 230;

class Button : public WorldScene {
 public:
  Button() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kButton;
    s.background = Background::fixed("images/wh_closeup_hackerbutton_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing,
                               onlyWhile(isNotSet(slot::kClosetButtonPressed), [](WorldScene& scene, const Hotspot&) {
                                 static_cast<Button&>(scene).press();
                                 return true;
                               }))};
    s.exits = {changeExit(scene::kCloset)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto housing = maskedGroup(group, "images/wh_closeup_hackerbutton_mask.jpg");
    button_ = eng::newImage(housing.get(), "images/wh_closeup_hackerbutton_button.png", kCentreX, kButtonY);
    glow_ = eng::newImage(&group, "images/wh_closeup_hackerbutton_glow.png", kCentreX, kButtonGlowY);
    glow_->blend = eng::BlendMode::Add;
    glow_->alpha = kGlowPulse.high;
  }

  // Starting at its height, the first pulse holds there for 300 ms.
  void arrive() override { startPulse(*this, glow_, kGlowPulse); }

  // The button sinks and springs back, the glow drops with it; then back to the closet, which
  // prints the receipt.
  void press() {
    playSFX(sfx::kPushButton);
    holdInput(700, [this] { leaveTo(scene::kCloset, "fade"); });
    gameData[slot::kClosetButtonPressed] = true;
    advanceClockAndSave();
    tween(button_, {{Prop::Y, kButtonPressedY}}, {.time = 100});
    tween(button_, {{Prop::Y, kButtonY}}, {.time = 600, .delay = 100, .easing = eng::ease::outBounce});
    tween(glow_, {{Prop::Y, kButtonGlowPressedY}}, {.time = 600, .delay = 100, .easing = eng::ease::outBounce});
  }

  std::shared_ptr<eng::Image> button_, glow_;
};
}  // namespace

void registerArcadeCloset() {
  scenes().add(scene::kCloset, [] { return std::make_unique<Closet>(); });
  scenes().add(scene::kButton, [] { return std::make_unique<Button>(); });
  scenes().add(scene::kReceipt, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kReceipt,
                                                     .background = "images/wh_closeup_hackerreceipt_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_hackerreceipt_receipt.jpg",
                                                     .takenSlot = slot::kComputerReceiptTaken,
                                                     .itemRow = item::kComputerReceipt,
                                                     .textRow = text::kReceiptTaken,
                                                     .alsoSets = [] { solveHint(hint::kReceipt); }}));
  });
  scenes().add(scene::kPolaroids, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kPolaroids, "images/wh_closeup_polaroids_bg.jpg", text::kPolaroids));
  });
}

}  // namespace wh::harbour::arcade

namespace wh::harbour {

void registerArcadeScenes() {
  arcade::registerArcadeHall();
  arcade::registerArcadeOffice();
  arcade::registerArcadeCloset();
}

}  // namespace wh::harbour
