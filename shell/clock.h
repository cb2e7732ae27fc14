#pragma once
// The evening clock in gameData slot 2 ("5:00" to "10:58"). Actions add a minute or two; six
// moments of the story set a full hour, which rings the town bell once per hour struck and
// announces the time.
#include <functional>
#include <string_view>

namespace wh {

// How the clock makes itself heard; the start-up connects these to the sound player and the
// text banner.
struct ClockOutput {
  std::function<void(std::string_view effect, double factor)> playEffect;
  std::function<void(int gameTextRow)> showText;
};
void setClockOutput(ClockOutput out);

int checkTime();
// Adds one or two minutes, never past minute 58; does not save (callers save right after).
void incrementTimeByRandomAmount();
void setTimeTo5();
void setTimeTo6();
void setTimeTo7();
void setTimeTo8();
void setTimeTo9();
void setTimeTo10();
void setTimeTo(int hour);

// The bell's volume factor by the scene the game continues in.
double clockBellFactor(std::string_view continueScene);

}  // namespace wh
