// Every way of every registered scene leads to a registered scene, on the game's own scene
// table, and every location of the town map is some place's: the whole town is built.
#include <gtest/gtest.h>

#include "app/scene_table.h"
#include "satchel/map/map.h"
#include "shell/globals.h"
#include "shell/stager.h"
#include "world/kit/scene_graph.h"

namespace {

TEST(SceneGraph, EveryWayOfTheGameLeadsToARegisteredScene) {
  wh::initGlobals();
  wh::registerScenes();
  wh::kit::SceneGraph graph{&wh::scenes(), {}, wh::conversationCloseUps(), {}};
  for (int n = 1; n <= wh::kMapCells; ++n)
    if (wh::townmap::hasTile(n)) graph.mapLocations.push_back(n);
  for (const auto& fault : wh::kit::sceneGraphFaults(graph)) ADD_FAILURE() << fault;
}

}  // namespace
