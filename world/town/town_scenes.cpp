/*
 * Gathers the registration functions of the town's places into a single call that fills the scene
 * table; a new place joins the town by adding its function to the list.
 */
#include "world/town/town_scenes.h"

#include "world/town/museum.h"
#include "world/town/tailor.h"
#include "world/town/tattoo.h"
#include "world/town/lostfound.h"
#include "world/town/police.h"
#include "world/town/postoffice.h"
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
  town::registerMuseumScenes();
  town::tailor::registerTailorScenes();
  town::tattoo::registerTattooScenes();
  town::police::registerPoliceScenes();
  town::lostfound::registerLostfoundScenes();
  town::registerPostOfficeScenes();
  town::registerArtgalleryScenes();
  town::registerBaitshopScenes();
  town::registerGarageScenes();
  town::registerCraneScenes();
}

}  // namespace wh
