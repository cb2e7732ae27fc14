#pragma once
// Small steps that scenes of every area take.
#include <string>

namespace wh::kit {

// Marks hint k solved (its entry of removedHints to 0) and saves the hints.
void solveHint(int hint);
// One or two minutes on the evening clock, then the progress is saved.
void advanceClockAndSave();
// Plays a sound after ms, also when the scene that asked for it has gone by then (the footsteps
// beyond a door that closed as the scene was left). It is bound to nothing on screen.
void playSFXLater(const std::string& name, double ms);
// The whaling harpoon's three parts (the middle section, the hook and the base) are found in
// three places; the first of them built before 6 p.m. with all three taken moves the clock to
// 6 p.m. Returns whether it did.
bool harpoonBringsSix();
// Shows a game text in the scene the player arrives in: a step taken on the way out (from a
// cleanUp()) would otherwise lose its text to the change of scene, which clears the banner.
void popTextAfterChange(int row);

}  // namespace wh::kit
