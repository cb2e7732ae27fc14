#pragma once
// "hint_33", the solution of the mailbox dial as an endless 45.5 s demonstration: a pointing
// hand presses the dial's buttons 1, 8, 2, 4 and 6; before each press the mailbox poster fades
// in over the dial turned to the arrow's angle, and after it the inner ring (the arrow) and the
// outer ring (the buttons and their shadows) turn as the real dial does. No sound, no input.
#include <memory>

#include "satchel/hints/hint_solution.h"

namespace wh {

class Hint33 : public HintSolution {
 public:
  static constexpr double kCycle = 45500;

  void startAnimation() override;
  // Cancels every pending move, so the cycle never begins again.
  void cleanUp() override;

  eng::Image& pointer() { return *pointer_; }
  eng::Image& poster() { return *poster_; }
  eng::Image& arrow() { return *arrow_; }
  eng::Image& buttons() { return *buttons_; }
  eng::Image& shadows() { return *shadows_; }

 protected:
  void build(eng::Group& group) override;

 private:
  void runCycle();

  std::shared_ptr<eng::Image> arrow_, shadows_, buttons_, poster_, pointer_;
};

}  // namespace wh
