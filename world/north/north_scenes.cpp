#include "world/north/north_scenes.h"

#include "world/north/cemetery.h"

namespace wh {

void registerNorthScenes() {
  north::cemetery::registerCemeteryScenes();
  north::cemetery::registerGraveScenes();
  north::cemetery::registerGardenScenes();
  north::cemetery::registerMausoleumScenes();
}

}  // namespace wh
