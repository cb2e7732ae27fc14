// The cemetery grounds: the gate with its swing once unlocked, the broken tombstone's crossing,
// cemetery 1 to 3 and the overgrown corner, where the filled hedge trimmer cuts the ivy away from
// the broken gravestone in a spray of leaves.
#include "engine/core/engine.h"
#include "engine/core/particles.h"
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/world_scene.h"
#include "world/north/cemetery.h"

namespace wh::north::cemetery {

using namespace kit;
using eng::Prop;

namespace {

// Every walk of the cemetery is on stone.
Action walkOn(const char* destination) { return walk(destination, sfx::kFootstepsStone); }

// A cemetery place: its background, at most one overlay, the clouds above it.
SceneSpec place(const char* name, Background background, double cloudY, int mapLocation) {
  SceneSpec s;
  s.name = name;
  s.background = std::move(background);
  s.clouds = Clouds::town(cloudY, 0.2, cloudMask(name));
  s.layers = {Layer::Overlays, Layer::Own, Layer::Clouds};
  s.mapLocation = mapLocation;
  return s;
}

// ----- the gate -----

constexpr double kLeftGateX = 427, kLeftGateY = 365, kRightGateX = 549, kRightGateY = 356;
constexpr double kSwingMs = 2500;

class Gate : public WorldScene {
 public:
  Gate() : WorldScene(table()) {}

 private:
  // Unlocked, the gate walks in; locked, it opens its lock's close-up.
  static Action gateAction() {
    return doorOrCloseUp(slot::kCemeteryGateUnlocked, walkExit(scene::kBrokenTombstone, sfx::kFootstepsStone),
                         scene::kGateLock);
  }

  static SceneSpec table() {
    SceneSpec s = place(scene::kGate, Background::fixed("images/wh_cemetery_gate_bg.jpg"), 160, 126);
    s.hotspots = {
        {.w = 600, .h = 600, .x = 480, .y = 240, .claim = Claim::WhenActing, .action = gateAction()},
        bottomStrip(walkOn(scene::kMuseumExterior)),
    };
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto gates = maskedGroup(group, "images/wh_cemetery_gate_gatemask.jpg");
    left_ = eng::newImage(gates.get(), "images/wh_cemetery_gate_leftgate.png", kLeftGateX, kLeftGateY);
    right_ = eng::newImage(gates.get(), "images/wh_cemetery_gate_rightgate.png", kRightGateX, kRightGateY);
    const bool swung = revealPlayed(slot::kCemeteryGateUnlocked, slot::kCemeteryGateSwingShown);
    left_->alpha = right_->alpha = swung ? 0 : 1;
  }

  // The two gates swing inwards on their hinges: their right edges shrink and their corners
  // move as the unlocked gate opens.
  void arrive() override {
    revealOnEntry(slot::kCemeteryGateUnlocked, slot::kCemeteryGateSwingShown, [this](std::function<void()> done) {
      playSFX(sfx::kOpenGate);
      const eng::TweenOptions swing{.time = kSwingMs, .easing = eng::ease::inBounce};
      const std::vector<eng::PropTarget> rightEdge = {{Prop::CornerY3, -50}, {Prop::CornerY4, 70}};
      tween(left_, rightEdge, swing);
      tween(left_, {{Prop::CornerX1, -30}, {Prop::CornerX2, -30}, {Prop::CornerX3, -130}, {Prop::CornerX4, -130}},
            swing);
      tween(right_, rightEdge, swing);
      auto last = swing;
      last.onComplete = std::move(done);
      tween(right_, {{Prop::CornerX1, 150}, {Prop::CornerX2, 150}, {Prop::CornerX3, 30}, {Prop::CornerX4, 30}},
            last);
    });
  }

