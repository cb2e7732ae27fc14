// The tunnels under the town, the skeleton that wants its pirate's dress, and the doors that slide
// open once it wears all four pieces.
#include "world/coast/tunnels.h"

#include <string>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::tunnels {

const Garment kGarments[4] = {
    {item::kPirateHook, slot::kSkeletonHook, "hook", 679, 408},
    {item::kWoodenLeg, slot::kSkeletonLeg, "leg", 416, 482},
    {item::kEyepatch, slot::kSkeletonEyepatch, "eyepatch", 524, 101},
    {item::kOldPirateHat, slot::kSkeletonHat, "hat", 519, 68},
};

namespace {
using namespace kit;
using eng::Prop;

bool dressed() {
  for (const auto& g : kGarments)
    if (!isOn(g.slot)) return false;
  return true;
}

Action cave(const char* to) { return walk(to, sfx::kCave); }

SceneSpec passage(const char* name, int number, const char* ahead, const char* back, int mapLocation,
                  std::vector<Hotspot> sides = {}) {
  return kit::passage({name, "images/wh_tunnel_" + std::to_string(number) + "_bg.jpg", ahead, back, mapLocation,
                       sfx::kCave, std::move(sides)});
}

// The skeleton's dress seen from afar: one full-screen overlay per piece worn.
void addDress(SceneSpec& s, const std::string& prefix) {
  for (const auto& g : kGarments) s.overlays.push_back({prefix + g.name + ".png", kCentreX, kCentreY, isSet(g.slot)});
}

SceneSpec tunnel6() {
  SceneSpec s;
  s.name = scene::kTunnel6;
  s.background = Background::fixed(isOn(slot::kTunnelDoorsOpened) ? "images/wh_tunnel_6_bg2.jpg"
                                                                   : "images/wh_tunnel_6_bg1.jpg");
  addDress(s, "images/wh_tunnel_6_");
  s.lights = Lights{{{670, 155, 0.5}, {300, 170, 0.5}}};
  s.hotspots = {{.w = 400, .h = 500, .x = 480, .y = 240, .claim = Claim::WhenActing, .action = cave(scene::kMuseumEntrance)},
                bottomStrip(cave(scene::kTunnel5))};
  s.mapLocation = 6;
  return s;
}

SceneSpec underCell() {
  SceneSpec s;
  s.name = scene::kUnderCell;
  s.background = Background::fixed("images/wh_tunnel_underjailcell_bg.jpg");
  s.hotspots = {{.w = 160, .h = 600, .x = 210, .y = 240, .claim = Claim::WhenActing, .action = walk(scene::kHoldingCell, sfx::kRungs)},
                {.w = 700, .h = 600, .x = 640, .y = 240, .claim = Claim::Always, .action = showText(text::kShaft)},
                bottomStrip(cave(scene::kTunnel4))};
  s.mapLocation = 14;
  return s;
}

// ----- the tunnel entrance of the pirate museum -----

constexpr double kLeftDoorX = 384, kLeftDoorY = 264, kRightDoorX = 541, kRightDoorY = 261;
constexpr double kLeftDoorOpenX = 130, kRightDoorOpenX = 850;
constexpr double kDoorsSlideMs = 3000, kShakeFrom = 0.05;

const Exit kIntoTheBasement = walkExit(scene::kMuseumBasement, sfx::kStone);

bool doorway(WorldScene& entrance, const Hotspot&) {
  if (isOn(slot::kTunnelDoorsOpened)) return entrance.take(kIntoTheBasement);
  popText(text::kDoorsClosed);
  return true;
}

class MuseumEntrance : public WorldScene {
 public:
  MuseumEntrance() : WorldScene(table()) {}
  eng::Image& leftDoor() { return *left_; }
  eng::Image& rightDoor() { return *right_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kMuseumEntrance;
    s.background = Background::fixed("images/wh_tunnel_piratemuseumentrance_bg.jpg");
    addDress(s, "images/wh_tunnel_piratemuseumentrance_");
    s.overlays.push_back({"images/wh_tunnel_piratemuseumentrance_overlay.png", kCentreX, kCentreY, always(), 0, "", true});
    s.lights = Lights{{{850, 80}, {140, 100}}};
    // The doors lie between the lights and the frame.
    s.layers = {Layer::Overlays, Layer::Lights, Layer::Own, Layer::LateOverlays};
    // None of these claims a touch: one on the skeleton's or the left side's edge also reaches the
    // doorway below.
    s.hotspots = {
        {.w = 400, .h = 500, .x = 480, .y = 240, .claim = Claim::Never, .action = {doorway, {kIntoTheBasement}}},
        {.w = 250, .h = 350, .x = 200, .y = 365, .claim = Claim::Never, .action = showText(text::kLeftSide)},
        {.w = 250, .h = 350, .x = 780, .y = 365, .claim = Claim::Never, .action = onlyWhile(isNotSet(slot::kSkeletonDressed), zoom(scene::kSkeleton))},
        bottomStrip(cave(scene::kTunnel6), Claim::Never),
    };
    s.mapLocation = 7;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto doors = maskedGroup(group, "images/wh_tunnel_piratemuseumentrance_doormask.jpg");
    left_ = eng::newImage(doors.get(), "images/wh_tunnel_piratemuseumentrance_leftdoor.png", kLeftDoorX, kLeftDoorY);
    right_ = eng::newImage(doors.get(), "images/wh_tunnel_piratemuseumentrance_rightdoor.png", kRightDoorX, kRightDoorY);
    const bool gone = isOn(slot::kSkeletonDressed) && isOn(slot::kTunnelDoorsOpened);
    left_->alpha = right_->alpha = gone ? 0 : 1;
  }

