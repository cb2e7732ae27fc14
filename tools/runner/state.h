#pragma once
// What scripts see of the game: item rows and the state line.
#include <string>
#include <vector>

namespace wh {
class Game;
}

namespace wh::runner {

// The row of an item name in the current item names; 0 when it is none of them.
int itemRow(const std::string& name);
// The rows of the inventory's entries, in order.
std::vector<int> inventoryRows();
// The number of the open inventory pop-up ("inventorypop_N"), 0 for none.
int openPopUpNumber();
// Numbers as a script writes them: "1 87 49", or "none" for no number.
std::string listText(const std::vector<int>& numbers);
std::string listText(const std::vector<std::string>& words);

// The state as one JSON line: scene, HUD state, busy, clock, inventory rows, selected item row,
// pop-up, banner row, loops, music list and language.
std::string stateJson(Game& game);

}  // namespace wh::runner
