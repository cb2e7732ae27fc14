#include "app/scene_table.h"

#include "frontend/frontend.h"
#include "shell/game_assets.h"
#include "satchel/hints/hints.h"
#include "satchel/journal/journal_scenes.h"
#include "satchel/map/map.h"
#include "satchel/popups/popups.h"
#include "world/harbour/harbour_scenes.h"
#include "world/kit/touch_areas.h"
#include "world/north/north_scenes.h"
#include "world/coast/coast_scenes.h"
#include "world/town/town_scenes.h"

namespace wh {

// Every subsystem adds its modules here as it is built.
void registerScenes() {
  registerFrontEndScenes();
  registerJournalScenes();
  registerMapScenes();
  registerHintScenes();
  registerPopUps();
  registerTownScenes();
  registerNorthScenes();
  registerCoastScenes();
  registerHarbourScenes();
  // Placeholder backgrounds outline the hotspots of the scene built over them.
  setTouchAreaSource(kit::touchAreasOf);
}

}  // namespace wh
