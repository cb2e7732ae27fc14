/*
 * Keeps scene traits in one table keyed by name, which declareScene writes and sceneTraits
 * searches.
 */
#include "shell/scene_traits.h"

#include <map>

namespace wh {

namespace {
std::map<std::string, SceneTraits, std::less<>>& declared() {
  static std::map<std::string, SceneTraits, std::less<>> table;
  return table;
}
}  // namespace

// Declaring a name again replaces its earlier traits.
void declareScene(std::string name, SceneTraits traits) { declared()[std::move(name)] = traits; }

SceneTraits sceneTraits(std::string_view name) {
  const auto it = declared().find(name);
  return it == declared().end() ? SceneTraits{} : it->second;
}

}  // namespace wh
