// The close-ups behind the candy shop floor: the kitchen bowl with lever 1, the office desk with
// the counter's plans and lever 2, the candy machine whose two sockets take either lever, and
// the machine's drawer with the embossed card.
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/candy.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::candy {

namespace {
using namespace kit;
using eng::Prop;

// ----- the office desk: the plans first, wherever the touch falls, then the lever -----

const ItemCloseUp kPlansOnDesk{.takenSlot = slot::kCandyPlansTaken,
                               .itemRow = item::kJellybeanPlans,
                               .textRow = text::kPlansTaken,
                               .advancesClock = false};
const ItemCloseUp kLeverOnDesk{.takenSlot = slot::kCandyLever2Taken, .itemRow = item::kLever2, .textRow = text::kLeverTaken};

SceneSpec desk() {
  SceneSpec s;
  s.name = scene::kDesk;
  s.background = Background::fixed("images/wh_closeup_candyshopofficedesk_bg.jpg");
  s.overlays = {
      {"images/wh_closeup_candyshopofficedesk_lever.jpg", kCentreX, kCentreY, isNotSet(slot::kCandyLever2Taken)},
      {"images/wh_closeup_candyshopofficedesk_plans.jpg", kCentreX, kCentreY, isNotSet(slot::kCandyPlansTaken)},
  };
  s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& d, const Hotspot&) {
    return takeItem(d, kPlansOnDesk, d.overlay(1), 0) || takeItem(d, kLeverOnDesk, d.overlay(0), 0);
  })};
  return s;
}

// ----- the candy machine -----

constexpr const char* kShadow = "images/wh_closeup_candymachine_shadow.png";
constexpr const char* kLever = "images/wh_closeup_candymachine_lever.png";
constexpr double kShadowAnchor = 57.0 / 370, kLeverAnchor = 0.125;
// The moving pair is mirrored and a little smaller; it slides down onto the seated pair.
constexpr double kMovingScale = -0.9, kSlide = 50;
constexpr double kShadowY = 254, kLeverY = 244;
constexpr double kAppearMs = 300, kSlideMs = 500, kTurnAfterMs = 700, kTurnMs = 600, kLeaveAfterMs = 500;

struct Socket {
  int filledSlot;
  double shadowX, leverX;
  At spot;
};
// In the order they are drawn: the right socket's pictures lie below the left's.
const Socket kSockets[2] = {{slot::kCandyRightSocketFilled, 400, 376, machine::kRight},
                            {slot::kCandyLeftSocketFilled, 160, 136, machine::kLeft}};

struct Pair {
  std::shared_ptr<eng::Image> shadow, lever;
};

