#pragma once
// The scene manager: shows one scene at a time in the design space scaled into the screen,
// changes scenes with a transition effect, and applies the rules that hang on a change (the
// continue scene, the return scene, the back button, the satchel and the banner).
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/display.h"
#include "shell/scene.h"

namespace wh {

// What a change of scene asks of the heads-up display.
class StagerHud {
 public:
  virtual ~StagerHud() = default;
  virtual void showBackButton() {}
  virtual void hideBackButton() {}
  virtual void clearText() {}
  virtual void lowerInventory() {}
  virtual void collapseSatchelItems() {}
};

class Stager {
 public:
  static constexpr double kFxTime = 600;

  // Creates the views and scales the design space into a screen of the given pixel size.
  Stager(double deviceWidth, double deviceHeight);
  ~Stager();

  void setHud(StagerHud* hud) { hud_ = hud ? hud : &noHud_; }
  void setFootstepPlayer(std::function<void(std::string_view)> play) { playEffect_ = std::move(play); }

  // Always returns true, also when it ignores the request (the same scene, input locked, or a
  // name that no scene answers).
  bool changeScene(const std::string& name, const std::string& effect = "", double a = 0, double b = 0);

  // ----- the inventory pop-up layer -----
  // Opens the pop-up module of that name over the scene (replacing an open one at once).
  bool showInventoryPop(const std::string& name);
  // Fades the open pop-up out; `onHidden` runs once it is gone.
  bool hideInventoryPop(std::function<void()> onHidden = nullptr);
  // The open pop-up, or null.
  Scene* openPopUp() const;

  const std::string& lastScene() const { return lastScene_; }
  // The scene shown now (in currentView), or null before the first one.
  Scene* currentScene() const { return current_.get(); }
  // Whether a change of scene or the pop-up layer is still moving: a tween on one of the views
  // runs, or the veil of a "fadetocolor" change is still up. Scripted runs wait for it.
  bool isAnimating() const;
  double scale() const { return scale_; }
  double yShift() const { return yShift_; }

  std::shared_ptr<eng::Group> stagerView, currentView, nextView, effectView, invPopUpView;

 private:
  void runEffect(const std::string& effect, double a, double b, SharedInputLock lock);
  void finishSceneChange();
  void finishPopUpShow();
  void finishPopUpHide();

  StagerHud* hud_ = nullptr;
  StagerHud noHud_;
  std::function<void(std::string_view)> playEffect_;
  std::string lastScene_ = "main";
  std::unique_ptr<Scene> current_, incoming_;
  // Pop-up modules stay loaded once opened; each opening builds a fresh group from the state.
  std::map<std::string, std::unique_ptr<Scene>, std::less<>> popUpModules_;
  Scene* openPopUp_ = nullptr;
  double scale_ = 1, yShift_ = 0;
};

// The close-ups that end by themselves and show no back button.
bool isConversationCloseUp(std::string_view name);
std::span<const std::string_view> conversationCloseUps();
// Whether a scene becomes the scene the game continues in.
bool isContinueScene(std::string_view name);

}  // namespace wh

namespace wh {
// The game's scene manager (the one made last).
Stager& stager();
bool hasStager();
}  // namespace wh
