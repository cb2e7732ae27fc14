#pragma once
// The front end's credits, other-games and instructions screens.
namespace wh {

// Adds "credits2", "othergames" and "instructions_page1" to "instructions_page7" to the scene
// table.
void registerExtraFrontEndScenes();

}  // namespace wh
