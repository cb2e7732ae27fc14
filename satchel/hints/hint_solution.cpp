/*
 * Keeps the one table of animated solutions and forms its module names.
 */
#include "satchel/hints/hint_solution.h"

namespace wh {

HintSolutionRegistry& hintSolutions() {
  static HintSolutionRegistry registry;
  return registry;
}

std::string hintSolutionName(int hint) { return "hint_" + std::to_string(hint); }

}  // namespace wh
