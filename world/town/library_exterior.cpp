// The library exterior, where a new game begins, and the two plain close-ups of the first town
// square: the tower clock and the pirate museum ticket.
#include "shell/clock.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "world/kit/world_scene.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;

class LibraryExterior : public WorldScene {
 public:
  LibraryExterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    const Condition momCrying = isNotSet(slot::kToddlerCalmed);
    SceneSpec s;
    s.name = scene::kLibraryExterior;
    s.overlays = {
        {"images/wh_library_exterior_mom1.png", 862, 375, momCrying},
        {"images/wh_library_exterior_mom2.png", 862, 375,
         allOf({isSet(slot::kToddlerCalmed), isNotSet(slot::kTicketScanned)})},
    };
    s.lights = Lights{{{580, 219, 1}}};
    s.hands = ClockHands{909, 270, 0.05, 0.5};
    s.clouds = Clouds::town(60, 0.4, cloudMask(s.name));
    s.hotspots = {
        {.w = 320, .h = 600, .x = 70, .y = 240, .claim = Claim::WhenActing,
         .action = walk(scene::kArtGalleryExterior, sfx::kFootstepsStone,
              {{sfx::kToddlerCrying, momCrying}, {sfx::kClockTick}})},
        {.w = 500, .h = 750, .x = 480, .y = 100, .claim = Claim::WhenActing, .action = showText(text::kLibraryClosed)},
        // Both loops go on into the square, which levels them to its own factors.
        {.w = 320, .h = 600, .x = 890, .y = 220, .claim = Claim::WhenActing, .action = walk(scene::kTownSquare1, sfx::kFootstepsStone)},
    };
    s.ambience = {{sfx::kToddlerCrying, 0.2, momCrying}, {sfx::kClockTick, 0.2}};
    s.mapLocation = 21;
    return s;
  }

  // The first arrival of a game strikes five o'clock.
  void arrive() override {
    if (gameData[slot::kFiveOClockBellRung].truthy()) return;
    gameData[slot::kFiveOClockBellRung] = true;
    saveGameData();
    setTimeTo5();
  }
};

SceneSpec clockCloseUp() {
  SceneSpec s;
  s.name = scene::kClockCloseUp;
  s.hands = ClockHands{480, 320, 1, 1, HandShadows{480, 330, 0.5}, "images/wh_closeup_clock_centerbutton.png"};
  s.clouds = Clouds::closeUp(cloudMask(s.name));
  s.hotspots = {wholePicture(Claim::WhenActing, showText(text::kTheTimeIs))};
  // The square's tick comes closer; back in the square it returns to the square's factor.
  s.ambience = {{sfx::kClockTick, 0.5}};
  return s;
}

SceneSpec ticketCloseUp() {
  return itemCloseUp({.name = scene::kTicketCloseUp,
                      .background = "images/wh_closeup_piratemuseumticket_bg.jpg",
                      .takenPicture = "images/wh_closeup_piratemuseumticket_ticket.jpg",
                      .takenSlot = slot::kTicketTaken,
                      .itemRow = item::kPirateMuseumTicket,
                      .textRow = text::kTicketTaken,
                      .advancesClock = false});
}
}  // namespace

void registerLibraryExterior() {
  scenes().add(scene::kLibraryExterior, [] { return std::make_unique<LibraryExterior>(); });
  scenes().add(scene::kClockCloseUp, [] { return std::make_unique<WorldScene>(clockCloseUp()); });
  scenes().add(scene::kTicketCloseUp, [] { return std::make_unique<WorldScene>(ticketCloseUp()); });
}

}  // namespace wh::town
