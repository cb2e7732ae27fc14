#pragma once
// The global operations scenes and pop-ups call; they forward to the heads-up display.
#include <string>

namespace wh {

// Shows row n of the game texts in the banner (0: the next wrong-item text).
void popText(int n, bool fadeIn = false, double delay = 0, bool keep = false);
void releaseText();
// Adds row `row` of the item names; the bar shows it after `delay` ms.
void updateInventory(int row, double delay = 0);
// Removes the named item: change 0 closes the satchel, change 1 redraws the open bar in place.
void updateInventory(const std::string& item, int change, double delay = 0);
// Replaces the named item by `replacement` in the same place.
void updateInventory(const std::string& item, const std::string& replacement, double delay = 0);
void updateInventoryItemIcon(const std::string& name);

}  // namespace wh
