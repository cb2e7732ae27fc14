#pragma once
// The main menu, scene "mainmenu": Start (a new game) or Continue, Instructions, Other Games
// and Options, and three social buttons, over the menu picture with six flickering lights. On
// its first showing in a run the buttons slide in from below and the social buttons pop in.
#include <array>
#include <memory>

#include "shell/scene.h"

namespace wh {

class MainMenu : public Scene {
 public:
  enum class Button { First, Instructions, OtherGames, Options, Facebook, Twitter, Discord };
  static constexpr size_t kMenuButtons = 4, kSocialButtons = 3, kLights = 6;

  static constexpr double kCaptionSize = 30;
  static constexpr double kSlideStartY = 760;
  static constexpr double kSlideExtraDelay = 0;
  static constexpr double kSlideMs = 1000;
  static constexpr double kSocialY = 557;
  static constexpr double kSocialStartScale = 0.6, kSocialHoverScale = 1.1;

  // Stops the lights and, on desktop, the pointer tracking.
  void cleanUp() override;

  // The parts, for tests and scripted runs. Social buttons have no over picture or caption.
  bool showsContinue() const { return continue_; }
  bool lightsOn() const { return lightsOn_; }
  const eng::Image& picture(Button b) const;
  const eng::Image* overPicture(Button b) const;
  const eng::Text* caption(Button b) const;
  const eng::Group& pictureGroup() const { return *pictureGroup_; }
  const eng::Image& menuBackground() const { return *background_; }
  const eng::Image& light(size_t n) const { return *lights_.at(n - 1); }
  const eng::Shape& cover() const { return *cover_; }
  // The y of a menu button's top edge once it stands in its row.
  double homeY(Button b) const;

 protected:
  void build(eng::Group& group) override;

 private:
  struct MenuButton {
    std::shared_ptr<eng::Image> up, over;
    std::shared_ptr<eng::Text> caption;
    double top = 0;         // its home row
    double slideDelay = 0;  // when it starts to slide in on the first visit
    bool hidesPicture = false;
  };

  void slideInMenu();
  void flickerLights();
  void trackMenuHover(const eng::MouseEvent& m);
  bool atHome(size_t button) const;
  bool slideInOver() const;
  bool onMenuButton(size_t button, const eng::TouchEvent& e);
  bool onSocialButton(size_t button, const eng::TouchEvent& e);
  void onStartButton();
  void onContinueButton();
  void onInstructionsButton();
  void onOtherGamesButton();
  void onOptionsButton();
  void beginNewGame();

  bool continue_ = false;
  bool lightsOn_ = true;
  eng::ListenerId hoverListener_ = 0;
  std::shared_ptr<eng::Group> pictureGroup_;
  std::shared_ptr<eng::Image> background_;
  std::array<std::shared_ptr<eng::Image>, kLights> lights_;
  std::array<MenuButton, kMenuButtons> buttons_;
  std::array<std::shared_ptr<eng::Image>, kSocialButtons> social_;
  std::shared_ptr<eng::Shape> cover_;
};

}  // namespace wh
