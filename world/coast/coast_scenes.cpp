/*
 * Registers the coast's scenes by calling each of its eight areas in turn, and keeps no state of
 * its own.
 */
#include "world/coast/coast_scenes.h"

#include "world/coast/beach.h"
#include "world/coast/boat.h"
#include "world/coast/diner.h"
#include "world/coast/island.h"
#include "world/coast/rockforest.h"
#include "world/coast/seashell.h"
#include "world/coast/tunnels.h"
#include "world/coast/wreck.h"

namespace wh {

// A new area needs its header included above and its call added here.
void registerCoastScenes() {
  coast::boat::registerBoatScenes();
  coast::island::registerIslandScenes();
  coast::tunnels::registerTunnelScenes();
  coast::wreck::registerWreckScenes();
  coast::seashell::registerSeashellScenes();
  coast::diner::registerDinerScenes();
  coast::beach::registerBeachScenes();
  coast::rockforest::registerRockForestScenes();
}

}  // namespace wh
