#pragma once
// Fills the scene, pop-up and icon tables with every module of the game.
namespace wh {
void registerScenes();
}
