// The edge of the cemetery: the gravedigger's shack with the hedge trimmer, the rubbing kit and
// the diary; grave 57, whose stone door opens to a code of five buttons; and the tunnels under
// it to the metal door into the mansion's basement, which slams shut once the police are called.
#include <vector>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/cemetery.h"

namespace wh::north::cemetery {

using namespace kit;
using eng::Prop;

namespace {

constexpr double kShakeStart = 0.1;

// ----- the gravedigger's shack -----

const Exit kIntoTheShack = walkExit(scene::kShackInterior, sfx::kFootstepsStone);

bool shackDoor(WorldScene& shack, const Hotspot&) {
  if (gameData[slot::kShackDoorOpen].truthy()) return shack.take(kIntoTheShack);
  // The first tap only opens the door.
  gameData[slot::kShackDoorOpen] = true;
  saveGameData();
  playSFX(sfx::kOpenShack);
  // Index 0 is the door's picture, the only overlay in shackExterior(). It is hidden by hand
  // because this tap stays in the scene; an overlay listed before it would be hidden instead.
  shack.overlay(0).alpha = 0;
  return true;
}

SceneSpec shackExterior() {
  SceneSpec s;
  s.name = scene::kShackExterior;
  s.background = Background::byHour();
  s.overlays = {{"images/wh_gravediggershack_exterior_door.jpg", 282, 326, isNotSet(slot::kShackDoorOpen)}};
  s.clouds = Clouds::town(160, 0.2, cloudMask(s.name));
  s.hotspots = {
      {.w = 800, .h = 600, .x = 200, .y = 240, .claim = Claim::Never, .action = Action(shackDoor, {kIntoTheShack})},
      {.w = 400, .h = 600, .x = 800, .y = 240, .claim = Claim::Never, .action = walk(scene::kGardenExterior, sfx::kFootstepsStone)},
      bottomStrip(walk(scene::kCemetery1, sfx::kFootstepsStone)),
  };
  s.mapLocation = 151;
  return s;
}

// The room's overlay draws its picture from here and takeItem gets the whole record, so the two
// stay in step. The inventory row is kEmptyTrimmer, while the slot that records the taking is
// kHedgeTrimmerTaken.
const ItemCloseUp kTrimmer{.name = scene::kShackInterior,
                           .takenPicture = "images/wh_gravediggershack_interior_trimmer.jpg",
                           .takenSlot = slot::kHedgeTrimmerTaken,
                           .itemRow = item::kEmptyTrimmer,
                           .textRow = text::kTrimmerTaken};

// The trimmer must stay first in the overlays, since its hotspot passes overlay(0) to takeItem.
// The kit's picture and hotspot hang on one slot, so once the kit is taken in its close-up, both
// stop together.
SceneSpec shackInterior() {
  SceneSpec s;
  s.name = scene::kShackInterior;
  s.background = Background::fixed("images/wh_gravediggershack_interior_bg.jpg");
  s.overlays = {
      {kTrimmer.takenPicture, 54, 235, isNotSet(slot::kHedgeTrimmerTaken)},
      {"images/wh_gravediggershack_interior_rubbingkit.jpg", 279, 389, isNotSet(slot::kRubbingKitTaken)},
  };
  s.lights = Lights{{{490, 290, 1}}};
  // The trimmer is taken in the room itself, without a close-up: its picture goes.
  s.hotspots = {
      {.w = 180, .h = 450, .x = 54, .y = 235, .claim = Claim::Never,
       .action = [](WorldScene& shack, const Hotspot&) { return takeItem(shack, kTrimmer, shack.overlay(0), 0); }},
      {.w = 500, .h = 400, .x = 395, .y = 389, .claim = Claim::Never, .action = onlyWhile(isNotSet(slot::kRubbingKitTaken), zoom(scene::kRubbingKit))},
      {.w = 250, .h = 280, .x = 780, .y = 360, .claim = Claim::Never, .action = zoom(scene::kGravediggerDiary)},
      bottomStrip(walk(scene::kShackExterior, sfx::kFootstepsInterior)),
  };
  s.mapLocation = 150;
  return s;
}

// ----- grave 57 -----

class GraveExterior : public WorldScene {
 public:
  GraveExterior() : WorldScene(table()) {}

