/*
 * Adds factories for the credits, other-games and instructions screens to the scene table; each
 * call makes a new scene, the instructions factories differing only in their captured page number.
 */
#include "frontend/extra_scenes.h"

#include <memory>

#include "frontend/credits.h"
#include "frontend/instructions.h"
#include "frontend/othergames.h"

namespace wh {

void registerExtraFrontEndScenes() {
  scenes().add("credits2", [] { return std::make_unique<Credits>(); });
  scenes().add("othergames", [] { return std::make_unique<OtherGames>(); });
  for (int page = 1; page <= int(kInstructionsPages.size()); ++page)
    scenes().add(instructionsScene(page), [page] { return std::make_unique<InstructionsPage>(page); });
}

}  // namespace wh
