/*
 * Fills the scene table by calling five registration functions one after another, so that a single
 * call brings in all their scenes.
 */
#include "world/harbour/harbour_scenes.h"

#include "world/harbour/arcade.h"
#include "world/harbour/candy.h"
#include "world/harbour/shack.h"
#include "world/harbour/theatre.h"
#include "world/harbour/theatre_inside.h"

namespace wh {

void registerHarbourScenes() {
  harbour::registerArcadeScenes();
  harbour::registerCandyScenes();
  harbour::registerShackScenes();
  harbour::registerTheatreScenes();
  harbour::registerTheatreInsideScenes();
}

}  // namespace wh
