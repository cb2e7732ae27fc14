#pragma once
// What a scene declares about itself when it is registered. A rule that hangs on a kind of scene,
// rather than on names a rule of the game lists, asks the scene's declaration instead of
// matching its name.
#include <string>
#include <string_view>

namespace wh {

struct SceneTraits {
  // Shows a talk or a sequence that ends by itself, like a conversation close-up, with the
  // heads-up display in its menu state: a talk that leads straight on to it leaves the display so,
  // and a game continued in it after a restart shows it so.
  bool conversation = false;
};

void declareScene(std::string name, SceneTraits traits);
// The declaration of a scene; a scene that declared nothing has the default traits.
SceneTraits sceneTraits(std::string_view name);

}  // namespace wh
