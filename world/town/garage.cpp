// The garage: the street, the workshop showing the engine as it was left, and the engine
// close-up, whose five controls worked in the diagram's order fill the jar with oil.
#include "world/town/garage.h"

#include <array>
#include <string>
#include <vector>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;
using eng::Prop;
namespace gr = garage;

// The slot is read each time the condition is asked, not when it is made. Only the pointer to the
// state is kept, so pass a string literal or something that lives as long.
Condition slotReads(int slot, const char* state) {
  return [slot, state] { return gameData[slot] == Value(state); };
}

// ----- the street and the workshop -----
SceneSpec exterior() {
  SceneSpec s;
  s.name = town::scene::kGarageExterior;
  s.lights = Lights{{{360, 260, 1}, {652, 275, 0.5}, {710, 280, 0.5}, {690, 320, 0.5}, {-113, 282, 0.3}}};
  s.clouds = Clouds::town(180, 0.4, cloudMask(s.name));
  s.hotspots = {
      {.w = 700, .h = 600, .x = 360, .y = 240, .claim = Claim::WhenActing, .action = walk(gr::scene::kInterior, gr::sfx::kDoor)},
      bottomStrip(walk(scene::kTownSquare2, sfx::kFootstepsStone)),
  };
  s.mapLocation = 50;
  return s;
}

SceneSpec interior() {
  SceneSpec s;
  s.name = gr::scene::kInterior;
  s.background = Background::fixed("images/wh_garage_interior_bg.jpg");
  // The opening states "left", "in" and "down" have no row, so the background has to show them by
  // itself. The two jar rows exclude each other, and neither holds once the jar is taken.
  s.overlays = {
      {"images/wh_garage_interior_disc1.jpg", 552, 180, slotReads(slot::kEngineDisc, "middle")},
      {"images/wh_garage_interior_disc2.jpg", 552, 180, slotReads(slot::kEngineDisc, "right")},
      {"images/wh_garage_interior_rightlever.png", 673, 269, slotReads(slot::kEngineRightLever, "up")},
      {"images/wh_garage_interior_leftslider.png", 466, 265, slotReads(slot::kEngineLeftSlider, "out")},
      {"images/wh_garage_interior_rightslider.png", 696, 205, slotReads(slot::kEngineRightSlider, "out")},
      {"images/wh_garage_interior_jar1.jpg", 521, 320, isNotSet(slot::kEngineJarFull)},
      {"images/wh_garage_interior_jar2.jpg", 521, 320,
       allOf({isSet(slot::kEngineJarFull), isNotSet(slot::kJarTaken)})},
  };
  // Taking the jar closes the way to the engine for good, which also keeps a later visit from
  // resetting the controls.
  s.hotspots = {
      {.w = 400, .h = 300, .x = 550, .y = 250, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kJarTaken), zoom(gr::scene::kEngine))},
      {.w = 200, .h = 260, .x = 60, .y = 500, .claim = Claim::WhenActing, .action = showText(gr::text::kLeftCorner)},
      bottomStrip(walk(town::scene::kGarageExterior, gr::sfx::kDoor)),
  };
  s.mapLocation = 59;
  return s;
}

// ----- the engine -----
struct Point {
  double x, y;
};
// The same index serves kDiscStates and kDiscAt, so both must keep the same order and length.
constexpr std::array<const char*, 3> kDiscStates{"left", "middle", "right"};
constexpr std::array<Point, 3> kDiscAt{{{329, 159}, {429, 158}, {539, 154}}};
constexpr Point kRightSliderIn{813, 243}, kRightSliderOut{883, 243};
constexpr Point kLeftSliderIn{253, 388}, kLeftSliderOut{163, 409};
constexpr double kRightLeverUp = -60, kLeftLeverPulled = -40;
constexpr double kOilEmptyY = 750, kOilFullY = 600;

// The order the diagram gives, and where it leaves the controls from the opening position.
const std::vector<std::string> kExpected = {"disc1", "leftslider", "rightlever", "disc2", "rightslider", "leftlever"};
// Both lists follow the part numbers: disc, right slider, left slider, right lever. The left lever
// is missing because it keeps no state.
const std::vector<Value> kOpening = {"left", "in", "in", "down"};
const std::vector<Value> kEndState = {"right", "out", "out", "up"};

