/*
 * Reads the platform's facts into a GameEnvironment and takes the game up and down around shell
 * state that is shared through globals and installed callbacks. The constructor sets the screen
 * globals, builds the scene manager and the display on them, installs the folders and callbacks,
 * and only then lets bootGame() load what was saved and open the first scene. The destructor takes
 * the clock's callbacks off before it destroys the objects, and waits for the save thread last.
 */
#include "shell/startup.h"

#include "engine/platform/platform.h"
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/savefiles.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh {

GameEnvironment platformEnvironment(const eng::Platform& platform, const std::string& dataDir) {
  const eng::Screen screen = platform.screen();
  GameEnvironment env;
  env.width = screen.pixels.width;
  env.height = screen.pixels.height;
  env.leftInset = screen.insets.left;
  env.topInset = screen.insets.top;
  env.rightInset = screen.insets.right;
  env.bottomInset = screen.insets.bottom;
  env.desktop = platform.isDesktop();
  env.android = platform.platformName() == "Android";
  env.preferredLanguage = platform.preferredLanguage();
  env.appStore = std::string(eng::appStoreName(platform.appStore()));
  env.dataDir = dataDir;
  env.documentsDir = platform.documentsFolder().string();
  return env;
}

Game::Game(const GameEnvironment& env) : env_(env) {
  if (env_.desktop && env_.setPointerVisible) env_.setPointerVisible(false);
  // Comes before the scene manager, which is built from the deviceWidth and deviceHeight globals.
  measureScreen(env_.width, env_.height, env_.leftInset, env_.topInset, env_.rightInset, env_.bottomInset,
                env_.desktop, env_.android);
  myAppStore = env_.appStore;
  myFont = "Cochin";
  stager_ = std::make_unique<Stager>(deviceWidth, deviceHeight);
  yShift = stager_->yShift();
  root_ = eng::newGroup(nullptr);
  hud_ = std::make_unique<Hud>(*stager_);
  // The footsteps the scene manager plays itself on one way back (the mansion's front door).
  stager_->setFootstepPlayer([](std::string_view effect) { playSFX(effect); });
  setUpSound(env_.audio);

  // No frame waits on the disk: the save files are written on a thread of their own.
  saveInBackground();
  // The folders and callbacks have to be in place before bootGame(), whose loaders read the files.
  setDataDirectory(env_.dataDir);
  setDocumentsDirectory(env_.documentsDir);
  setSceneValidator([](std::string_view name) { return scenes().has(name); });
  setForeignItemLookup(itemRowInAnyLanguage);
  // The lambda holds its own copy of the language, so it does not depend on this object's
  // lifetime.
  setPreferredLanguage([lang = env_.preferredLanguage] { return lang; });
  setHintTableLoader(loadHintsText);
  setClockOutput({[](std::string_view effect, double factor) { playSFX(effect, factor); },
                  [](int row) { popText(row); }});
  bootGame();
}

Game::~Game() {
  setClockOutput({});
  // The listener captures this, so it must go before the members do. An id of 0 means none was
  // added, as off the desktop.
  if (mouseListener_) eng::engine().removeMouseMove(mouseListener_);
  setUpSound(nullptr);
  // The display was built on the scene manager, so it goes first.
  hud_.reset();
  stager_.reset();
  root_->removeSelf();
  // The game ends only once what it saved is on the disk.
  finishSaves();
}

void Game::bootGame() {
  removeLeftoverTemporaries();
  initGlobals();
  loadUserSettings();
  loadUIText();
  loadHintsText();
  loadGameText();
  loadInventoryNames();
  loadProgress();
  // Needs the language setting, so it follows loadUserSettings().
  useFontsOf(userSettings[setting::kLanguage].text());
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
      // When the position cannot be converted, the picture keeps its last place.
      if (root_->contentToLocal({e.x, e.y}, p)) {
        pointer_->x = p.x;
        pointer_->y = p.y;
      }
    });
  }
}

void Game::resume() { hud_->resumeState(); }

}  // namespace wh
