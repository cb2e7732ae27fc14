#pragma once
// Small steps that scenes of every area take.
namespace wh::kit {

// Marks hint k solved (its entry of removedHints to 0) and saves the hints.
void solveHint(int hint);
// One or two minutes on the evening clock, then the progress is saved.
void advanceClockAndSave();

}  // namespace wh::kit
