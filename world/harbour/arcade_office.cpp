// The arcade office behind the hall: the desk with its button panel and drawer, and the computer
// that boots once the drawer's plugs are connected, before the hall's broken machine slides
// aside.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/arcade.h"
#include "world/harbour/arcade_panel.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::arcade {

namespace {
using namespace kit;
using eng::Prop;

// ----- the office -----

// Where the computer's pictures and the drawer lie on the office picture.
constexpr At kScreen{700, 330}, kDrawer{210, 380};
// The progress bar's left edge, and how its mask moves to fill it from the left.
constexpr At kBarStart{610, 360};
constexpr double kBarMaskFrom = -40, kBarMaskTo = 60;

// The desk holds the button panel until it is solved, then the drawer until its plugs are
// connected; then nothing.
Action deskCloseUps() {
  return firstWay({{isNotSet(slot::kArcadePanelSolved), closeUpExit(scene::kPanel)},
                   {isNotSet(slot::kArcadePlugsConnected), closeUpExit(scene::kDrawer)}});
}

class Office : public WorldScene {
 public:
  Office() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kOffice;
    s.background = Background::fixed("images/wh_arcade_office_bg.jpg");
    s.overlays = {{"images/wh_arcade_office_draweropen.jpg", kDrawer.x, kDrawer.y,
                   allOf({isSet(slot::kArcadePanelSolved), isSet(slot::kArcadeDrawerShown)})}};
    s.lights = Lights{{{.x = 480, .y = 120, .scale = 1.5, .yScale = 0.5, .rotation = 30}}};
    s.lights->alpha = 1;
    s.layers = {Layer::Overlays, Layer::Own, Layer::Lights};
    const Action desk = deskCloseUps();
    s.hotspots = {
        {.w = 400, .h = 300, .x = office::kDesk.x, .y = office::kDesk.y, .claim = Claim::WhenActing, .action = desk},
        {.w = 400, .h = 300, .x = office::kComputer.x, .y = office::kComputer.y, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kArcadePlugsConnected), showText(text::kComputerDark))},
        bottomStrip(walk(scene::kHall, sfx::kOfficeDoor)),
    };
    s.exits = {changeExit(scene::kComputer)};  // at the end of the boot
    s.mapLocation = map::kOffice;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto screen = maskedGroup(group, "images/wh_arcade_office_computermask.jpg");
    lit_ = eng::newImage(screen.get(), "images/wh_arcade_office_computeron1.png", kScreen.x, kScreen.y);
    lit_->blend = eng::BlendMode::Add;
    lit_->alpha = 0;
    bar_ = eng::newImage(screen.get(), "images/wh_arcade_office_computeron2.png", kBarStart.x, kBarStart.y);
    bar_->anchorX = 0;
    bar_->alpha = 0;
    bar_->setMask("images/wh_arcade_office_progressbarmask.jpg");
    bar_->mask->x = kBarMaskFrom;
    bootEnd_ = eng::newImage(&group, "images/wh_arcade_office_computeron3.jpg", kScreen.x, kScreen.y);
    bootEnd_->alpha = 0;
    auto finalScreen = eng::newImage(&group, "images/wh_arcade_office_computeron4.jpg", kScreen.x, kScreen.y);
    finalScreen->alpha = revealPlayed(slot::kArcadePlugsConnected, slot::kArcadeBootShown) ? 1 : 0;
  }

  void arrive() override {
    // After the panel is solved the drawer opens once.
    revealOnEntry(slot::kArcadePanelSolved, slot::kArcadeDrawerShown, [this](std::function<void()> done) {
      playSFX(sfx::kOpenDrawer);
      tween(overlay(0).shared_from_this(), {{Prop::Alpha, 1}}, {.time = 1000, .onComplete = done});
    });
    // After the plugs are connected the computer boots once; its screen is shown close up.
    revealOnEntry(slot::kArcadePlugsConnected, slot::kArcadeBootShown,
                  [this](std::function<void()> done) { boot(done); });
  }

  // The lit screen wobbles and settles, the bar fills, the end screen comes, then the close-up.
  void boot(const std::function<void()>& done) {
    playSFX(sfx::kTurnOnComputer);
    lit_->alpha = 1;
    lit_->wobble = 20;
    tween(lit_, {{Prop::Wobble, 0}}, {.time = 1500, .onComplete = [this, done] {
                                        bar_->alpha = 1;
                                        tween(bar_, {{Prop::MaskX, kBarMaskTo}}, {.time = 3000});
                                        later(3500, [this, done] {
                                          bootEnd_->alpha = 1;
                                          later(500, [this, done] {
                                            done();
                                            leaveTo(scene::kComputer, "fade");
                                          });
                                        });
                                      }});
  }

  std::shared_ptr<eng::Image> lit_, bar_, bootEnd_;
};

