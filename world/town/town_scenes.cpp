#include "world/town/town_scenes.h"

#include "world/town/postoffice.h"
#include "world/town/town_slots.h"

namespace wh {

void registerTownScenes() {
  town::registerStory();
  town::registerLibraryExterior();
  town::registerTownSquares();
  town::registerMotherTalks();
  town::registerPostOfficeScenes();
}

}  // namespace wh