class Machine : public WorldScene {
 public:
  Machine() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kMachine;
    s.background = Background::fixed("images/wh_closeup_candymachine_bg.jpg");
    s.layers = {Layer::Own};
    // The left socket first, then the right.
    for (int i : {1, 0}) {
      const Socket& socket = kSockets[i];
      s.hotspots.push_back({.w = 300, .h = 500, .x = socket.spot.x, .y = socket.spot.y, .claim = Claim::WhenActing, .action = [i](WorldScene& m, const Hotspot& spot) { return static_cast<Machine&>(m).touch(i, spot); }});
    }
    s.exits = {changeExit(scene::kKitchen)};  // once both levers sit
    return s;
  }

  void buildOwn(eng::Group& group) override {
    levers_ = eng::newGroup(&group);
    for (int i = 0; i < 2; ++i) {
      const Socket& socket = kSockets[i];
      const bool filled = gameData[socket.filledSlot].truthy();
      moving_[i] = pair(socket, kMovingScale, -kSlide, 0);
      seated_[i] = pair(socket, 1, 0, filled ? 1 : 0);
    }
  }

  // Both sockets are saved as filled before the second lever's placing has played; a game closed
  // during it would leave the machine unfinished for good. The check it missed runs once the
  // close-up has come in.
  void arrive() override {
    const Condition missedCompletion = allOf({isSet(slot::kCandyLeftSocketFilled), isSet(slot::kCandyRightSocketFilled),
                                              isNotSet(slot::kCandyMachineComplete)});
    if (holds(missedCompletion))
      checkPuzzleAfterBuild(always(), missedCompletion, [this](std::function<void()> done) { checkComplete(done); });
  }

  Pair pair(const Socket& socket, double xScale, double dy, double alpha) {
    Pair p{eng::newImage(levers_.get(), kShadow, socket.shadowX, kShadowY + dy),
           eng::newImage(levers_.get(), kLever, socket.leverX, kLeverY + dy)};
    p.shadow->anchorX = kShadowAnchor;
    p.lever->anchorX = kLeverAnchor;
    for (auto* picture : {&p.shadow, &p.lever}) {
      (*picture)->xScale = xScale;
      (*picture)->alpha = alpha;
    }
    return p;
  }

  bool touch(int i, const Hotspot& spot) {
    if (gameData[kSockets[i].filledSlot].truthy()) return false;
    const auto put = [this, i](int lever) {
      return [this, i, lever](WorldScene&, const Hotspot&) {
        updateInventory(invName(lever), 0);
        gameData[kSockets[i].filledSlot] = true;
        saveGameData();
        place(i);
      };
    };
    decideItem(*this, spot,
               {[](WorldScene&, const Hotspot&) { popText(text::kMachineEmpty); },
                {{item::kLever1, put(item::kLever1)}, {item::kLever2, put(item::kLever2)}}});
    return true;
  }

  // The mirrored lever comes in, slides down and turns into the seated one; then the machine is
  // checked.
  void place(int i) {
    playSFX(sfx::kPlaceLever);
    holdWhile([this, i](std::function<void()> done) {
      const Pair& m = moving_[i];
      const Pair& seated = seated_[i];
      m.shadow->toFront();
      m.lever->toFront();
      for (const auto& [picture, y] : {std::pair{m.shadow, kShadowY}, std::pair{m.lever, kLeverY}}) {
        tween(picture, {{Prop::Alpha, 1}}, {.time = kAppearMs});
        tween(picture, {{Prop::Y, y}}, {.time = kSlideMs, .easing = eng::ease::inOutQuad});
      }
      later(kTurnAfterMs, [this, m, seated, done] {
        tween(m.shadow, {{Prop::Alpha, 0}}, {.time = kTurnMs});
        tween(m.lever, {{Prop::Alpha, 0}}, {.time = kTurnMs});
        tween(seated.shadow, {{Prop::Alpha, 1}}, {.time = kTurnMs});
        tween(seated.lever, {{Prop::Alpha, 1}}, {.time = kTurnMs, .onComplete = [this, done] { checkComplete(done); }});
      });
    });
  }

  void checkComplete(const std::function<void()>& done) {
    if (!gameData[slot::kCandyLeftSocketFilled].truthy() || !gameData[slot::kCandyRightSocketFilled].truthy())
      return done();
    gameData[slot::kCandyMachineComplete] = true;
    saveGameData();
    solveHint(hint::kMachineComplete);
    later(kLeaveAfterMs, [this, done] {
      done();
      playSFX(sfx::kMachineDone);
      leaveTo(scene::kKitchen, "fade");
    });
  }

  std::shared_ptr<eng::Group> levers_;
  Pair moving_[2], seated_[2];
};
}  // namespace

void registerMachineScenes() {
  scenes().add(scene::kBowl, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kBowl,
                                                     .background = "images/wh_closeup_candykitchenbowl_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_candykitchenbowl_lever.jpg",
                                                     .takenSlot = slot::kCandyLever1Taken,
                                                     .itemRow = item::kLever1,
                                                     .textRow = text::kLeverTaken}));
  });
  scenes().add(scene::kMachineDrawer, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kMachineDrawer,
                                                     .background = "images/wh_closeup_candymachinedrawer_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_candymachinedrawer_card.jpg",
                                                     .takenSlot = slot::kEmbossedCardTaken,
                                                     .itemRow = item::kEmbossedCard,
                                                     .textRow = text::kCardTaken}));
  });
  scenes().add(scene::kDesk, [] { return std::make_unique<WorldScene>(desk()); });
  scenes().add(scene::kMachine, [] { return std::make_unique<Machine>(); });
}

}  // namespace wh::harbour::candy
