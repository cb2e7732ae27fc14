// The bait shop: the street with its swinging sign, the shop with the owner and a miniature of
// the board, the strips puzzle, the bait and the owner's talks.
#include "world/town/baitshop.h"

#include <array>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;
using eng::Prop;
namespace bs = baitshop;

// ----- the board -----
struct StripRow {
  double y;      // of the strip's group
  int cells;     // positions 0 .. cells - 1
  double tapY;   // centre of its tap area
  double tapW;   // width of its tap area
};
constexpr std::array<StripRow, bs::kStrips> kStripRows{{
    {100, 8, 100, 870}, {211, 8, 210, 870}, {321, 8, 320, 870}, {431, 8, 430, 870}, {541, 6, 540, 650}}};
constexpr double kTapHeight = 100;

std::string stripPicture(int k) { return "images/wh_closeup_baitshoppuzzle_strip" + std::to_string(k) + ".png"; }
int position(int k) { return gameData[bs::kStripBase + k].integer(); }
double stripX(int position) { return bs::kStripX0 + bs::kCellWidth * position; }

struct Board {
  std::shared_ptr<eng::Group> group;
  std::array<std::shared_ptr<eng::Group>, bs::kStrips> strips;
};

// The five strips at their stored positions. Each holds a second copy one pattern's width to its
// left, so a strip moved past its last cell shows the pattern going on without a seam.
Board buildBoard(eng::Group& parent) {
  Board b;
  b.group = maskedGroup(parent, "images/wh_closeup_baitshoppuzzle_stripmask.jpg");
  for (int k = 1; k <= bs::kStrips; ++k) {
    const StripRow& row = kStripRows[size_t(k - 1)];
    auto strip = eng::newGroup(b.group.get());
    strip->x = stripX(position(k));
    strip->y = row.y;
    eng::newImage(strip.get(), stripPicture(k), 0, 0);
    eng::newImage(strip.get(), stripPicture(k), -bs::kCellWidth * row.cells, 0);
    b.strips[size_t(k - 1)] = strip;
  }
  return b;
}

// ----- the street -----
// The shop's door is the one way from the street that leaves the water behind.
const Exit kIntoTheShop = walkExit(bs::scene::kInterior, bs::sfx::kDoorIn, {{bs::sfx::kWater}});

class Exterior : public WorldScene {
 public:
  Exterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = town::scene::kBaitShopExterior;
    s.lights = Lights{{{200, 240, 1}, {1150, 250, 0.5}}};
    s.clouds = Clouds::town(220, 0.4, cloudMask(s.name));
    s.layers = {Layer::Lights, Layer::Clouds, Layer::Own};
    s.hotspots = {
        {.w = 620, .h = 600, .x = 220, .y = 240, .claim = Claim::WhenActing, .action = {enterShop, {kIntoTheShop}}},
        // The crane plays the same water, so it goes on.
        {.w = 820, .h = 750, .x = 940, .y = 165, .claim = Claim::WhenActing, .action = walk(town::scene::kCrane, bs::sfx::kStairsUp)},
        bottomStrip(walk(scene::kPostOfficeExterior, bs::sfx::kStairsUp, {{bs::sfx::kWater}})),
    };
    s.ambience = {{bs::sfx::kWater, bs::sfx::kWaterFactor}};
    s.mapLocation = 37;
    return s;
  }

  static bool enterShop(WorldScene& street, const Hotspot&) {
    if (checkTime() >= bs::kClosingHour) {
      popText(bs::text::kShopClosed);
      return true;
    }
    return street.take(kIntoTheShop);
  }

  // The sign hangs from its top edge.
  void buildOwn(eng::Group& group) override {
    sign_ = eng::newImage(&group, "images/wh_baitshop_exterior_sign.png", 454, 220);
    sign_->anchorY = 0;
  }
  void arrive() override { swing(); }

  // A gust turns the sign; it settles back with a wobble, and the next gust follows.
  void swing() {
    if (!running()) return;
    const double angle = eng::engine().random().range(-10, 10);
    tween(sign_, {{Prop::Rotation, angle}}, {.time = 500, .easing = eng::ease::inOutQuad});
    tween(sign_, {{Prop::Rotation, 0}},
          {.time = 3000, .delay = 500, .easing = eng::ease::outElastic, .onComplete = [this] { swing(); }});
  }

  std::shared_ptr<eng::Image> sign_;
};

// ----- the shop -----
// Once the strips are solved the owner has the bait until it is taken; before, he answers by his
// stage.
Action owner() {
  const auto at = [](int stage) { return stageIs(slot::kBaitOwnerStage, stage); };
  const Condition solved = isSet(slot::kBaitStripsSolved);
  return firstChoice({
      {allOf({solved, isNotSet(slot::kBaitTaken)}), zoom(bs::scene::kBait)},
      {solved, showText(bs::text::kNothingMore)},
      {at(bs::stage::kFirstTalkDue), zoomToTalk(bs::scene::kOwner1)},
      {at(bs::stage::kFirstTalkHeard), showText(bs::text::kOwnerFirstTalk)},
      {at(bs::stage::kStripsTouched), showText(bs::text::kOwnerAfterStrips)},
      {always(), showText(bs::text::kNothingMore)},
  });
}

