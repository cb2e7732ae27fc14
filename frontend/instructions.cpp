#include "frontend/instructions.h"

#include <memory>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {
constexpr double kTextSize = 30;
constexpr double kTextWidth = 700;
constexpr double kTextTop = 39;
constexpr double kBandTop = 34;
constexpr double kBandMargin = 20;  // the band is this much taller than the text
constexpr double kBandAlpha = 0.6;
constexpr double kDimmed = 0.5;

// The previous-page button of the heads-up display whose buttons serve the instructions.
std::weak_ptr<eng::DisplayObject> g_connectedButton;

// A page button that turns the instructions while they are shown and otherwise hands the touch
// to the handler it had. Like the journal's, it lets the touch pass on.
eng::TouchHandler pageButton(int by, const std::shared_ptr<eng::Image>& button, eng::TouchHandler journal) {
  return [by, weak = std::weak_ptr<eng::Image>(button), journal = std::move(journal)](const eng::TouchEvent& e) {
    if (!isInstructions) return journal ? journal(e) : false;
    const auto b = weak.lock();
    if (b && busy == 0 && e.phase == eng::Phase::Began && b->alpha == 1) turnInstructionsPage(by);
    return false;
  };
}
}  // namespace

std::string instructionsScene(int page) { return "instructions_page" + std::to_string(page); }

void InstructionsPage::build(eng::Group& g) {
  const InstructionsPageInfo& info = kInstructionsPages.at(size_t(page_ - 1));
  auto picture = eng::newImageRect(&g, std::string(info.picture), 1440, 726);
  picture->x = 480;
  picture->y = 320;

  auto text = eng::newGroup(&g);
  text->setMask("images/instructions_mask.jpg");
  text->mask->x = 480;
  text->mask->y = 320;
  auto band = eng::newRect(text.get(), 480, kBandTop, 1440, 0);
  band->anchorY = 0;
  band->tint = {0, 0, 0};
  band->alpha = kBandAlpha;
  auto story = eng::newText(
      text.get(), ui(isDesktop ? info.clickRow : info.touchRow), 480, kTextTop,
      {.font = myFont, .size = kTextSize, .wrapWidth = kTextWidth, .align = eng::TextAlign::Center}, {0, 1, 1});
  story->anchorY = 0;
  band->height = story->height + kBandMargin;

  if (hasHud()) connectInstructionsToHud(hud());
}

void openInstructions() {
  currentInstructionsPage = 1;
  isInstructions = true;
  stager().changeScene(instructionsScene(1), "fadetocolor");
  hud().changeHUDfromGameToJournal();
}

bool turnInstructionsPage(int by) {
  const int page = currentInstructionsPage + by;
  if (page < 1 || page > totalInstructionsPages) return false;
  playSFX("sfx_singlepageturn");
  currentInstructionsPage = page;
  if (hasHud()) refreshInstructionsPageButtons(hud());
  stager().changeScene(instructionsScene(page), "fade");
  return true;
}

void refreshInstructionsPageButtons(Hud& hud) {
  hud.prevPageButton->alpha = currentInstructionsPage == 1 ? kDimmed : 1;
  hud.nextPageButton->alpha = currentInstructionsPage == totalInstructionsPages ? kDimmed : 1;
}

void connectInstructionsToHud(Hud& hud) {
  if (!hud.prevPageButton || !hud.nextPageButton || g_connectedButton.lock() == hud.prevPageButton) return;
  g_connectedButton = hud.prevPageButton;
  hud.prevPageButton->onTouch = pageButton(-1, hud.prevPageButton, std::move(hud.prevPageButton->onTouch));
  hud.nextPageButton->onTouch = pageButton(+1, hud.nextPageButton, std::move(hud.nextPageButton->onTouch));
  hud.refreshPageButtons = [&hud, journal = std::move(hud.refreshPageButtons)] {
    if (isInstructions)
      refreshInstructionsPageButtons(hud);
    else if (journal)
      journal();
  };
}

}  // namespace wh
