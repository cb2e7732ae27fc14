#pragma once
// The front end's settings screens: the options and the language selection.
#include "frontend/options.h"
#include "frontend/selectlanguage.h"
#include "shell/scene.h"

namespace wh {

inline void registerSettingsScenes() {
  scenes().add("options", makeOptions);
  scenes().add("selectlanguage", makeSelectLanguage);
}

}  // namespace wh
