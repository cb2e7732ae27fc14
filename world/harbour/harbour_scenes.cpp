#include "world/harbour/harbour_scenes.h"

#include "world/harbour/arcade.h"

namespace wh {

void registerHarbourScenes() { harbour::registerArcadeScenes(); }

}  // namespace wh
