/*
 * Fills the scene table with a factory per front-end screen, so that a screen can be opened by its
 * name alone.
 */
#include "frontend/frontend.h"

#include <memory>
#include <string>

#include "frontend/credits.h"
#include "frontend/instructions.h"
#include "frontend/main_menu.h"
#include "frontend/options.h"
#include "frontend/othergames.h"
#include "frontend/selectlanguage.h"
#include "frontend/splash.h"
#include "frontend/title.h"

namespace wh {

namespace {
// S needs a default constructor. InstructionsPage takes a page number, so its pages are added with
// a capturing lambda instead, which must copy `page` because the loop variable is gone when the
// factory runs.
template <class S>
void registerScene(std::string name) {
  scenes().add(std::move(name), [] { return std::make_unique<S>(); });
}
}  // namespace

void registerFrontEndScenes() {
  registerScene<Splash>("qvg");
  registerScene<Title>("title");
  registerScene<MainMenu>("mainmenu");
  registerScene<Credits>("credits2");
  registerScene<OtherGames>("othergames");
  scenes().add("options", makeOptions);
  scenes().add("selectlanguage", makeSelectLanguage);
  for (int page = 1; page <= int(kInstructionsPages.size()); ++page)
    scenes().add(instructionsScene(page), [page] { return std::make_unique<InstructionsPage>(page); });
}

}  // namespace wh
