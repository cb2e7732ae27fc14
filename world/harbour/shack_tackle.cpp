// The tackle box in the shack: four number wheels, 0 to 5 and round again, that open the box at
// 4-4-2-5 once the bobbers have risen to show it; inside lies the fishing lure.
#include "shell/sound.h"
#include "world/harbour/shack.h"
#include "world/kit/puzzle.h"

namespace wh::harbour::shack {

namespace {
using namespace kit;
using eng::Prop;

constexpr double kStepMs = 300, kStep = 200;

class Wheels : public PuzzleCloseUp {
 public:
  Wheels() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kWheels;
    s.background = Background::fixed("images/wh_closeup_tacklebox1_bg.jpg");
    s.overlays = {{.picture = "images/wh_closeup_tacklebox1_overlay.png"}};
    s.layers = {Layer::Own, Layer::Overlays};
    for (int w = 0; w < kWheels; ++w)
      s.hotspots.push_back({.w = 140, .h = 200, .x = kWheelX[size_t(w)], .y = kWheelSpotY, .claim = Claim::WhenActing,
                            .action = puzzleMove([w](PuzzleCloseUp& p, const Hotspot&) { static_cast<Wheels&>(p).step(w); })});
    return s;
  }
  static Puzzle puzzle() {
    return {.firstSlot = slot::kTackleWheel1,
            .parts = kWheels,
            .solved = slotsHold(slot::kTackleWheel1, {kTackleCode.begin(), kTackleCode.end()}),
            .gate = isSet(slot::kValvesSolved),
            .solve = {.flag = slot::kTackleBoxOpen,
                      .hint = hint::kTackleBox,
                      .also = [](PuzzleCloseUp&) { playSFX(sfx::kOpenTackleBox); },
                      .returnTo = scene::kInterior,
                      .returnAfterMs = 0}};
  }

  void buildOwn(eng::Group& group) override {
    auto window = maskedGroup(group, "images/wh_closeup_tacklebox1_numbergroupmask.jpg");
    for (int w = 0; w < kWheels; ++w)
      strips_.push_back(eng::newImage(window.get(), "images/wh_closeup_tacklebox1_numbers.jpg", kWheelX[size_t(w)],
                                      wheelStripY(part(w + 1).integer())));
  }

  // Every step slides the strip one cell down; from 5 the strip's top cell (a second 0) comes
  // into the window, and the strip then stands back at its 0 place unseen.
  void step(int w) {
    beginMove();
    playSFX(sfx::kWheel);
    const int value = nextWheelValue(part(w + 1).integer());
    setPart(w + 1, value);
    const auto& strip = strips_[size_t(w)];
    tween(strip, {{Prop::Y, strip->y + kStep}},
          {.time = kStepMs, .easing = eng::ease::inOutQuad, .onComplete = [this, strip, value] {
             if (value == 0) strip->y = wheelStripY(0);
             check();
           }});
  }

  std::vector<std::shared_ptr<eng::Image>> strips_;
};
}  // namespace

void registerTackleScenes() {
  scenes().add(scene::kWheels, [] { return std::make_unique<Wheels>(); });
  scenes().add(scene::kLure, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kLure,
                                                     .background = "images/wh_closeup_tacklebox2_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_tacklebox2_lure.jpg",
                                                     .takenSlot = slot::kLureTaken,
                                                     .itemRow = item::kLure,
                                                     .textRow = text::kLureTaken}));
  });
}

}  // namespace wh::harbour::shack
