// The wall of 21 post-office boxes in the back room. They open in one fixed order; every opening
// tap is compared with that order, and the first that breaks it empties the record. Closing taps
// neither record nor break it. The record lasts only while the close-up stands, and the way back
// to the back room (or any pop-up opened over the wall) closes every box again.
#include <array>
#include <memory>

#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/town/postoffice.h"

namespace wh::town::postoffice {

namespace {
using namespace kit;

constexpr int kColumns = 7, kRows = 3, kBoxes = kColumns * kRows;
constexpr double kBoxW = 110, kBoxH = 150;
// Box n (1 to 21, row by row from the top left) stands at these centres.
constexpr double boxX(int n) { return -40 + 130 * ((n - 1) % kColumns + 1); }
constexpr double boxY(int n) { return -39 + 170 * ((n - 1) / kColumns + 1); }
// The open door swings out to the lower left of its box.
constexpr double kOpenDx = -50, kOpenDy = 10;

constexpr std::array<int, kBoxes> kBoxOrder = {9, 2, 1, 8, 15, 16, 17, 10, 3, 4, 5,
                                               6, 7, 14, 21, 20, 19, 18, 11, 12, 13};

class BoxWall : public PuzzleCloseUp {
 public:
  BoxWall() : BoxWall(OrderedMoves(kBoxOrder)) {}

  void closePostOfficeBoxes() override {
    bool anyOpen = false;
    for (int n = 1; n <= kBoxes; ++n) anyOpen = anyOpen || gameData[slot::kPostBox1 + n - 1] == 1;
    if (!anyOpen) return;
    for (int n = 1; n <= kBoxes; ++n) {
      show(n, false);
      gameData[slot::kPostBox1 + n - 1] = 0;
    }
    saveGameData();
    opened_.clear();
    playSFX(sfx::kOpenBox);
  }

 protected:
  void build(eng::Group& group) override {
    PuzzleCloseUp::build(group);
    auto wall = eng::newGroup(&group);
    for (int n = 1; n <= kBoxes; ++n) {
      auto box = eng::newGroup(wall.get());
      Door& d = doors_[size_t(n - 1)];
      d.closed = eng::newImage(box.get(), "images/wh_closeup_postofficeboxes_closed.jpg", boxX(n), boxY(n));
      d.open = eng::newImage(box.get(), "images/wh_closeup_postofficeboxes_open.png", boxX(n) + kOpenDx,
                             boxY(n) + kOpenDy);
      show(n, gameData[slot::kPostBox1 + n - 1] == 1);
      auto hit = buildHotspot(*box, *this,
                              {.w = kBoxW, .h = kBoxH, .x = boxX(n), .y = boxY(n), .claim = Claim::WhenActing,
                               .action = puzzleMove([this, n](PuzzleCloseUp&, const Hotspot&) { tapBox(n); })});
      hit->name = std::to_string(n);
      hits_[size_t(n - 1)] = hit;
    }
  }

  // The back button covers part of the lowest left box at most screen sizes: a touch on a box
  // goes to the box, since leaving would close every box and lose the order.
  bool claimsTouchUnderButtons(double x, double y) const override {
    for (const auto& hit : hits_) {
      eng::Point local;
      if (hit && hit->contentToLocal({x, y}, local) && hit->hitsLocal(local)) return true;
    }
    return false;
  }

 private:
  struct Door {
    std::shared_ptr<eng::Image> closed, open;
  };

  explicit BoxWall(OrderedMoves opened) : PuzzleCloseUp(table(), puzzle(opened)), opened_(std::move(opened)) {}

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBoxWall;
    s.background = Background::fixed("images/wh_closeup_postofficeboxes_bg.jpg");
    return s;
  }
  static Puzzle puzzle(const OrderedMoves& opened) {
    return {.firstSlot = slot::kPostBox1,
            .parts = kBoxes,
            .solved = opened.complete(),
            .checksAfterBuild = false,
            .solve = {.flag = slot::kBoxWallSolved,
                      .advancesClock = false,
                      .hint = hint::kBoxWall,
                      .usesUp = {item::kSheetOfStamps},
                      .returnTo = scene::kBox1}};
  }

  void show(int n, bool open) {
    Door& d = doors_[size_t(n - 1)];
    d.closed->alpha = open ? 0 : 1;
    d.open->alpha = open ? 1 : 0;
  }

  void tapBox(int n) {
    beginMove();
    playSFX(sfx::kOpenBox);
    // The state is read from the picture: the closed door showing means the box is closed.
    const bool opening = doors_[size_t(n - 1)].closed->alpha == 1;
    show(n, opening);
    if (opening) opened_.record(n);
    setPart(n, opening ? 1 : 0);
    opened_.keepInOrder();
    check();
  }

  OrderedMoves opened_;
  std::array<Door, kBoxes> doors_;
  std::array<std::shared_ptr<eng::Shape>, kBoxes> hits_;
};
}  // namespace

void registerBoxWall() {
  scenes().add(scene::kBoxWall, [] { return std::make_unique<BoxWall>(); });
}

}  // namespace wh::town::postoffice
