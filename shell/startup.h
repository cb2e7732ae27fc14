#pragma once
// The start-up: measures the screen, chooses the picture scale, creates the scene manager and
// the heads-up display, prepares the sound, restores the saved state and opens the splash.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "shell/hud.h"
#include "shell/stager.h"

namespace eng {
class Audio;
class Platform;
}

namespace wh {

// What the platform tells the game about where it runs.
struct GameEnvironment {
  double width = 1136, height = 726;  // screen pixels
  double leftInset = 0, topInset = 0, rightInset = 0, bottomInset = 0;
  bool desktop = true;
  bool android = false;
  std::string preferredLanguage = "en";  // language part of the system locale
  std::string appStore = "none";
  std::string dataDir;       // holds "texts"
  std::string documentsDir;  // the save files
  eng::Audio* audio = nullptr;
  std::function<void(bool visible)> setPointerVisible;
};

// The environment as the platform describes it: its screen in pixels with the insets, the device,
// the preferred language, the store and the documents folder (created when missing). The audio and
// the pointer are left to the caller.
GameEnvironment platformEnvironment(const eng::Platform& platform, const std::string& dataDir);

class Game {
 public:
  // Runs the whole start-up on the current engine, ending with the change to the splash.
  explicit Game(const GameEnvironment& env);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The application came back to the foreground: re-apply the display's state.
  void resume();

  Stager& stager() { return *stager_; }
  Hud& hud() { return *hud_; }
  const std::shared_ptr<eng::Group>& rootGroup() const { return root_; }
  // The game's own pointer picture on desktop, or null.
  const std::shared_ptr<eng::Image>& pointer() const { return pointer_; }

 private:
  void bootGame();

  GameEnvironment env_;
  std::shared_ptr<eng::Group> root_;
  std::unique_ptr<Stager> stager_;
  std::unique_ptr<Hud> hud_;
  std::shared_ptr<eng::Image> pointer_;
  eng::ListenerId mouseListener_ = 0;
};

}  // namespace wh
