/*
 * Passes each call on to the heads-up display, or drops it silently while there is none.
 */
#include "shell/forwarders.h"

#include "shell/hud.h"

namespace wh {

void popText(int n, bool fadeIn, double delay, bool keep) {
  if (hasHud()) hud().popText(n, fadeIn, delay, keep);
}
void releaseText() {
  if (hasHud()) hud().releaseText();
}
void updateInventory(int row, double delay) {
  if (hasHud()) hud().updateInventory(std::to_string(row), "", false, delay);
}
// Hud takes the change as text in the place where the overload below passes a replacement's name;
// the true marks a named item instead of a row to add.
void updateInventory(const std::string& item, int change, double delay) {
  if (hasHud()) hud().updateInventory(item, std::to_string(change), true, delay);
}
void updateInventory(const std::string& item, const std::string& replacement, double delay) {
  if (hasHud()) hud().updateInventory(item, replacement, true, delay);
}
void updateInventoryItemIcon(const std::string& name) {
  if (hasHud()) hud().updateInventoryItemIcon(name);
}

}  // namespace wh
