#include "world/harbour/harbour_scenes.h"

#include "world/harbour/arcade.h"
#include "world/harbour/candy.h"

namespace wh {

void registerHarbourScenes() {
  harbour::registerArcadeScenes();
  harbour::registerCandyScenes();
}

}  // namespace wh
