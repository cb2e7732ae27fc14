// Scenes declare what they are when they are registered: every registered scene that the shell's
// list of conversation close-ups names declares itself one, and no other scene does unless it is
// listed here; and a talk's way into a scene the game continues in leads to one that declares it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/scene_table.h"
#include "shell/globals.h"
#include "shell/scene_traits.h"
#include "shell/stager.h"
#include "world/kit/world_scene.h"

namespace {

TEST(SceneTraits, TheConversationCloseUpsThatExistDeclareThemselves) {
  wh::initGlobals();
  wh::registerScenes();
  // Scenes outside the list that end by themselves like a talk, so that a talk leading to them
  // keeps the heads-up display in its menu state: the ending, the police call's two scenes and the
  // office during the harpoon's sequence.
  const std::set<std::string> alsoConversations = {"wh_finale", "wh_callthepolice", "wh_callthepolice2",
                                                   "wh_policestation_interior2"};
  for (const std::string& name : wh::scenes().names()) {
    EXPECT_EQ(wh::sceneTraits(name).conversation, wh::isConversationCloseUp(name) || alsoConversations.count(name))
        << name << (wh::isConversationCloseUp(name) ? " is in the list but does not declare it"
                                                    : " declares itself a conversation but is not in the list");
  }
  // Locations, plain close-ups and the front end declare nothing.
  for (const char* name : {"wh_townsquare1", "wh_closeup_clock", "mainmenu", "wh_no_such_scene"})
    EXPECT_FALSE(wh::sceneTraits(name).conversation) << name;
}

// A talk's way puts the display in its menu state. A scene it leads to that the game may be
// continued in after a restart must declare itself a conversation, or the continued game would
// show the game's buttons in the middle of it.
TEST(SceneTraits, TalkWaysIntoScenesTheGameContinuesInLeadToDeclaredOnes) {
  wh::initGlobals();
  wh::registerScenes();
  for (const std::string& name : wh::scenes().names()) {
    const auto scene = wh::scenes().create(name);
    const auto* world = dynamic_cast<const wh::kit::WorldScene*>(scene.get());
    if (!world) continue;
    for (const auto& exit : world->exits()) {
      if (exit.kind != wh::kit::Exit::Kind::Talk || !wh::isContinueScene(exit.destination)) continue;
      EXPECT_TRUE(wh::sceneTraits(exit.destination).conversation)
          << name << " opens " << exit.destination << " as a talk, which the game continues in undeclared";
    }
  }
}

}  // namespace
