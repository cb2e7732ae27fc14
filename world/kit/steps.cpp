#include "world/kit/steps.h"

#include "shell/clock.h"
#include "shell/globals.h"
#include "shell/savefiles.h"

namespace wh::kit {

void solveHint(int hint) {
  if (hint >= 1 && size_t(hint) <= removedHints.size()) removedHints[size_t(hint - 1)] = 0;
  saveRemovedHints();
}

void advanceClockAndSave() {
  incrementTimeByRandomAmount();
  saveGameData();
}

}  // namespace wh::kit
