#pragma once
// The puzzle close-up: a close-up whose moves change a block of consecutive progress slots (its
// state, part 1 in the first slot), saved after every move, and whose solution is checked after
// each move. A puzzle whose clue lies elsewhere (its gate) counts a solution only once the clue's
// flag is set, and checks its stored state once more 1100 ms after it is built, with input held,
// so that a state set before the clue was found solves on the next visit.
//
// The scene's own code makes the moves: beginMove() holds input for the move's animation, and
// check(), at the animation's end or at once where the puzzle says so, frees input, or, when
// the puzzle is solved, runs the solve table, which frees input where it ends.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "world/kit/condition.h"
#include "world/kit/world_scene.h"

namespace wh::kit {

class PuzzleCloseUp;

// What a solved puzzle does, in this order: its flag, the clock, saving, the hint, the items it
// uses up, the journal page it notes, its own step; then, after a wait with input held, it goes
// back to its location, or it frees input at once and stays open.
struct Solve {
  int flag;
  bool advancesClock = true;
  int hint = 0;                                // 0: none
  std::vector<int> usesUp;                     // rows of invnames taken from the satchel
  std::string page;                            // "": none
  std::function<void(PuzzleCloseUp&)> also;    // a sound or picture of the puzzle's own
  std::optional<TalkAfter> talkAfter;          // a talk that follows, one of the scene's exits
  std::string returnTo;                        // "": the close-up stays open
  double returnAfterMs = 500;
  std::string returnSound;                     // played as it goes back, or ""
};

// The record of a solve, as the close-up makes it: the flag, the clock, saving, the hint, the
// items used up and the journal page; its own step and the way back are the close-up's. The place
// where a game continues runs it for a solve that a closed game missed.
void recordSolve(const Solve& solve);

struct Puzzle {
  int firstSlot;
  int parts;
  Condition solved;              // the stored state is the solution
  Condition gate;                // the clue's flag; empty: no gate
  bool checksAfterBuild = true;
  Solve solve;
};

class PuzzleCloseUp : public WorldScene {
 public:
  // The way back after the solve is one of the scene's exits.
  PuzzleCloseUp(SceneSpec scene, Puzzle puzzle)
      : WorldScene(withWayBack(std::move(scene), puzzle)), puzzle_(std::move(puzzle)) {}

  const Puzzle& puzzle() const { return puzzle_; }
  // Part i of the state, from 1.
  const Value& part(int i) const { return gameData[puzzle_.firstSlot + i - 1]; }
  // Stores part i and saves.
  void setPart(int i, Value value);
  bool solved() const { return gameData[puzzle_.solve.flag].truthy(); }

  // A move begins: input is held until check().
  void beginMove() { moveLock_ = lockInput(); }
  // The solution check after a move: solved (gate and state), the solve table; else input is
  // freed.
  void check();

 protected:
  void build(eng::Group& group) override;

 private:
  static SceneSpec withWayBack(SceneSpec scene, const Puzzle& puzzle) {
    if (!puzzle.solve.returnTo.empty()) scene.exits.push_back(changeExit(puzzle.solve.returnTo));
    if (puzzle.solve.talkAfter) scene.exits.push_back(puzzle.solve.talkAfter->exit());
    return scene;
  }
  // The solve table; `done` frees the input held for the move or the check.
  void solve(const std::function<void()>& done);
  Puzzle puzzle_;
  SharedInputLock moveLock_;
};

// A puzzle solved by an order of moves keeps its record of moves a beginning of that order: at
// the first entry that differs from the order the record is emptied. Returns whether the record
// is now the whole order.
bool keepInOrder(std::vector<int>& record, std::span<const int> order);

// The record of such a puzzle (boxes opened, buttons pressed) beside its order. Copies share one
// record, so the puzzle's `solved` condition, made before its scene, reads what the scene records.
class OrderedMoves {
 public:
  explicit OrderedMoves(std::span<const int> order)
      : order_(order), moves_(std::make_shared<std::vector<int>>()) {}

  void record(int move) { moves_->push_back(move); }
  // Empties the record where it left the order; returns whether it is the whole order.
  bool keepInOrder() { return kit::keepInOrder(*moves_, order_); }
  void clear() { moves_->clear(); }
  const std::vector<int>& moves() const { return *moves_; }
  // The record is as long as the order: kept in order, it is the whole order.
  Condition complete() const {
    return [moves = moves_, length = order_.size()] { return moves->size() == length; };
  }

 private:
  std::span<const int> order_;
  std::shared_ptr<std::vector<int>> moves_;
};

// A move's hotspot action: it acts only while the puzzle is unsolved.
Action puzzleMove(std::function<void(PuzzleCloseUp&, const Hotspot&)> move);

}  // namespace wh::kit
