#include "shell/startup.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/savefiles.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh {

Game::Game(const GameEnvironment& env) : env_(env) {
  if (env_.desktop && env_.setPointerVisible) env_.setPointerVisible(false);
  measureScreen(env_.width, env_.height, env_.leftInset, env_.topInset, env_.rightInset, env_.bottomInset,
                env_.desktop, env_.android);
  myAppStore = env_.appStore;
  myFont = "Cochin";
  stager_ = std::make_unique<Stager>(deviceWidth, deviceHeight);
  yShift = stager_->yShift();
  root_ = eng::newGroup(nullptr);
  hud_ = std::make_unique<Hud>(*stager_);
  setUpSound(env_.audio);

  setDataDirectory(env_.dataDir);
  setDocumentsDirectory(env_.documentsDir);
  setSceneValidator([](std::string_view name) { return scenes().has(name); });
  setForeignItemLookup(itemRowInAnyLanguage);
  setPreferredLanguage([lang = env_.preferredLanguage] { return lang; });
  setHintTableLoader(loadHintsText);
  setClockOutput({[](std::string_view effect, double factor) { playSFX(effect, factor); },
                  [](int row) { popText(row); }});
  bootGame();
}

Game::~Game() {
  setClockOutput({});
  if (mouseListener_) eng::engine().removeMouseMove(mouseListener_);
  setUpSound(nullptr);
  hud_.reset();
  stager_.reset();
  root_->removeSelf();
}

void Game::bootGame() {
  initGlobals();
  loadUserSettings();
  loadUIText();
  loadHintsText();
  loadGameText();
  loadInventoryNames();
  loadProgress();
  myFont = fontFor(userSettings[setting::kLanguage].text());
  applyVolumes();
  root_->insert(stager_->stagerView);
  root_->insert(hud_->localGroup);
  hud_->changeHUDfromGameToMenu();
  stager_->changeScene("qvg");
  hud_->changeHUDfromGameToMenu();
  if (env_.desktop) {
    pointer_ = eng::newImage(root_.get(), "images/cursorosx.png", deviceWidth / 2, deviceHeight - 100);
    // The pointer follows the mouse; the system's own stays hidden.
    mouseListener_ = eng::engine().onMouseMove([this](const eng::MouseEvent& e) {
      if (env_.setPointerVisible) env_.setPointerVisible(false);
      eng::Point p;
      if (root_->contentToLocal({e.x, e.y}, p)) {
        pointer_->x = p.x;
        pointer_->y = p.y;
      }
    });
  }
}

void Game::resume() { hud_->resumeState(); }

}  // namespace wh
