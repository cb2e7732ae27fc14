#include "world/harbour/harbour_scenes.h"

#include "world/harbour/arcade.h"
#include "world/harbour/candy.h"
#include "world/harbour/shack.h"

namespace wh {

void registerHarbourScenes() {
  harbour::registerArcadeScenes();
  harbour::registerCandyScenes();
  harbour::registerShackScenes();
}

}  // namespace wh
