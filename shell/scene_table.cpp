#include "shell/scene_table.h"

#include "frontend/frontend.h"
#include "satchel/journal/journal_scenes.h"
#include "world/town/town_scenes.h"

namespace wh {

// Every subsystem adds its modules here as it is built.
void registerScenes() {
  registerFrontEndScenes();
  registerTownScenes();
  registerJournalScenes();
}

}  // namespace wh
