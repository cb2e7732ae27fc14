#pragma once
// The inventory pop-ups "inventorypop_1" .. "inventorypop_25": the satchel items shown large over
// the scene, to be examined, opened or completed.
namespace wh {

// Fills wh::popUps() with every inventory pop-up.
void registerPopUps();

}  // namespace wh
