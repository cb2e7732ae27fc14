#pragma once
// The options screen: the music and effects volume sliders, the reset box, and the ways on to
// the language selection, the credits and back to the main menu.
#include <memory>

#include "shell/scene.h"

namespace wh {

std::unique_ptr<Scene> makeOptions();

}  // namespace wh
