// The pipes outside the shack with their eight valves, each turned between rest and its working
// quarter turn; set as the old parchment shows (once it has been taken from the metal box), they
// fill the beakers inside. The beakers' close-up plays the bobbers' rise once, and a tap on the
// risen bobbers notes their levels in the journal.
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/sound.h"
#include "world/harbour/shack.h"
#include "world/kit/puzzle.h"

namespace wh::harbour::shack {

namespace {
using namespace kit;
using eng::Prop;

constexpr double kTurnMs = 400;

class Pipes : public PuzzleCloseUp {
 public:
  Pipes() : PuzzleCloseUp(table(), puzzle()) {}
  eng::Image& valve(int k) { return *valves_.at(size_t(k)); }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kPipes;
    s.background = Background::fixed("images/wh_closeup_pipes_bg.jpg");
    s.layers = {Layer::Own};
    return s;
  }
  static Puzzle puzzle() {
    return {.firstSlot = slot::kValve1,
            .parts = kValves,
            .solved = slotsHold(slot::kValve1, {kValveSolution.begin(), kValveSolution.end()}),
            .gate = isSet(slot::kParchmentTaken),
            .solve = {.flag = slot::kValvesSolved,
                      .hint = hint::kValves,
                      .usesUp = {item::kOldParchment},
                      .returnTo = scene::kBobbers,
                      .returnSound = sfx::kValvesSolved}};
  }

  // Each valve's picture is its own hotspot, turned to the angle its slot keeps.
  void buildOwn(eng::Group& group) override {
    for (int k = 0; k < kValves; ++k) {
      const Valve& v = kValveTable[size_t(k)];
      auto picture = eng::newImage(&group, kValvePicture, v.at.x, v.at.y);
      picture->anchorX = kValvePivotX;
      picture->anchorY = kValvePivotY;
      if (v.mirrored) picture->xScale = -1;
      picture->rotation = 90.0 * part(k + 1).number();
      touchPicture(*picture, Claim::WhenActing, [this, k] { return turn(k); });
      valves_.push_back(picture);
    }
  }

  // A turn holds input until its check has ended, so one valve turns at a time.
  bool turn(int k) {
    if (solved()) return false;
    beginMove();
    const int turned = kValveTable[size_t(k)].turned;
    const int value = valveAfterTap(valves_[size_t(k)]->rotation, turned);
    playSFX(value != 0 ? sfx::kTurnValve : sfx::kValveBack);
    setPart(k + 1, value);
    tween(valves_[size_t(k)], {{Prop::Rotation, 90.0 * value}},
          {.time = kTurnMs, .easing = eng::ease::inOutQuad, .onComplete = [this] { check(); }});
    return true;
  }

  std::vector<std::shared_ptr<eng::Image>> valves_;
};

// ----- the beakers -----

struct Beaker {
  double x;
  double risenWater;
  double lyingAngle;
  double uprightY, risenBobber;
};
constexpr Beaker kBeakers[4] = {
    {155, 475, 30, 274, 224},
    {372, 475, -10, 274, 224},
    {589, 590, -110, 390, 340},
    {805, 426, 60, 227, 177},
};
constexpr double kLowWater = 850, kLyingBobber = 520, kWaterAlpha = 0.6;
// The rise, from its start: the water fills, the bobbers stand up, then bob to their levels.
constexpr double kRiseAfterMs = 1000, kFillMs = 3000, kStandAtMs = 1000, kStandMs = 1000, kBobAtMs = 2000,
                 kBobMs = 3000, kLeaveAfterMs = 500;

class Bobbers : public WorldScene {
 public:
  Bobbers() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBobbers;
    s.background = Background::fixed("images/wh_closeup_bobbers_bg.jpg");
    s.overlays = {{.picture = "images/wh_closeup_bobbers_overlay.png"}};
    s.layers = {Layer::Own, Layer::Overlays};
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene&, const Hotspot&) {
      if (!gameData[slot::kValvesSolved].truthy()) {
        popText(text::kEmptyBeakers);
      } else if (hasHud()) {
        hud().takeNote("page7");
      }
      return true;
    })};
    s.exits = {changeExit(scene::kExterior)};  // at the end of the rise
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto beakers = maskedGroup(group, "images/wh_closeup_bobbers_beakermask.jpg");
    const bool risen = revealPlayed(slot::kValvesSolved, slot::kBobbersRiseShown);
    for (const Beaker& b : kBeakers) {
      auto water = eng::newImage(beakers.get(), "images/wh_closeup_bobbers_water.png", b.x,
                                 risen ? b.risenWater : kLowWater);
      water->alpha = kWaterAlpha;
      water_.push_back(water);
    }
    for (const Beaker& b : kBeakers) {
      auto bobber = eng::newImage(beakers.get(), "images/wh_closeup_bobbers_bobber.png", b.x,
                                  risen ? b.risenBobber : kLyingBobber);
      bobber->rotation = risen ? 0 : b.lyingAngle;
      bobbers_.push_back(bobber);
    }
  }

  // The first visit after the valves were solved plays the rise, then goes out to the shack.
  void arrive() override {
    revealOnEntry(
        slot::kValvesSolved, slot::kBobbersRiseShown,
        [this](std::function<void()> done) {
          playSFX(sfx::kFillBobbers);
          for (size_t i = 0; i < 4; ++i) {
            const Beaker& b = kBeakers[i];
            tween(water_[i], {{Prop::Y, b.risenWater}}, {.time = kFillMs, .easing = eng::ease::inOutQuad});
            tween(bobbers_[i], {{Prop::Rotation, 0}, {Prop::Y, b.uprightY}}, {.time = kStandMs, .delay = kStandAtMs});
            std::function<void()> last;
            if (i == 3)
              last = [this, done] {
                later(kLeaveAfterMs, [this, done] {
                  done();
                  leaveTo(scene::kExterior, "fade");
                });
              };
            tween(bobbers_[i], {{Prop::Y, b.risenBobber}},
                  {.time = kBobMs, .delay = kBobAtMs, .easing = eng::ease::outElastic, .onComplete = last});
          }
        },
        kRiseAfterMs);
  }

  std::vector<std::shared_ptr<eng::Image>> water_, bobbers_;
};
}  // namespace

void registerPipeScenes() {
  scenes().add(scene::kPipes, [] { return std::make_unique<Pipes>(); });
  scenes().add(scene::kBobbers, [] { return std::make_unique<Bobbers>(); });
}

}  // namespace wh::harbour::shack