  std::shared_ptr<eng::Image> left_, right_;
};

// ----- the plain places -----

SceneSpec brokenTombstone() {
  SceneSpec s = place(scene::kBrokenTombstone, Background::byHour(), 160, 134);
  s.hotspots = {
      {.w = 500, .h = 600, .x = 80, .y = 240, .claim = Claim::WhenActing, .action = walkOn(scene::kCemetery1)},
      {.w = 500, .h = 600, .x = 820, .y = 240, .claim = Claim::WhenActing, .action = walkOn(scene::kCemetery2)},
      {.w = 240, .h = 600, .x = 450, .y = 240, .claim = Claim::WhenActing, .action = showText(text::kInsideTheGate)},
      bottomStrip(walkOn(scene::kGate)),
  };
  return s;
}

SceneSpec cemetery1() {
  SceneSpec s = place(scene::kCemetery1, Background::fixed("images/wh_cemetery1_bg.jpg"), 160, 142);
  s.overlays = {{"images/wh_cemetery1_dooropen.jpg", 551, 254, isSet(slot::kShackDoorOpen)}};
  // The gravestones lie above the path and keep the touches they answer from it.
  s.hotspots = {
      {.w = 600, .h = 500, .x = 560, .y = 140, .claim = Claim::Never, .action = walkOn(scene::kShackExterior)},
      {.w = 350, .h = 350, .x = 260, .y = 140, .claim = Claim::WhenActing, .action = showText(text::kOldGravestones)},
      {.w = 200, .h = 400, .x = 800, .y = 280, .claim = Claim::WhenActing, .action = showText(text::kOldGravestones)},
      {.w = 300, .h = 200, .x = 140, .y = 440, .claim = Claim::WhenActing, .action = showText(text::kOldBench)},
      bottomStrip(walkOn(scene::kBrokenTombstone)),
  };
  return s;
}

SceneSpec cemetery2() {
  SceneSpec s = place(scene::kCemetery2, Background::fixed("images/wh_cemetery2_bg.jpg"), 40, 144);
  s.hotspots = {
      {.w = 400, .h = 600, .x = 450, .y = 60, .claim = Claim::WhenActing, .action = walkOn(scene::kOvergrown)},
      {.w = 600, .h = 600, .x = 810, .y = 240, .claim = Claim::Never, .action = walkOn(scene::kCemetery3)},
      bottomStrip(walkOn(scene::kBrokenTombstone)),
  };
  return s;
}

SceneSpec cemetery3() {
  SceneSpec s = place(scene::kCemetery3, Background::fixed("images/wh_cemetery3_bg.jpg"), 140, 153);
  s.overlays = {{"images/wh_cemetery3_dooropen.jpg", 435, 212, isSet(slot::kGrave57DoorSolved)}};
  s.hotspots = {
      {.w = 600, .h = 600, .x = 450, .y = 60, .claim = Claim::Never, .action = walkOn(scene::kGraveExterior)},
      bottomStrip(walkOn(scene::kCemetery2)),
  };
  return s;
}

// ----- the overgrown corner -----

constexpr double kIvyMaskX = 480, kIvyCutMaskX = 600;
constexpr double kEmitterX = 100, kEmitterY = 320, kTrimmerX = 100, kTrimmerY = 420, kTrimmerRotation = -20;

// The leaves the trimmer throws: they fly every way, slow down, grow, spin and fall.
eng::ParticleSettings leaves() {
  eng::ParticleSettings p;
  p.images = {"images/wh_particles_ivy.png"};
  p.width = 20;
  p.height = 24;
  p.rate = 20;
  p.duration = 999000;
  p.life = 5000;
  p.emitRadius = 15;  // an area of 30 around the emitter
  p.spread = 360;
  p.useEmitterRotation = false;
  p.speed = 100;
  p.speedVariation = 150;
  p.acceleration = -18;  // the asked -0.3 a frame, at 60 frames a second
  p.gravity = {0, 80};   // a weight of 0.8
  p.scale = 0.5;
  p.scaleVariation = 1;
  p.scaleSpeed = 1;
  p.rotationVariation = 360;
  p.spin = 100;
  p.alignToMotion = true;
  p.alpha = {{0, 1}};
  p.removeOffscreen = true;
  return p;
}

class Overgrown : public WorldScene {
 public:
  Overgrown() : WorldScene(table()) {}

  // Which way the trimmer shakes while it cuts (tests look at it).
  const std::shared_ptr<eng::Image>& vibratingTrimmer() const { return trimmer2_; }

 private:
  static bool ivyAction(WorldScene& scene, const Hotspot& spot) {
    if (!gameData[slot::kIvyCut].truthy()) {
      decideItem(scene, spot,
                 {.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kIvy); },
                  .steps = {{item::kFilledTrimmer, [](WorldScene& s, const Hotspot&) {
                               static_cast<Overgrown&>(s).cut();
                             }}}});
      return true;
    }
    if (!gameData[slot::kFragmentTaken].truthy()) return scene.take(kStone, spot.x, spot.y);
    return false;
  }
  static inline const Exit kStone = closeUpExit(scene::kBrokenTombstoneCloseUp);

  static SceneSpec table() {
    SceneSpec s = place(scene::kOvergrown, Background::fixed("images/wh_cemetery_overgrown_bg.jpg"), 160, 152);
    // The ivy below the clouds; the leaves and the trimmer above them.
    s.layers = {Layer::Own, Layer::Clouds, Layer::Own};
    s.hotspots = {
        {.w = 600, .h = 600, .x = 260, .y = 240, .claim = Claim::WhenActing, .action = Action(ivyAction, {kStone})},
        bottomStrip(walkOn(scene::kCemetery2)),
    };
    return s;
  }

