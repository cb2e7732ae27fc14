// Every way of every registered scene leads to a scene, on the game's own scene table.
#include <gtest/gtest.h>

#include "app/scene_table.h"
#include "satchel/map/map.h"
#include "shell/globals.h"
#include "shell/stager.h"
#include "world/kit/pending.h"
#include "world/kit/scene_graph.h"

namespace {

TEST(SceneGraph, EveryWayOfTheGameLeadsToARegisteredOrPendingScene) {
  wh::initGlobals();
  wh::registerScenes();
  wh::kit::SceneGraph graph{&wh::scenes(), wh::kit::pendingScenes(), wh::conversationCloseUps(), {}};
  for (int n = 1; n <= wh::kMapCells; ++n)
    if (wh::townmap::hasTile(n)) graph.mapLocations.push_back(n);
  for (const auto& fault : wh::kit::sceneGraphFaults(graph)) ADD_FAILURE() << fault;
}

}  // namespace
