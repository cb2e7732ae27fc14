#include "world/harbour/harbour_scenes.h"

#include "world/harbour/arcade.h"
#include "world/harbour/candy.h"
#include "world/harbour/shack.h"
#include "world/harbour/theatre.h"

namespace wh {

void registerHarbourScenes() {
  harbour::registerArcadeScenes();
  harbour::registerCandyScenes();
  harbour::registerShackScenes();
  harbour::registerTheatreScenes();
}

}  // namespace wh
