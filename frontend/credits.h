#pragma once
// The credits: one tall picture of credits scrolling up in an endless loop behind a band that
// holds the button back to the options screen. Music list {1}.
#include <memory>
#include <optional>

#include "frontend/over_button.h"
#include "shell/scene.h"

namespace wh {

class Credits : public Scene {
 public:
  // The y of the credits picture's top edge along one pass.
  static constexpr double kFirstTop = 40;     // where the screen opens
  static constexpr double kRepeatTop = 520;   // where every later pass starts
  static constexpr double kPauseTop = -1232;  // the pass rests here
  static constexpr double kEndTop = -1604;    // the picture's bottom edge at y -40
  static constexpr double kStartDelay = 1000;
  static constexpr double kPassTime = 24000;
  static constexpr double kPauseTime = 2000;
  static constexpr double kEndTime = 6200;

  void cleanUp() override;

  const eng::Image& picture() const { return *picture_; }
  const OverButton& optionsButton() const { return *options_; }

 protected:
  void build(eng::Group& group) override;

 private:
  void scrollFrom(double top);

  std::shared_ptr<eng::Image> picture_;
  std::optional<OverButton> options_;
};

}  // namespace wh
