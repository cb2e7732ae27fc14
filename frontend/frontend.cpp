#include "frontend/frontend.h"

#include <memory>
#include <string>

#include "frontend/main_menu.h"
#include "frontend/splash.h"
#include "frontend/title.h"

namespace wh {

namespace {
template <class S>
void registerScene(std::string name) {
  scenes().add(std::move(name), [] { return std::make_unique<S>(); });
}
}  // namespace

void registerFrontEndScenes() {
  registerScene<Splash>("qvg");
  registerScene<Title>("title");
  registerScene<MainMenu>("mainmenu");
}

}  // namespace wh
