#include "world/town/town_scenes.h"

#include "world/town/artgallery.h"
#include "world/town/baitshop.h"
#include "world/town/crane.h"
#include "world/town/garage.h"
#include "world/town/town_slots.h"

namespace wh {

void registerTownScenes() {
  town::registerStory();
  town::registerLibraryExterior();
  town::registerTownSquares();
  town::registerMotherTalks();
  town::registerArtgalleryScenes();
  town::registerBaitshopScenes();
  town::registerGarageScenes();
  town::registerCraneScenes();
}

}  // namespace wh
