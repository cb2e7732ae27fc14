#pragma once
namespace wh {

// Adds every scene of the coast and its islands to the game's scene table.
void registerCoastScenes();

}  // namespace wh
