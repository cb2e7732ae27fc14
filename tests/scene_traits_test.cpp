// Scenes declare what they are when they are registered: every registered scene that the shell's
// list of conversation close-ups names declares itself one, and no other scene does unless it is
// listed here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/scene_table.h"
#include "shell/globals.h"
#include "shell/scene_traits.h"
#include "shell/stager.h"

namespace {

TEST(SceneTraits, TheConversationCloseUpsThatExistDeclareThemselves) {
  wh::initGlobals();
  wh::registerScenes();
  // Scenes outside the list that end by themselves like a talk, so that a talk leading to them
  // keeps the heads-up display in its menu state: the ending and the police call's two scenes.
  const std::set<std::string> alsoConversations = {"wh_finale", "wh_callthepolice", "wh_callthepolice2"};
  for (const std::string& name : wh::scenes().names()) {
    EXPECT_EQ(wh::sceneTraits(name).conversation, wh::isConversationCloseUp(name) || alsoConversations.count(name))
        << name << (wh::isConversationCloseUp(name) ? " is in the list but does not declare it"
                                                    : " declares itself a conversation but is not in the list");
  }
  // Locations, plain close-ups and the front end declare nothing.
  for (const char* name : {"wh_townsquare1", "wh_closeup_clock", "mainmenu", "wh_no_such_scene"})
    EXPECT_FALSE(wh::sceneTraits(name).conversation) << name;
}

}  // namespace
