#pragma once
// The title screen, scene "title": the title picture with a glint sweeping over the logo and a
// pulsing prompt; one tap scrolls a tall picture up until the main menu's picture stands where
// the menu draws it, and the menu takes over without an effect.
#include <memory>

#include "shell/scene.h"

namespace wh {

class Title : public Scene {
 public:
  // Glint sweep and prompt pulse.
  static constexpr double kGlintStartX = -100, kGlintEndX = 960;
  static constexpr double kGlintStartRotation = -10, kGlintEndRotation = 10;
  static constexpr double kFirstSweepDelay = 1100, kSweepPause = 3500, kSweepMs = 2400;
  static constexpr double kPromptDelay = 2000, kPromptFadeMs = 1500, kPulseMs = 1200, kPulseLow = 0.2;
  // The scroll: the tall picture below the title, the menu picture below that.
  static constexpr double kTallHeight = 2048;
  static constexpr double kTallTop = 726, kMenuTop = kTallTop + kTallHeight;
  static constexpr double kScrollMs = 6000;
  static constexpr double kBackgroundDelay = 1000, kBackgroundFadeMs = 400, kPanelFadeMs = 500;

  // Stops the prompt's pulse and the glint's sweep.
  void cleanUp() override;

  // The parts, for tests and scripted runs.
  const eng::Group& content() const { return *content_; }
  const eng::Image& background() const { return *background_; }
  const eng::Group& glintGroup() const { return *glintGroup_; }
  const eng::Image& glint() const { return *glint_; }
  const eng::Image& prompt() const { return *prompt_; }
  const eng::Shape& panel() const { return *panel_; }
  const eng::Image& tallPicture() const { return *tall_; }
  const eng::Image& menuBackground() const { return *menuBackground_; }

 protected:
  void build(eng::Group& group) override;

 private:
  bool onTitleTap(const eng::TouchEvent& e);
  void sweepGlint(double delay);
  void pulsePrompt(bool up);

  std::shared_ptr<eng::Group> content_, glintGroup_;
  std::shared_ptr<eng::Image> background_, glint_, prompt_, tall_, menuBackground_;
  std::shared_ptr<eng::Shape> panel_;
  eng::TweenId glintTween_ = 0, promptTween_ = 0;  // the running step of each loop
};

}  // namespace wh