// The board on the wall shows the strips as the player last left them.
class Interior : public WorldScene {
 public:
  Interior() : WorldScene(table()) {}
  const Board& board() const { return board_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = bs::scene::kInterior;
    s.background = Background::fixed("images/wh_baitshop_interior_bg.jpg");
    s.overlays = {
        {"images/wh_baitshop_interior_overlay.png", 486, 288},
        {"images/wh_baitshop_interior_bait.jpg", 797, 290,
         allOf({isSet(slot::kBaitStripsSolved), isNotSet(slot::kBaitTaken)})},
    };
    s.layers = {Layer::Own, Layer::Overlays};
    s.hotspots = {
        {.w = 200, .h = 400, .x = 515, .y = 340, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kBaitStripsSolved), zoom(bs::scene::kPuzzle))},
        {.w = 200, .h = 260, .x = 800, .y = 180, .claim = Claim::WhenActing, .action = owner()},
        bottomStrip(walk(town::scene::kBaitShopExterior, bs::sfx::kDoorOut)),
    };
    s.mapLocation = 46;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    board_ = buildBoard(group);
    auto& g = *board_.group;
    g.xScale = g.yScale = 0.11;
    g.x = 436;
    g.y = 248;
    g.rotation = 5.5;
    g.alpha = 0.6;
  }

  Board board_;
};

// ----- the strips puzzle -----
const Exit kOwnerComesOver = talkExit(bs::scene::kOwner2, "fade");

class StripsPuzzle : public PuzzleCloseUp {
 public:
  StripsPuzzle() : PuzzleCloseUp(table(), rules()) {}
  const Board& board() const { return board_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = bs::scene::kPuzzle;
    s.background = Background::fixed("images/wh_closeup_baitshoppuzzle_bg.jpg");
    s.overlays = {{"images/wh_closeup_baitshoppuzzle_overlay.png", kCentreX, kCentreY}};
    s.layers = {Layer::Own, Layer::Overlays};
    for (int k = 1; k <= bs::kStrips; ++k) {
      const StripRow& row = kStripRows[size_t(k - 1)];
      s.hotspots.push_back({.w = row.tapW, .h = kTapHeight, .x = kCentreX, .y = row.tapY, .claim = Claim::WhenActing,
                            .action = puzzleMove([k](PuzzleCloseUp& p, const Hotspot&) {
                              static_cast<StripsPuzzle&>(p).tapStrip(k);
                            })});
    }
    // The owner comes over at the first touch.
    s.exits = {kOwnerComesOver};
    return s;
  }
  static Puzzle rules() {
    return {.firstSlot = bs::kStripBase + 1,
            .parts = bs::kStrips,
            .solved = slotsHold(bs::kStripBase + 1, std::vector<int>(bs::kStrips, 0)),
            .gate = isSet(slot::kPaintingSeen),
            .solve = {.flag = slot::kBaitStripsSolved,
                      .hint = hint::kStripsPuzzle,
                      // The owner speaks again, then hands over the bait.
                      .talkAfter = TalkAfter{bs::scene::kOwner3}}};
  }

  void buildOwn(eng::Group& group) override { board_ = buildBoard(group); }

  // The first touch of the board brings the owner over instead of moving the strip.
  void tapStrip(int k) {
    if (gameData[slot::kBaitOwnerStage].integer() < bs::stage::kStripsTouched) {
      gameData[slot::kBaitOwnerStage] = bs::stage::kStripsTouched;
      saveGameData();
      take(kOwnerComesOver);
      return;
    }
    beginMove();
    playSFX("sfx_click");
    const int cells = kStripRows[size_t(k - 1)].cells;
    const int next = position(k) >= cells - 1 ? 0 : position(k) + 1;
    board_.strips[size_t(k - 1)]->x = stripX(next);
    setPart(k, next);
    check();
  }

  Board board_;
};

SceneSpec baitCloseUp() {
  return itemCloseUp({.name = bs::scene::kBait,
                      .background = "images/wh_closeup_bait_bg.jpg",
                      .takenPicture = "images/wh_closeup_bait_bait.jpg",
                      .takenSlot = slot::kBaitTaken,
                      .itemRow = item::kCanOfFishBait,
                      .textRow = bs::text::kBaitTaken});
}

TalkSpec ownerTalk(std::vector<TalkLine> lines, std::vector<SlotWrite> writes, const char* destination) {
  return {.background = "images/wh_closeup_baitshopowner_bg.jpg",
          .lines = std::move(lines),
          .writes = std::move(writes),
          .destination = destination};
}
}  // namespace

void registerBaitshopScenes() {
  scenes().add(town::scene::kBaitShopExterior, [] { return std::make_unique<Exterior>(); });
  scenes().add(bs::scene::kInterior, [] { return std::make_unique<Interior>(); });
  scenes().add(bs::scene::kPuzzle, [] { return std::make_unique<StripsPuzzle>(); });
  scenes().add(bs::scene::kBait, [] { return std::make_unique<WorldScene>(baitCloseUp()); });
  addTalk(bs::scene::kOwner1, [] {
    return ownerTalk({{bs::text::kOwnerFirstTalk}}, {{slot::kBaitOwnerStage, bs::stage::kFirstTalkHeard}},
                     bs::scene::kInterior);
  });
  addTalk(bs::scene::kOwner2, [] { return ownerTalk({{91}, {92}, {93}, {94}, {95}}, {}, bs::scene::kPuzzle); });
  addTalk(bs::scene::kOwner3, [] { return ownerTalk({{97}, {98}}, {}, bs::scene::kBait); });
}

}  // namespace wh::town
