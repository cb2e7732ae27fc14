#pragma once
namespace wh {

// Adds every scene of the town centre to the game's scene table.
void registerTownScenes();

}  // namespace wh
