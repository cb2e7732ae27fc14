/*
 * Fills the game's scene table with the north in one call, handing over in turn to the cemetery,
 * mansion, maritime and windmill modules, which register their own groups of scenes, so a new
 * group needs its call here.
 */
#include "world/north/north_scenes.h"

#include "world/north/cemetery.h"
#include "world/north/mansion.h"
#include "world/north/maritime.h"
#include "world/north/windmill.h"

namespace wh {

void registerNorthScenes() {
  north::cemetery::registerCemeteryScenes();
  north::cemetery::registerGraveScenes();
  north::cemetery::registerGardenScenes();
  north::cemetery::registerMausoleumScenes();
  north::mansion::registerMansionScenes();
  north::mansion::registerPoliceCallScenes();
  north::maritime::registerGroundsScenes();
  north::maritime::registerLiftScenes();
  north::maritime::registerDuplicatorScene();
  north::windmill::registerWindmillScenes();
  north::windmill::registerWindmillPuzzles();
  north::windmill::registerTidePoolScenes();
}

}  // namespace wh