 private:
  // Open, the tomb's door leads down its stairs; shut, it opens the buttons' close-up.
  static Action tombDoor() {
    return doorOrCloseUp(slot::kGrave57DoorSolved, walkExit(scene::kGraveInterior, sfx::kStairsDown), scene::kGraveDoor);
  }

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kGraveExterior;
    s.background = Background::fixed("images/wh_grave57_exterior_bg.jpg");
    s.clouds = Clouds::town(140, 0.2, cloudMask(s.name));
    s.layers = {Layer::Own, Layer::Clouds};
    s.hotspots = {
        {.w = 640, .h = 600, .x = 520, .y = 240, .claim = Claim::Never, .action = tombDoor()},
        {.w = 160, .h = 100, .x = 500, .y = 60, .claim = Claim::WhenActing, .action = showText(text::kAboveTheTomb)},
        bottomStrip(walk(scene::kCemetery3, sfx::kFootstepsStone)),
    };
    s.mapLocation = 171;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_grave57_exterior_doormask.jpg");
    door_ = eng::newImageRect(masked.get(), "images/wh_grave57_exterior_door.png", kFullW, kFullH);
    door_->x = kCentreX;
    door_->y = kCentreY;
    // A solved door still counts as shut until its slide has played, so on the first entry after
    // the code it is drawn and arrive() has something to move. On later visits it is simply
    // invisible.
    const bool open = revealPlayed(slot::kGrave57DoorSolved, slot::kGrave57DoorShown);
    door_->alpha = open ? 0 : 1;
  }

  // The stone door slides up under its mask, tilting as it goes; the player stays outside.
  void arrive() override {
    revealOnEntry(slot::kGrave57DoorSolved, slot::kGrave57DoorShown, [this](std::function<void()> done) {
      playSFX(sfx::kStoneSlides);
      auto stopShake = growingShake(*this, groupPtr(), kShakeStart);
      const eng::TweenOptions slide{.time = 3000, .easing = eng::ease::inOutQuad};
      // Both tweens run together for 3000 ms: moving corners 3 and 4 up by 150 gives the tilt,
      // while Y lifts the whole picture to 190. Only the second carries the ending, so the shake
      // is stopped and done called once.
      tween(door_, {{Prop::CornerY3, -150}, {Prop::CornerY4, -150}}, slide);
      auto last = slide;
      last.onComplete = [stopShake, done = std::move(done)] {
        stopShake();
        done();
      };
      tween(door_, {{Prop::Y, 190}}, last);
    });
  }

  std::shared_ptr<eng::Image> door_;
};

// The door's five buttons, in the order their lit pictures and hotspots are made: the centre
// last, so that it lies on top of the four turned squares it overlaps.
struct Button {
  Press press;
  const char* lit;
  double litX, litY;
  // The touch area has its own position because it differs from the lit picture's: the left button
  // lights at 242, 314 but is touched around 220, 320. Its action is empty here and filled in by
  // GraveDoor::table().
  Hotspot shape;
};

// Turned by 45 degrees, a square of side 300 reaches about 212 from its centre. The right one at x
// 740 therefore stretches left to about 528, into the centre ellipse, which ends at 475 + 120 =
// 595.
Hotspot turnedSquare(double x, double y) {
  return {.w = 300, .h = 300, .x = x, .y = y, .claim = Claim::WhenActing, .action = nullptr, .rotation = 45};
}

// Built on first use and unchanged afterwards, so an index means the same button in the hotspots,
// in lit_ and in press().
const std::vector<Button>& buttons() {
  static const std::vector<Button> all = {
      {Press::Right, "images/wh_closeup_grave57door_rightbutton.png", 699, 314, turnedSquare(740, 320)},
      {Press::Left, "images/wh_closeup_grave57door_leftbutton.png", 242, 314, turnedSquare(220, 320)},
      {Press::Up, "images/wh_closeup_grave57door_topbutton.png", 488, 133, turnedSquare(480, 120)},
      {Press::Down, "images/wh_closeup_grave57door_bottombutton.png", 479, 480, turnedSquare(480, 520)},
      {Press::Centre, "images/wh_closeup_grave57door_centerbutton.jpg", 476, 296,
       {.w = 240, .h = 264, .x = 475, .y = 290, .claim = Claim::WhenActing, .action = nullptr, .ellipse = true}},
  };
  return all;
}

// The presses are kept for this visit only, and the door runs no check after it is built.
class GraveDoor : public WorldScene {
 public:
  GraveDoor() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kGraveDoor;
    s.background = Background::fixed("images/wh_closeup_grave57door_bg.jpg");
    s.exits = {changeExit(scene::kGraveExterior)};
    s.layers = {Layer::Own};
    for (size_t i = 0; i < buttons().size(); ++i) {
      Hotspot spot = buttons()[i].shape;
      spot.action = [i](WorldScene& door, const Hotspot&) {
        static_cast<GraveDoor&>(door).press(i);
        return true;
      };
      s.hotspots.push_back(spot);
    }
    s.exits = {changeExit(scene::kGraveExterior)};  // once the code is in
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto lights = eng::newGroup(&group);
    for (const auto& b : buttons()) {
      auto lit = eng::newImage(lights.get(), b.lit, b.litX, b.litY);
      lit->alpha = 0;
      lit_.push_back(lit);
    }
  }

