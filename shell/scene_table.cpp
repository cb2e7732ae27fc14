#include "shell/scene_table.h"

namespace wh {

// Each subsystem adds its modules here as it is built.
void registerScenes() {}

}  // namespace wh
