// The duplicator on the museum's top floor, a copying lathe: wooden block 1 clamped on the left
// is traced by the left cutter while the right cutter (the cutting tool from the basement),
// moving in mirror image, carves the same shape out of a log on the right. With both in place,
// in either order, the machine runs by itself and leaves wooden block 2 beside block 1.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/path.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"
#include "world/north/maritime.h"

namespace wh::north::maritime {

using namespace kit;
using eng::Prop;

int latheText(bool blockIn, bool toolIn) {
  if (blockIn && !toolIn) return text::kLatheBlockOnly;
  if (toolIn && !blockIn) return text::kLatheToolOnly;
  return text::kLatheEmpty;
}

namespace {

// The left cutter's path through each phase, as offsets from its resting place; the right
// cutter and both rods follow it (the right side mirrored).
const std::vector<PathMove> kApproach = {{0, -40, 200}, {100, -40, 400}, {100, 100, 400}};
const std::vector<PathMove> kFirstCut = {{100, 58, 200},  {58, 58, 200},   {58, 16, 200},    {-72, 16, 400},
                                         {-72, 58, 200},  {-114, 58, 200}, {-114, 100, 200}, {-114, 0, 400}};
const std::vector<PathMove> kSecondCut = {{-114, 100, 400}, {-114, 58, 200}, {-72, 58, 200}, {-72, 16, 200},
                                          {58, 16, 400},    {58, 58, 200},   {100, 58, 200}, {100, 100, 200},
                                          {100, 0, 400},    {0, 0, 400}};
constexpr double kTurnOverMs = 2300;
constexpr double kStartAfterMs = 500;

constexpr double kLeftRodX = 344, kRightRodX = 616, kRodY = 220;
constexpr double kBlockY = 341, kLeftBlockX = 259, kRightBlockX = 700;
constexpr double kLogX = 705, kLogY = 333, kShadowY = 360;

class Duplicator : public WorldScene {
 public:
  Duplicator() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kDuplicator;
    s.background = Background::fixed("images/wh_closeup_duplicator_bg.jpg");
    s.layers = {Layer::Own};
    auto self = [](WorldScene& s) -> Duplicator& { return static_cast<Duplicator&>(s); };
    s.hotspots = {
        {.w = 1440, .h = 726, .x = 480, .y = 320, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kDuplicatorCarved),
                             useItem({.nothingSelected =
                                          [](WorldScene&, const Hotspot&) {
                                            popText(latheText(isOn(slot::kDuplicatorBlockIn), isOn(slot::kDuplicatorToolIn)));
                                          },
                                      .steps = {{item::kWoodenBlock1, [self](WorldScene& s, const Hotspot&) { self(s).placeBlock(); }},
                                                {item::kCuttingTool, [self](WorldScene& s, const Hotspot&) { self(s).placeTool(); }}}}))},
        // After the carving each half claims its touches, whether or not its block is still there.
        {.w = 500, .h = 726, .x = 220, .y = 320, .claim = Claim::WhenActing,
         .action = [self](WorldScene& s, const Hotspot&) { return self(s).takeOut(slot::kDuplicatorBlock1Out, item::kWoodenBlock1); }},
        {.w = 500, .h = 726, .x = 720, .y = 320, .claim = Claim::WhenActing,
         .action = [self](WorldScene& s, const Hotspot&) { return self(s).takeOut(slot::kDuplicatorBlock2Out, item::kWoodenBlock2); }},
    };
    return s;
  }

  void buildOwn(eng::Group& group) override {
    const bool carved = isOn(slot::kDuplicatorCarved);
    auto rods = maskedGroup(group, "images/wh_closeup_duplicator_rodmask.jpg");
    leftRod_ = eng::newImage(rods.get(), "images/wh_closeup_duplicator_rod.png", kLeftRodX, kRodY);
    leftRod_->xScale = -1;
    rightRod_ = eng::newImage(rods.get(), "images/wh_closeup_duplicator_rod.png", kRightRodX, kRodY);
    block1_ = eng::newImage(&group, "images/wh_closeup_duplicator_leftblock.png", kLeftBlockX, kBlockY);
    block1_->alpha = (carved ? !isOn(slot::kDuplicatorBlock1Out) : isOn(slot::kDuplicatorBlockIn)) ? 1 : 0;
    block2_ = eng::newImage(&group, "images/wh_closeup_duplicator_rightblock.png", kRightBlockX, kBlockY);
    block2_->alpha = carved && !isOn(slot::kDuplicatorBlock2Out) ? 1 : 0;
    shadow_ = eng::newImage(&group, "images/wh_closeup_duplicator_logshadow.png", kLogX, kShadowY);
    carvedLog_ = eng::newImage(&group, "images/wh_closeup_duplicator_log2.png", kLogX, kLogY);
    log_ = eng::newImage(&group, "images/wh_closeup_duplicator_log.png", kLogX, kLogY);
    for (const auto& img : {shadow_, carvedLog_, log_}) img->alpha = carved ? 0 : 1;
    leftCutter_ = eng::newGroup(&group);
    eng::newImage(leftCutter_.get(), "images/wh_closeup_duplicator_leftcutter.png", 280, 126);
    rightCutter_ = eng::newGroup(&group);
    rightCutter_->alpha = isOn(slot::kDuplicatorToolIn) ? 1 : 0;
    eng::newImage(rightCutter_.get(), "images/wh_closeup_duplicator_rightcutter.png", 680, 126);
  }

  // ----- placing -----

  // Block 1 or the tool goes from the satchel into the machine and shows there.
  void put(int itemRow, int placedSlot, const char* sound, eng::DisplayObject& shown) {
    updateInventory(invName(itemRow), 0);
    gameData[placedSlot] = true;
    advanceClockAndSave();
    playSFX(sound);
    shown.alpha = 1;
    carveWhenReady();
  }
  void placeBlock() { put(item::kWoodenBlock1, slot::kDuplicatorBlockIn, sfx::kPlaceBlock, *block1_); }
  void placeTool() { put(item::kCuttingTool, slot::kDuplicatorToolIn, sfx::kPlaceCutter, *rightCutter_); }

  // The second of the two starts the carving, saved as it starts, with input held to its end.
  void carveWhenReady() {
    if (!isOn(slot::kDuplicatorBlockIn) || !isOn(slot::kDuplicatorToolIn)) return;
    gameData[slot::kDuplicatorCarved] = true;
    saveGameData();
    solveHint(hint::kDuplicator);
    holdWhile([this](std::function<void()> done) { later(kStartAfterMs, [this, done = std::move(done)] { approach(done); }); });
  }

  // ----- the carving: each phase starts when the cutters end the one before -----

  std::vector<PathFollower> cutters() const {
    return {{leftCutter_, {0, 0}}, {rightCutter_, {0, 0}, true}, {leftRod_, {kLeftRodX, kRodY}},
            {rightRod_, {kRightRodX, kRodY}, true}};
  }
  static constexpr eng::Easing kCutterEasing = eng::ease::inOutQuad;

  void approach(std::function<void()> done) {
    playSFX(sfx::kDuplicatorRuns);
    // The first cut takes this spin over before it ends.
    tween(log_, {{Prop::Rotation, 1800}}, {.time = 1400, .easing = eng::ease::inQuad});
    followPath(*this, cutters(), kApproach, kCutterEasing, [this, done] { firstCut(done); });
  }

  void firstCut(std::function<void()> done) {
    const eng::TweenOptions turn{.time = pathTime(kFirstCut), .easing = eng::ease::outQuad};
    tween(log_, {{Prop::Rotation, 2520}}, turn);
    tween(log_, {{Prop::Alpha, 0}}, {.time = pathTime(kFirstCut)});
    tween(carvedLog_, {{Prop::Rotation, 2520}}, turn);
    followPath(*this, cutters(), kFirstCut, kCutterEasing, [this, done] { turnOver(done); });
  }

  // The cutters rest while block 1 and the carved log turn over.
  void turnOver(std::function<void()> done) {
    playSFX(sfx::kDuplicatorTurns);
    block1_->rotation = carvedLog_->rotation = 0;
    const eng::TweenOptions half{.time = 1000, .delay = 300, .easing = eng::ease::inOutQuad};
    const eng::TweenOptions settle{.time = 1000, .delay = 1300, .easing = eng::ease::outElastic};
    tween(block1_, {{Prop::Rotation, 170}}, half);
    tween(carvedLog_, {{Prop::Rotation, -170}}, half);
    tween(block1_, {{Prop::Rotation, 180}}, settle);
    tween(carvedLog_, {{Prop::Rotation, -180}}, settle);
    later(kTurnOverMs, [this, done] { secondCut(done); });
  }

  void secondCut(std::function<void()> done) {
    playSFX(sfx::kDuplicatorRuns);
    const double ms = pathTime(kSecondCut);
    block2_->rotation = 180;
    tween(block2_, {{Prop::Alpha, 1}}, {.time = 500});
    for (const auto& img : {block2_, carvedLog_})
      tween(img, {{Prop::Rotation, -1980}}, {.time = ms, .easing = eng::ease::inOutQuad});
    tween(carvedLog_, {{Prop::Alpha, 0}}, {.time = ms - 500, .delay = 500});
    tween(shadow_, {{Prop::Alpha, 0}}, {.time = 500});
    followPath(*this, cutters(), kSecondCut, kCutterEasing, std::move(done));
  }

  // ----- after the carving -----

  bool takeOut(int takenSlot, int itemRow) {
    if (!isOn(slot::kDuplicatorCarved)) return false;
    if (isOn(takenSlot)) return true;
    gameData[takenSlot] = true;
    advanceClockAndSave();
    updateInventory(itemRow);
    (takenSlot == slot::kDuplicatorBlock1Out ? block1_ : block2_)->alpha = 0;
    playSFX(sfx::kTakeItem);
    popText(text::kWoodenBlockTaken);
    return true;
  }

  std::shared_ptr<eng::Image> leftRod_, rightRod_, block1_, block2_, shadow_, carvedLog_, log_;
  std::shared_ptr<eng::Group> leftCutter_, rightCutter_;
};

}  // namespace

void registerDuplicatorScene() {
  scenes().add(scene::kDuplicator, [] { return std::make_unique<Duplicator>(); });
}

}  // namespace wh::north::maritime
