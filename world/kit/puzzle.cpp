/*
 * Carries a puzzle from a move to its solve. The lock taken by beginMove() passes through check()
 * as a callback, which solve() calls after the solve has been recorded, or check() itself when
 * there is no solve. The flag that recordSolve() sets is the one solved() reads, so puzzleMove()
 * refuses further moves from then on.
 */
#include "world/kit/puzzle.h"

#include <utility>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/steps.h"

namespace wh::kit {

void PuzzleCloseUp::build(eng::Group& group) {
  WorldScene::build(group);
  if (puzzle_.checksAfterBuild)
    checkPuzzleAfterBuild(puzzle_.gate, puzzle_.solved, [this](std::function<void()> done) { solve(done); });
}

// Parts count from 1: with firstSlot 40, part 3 is slot 42.
void PuzzleCloseUp::setPart(int i, Value value) {
  gameData[puzzle_.firstSlot + i - 1] = std::move(value);
  saveGameData();
}

void PuzzleCloseUp::check() {
  // The exchange leaves moveLock_ empty, so the member doesn't go on holding input after the
  // callback has released it.
  const auto freeInput = releaser(std::exchange(moveLock_, {}));
  if (holds(puzzle_.gate) && holds(puzzle_.solved))
    solve(freeInput);
  else
    freeInput();
}

void recordSolve(const Solve& s) {
  gameData[s.flag] = true;
  if (s.advancesClock) incrementTimeByRandomAmount();
  saveGameData();
  if (s.hint != 0) solveHint(s.hint);
  for (int row : s.usesUp) updateInventory(invName(row), 0);
  if (!s.page.empty() && hasHud()) hud().takeNote(s.page);
}

void PuzzleCloseUp::solve(const std::function<void()>& done) {
  const Solve& s = puzzle_.solve;
  recordSolve(s);
  if (s.also) s.also(*this);
  if (s.talkAfter) handOverToTalk(*s.talkAfter);
  done();
  if (s.returnTo.empty()) return;
  // The wait takes over the lock at once, so input stays held until the way back.
  holdInput(s.returnAfterMs, [this, &s] {
    // The reference s points into puzzle_, and the scene's destructor cancels this timer, so it
    // still holds here.
    if (!s.returnSound.empty()) playSFX(s.returnSound);
    leaveTo(s.returnTo, "fade");
  });
}

// With the order 3, 1, 2 a record of 3, 1 stays and gives false, while 3, 2 is emptied whole: the
// wrong move is not kept as a new beginning. An entry beyond the order's end empties it too.
bool keepInOrder(std::vector<int>& record, std::span<const int> order) {
  for (size_t i = 0; i < record.size(); ++i) {
    if (i >= order.size() || record[i] != order[i]) {
      record.clear();
      return false;
    }
  }
  return record.size() == order.size();
}

Action puzzleMove(std::function<void(PuzzleCloseUp&, const Hotspot&)> move) {
  return [move = std::move(move)](WorldScene& scene, const Hotspot& spot) {
    auto& puzzle = dynamic_cast<PuzzleCloseUp&>(scene);
    // Returning false lets the touch fall through a hotspot that claims WhenActing.
    if (puzzle.solved()) return false;
    move(puzzle, spot);
    return true;
  };
}

}  // namespace wh::kit
