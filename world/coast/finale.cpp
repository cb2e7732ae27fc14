// The ending: eleven closing lines over the treasure chamber and the pictures that follow it,
// one press at a time; the last press starts a new game and leaves for the other-games screen.
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "shell/stager.h"
#include "world/coast/island.h"
#include "world/kit/talk.h"

namespace wh::coast::island {

namespace {
using namespace kit;

// The pictures come in from the third press on, one a press, each above the ones before.
constexpr int kFirstPictureLine = text::kFirstEndingLine + 3;
constexpr int kPictures = 8;

TalkSpec ending() {
  TalkSpec t;
  t.background = "images/wh_secretislandcave4_bg.jpg";
  t.destination = scene::kOtherGames;  // where the new game waits
  for (int i = 2; i < 2 + kPictures; ++i) t.pictures.push_back("images/wh_finale_bg" + std::to_string(i) + ".jpg");
  for (int row = text::kFirstEndingLine; row <= text::kLastEndingLine; ++row) {
    TalkLine line{row};
    if (row >= kFirstPictureLine) line.extras = {fade(size_t(row - kFirstPictureLine + 1), 1, kButtonFadeMs)};
    t.lines.push_back(line);
  }
  return t;
}

class Finale : public Talk {
 public:
  explicit Finale(TalkSpec spec) : Talk(std::move(spec)) {}

 protected:
  // The game is over: a new one waits, and nothing of this one stays in memory either.
  void finish() override {
    resetGame();
    if (stager().openPopUp()) stager().hideInventoryPop();
    currentInventoryPop.clear();
    if (hasHud()) {
      hud().deselectItem();
      hud().setInventoryItems();
      // The countdown of the finished game ends now, not at its next tick.
      hud().decrementHint();
    }
    currentInv.clear();
    playMusic({1});
    if (hasHud()) hud().changeHUDfromGameToMap();
    isOtherGames2 = true;
    cleanUp();
    stager().changeScene(scene::kOtherGames, "fadetocolor");
  }
};

}  // namespace

void registerFinale() {
  addTalk(scene::kFinale, ending, [](TalkSpec s) { return std::make_unique<Finale>(std::move(s)); });
}

}  // namespace wh::coast::island