  void press(size_t i) {
    holdWhile([this, i](std::function<void()> done) {
      playSFX(sfx::kPushButton);
      // The press is recorded at once but judged only after the light has faded, 200 ms later.
      // checkSolution receives done and must call it on both of its paths, or the hold would not
      // end.
      presses_.record(int(buttons()[i].press));
      lit_[i]->alpha = 1;
      tween(lit_[i], {{Prop::Alpha, 0}}, {.time = 100, .delay = 100, .onComplete = [this, done] { checkSolution(done); }});
    });
  }

  // The code alone is not enough: until kChestTattooSeen is set, even the right presses open
  // nothing. With it set, the order wanted is Up, Down, Right, Centre, Left, which kGraveCode
  // holds as 3, 4, 1, 5, 2.
  void checkSolution(const std::function<void()>& done) {
    if (!gameData[slot::kChestTattooSeen].truthy() || !presses_.keepInOrder()) {
      done();
      return;
    }
    gameData[slot::kGrave57DoorSolved] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    solveHint(hint::kOpenGrave57);
    // The press's own hold ends first, then a new one of 500 ms covers the pause before leaving.
    // The slot is already saved, so the exterior finds the door solved and can play its slide.
    done();
    holdInput(500, [this] { leaveTo(scene::kGraveExterior, "fade"); });
  }

  OrderedMoves presses_{kGraveCode};
  std::vector<std::shared_ptr<eng::Image>> lit_;
};

// The stairs' area spans x 500 to 940 and the tunnel's 340 to 540, so they overlap by 40. The
// tunnel is listed second to lie on top, as with the centre button above.
SceneSpec graveInterior() {
  SceneSpec s;
  s.name = scene::kGraveInterior;
  s.background = Background::fixed("images/wh_grave57_interior_bg.jpg");
  s.hotspots = {
      {.w = 440, .h = 600, .x = 720, .y = 240, .claim = Claim::Never, .action = walk(scene::kGraveExterior, sfx::kStairsUp)},
      {.w = 200, .h = 350, .x = 440, .y = 360, .claim = Claim::WhenActing, .action = walk(scene::kTunnel7, sfx::kFootstepsStone)},
  };
  s.mapLocation = 179;
  return s;
}

// ----- the tunnels -----

SceneSpec tunnel(const char* name, std::string background, const char* on, const char* back, int mapLocation) {
  return passage({name, std::move(background), on, back, mapLocation, sfx::kFootstepsCave});
}

// open() ends and the slam begins in the same pose, 9 to the right of the shut door, so both use
// these constants; with different values the slam would start from a place the door was not left
// in.
constexpr double kMetalDoorX = 506, kMetalDoorY = 342, kMetalDoorOpenX = 515;
// The open door has swung away on its right edge: its left corners moved right, the top one
// down and the bottom one up.
constexpr eng::Corners kMetalDoorSwung{.x1 = 220, .y1 = 20, .x2 = 220, .y2 = -30};

// Three slots decide the door's state: kMetalDoorOpen from the first tap, kPoliceCalled when it is
// to lock, and kMetalDoorSlamShown for the slam. This class clears none of them, so a door once
// opened keeps kMetalDoorOpen even after it has locked.
class Tunnel9 : public WorldScene {
 public:
  Tunnel9() : WorldScene(table()) {}

