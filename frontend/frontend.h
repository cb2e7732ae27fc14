#pragma once
// The front-end screens: splash, title, main menu, options, language selection, credits, other
// games and instructions.
namespace wh {

// Adds every front-end screen to the scene table.
void registerFrontEndScenes();

}  // namespace wh
