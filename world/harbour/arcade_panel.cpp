#include "world/harbour/arcade_panel.h"

#include "world/harbour/arcade.h"

namespace wh::harbour::arcade {

// Each cover slides outward, away from the middle of the panel, and grows a little as if it swung
// towards the viewer; one or two of its corners move with it, so that its outline tilts.
const std::array<PanelStep, 4> kPanelSteps{{
    {5, {{{2, -80, -80, 1, {.y2 = -10}}, {8, 137, 100, 1.08, {.y1 = 15}}}}},
    {8, {{{4, -210, 110, 1.12, {.x2 = -25, .x3 = -25}}, {6, 165, -70, 1.16, {.x2 = 25, .x3 = 25}}}}},
    {6, {{{1, -200, 90, 1.08, {.x2 = -20, .x3 = -20}}, {9, 165, -100, 1.16, {.x2 = 30, .x3 = 30}}}}},
    {9, {{{3, 146, -60, 1.16, {.x2 = 20, .x3 = 20}}, {7, -210, 122, 1.16, {.x2 = -35, .x3 = -35}}}}},
}};

ButtonPanel::Press ButtonPanel::press(int button) {
  if (button < 1 || button > 9) return Press::Ignored;
  if (step_ == panel::kSteps) {
    if (button == panel::kSolvingButton) return Press::Solves;
    reset();
    return Press::Resets;
  }
  if (!uncovered(button)) return Press::Ignored;
  const PanelStep& s = kPanelSteps.at(size_t(step_ - 1));
  if (button != s.right) {
    reset();
    return Press::Resets;
  }
  for (const auto& c : s.opens) uncovered_.at(size_t(c.cover - 1)) = true;
  ++step_;
  return Press::Opens;
}

void ButtonPanel::reset() {
  step_ = 1;
  uncovered_.fill(false);
  uncovered_.at(size_t(panel::kOpenFromStart - 1)) = true;
}

}  // namespace wh::harbour::arcade
