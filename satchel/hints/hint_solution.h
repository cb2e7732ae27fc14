#pragma once
// Animated hint solutions: modules "hint_" followed by a hint number. Like a scene, a module
// builds one group (drawn around its own origin within 860 x 530) and stops what it runs in
// cleanUp(); it stays still until the hint guide has faded it in and calls startAnimation().
#include <string>

#include "engine/core/registry.h"
#include "shell/scene.h"

namespace wh {

class HintSolution : public Scene {
 public:
  virtual void startAnimation() = 0;
};

using HintSolutionRegistry = eng::ModuleRegistry<HintSolution>;
// The table of the animated solutions, filled at start-up.
HintSolutionRegistry& hintSolutions();

// The module name of hint k's animated solution.
std::string hintSolutionName(int hint);

}  // namespace wh
