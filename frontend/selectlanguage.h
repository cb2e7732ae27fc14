#pragma once
// The language selection screen: a grid of the 20 languages; a tap switches the game to one at
// once and relabels the screen's own texts.
#include <memory>

#include "shell/scene.h"

namespace wh {

std::unique_ptr<Scene> makeSelectLanguage();

}  // namespace wh