// ----- the computer's screen, shown at the end of the boot -----

class Computer : public WorldScene {
 public:
  Computer() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kComputer;
    s.background = Background::fixed("images/wh_closeup_arcadecomputer_bg1.jpg");
    s.overlays = {{"images/wh_closeup_arcadecomputer_bg2.jpg", kCentreX, kCentreY, [] { return false; }}};
    s.exits = {changeExit(scene::kHall)};
    return s;
  }
  // Input stays held from the build until the change to the hall, where the machine slides.
  void arrive() override {
    holdInput(2000, [this] {
      overlay(0).alpha = 1;
      holdInput(500, [this] { leaveTo(scene::kHall, "fade"); });
    });
  }
};

// ----- the drawer -----

// The plugs connected; input stays held for the half second until the change to the office, so
// the back button cannot leave while the change is pending.
bool connectPlugs(WorldScene& drawer, const Hotspot&) {
  gameData[slot::kArcadePlugsConnected] = true;
  advanceClockAndSave();
  drawer.overlay(0).alpha = 1;
  playSFX(sfx::kConnectPlugs);
  drawer.holdInput(500, [&drawer] { drawer.leaveTo(scene::kOffice, "fade"); });
  return true;
}

SceneSpec drawer() {
  SceneSpec s;
  s.name = scene::kDrawer;
  s.background = Background::fixed("images/wh_closeup_arcadeofficedrawer_bg1.jpg");
  s.overlays = {
      {"images/wh_closeup_arcadeofficedrawer_bg2.jpg", kCentreX, kCentreY, isSet(slot::kArcadePlugsConnected)}};
  s.hotspots = {wholePicture(Claim::WhenActing, onlyWhile(isNotSet(slot::kArcadePlugsConnected), connectPlugs))};
  s.exits = {changeExit(scene::kOffice)};
  return s;
}

// ----- the button panel -----

// Where each cover lies closed over its button; button 5 has none.
constexpr std::array<At, 9> kCoversClosed{
    {{168, 256}, {365, 168}, {538, 91}, {280, 367}, {0, 0}, {662, 174}, {414, 497}, {625, 374}, {804, 270}}};
// A button's press area: a quad that follows the panel's perspective, reaching half-way to the
// neighbours along its row (190 right, 95 up) and its column (130 right, 105 down).
constexpr double kPressW = 320, kPressH = 200;
constexpr eng::Corners kPressCorners{.y1 = 95, .x2 = 130, .y3 = -95, .x4 = -130};

