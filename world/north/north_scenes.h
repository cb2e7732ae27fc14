#pragma once
namespace wh {

// Adds every scene of the north to the game's scene table.
void registerNorthScenes();

}  // namespace wh
