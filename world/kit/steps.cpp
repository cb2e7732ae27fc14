/*
 * Steps that change the game's global state and save it where hints or the clock are concerned;
 * the delayed ones hang on engine timers, not on a scene.
 */
#include "world/kit/steps.h"

#include "engine/core/engine.h"
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/game_slots.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"

namespace wh::kit {

void solveHint(int hint) {
  // Hints count from 1, so hint 12 clears entry 11; a number outside the vector changes no entry.
  if (hint >= 1 && size_t(hint) <= removedHints.size()) removedHints[size_t(hint - 1)] = 0;
  saveRemovedHints();
}

void advanceClockAndSave() {
  incrementTimeByRandomAmount();
  saveGameData();
}

void playSFXLater(const std::string& name, double ms) {
  eng::engine().timer(ms, [name] { playSFX(name); });
}

bool harpoonBringsSix() {
  constexpr int kSix = 6;
  // From 6 on the clock is left alone.
  if (checkTime() >= kSix) return false;
  for (int part : {slot::kHarpoonMiddleTaken, slot::kHarpoonHookTaken, slot::kHarpoonBaseTaken})
    if (!gameData[part].truthy()) return false;
  setTimeTo6();
  return true;
}

void popTextAfterChange(int row) {
  // The change asked for in the same step has cleared the banner by the next frame.
  eng::engine().timer(0, [row] { popText(row); });
}

}  // namespace wh::kit