  void build(eng::Group& group) override {
    // The leaf emitter is made before anything else of the scene, waiting for the cut; its
    // group moves above the clouds with the second of the scene's own layers.
    particles_ = eng::newGroup(&group);
    emitter_ = eng::newEmitter(particles_.get(), leaves());
    emitter_->x = kEmitterX;
    emitter_->y = kEmitterY;
    emitter_->rotation = -45;
    atCleanUp([this] { removeLeaves(); });
    WorldScene::build(group);
  }

  void buildOwn(eng::Group& group) override {
    if (!ivy_) {
      ivy_ = maskedGroup(group, "images/wh_cemetery_overgrown_ivymask.jpg");
      ivy_->mask->x = gameData[slot::kIvyCut].truthy() ? kIvyCutMaskX : kIvyMaskX;
      auto picture = eng::newImageRect(ivy_.get(), "images/wh_cemetery_overgrown_ivy.jpg", kFullW, kFullH);
      picture->x = kCentreX;
      picture->y = kCentreY;
      return;
    }
    group.insert(particles_);
    trimmer_ = eng::newGroup(&group);
    trimmer_->x = kTrimmerX;
    trimmer_->y = kTrimmerY;
    trimmer_->rotation = kTrimmerRotation;
    trimmer_->alpha = 0;
    trimmer2_ = eng::newImage(trimmer_.get(), "images/wh_cemetery_overgrown_trimmer2.png");
    eng::newImage(trimmer_.get(), "images/wh_cemetery_overgrown_trimmer1.png");
  }

  // The trimmer shakes for as long as the scene lives, or until cleanUp() ends it.
  void vibrate() {
    if (!running()) return;
    tween(trimmer2_, {{Prop::X, -2}, {Prop::Y, -10}},
          {.time = 80, .onComplete = [this] {
             if (!running()) return;
             tween(trimmer2_, {{Prop::X, 0}, {Prop::Y, 0}}, {.time = 80, .onComplete = [this] { vibrate(); }});
           }});
  }

  void removeLeaves() {
    if (!emitter_) return;
    emitter_->stop();
    emitter_->removeAll();
    emitter_->removeSelf();
    emitter_.reset();
  }

  void cut() {
    updateInventory(invName(item::kFilledTrimmer), 0);
    gameData[slot::kIvyCut] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kTrimIvy);
      vibrate();
      tween(trimmer_, {{Prop::Alpha, 1}}, {.time = 300});
      tween(trimmer_, {{Prop::X, 430}, {Prop::Rotation, 20}}, {.time = 3000});
      tween(trimmer_, {{Prop::Y, 380}}, {.time = 1500});
      tween(trimmer_, {{Prop::Y, 520}}, {.time = 1500, .delay = 1500});
      tween(emitter_, {{Prop::X, 470}, {Prop::Rotation, 20}}, {.time = 3000});
      tween(emitter_, {{Prop::Y, 280}}, {.time = 1500});
      tween(emitter_, {{Prop::Y, 420}}, {.time = 1500, .delay = 1500});
      later(500, [this] {
        if (!emitter_) return;
        emitter_->x = 500;
        emitter_->y = 280;
        emitter_->start();
      });
      tween(ivy_, {{Prop::MaskX, kIvyCutMaskX}}, {.time = 1000, .delay = 1000});
      tween(trimmer_, {{Prop::Alpha, 0}}, {.time = 300, .delay = 2700});
      later(3000, [this] { removeLeaves(); });
      tween(particles_, {{Prop::Alpha, 0}}, {.time = 300, .delay = 2700, .onComplete = std::move(done)});
    });
  }

  std::shared_ptr<eng::Group> ivy_, particles_, trimmer_;
  std::shared_ptr<eng::ParticleEmitter> emitter_;
  std::shared_ptr<eng::Image> trimmer2_;
};

}  // namespace

void registerCemeteryScenes() {
  scenes().add(scene::kGate, [] { return std::make_unique<Gate>(); });
  scenes().add(scene::kBrokenTombstone, [] { return std::make_unique<WorldScene>(brokenTombstone()); });
  scenes().add(scene::kCemetery1, [] { return std::make_unique<WorldScene>(cemetery1()); });
  scenes().add(scene::kCemetery2, [] { return std::make_unique<WorldScene>(cemetery2()); });
  scenes().add(scene::kCemetery3, [] { return std::make_unique<WorldScene>(cemetery3()); });
  scenes().add(scene::kOvergrown, [] { return std::make_unique<Overgrown>(); });
  registerCemeteryCloseUps();
}

}  // namespace wh::north::cemetery
