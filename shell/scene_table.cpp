#include "shell/scene_table.h"

#include "frontend/frontend.h"

namespace wh {

// Every subsystem adds its modules here as it is built.
void registerScenes() {
  registerFrontEndScenes();
}

}  // namespace wh
