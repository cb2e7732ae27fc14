/*
 * Builds an instructions page from its row in the page table and opens the first page from the
 * menu. The picture fills the screen, while the band and the help text share a masked group.
 */
#include "frontend/instructions.h"

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/screen.h"
#include "shell/stager.h"

namespace wh {

namespace {
constexpr double kTextSize = 30;
constexpr double kTextWidth = 700;
constexpr double kTextTop = 39;
constexpr double kBandTop = 34;
constexpr double kBandMargin = 20;  // the band is this much taller than the text
constexpr double kBandAlpha = 0.6;

}  // namespace

std::string instructionsScene(int page) { return "instructions_page" + std::to_string(page); }

void InstructionsPage::build(eng::Group& g) {
  // Pages count from 1 and rows from 0; at() throws for a page outside the table.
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
  // The height is known only once the text has wrapped, so the band starts at 0. A text 100 high
  // gives a band of 120, from y 34 to 154.
  band->height = story->height + kBandMargin;

}

void openInstructions() {
  currentInstructionsPage = 1;
  isInstructions = true;
  stager().changeScene(instructionsScene(1), "fadetocolor");
  hud().changeHUDfromGameToJournal();
}

}  // namespace wh