  // The first visit after the skeleton is dressed: the doors slide apart with a rumble. The shown
  // flag is saved before, so a game closed meanwhile finds them gone.
  void arrive() override {
    revealOnEntry(slot::kSkeletonDressed, slot::kTunnelDoorsOpened, [this](std::function<void()> done) {
      playSFX(sfx::kDoorsSlide);
      auto stopShake = growingShake(*this, groupPtr(), kShakeFrom);
      const eng::TweenOptions slide{.time = kDoorsSlideMs, .easing = eng::ease::inOutQuad};
      tween(left_, {{Prop::X, kLeftDoorOpenX}}, slide);
      auto last = slide;
      last.onComplete = [stopShake, done] {
        stopShake();
        done();
      };
      tween(right_, {{Prop::X, kRightDoorOpenX}}, last);
    });
  }

  std::shared_ptr<eng::Image> left_, right_;
};

// ----- the skeleton -----

constexpr double kDressedReturnMs = 1000;

class Skeleton : public WorldScene {
 public:
  Skeleton() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kSkeleton;
    s.background = Background::fixed("images/wh_closeup_skeleton_bg.jpg");
    ItemUse use{[](WorldScene&, const Hotspot&) { popText(text::kSkeleton); }, {}};
    for (size_t i = 0; i < std::size(kGarments); ++i)
      use.steps.push_back({kGarments[i].itemRow, [i](WorldScene& s, const Hotspot&) { static_cast<Skeleton&>(s).wear(i); }});
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing, useItem(std::move(use)))};
    s.exits = {changeExit(scene::kMuseumEntrance)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    for (size_t i = 0; i < std::size(kGarments); ++i) {
      const Garment& g = kGarments[i];
      pieces_[i] = eng::newImage(&group, std::string("images/wh_closeup_skeleton_") + g.name + ".png", g.closeUpX, g.closeUpY);
      pieces_[i]->alpha = isOn(g.slot) ? 1 : 0;
    }
  }

  // One piece put on; the fourth completes the dress, which moves the clock once and returns to
  // the doors, which then open.
  void wear(size_t i) {
    const Garment& g = kGarments[i];
    playSFX(sfx::kPlace);
    updateInventory(invName(g.itemRow), 0);
    gameData[g.slot] = true;
    saveGameData();
    pieces_[i]->alpha = 1;
    if (!dressed()) return;
    gameData[slot::kSkeletonDressed] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kDressSkeleton);
    holdInput(kDressedReturnMs, [this] { leaveTo(scene::kMuseumEntrance, "fade"); });
  }

  std::shared_ptr<eng::Image> pieces_[4];
};

}  // namespace

void registerTunnelScenes() {
  struct Way {
    const char* name;
    int number;
    const char* ahead;
    const char* back;
    int mapLocation;
  };
  // The passages from the beach: 3 forks left to 4 and the shaft, ahead to 5, 6 and the museum.
  for (const Way& w : {Way{scene::kTunnel1, 1, scene::kTunnel2, scene::kLifeguardStand, 102},
                       Way{scene::kTunnel2, 2, scene::kTunnel3, scene::kTunnel1, 3},
                       Way{scene::kTunnel4, 4, scene::kUnderCell, scene::kTunnel3, 13},
                       Way{scene::kTunnel5, 5, scene::kTunnel6, scene::kTunnel3, 5}})
    scenes().add(w.name, [w] { return std::make_unique<WorldScene>(passage(w.name, w.number, w.ahead, w.back, w.mapLocation)); });
  scenes().add(scene::kTunnel3, [] {
    // The side passage lies over the left of the way ahead and wins wherever they overlap.
    return std::make_unique<WorldScene>(passage(scene::kTunnel3, 3, scene::kTunnel5, scene::kTunnel2, 4,
                                                {{.w = 200, .h = 600, .x = 280, .y = 240, .claim = Claim::Always, .action = cave(scene::kTunnel4)}}));
  });
  scenes().add(scene::kTunnel6, [] { return std::make_unique<WorldScene>(tunnel6()); });
  scenes().add(scene::kUnderCell, [] { return std::make_unique<WorldScene>(underCell()); });
  scenes().add(scene::kMuseumEntrance, [] { return std::make_unique<MuseumEntrance>(); });
  scenes().add(scene::kSkeleton, [] { return std::make_unique<Skeleton>(); });
}

}  // namespace wh::coast::tunnels
