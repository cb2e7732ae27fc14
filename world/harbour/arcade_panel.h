#pragma once
// The office's button panel as rules alone: nine buttons, eight under covers. Each right press of
// an uncovered button slides two covers away; once all nine are uncovered, button 1 solves it. A
// wrong uncovered press closes every cover again but the first button's; a covered button
// ignores the press. The state lives for one visit of the close-up.
#include <array>
#include <optional>

#include "engine/core/display.h"

namespace wh::harbour::arcade {

// How a cover slides away: the offset of its centre, its final scale and its corners' moves.
struct CoverSlide {
  int cover;
  double dx, dy;
  double scale;
  eng::Corners corners;
};

struct PanelStep {
  int right;  // the button that opens the next two covers
  std::array<CoverSlide, 2> opens;
};

// Steps 1 to 4; step 5 is the solving press.
extern const std::array<PanelStep, 4> kPanelSteps;

class ButtonPanel {
 public:
  enum class Press {
    Ignored,  // a covered button: nothing happens
    Opens,    // the step's right button: two covers open, the step goes up
    Resets,   // a wrong uncovered press: back to the start
    Solves,   // the last press
  };

  Press press(int button);
  int step() const { return step_; }
  bool uncovered(int button) const { return uncovered_.at(size_t(button - 1)); }
  // The step whose covers the last Opens press slid away.
  const PanelStep& opened() const { return kPanelSteps.at(size_t(step_ - 2)); }

 private:
  void reset();
  int step_ = 1;
  std::array<bool, 9> uncovered_{false, false, false, false, true, false, false, false, false};
};

}  // namespace wh::harbour::arcade