class Panel : public WorldScene {
 public:
  Panel() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kPanel;
    s.background = Background::fixed("images/wh_closeup_arcadeofficepuzzle_bg.jpg");
    s.layers = {Layer::Own};
    for (int b = 1; b <= 9; ++b) {
      const At at = panel::kButtons[size_t(b - 1)];
      s.hotspots.push_back({.w = kPressW, .h = kPressH, .x = at.x, .y = at.y, .claim = Claim::WhenActing,
                            .action = [b](WorldScene& scene, const Hotspot&) {
                              static_cast<Panel&>(scene).press(b);
                              return true;
                            },
                            .rotation = 0, .ellipse = false, .corners = kPressCorners});
    }
    s.exits = {changeExit(scene::kOffice)};  // once solved
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto buttons = maskedGroup(group, "images/wh_closeup_arcadeofficepuzzle_buttonmask.jpg");
    for (int b = 1; b <= 9; ++b) {
      const At at = panel::kButtons[size_t(b - 1)];
      buttons_[size_t(b - 1)] = eng::newImage(
          buttons.get(), "images/wh_closeup_arcadeofficepuzzle_button" + std::to_string(b) + ".png", at.x, at.y);
    }
    auto covers = maskedGroup(group, "images/wh_closeup_arcadeofficepuzzle_panelmask.jpg");
    for (int b = 1; b <= 9; ++b) {
      if (b == panel::kOpenFromStart) continue;
      const At at = kCoversClosed[size_t(b - 1)];
      covers_[size_t(b - 1)] = eng::newImage(
          covers.get(), "images/wh_closeup_arcadeofficepuzzle_panel" + std::to_string(b) + ".png", at.x, at.y);
    }
  }

  void press(int button) {
    const ButtonPanel::Press outcome = rules_.press(button);
    if (outcome == ButtonPanel::Press::Ignored) return;  // a covered button: no sound, no movement
    pressFeedback(button);
    switch (outcome) {
      case ButtonPanel::Press::Opens:
        playSFX(sfx::kOpenPanel);
        holdInput(2000, [] {});
        for (const auto& c : rules_.opened().opens) slideAway(c);
        break;
      case ButtonPanel::Press::Resets:
        playSFX(sfx::kClosePanel);
        holdInput(1000, [] {});
        closeAll();
        break;
      case ButtonPanel::Press::Solves:
        gameData[slot::kArcadePanelSolved] = true;
        advanceClockAndSave();
        solveHint(hint::kButtonPanel);
        holdInput(500, [this] { leaveTo(scene::kOffice, "fade"); });
        break;
      case ButtonPanel::Press::Ignored:
        break;
    }
  }

  void pressFeedback(int button) {
    playSFX(sfx::kPushButton);
    const auto& b = buttons_[size_t(button - 1)];
    const double y = panel::kButtons[size_t(button - 1)].y;
    tween(b, {{Prop::Y, y + 20}}, {.time = 100});
    tween(b, {{Prop::Y, y}}, {.time = 600, .delay = 100, .easing = eng::ease::outBounce});
  }

  void slideAway(const CoverSlide& c) {
    const At closed = kCoversClosed[size_t(c.cover - 1)];
    tween(covers_[size_t(c.cover - 1)],
          {{Prop::X, closed.x + c.dx},
           {Prop::Y, closed.y + c.dy},
           {Prop::XScale, c.scale},
           {Prop::YScale, c.scale},
           {Prop::CornerX1, c.corners.x1},
           {Prop::CornerY1, c.corners.y1},
           {Prop::CornerX2, c.corners.x2},
           {Prop::CornerY2, c.corners.y2},
           {Prop::CornerX3, c.corners.x3},
           {Prop::CornerY3, c.corners.y3},
           {Prop::CornerX4, c.corners.x4},
           {Prop::CornerY4, c.corners.y4}},
          {.time = 1500, .delay = 500, .easing = eng::ease::outQuad});
  }

  void closeAll() {
    for (int b = 1; b <= 9; ++b) {
      const auto& cover = covers_[size_t(b - 1)];
      if (!cover) continue;
      const At closed = kCoversClosed[size_t(b - 1)];
      std::vector<eng::PropTarget> back = {
          {Prop::X, closed.x}, {Prop::Y, closed.y}, {Prop::XScale, 1}, {Prop::YScale, 1}};
      for (Prop p : {Prop::CornerX1, Prop::CornerY1, Prop::CornerX2, Prop::CornerY2, Prop::CornerX3, Prop::CornerY3,
                     Prop::CornerX4, Prop::CornerY4})
        back.push_back({p, 0});
      tween(cover, std::move(back), {.time = 1000, .easing = eng::ease::inOutQuad});
    }
  }

  ButtonPanel rules_;
  std::array<std::shared_ptr<eng::Image>, 9> buttons_, covers_;
};
}  // namespace

void registerArcadeOffice() {
  scenes().add(scene::kOffice, [] { return std::make_unique<Office>(); });
  scenes().add(scene::kComputer, [] { return std::make_unique<Computer>(); });
  scenes().add(scene::kDrawer, [] { return std::make_unique<WorldScene>(drawer()); });
  scenes().add(scene::kPanel, [] { return std::make_unique<Panel>(); });
}

}  // namespace wh::harbour::arcade
