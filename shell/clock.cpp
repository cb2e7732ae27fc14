/*
 * Keeps the evening clock as "hour:minutes" text, split for reading and put together again for
 * each change. Small steps change only gameData, while a full hour is saved at once and then
 * struck and announced through engine timers. Sound and text leave through the callbacks in g_out,
 * either of which may be unset.
 */
#include "shell/clock.h"

#include <string>

#include "engine/core/engine.h"
#include "shell/globals.h"
#include "shell/savefiles.h"

namespace wh {

namespace {
ClockOutput g_out;
constexpr int kFirstAnnouncementRow = 398;  // row 398 + hour: 403 for 5 o'clock ... 408 for 10

void ringClockBell() {
  if (g_out.playEffect)
    g_out.playEffect("wh_sfx_clockbell", clockBellFactor(userSettings[setting::kContinueScene].text()));
}
}  // namespace

void setClockOutput(ClockOutput out) { g_out = std::move(out); }

double clockBellFactor(std::string_view scene) {
  if (scene == "wh_townsquare1") return 1;
  if (scene == "wh_library_exterior" || scene == "wh_townsquare2" || scene == "wh_piratemuseum_exterior")
    return 0.5;
  return 0.2;
}

// An empty slot counts as 5 o'clock.
int checkTime() {
  const auto parts = split(gameData[slot::kClock].text(), ":");
  return parts.empty() ? 5 : Value(parts[0]).integer();
}

void incrementTimeByRandomAmount() {
  const auto parts = split(gameData[slot::kClock].text(), ":");
  if (parts.size() != 2) return;
  const int minutes = Value(parts[1]).integer();
  const int step = eng::engine().random().range(1, 2);
  // From 57, a step of 1 gives 58, but a step of 2 would give 59 and leaves the clock as it is.
  if (minutes + step >= 59) return;
  const int m = minutes + step;
  gameData[slot::kClock] = parts[0] + ":" + (m < 10 ? "0" : "") + std::to_string(m);
}

void setTimeTo(int hour) {
  gameData[slot::kClock] = std::to_string(hour) + ":00";
  saveGameData();
  ringClockBell();
  auto& e = eng::engine();
  // Nothing cancels these: the striking goes on across scene changes.
  e.timer(1000, [hour] {
    if (g_out.showText) g_out.showText(kFirstAnnouncementRow + hour);
  });
  // The first stroke has already rung above, so hour 5 adds strokes at 3, 5, 7 and 9 seconds.
  for (int ring = 2; ring <= hour; ++ring) e.timer((2.0 * ring - 1) * 1000, ringClockBell);
}

void setTimeTo5() { setTimeTo(5); }
void setTimeTo6() { setTimeTo(6); }
void setTimeTo7() { setTimeTo(7); }
void setTimeTo8() { setTimeTo(8); }
void setTimeTo9() { setTimeTo(9); }
void setTimeTo10() { setTimeTo(10); }

}  // namespace wh