 private:
  static bool doorAction(WorldScene& scene, const Hotspot&) {
    auto& tunnel = static_cast<Tunnel9&>(scene);
    // This check has to come first: kMetalDoorOpen may still be set from earlier and would
    // otherwise lead the player through the locked door.
    if (gameData[slot::kPoliceCalled].truthy()) {
      popText(text::kDoorLocked);
      return true;
    }
    if (!gameData[slot::kMetalDoorOpen].truthy()) {
      gameData[slot::kMetalDoorOpen] = true;
      saveGameData();
      tunnel.open();
      return true;
    }
    return tunnel.take(kThroughTheDoor);
  }
  // Through the open door without a footstep.
  static inline const Exit kThroughTheDoor = changeExit(scene::kMansionBasement);

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kTunnel9;
    s.background = Background::fixed("images/wh_tunnel_9_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {
        {.w = 250, .h = 500, .x = 506, .y = 290, .claim = Claim::Never, .action = Action(doorAction, {kThroughTheDoor})},
        bottomStrip(walk(scene::kTunnel8, sfx::kFootstepsCave)),
    };
    s.mapLocation = 176;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    auto masked = maskedGroup(group, "images/wh_tunnel_9_doormask.jpg");
    door_ = eng::newImage(masked.get(), "images/wh_tunnel_9_door.png", kMetalDoorX, kMetalDoorY);
    // An unopened door is drawn shut and an opened one is invisible; after the slam it is drawn
    // again, even though kMetalDoorOpen may be set. Between the police call and the slam, arrive()
    // overrides this choice.
    const bool shown = !gameData[slot::kMetalDoorOpen].truthy() || gameData[slot::kMetalDoorSlamShown].truthy();
    door_->alpha = shown ? 1 : 0;
  }

  void open() {
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kMetalDoorOpen);
      const eng::TweenOptions swing{.time = 1500, .easing = eng::ease::inOutQuad};
      tween(door_,
            {{Prop::X, kMetalDoorOpenX}, {Prop::CornerX1, kMetalDoorSwung.x1}, {Prop::CornerY1, kMetalDoorSwung.y1},
             {Prop::CornerX2, kMetalDoorSwung.x2}, {Prop::CornerY2, kMetalDoorSwung.y2}},
            swing);
      // The tint runs from 100 to 1600 ms and ends last, so done hangs on it and not on the swing,
      // over at 1500. The fade below finishes at 1200 + 200 = 1400 ms, so the door is gone before
      // it stops moving.
      tween(door_, {{Prop::TintR, 0}, {Prop::TintG, 0}, {Prop::TintB, 0}},
            {.time = 1500, .delay = 100, .easing = eng::ease::inOutQuad, .onComplete = std::move(done)});
      tween(door_, {{Prop::Alpha, 0}}, {.time = 200, .delay = 1200, .easing = eng::ease::inOutQuad});
    });
  }

  // The first visit after the police call: the door stands open, then slams and locks.
  void arrive() override {
    // Puts the door in the pose open() leaves it in, before the reveal is asked for. This applies
    // even if the player never opened it: buildOwn has drawn it shut, and it must stand open to
    // have something to slam.
    if (gameData[slot::kPoliceCalled].truthy() && !gameData[slot::kMetalDoorSlamShown].truthy()) {
      door_->x = kMetalDoorOpenX;
      door_->corners = kMetalDoorSwung;
      door_->tint = {0, 0, 0};
      door_->alpha = 0;
    }
    revealOnEntry(
        slot::kPoliceCalled, slot::kMetalDoorSlamShown,
        [this](std::function<void()> done) {
          playSFX(sfx::kMetalDoorSlam);
          tween(door_,
                {{Prop::X, kMetalDoorX}, {Prop::CornerX1, 0}, {Prop::CornerY1, 0}, {Prop::CornerX2, 0},
                 {Prop::CornerY2, 0}},
                {.time = 1000, .easing = eng::ease::outBounce});
          tween(door_, {{Prop::TintR, 1}, {Prop::TintG, 1}, {Prop::TintB, 1}}, {.time = 200, .delay = 100});
          tween(door_, {{Prop::Alpha, 1}}, {.time = 100, .easing = eng::ease::outBounce});
          // The shake starts 300 ms into the swing and done follows 1000 ms later, at 1300 ms,
          // when the 1000 ms bounce has come to rest.
          later(300, [this, done = std::move(done)] {
            decayingShake(*this, groupPtr(), 6, 1000);
            later(1000, done);
          });
        },
        1500);
  }

  std::shared_ptr<eng::Image> door_;
};

}  // namespace

// The tunnels form a chain: 7 leads on to 8 and back to the grave, 8 on to 9 and back to 7, and 9
// returns to 8 through its own table. Each link is written on both sides, so a change needs both.
void registerGraveScenes() {
  scenes().add(scene::kShackExterior, [] { return std::make_unique<WorldScene>(shackExterior()); });
  scenes().add(scene::kShackInterior, [] { return std::make_unique<WorldScene>(shackInterior()); });
  scenes().add(scene::kGravediggerDiary, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kGravediggerDiary, "images/wh_closeup_gravediggerdiary_bg.jpg", text::kGravediggerDiary));
  });
  scenes().add(scene::kGraveExterior, [] { return std::make_unique<GraveExterior>(); });
  scenes().add(scene::kGraveDoor, [] { return std::make_unique<GraveDoor>(); });
  scenes().add(scene::kGraveInterior, [] { return std::make_unique<WorldScene>(graveInterior()); });
  scenes().add(scene::kTunnel7, [] {
    return std::make_unique<WorldScene>(
        tunnel(scene::kTunnel7, "images/wh_tunnel_7_bg.jpg", scene::kTunnel8, scene::kGraveInterior, 178));
  });
  scenes().add(scene::kTunnel8, [] {
    return std::make_unique<WorldScene>(
        tunnel(scene::kTunnel8, "images/wh_tunnel_8_bg.jpg", scene::kTunnel9, scene::kTunnel7, 177));
  });
  scenes().add(scene::kTunnel9, [] { return std::make_unique<Tunnel9>(); });
}

}  // namespace wh::north::cemetery
