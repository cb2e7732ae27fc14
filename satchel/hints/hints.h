#pragma once
// The hint guide, the scene "hints": the goal of the lowest open hint and, on request, its
// solution as a text, a picture or an animated demonstration. With the heads-up display's
// countdown it paces the hints: once the released hint is solved, the next one shows only when
// the ten-minute wait that the guide started has run out; meanwhile the guide shows the time left.
#include <memory>
#include <string>
#include <string_view>

#include "satchel/hints/hint_solution.h"
#include "shell/scene.h"

namespace wh {

// A hint row's text cut at its separator: the goal, and the solution after it (empty, with
// `hasSolution` false, for a row that holds no separator).
struct HintParts {
  std::string goal, solution;
  bool hasSolution = false;
};
HintParts splitHint(std::string_view text);

// The time left of a wait as the guide shows it: minutes without a leading zero, a colon and
// two-digit seconds ("10:00", "9:59", "0:59").
std::string formatHintWait(double remainingMs);

class HintGuide : public Scene {
 public:
  // Stops the countdown text and the animated solution.
  void cleanUp() override;

  // The hint shown, 0 while the time left is shown.
  int shownHint() const { return shown_; }

 protected:
  void build(eng::Group& group) override;

 private:
  void showHint();
  void buildSolutionButton();
  bool onSolutionTouch(const eng::TouchEvent& e);
  void showTimeLeft();

  bool active_ = false;
  int shown_ = 0;
  int kind_ = 0;
  HintParts parts_;
  std::shared_ptr<eng::Group> content_;
  std::shared_ptr<eng::Text> message_;
  std::shared_ptr<eng::Group> button_;  // the caption and its three pictures
  std::shared_ptr<eng::Shape> touchArea_;
  std::shared_ptr<eng::DisplayObject> solution_;
  std::unique_ptr<HintSolution> module_;
  eng::TweenId solutionFade_ = 0;
  eng::ListenerId countdown_ = 0;
};

// Adds "hints" to the scene table and the animated solutions to theirs.
void registerHintScenes();

}  // namespace wh