// A tap runs a control, which records its name, stores its new state and starts a motion; the end
// of the motion calls check, which asks the rules whether the puzzle is solved. The order lives in
// recorded_, the positions in the slots.
class EngineCloseUp : public PuzzleCloseUp {
 public:
  // The rules receive this before the engine is fully built, so they may only keep the pointer for
  // later and must not use it while the base is being constructed.
  EngineCloseUp() : PuzzleCloseUp(table(), rules(this)) {}
  const std::vector<std::string>& recorded() const { return recorded_; }

 protected:
  // Every visit starts the engine from its opening position.
  void build(eng::Group& group) override {
    // Part n lives in slot kEngineDisc + n - 1, so the four slots must stay next to each other.
    // This has to come before the base builds, since buildOwn places the pictures by these slots.
    for (size_t i = 0; i < kOpening.size(); ++i) gameData[slot::kEngineDisc + int(i)] = kOpening[i];
    saveGameData();
    PuzzleCloseUp::build(group);
  }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = gr::scene::kEngine;
    s.background = Background::fixed("images/wh_closeup_engine_bg.jpg");
    s.layers = {Layer::Own};
    // Turns a member function into a hotspot action. It reports true even when the method did
    // nothing, as with a jar already taken.
    auto control = [](void (EngineCloseUp::*tap)()) -> Action {
      return [tap](WorldScene& scene, const Hotspot&) {
        (static_cast<EngineCloseUp&>(scene).*tap)();
        return true;
      };
    };
    s.hotspots = {
        {.w = 350, .h = 150, .x = 440, .y = 160, .claim = Claim::WhenActing, .action = control(&EngineCloseUp::turnDisc)},
        {.w = 220, .h = 150, .x = 845, .y = 240, .claim = Claim::WhenActing, .action = control(&EngineCloseUp::moveRightSlider)},
        {.w = 250, .h = 180, .x = 160, .y = 400, .claim = Claim::WhenActing, .action = control(&EngineCloseUp::moveLeftSlider)},
        {.w = 250, .h = 200, .x = 780, .y = 420, .claim = Claim::WhenActing, .action = control(&EngineCloseUp::moveRightLever)},
        {.w = 150, .h = 300, .x = 190, .y = 120, .claim = Claim::WhenActing, .action = control(&EngineCloseUp::pullLeftLever)},
        {.w = 150, .h = 200, .x = 335, .y = 540, .claim = Claim::WhenActing, .action = control(&EngineCloseUp::touchJar)},
    };
    return s;
  }
  // In solved the full jar is tested first, so after the solution sequenceSolves no longer runs
  // and the record is left alone. The part count must match kOpening and kEndState.
  static Puzzle rules(EngineCloseUp* engine) {
    return {.firstSlot = slot::kEngineDisc,
            .parts = 4,
            // A full jar ends the puzzle: the controls still move, but solve nothing again.
            .solved = [engine] { return !gameData[slot::kEngineJarFull].truthy() && engine->sequenceSolves(); },
            .gate = isSet(slot::kDiagramTaken),
            .checksAfterBuild = false,
            .solve = {.flag = slot::kEngineJarFull,
                      .hint = hint::kEngine,
                      .usesUp = {item::kEngineDiagram},
                      .also = [](PuzzleCloseUp& p) { static_cast<EngineCloseUp&>(p).fillJar(); }}};
  }

  static std::shared_ptr<eng::Group> masked(eng::Group& parent, const std::string& mask) {
    return maskedGroup(parent, "images/wh_closeup_engine_" + mask + ".jpg");
  }
  static std::shared_ptr<eng::Image> picture(eng::Group& parent, const std::string& name, Point at) {
    return eng::newImage(&parent, "images/wh_closeup_engine_" + name + ".png", at.x, at.y);
  }

  void buildOwn(eng::Group& group) override {
    // Filled but not yet taken: only then does the oil show at its full height. After the jar is
    // taken, jar and oil are both hidden.
    const bool full = gameData[slot::kEngineJarFull].truthy() && !gameData[slot::kJarTaken].truthy();
    stream_ = eng::newImage(&group, "images/wh_closeup_engine_oilstream.jpg", 336, 513);
    stream_->alpha = 0;
    oil_ = eng::newImage(masked(group, "oilmask").get(), "images/wh_closeup_engine_oil.jpg", 326,
                         full ? kOilFullY : kOilEmptyY);
    oil_->alpha = full ? 1 : 0;
    jar_ = picture(group, "jar", {326, 552});
    jar_->alpha = gameData[slot::kJarTaken].truthy() ? 0 : 1;
    leftLever_ = picture(*masked(group, "leftlevermask"), "leftlever", {296, 499});
    // The pivot lies near the lower right corner, about 0.83 across and 0.94 down, so a pull
    // swings the long arm above it.
    leftLever_->anchorX = 5.0 / 6;
    leftLever_->anchorY = 479.0 / 508;
    disc_ = picture(*masked(group, "discmask"), "disc", kDiscAt[discIndex()]);
    const Point right = part(gr::part::kRightSlider) == "out" ? kRightSliderOut : kRightSliderIn;
    // Each slider is two pictures at one point, the first behind a mask and the second free, so
    // they must always be moved together.
    rightSlider_ = {picture(*masked(group, "rightslidermask"), "rightslider1", right),
                    picture(group, "rightslider2", right)};
    const Point left = part(gr::part::kLeftSlider) == "out" ? kLeftSliderOut : kLeftSliderIn;
    leftSlider_ = {picture(*masked(group, "leftslidermask"), "leftslider1", left),
                   picture(group, "leftslider2", left)};
    rightLever_ = picture(*masked(group, "rightlevermask"), "rightlever", {705, 310});
    rightLever_->anchorX = 4.0 / 15;
    rightLever_->anchorY = 4.0 / 105;
    rightLever_->rotation = part(gr::part::kRightLever) == "up" ? kRightLeverUp : 0;
  }

  // A state that matches none of the names counts as "left".
  size_t discIndex() const {
    for (size_t i = 0; i < kDiscStates.size(); ++i)
      if (part(gr::part::kDisc) == Value(kDiscStates[i])) return i;
    return 0;
  }

  // A move: its name is recorded, the new state stored, and the check runs as its motion ends.
  void beginControl(const std::string& name, int statePart, Value state, const char* sound) {
    // The name goes in before the motion, so the check at its end already sees this move.
    recorded_.push_back(name);
    // Parts count from 1, which leaves 0 free to mean a control without a stored state.
    if (statePart != 0)
      setPart(statePart, std::move(state));
    else
      saveGameData();
    beginMove();
    playSFX(sound);
  }
  std::function<void()> thenCheck() {
    return [this] { check(); };
  }

  void turnDisc() {
    // The name comes from the position the disc leaves: left to middle is "disc1", middle to right
    // "disc2". From the right, (2 + 1) % 3 gives 0 and the name "disc3", which is not in
    // kExpected, so that move always breaks an attempt.
    const size_t from = discIndex(), to = (from + 1) % kDiscStates.size();
    const bool back = to == 0;  // the long way round, from the right back to the left
    beginControl("disc" + std::to_string(from + 1), gr::part::kDisc, kDiscStates[to],
                 back ? gr::sfx::kLongMove : gr::sfx::kShortMove);
    tween(disc_, {{Prop::X, kDiscAt[to].x}, {Prop::Y, kDiscAt[to].y}},
          {.time = back ? 500.0 : 300.0, .easing = eng::ease::inOutQuad, .onComplete = thenCheck()});
  }
  void slide(const std::array<std::shared_ptr<eng::Image>, 2>& pictures, const char* name, int statePart,
             Point in, Point out) {
    // Any state other than "out" counts as in, so the slider then goes out.
    const bool goesOut = part(statePart) != "out";
    const Point to = goesOut ? out : in;
    beginControl(name, statePart, goesOut ? "out" : "in", gr::sfx::kShortMove);
    tween(pictures[0], {{Prop::X, to.x}, {Prop::Y, to.y}}, {.time = 300, .easing = eng::ease::inOutQuad});
    // Only the second picture carries the check; both tweens take 300 ms, and a callback on each
    // would check one move twice.
    tween(pictures[1], {{Prop::X, to.x}, {Prop::Y, to.y}},
          {.time = 300, .easing = eng::ease::inOutQuad, .onComplete = thenCheck()});
  }
  void moveRightSlider() {
    slide(rightSlider_, "rightslider", gr::part::kRightSlider, kRightSliderIn, kRightSliderOut);
  }
  void moveLeftSlider() { slide(leftSlider_, "leftslider", gr::part::kLeftSlider, kLeftSliderIn, kLeftSliderOut); }
  void moveRightLever() {
    const bool up = part(gr::part::kRightLever) != "up";
    beginControl("rightlever", gr::part::kRightLever, up ? "up" : "down", gr::sfx::kLongMove);
    tween(rightLever_, {{Prop::Rotation, up ? kRightLeverUp : 0}},
          {.time = 500, .easing = eng::ease::inOutQuad, .onComplete = thenCheck()});
  }
  // The left lever springs back by itself.
  void pullLeftLever() {
    beginControl("leftlever", 0, {}, gr::sfx::kLeftLever);
    tween(leftLever_, {{Prop::Rotation, kLeftLeverPulled}}, {.time = 500, .easing = eng::ease::inOutQuad});
    // The return starts 100 ms after the pull ends and lasts until 600 + 1500 = 2100 ms, when the
    // check runs. As the last expected move, this sets how long the player waits for the solution.
    tween(leftLever_, {{Prop::Rotation, 0}},
          {.time = 1500, .delay = 600, .easing = eng::ease::outBounce, .onComplete = thenCheck()});
  }

  // The recorded moves compared with the diagram's from the first: a wrong one throws the
  // attempt away with it. Six right names with the controls at the end state solve it.
  bool sequenceSolves() {
    // The whole record is compared again after each move. With "disc1", "leftslider", "disc2" the
    // third name should be "rightlever", so the record is emptied and equal stays at 2. The wrong
    // move does not count as the start of a new attempt, and the controls stay where they are.
    size_t equal = 0;
    for (size_t i = 0; i < recorded_.size(); ++i) {
      if (i >= kExpected.size() || recorded_[i] != kExpected[i]) {
        recorded_.clear();
        break;
      }
      ++equal;
    }
    if (equal != kExpected.size()) return false;
    // The names alone are not enough, because a failed attempt leaves controls moved. If the right
    // slider was already out, the six right names push it back in, and "in" does not match the
    // "out" of kEndState.
    for (size_t i = 0; i < kEndState.size(); ++i)
      if (!(part(int(i) + 1) == kEndState[i])) return false;
    return true;
  }

  // Half a second after the solution the oil runs into the jar; input is held until the stream
  // has gone.
  void fillJar() {
    holdInput(500, [this] {
      const SharedInputLock lock = lockInput();
      playSFX(gr::sfx::kFillJar);
      oil_->alpha = 1;
      tween(stream_, {{Prop::Alpha, 1}}, {.time = 200});
      // The oil climbs from 750 to 600 and stops at 2400 ms, the same moment the stream has faded
      // and the lock is released. buildOwn uses the same full height on a rebuild.
      tween(oil_, {{Prop::Y, kOilFullY}}, {.time = 2200, .delay = 200, .easing = eng::ease::outQuad});
      tween(stream_, {{Prop::Alpha, 0}}, {.time = 200, .delay = 2200, .onComplete = releaser(lock)});
    });
  }

  // The tests go by progress: an empty jar only gives a text, a taken one does nothing, and a full
  // one is taken once.
  void touchJar() {
    if (!gameData[slot::kEngineJarFull].truthy()) {
      popText(gr::text::kJarEmpty);
      return;
    }
    if (gameData[slot::kJarTaken].truthy()) return;
    gameData[slot::kJarTaken] = true;
    incrementTimeByRandomAmount();
    saveGameData();
    updateInventory(item::kJarOfOil);
    // The oil is a separate picture, so it has to be hidden along with the jar.
    jar_->alpha = 0;
    oil_->alpha = 0;
    playSFX("sfx_takeitem");
    popText(gr::text::kJarTaken);
  }

  // Kept in memory only and never saved, which fits build, where the controls go back to their
  // opening position too.
  std::vector<std::string> recorded_;
  std::shared_ptr<eng::Image> stream_, oil_, jar_, leftLever_, disc_, rightLever_;
  // In each pair, index 0 is the masked picture and index 1 the free one.
  std::array<std::shared_ptr<eng::Image>, 2> rightSlider_, leftSlider_;
};
}  // namespace

// The street and workshop are plain scenes made from their tables; only the engine needs a class,
// for its record and its moving parts.
void registerGarageScenes() {
  scenes().add(town::scene::kGarageExterior, [] { return std::make_unique<WorldScene>(exterior()); });
  scenes().add(gr::scene::kInterior, [] { return std::make_unique<WorldScene>(interior()); });
  scenes().add(gr::scene::kEngine, [] { return std::make_unique<EngineCloseUp>(); });
}

}  // namespace wh::town
