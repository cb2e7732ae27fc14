/*
 * Builds one scene whose cells, heading and caption all follow the stored language setting.
 * build() lays the parts out from back to front and gives each cell a handler bound to its
 * language code. A tap runs onLanguage(), which changes the language first and then brings the
 * highlight, heading and caption into line with it. The button at the bottom leads back to the
 * options instead.
 */
#include "frontend/selectlanguage.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/options_widgets.h"
#include "frontend/screen_parts.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

namespace {

// Cell centres of the grid; the names picture shows each language's name on its cell.
constexpr std::array<double, 4> kColumnX = {121, 361, 601, 841};
constexpr std::array<double, 5> kRowY = {109, 207, 307, 407, 507};
// The cells column by column, each column from the top.
constexpr std::array<const char*, 20> kCellLanguages = {
    "en", "es", "fr",      "de", "it",  // first column
    "nb", "sv", "zh_Hans", "ja", "ru",  //
    "tr", "pt", "nl",      "ko", "da",  //
    "ar", "el", "he",      "vi", "fa",  // last column
};
// build() derives each cell's column and row from its index, so a code without a grid place would
// read past the end of kColumnX.
static_assert(kCellLanguages.size() == kColumnX.size() * kRowY.size());

constexpr double kLitAlpha = 0.6;
constexpr double kHeadingSize = 40;
constexpr double kHeadingTop = 5;
constexpr double kCaptionSize = 30;

using settings::kBlack;
namespace row = settings::row;

class SelectLanguage final : public Scene {
 protected:
  void build(eng::Group& g) override {
    auto background = eng::newImageRect(&g, "images/selectlanguage_bg.jpg", 1440, 726);
    background->x = 480;
    background->y = 320;
    heading_ = eng::newText(&g, ui(row::kSelectLanguage), 480, kHeadingTop,
                            {.font = myFont, .size = kHeadingSize, .align = eng::TextAlign::Center}, kBlack);
    heading_->anchorY = 0;
    button_ = eng::newImage(&g, "images/options_btn_up.png", 480, 580 + yShift);
    auto pressed = eng::newImage(&g, "images/options_btn_over.png", 480, 580 + yShift);
    pressed->alpha = 0;

    for (size_t i = 0; i < kCellLanguages.size(); ++i) {
      // Index 7 gives column 7 / 5 = 1 and row 7 % 5 = 2, so "zh_Hans" stands at (361, 307).
      auto cell = newButtonArea(g, "images/btn3_over.png", kColumnX[i / kRowY.size()], kRowY[i % kRowY.size()]);
      cell->name = kCellLanguages[i];  // the cell's language code
      cell->onTouch = [this, code = cell->name](const eng::TouchEvent& e) { return onLanguage(e, code); };
      cells_.push_back(cell);
    }
    // Above the cells, but taps go through it to them.
    auto names = eng::newImageRect(&g, "images/selectlanguage_text.png", 1136, 726);
    names->x = 480;
    names->y = 320;
    caption_ = newCaption();
    highlightLanguage();

    // The handler holds a plain pointer, so the group must keep the pressed picture alive after
    // the local shared_ptr is gone.
    button_->onTouch = [p = pressed.get()](const eng::TouchEvent& e) {
      if (!tapAccepted(e)) return false;
      playSFX("sfx_button");
      p->alpha = 1;
      stager().changeScene("options", "slideLeft");
      return true;
    };
  }

 private:
  // Needs button_ to exist already. The fixed top edge replaces the default centring on the
  // button.
  std::shared_ptr<eng::Text> newCaption() {
    return newBracketedCaption(group(), *button_, row::kOptions, kCaptionSize, 560 + yShift);
  }

  void highlightLanguage() {
    for (const auto& cell : cells_)
      cell->alpha = userSettings[setting::kLanguage] == std::string_view(cell->name) ? kLitAlpha : 0;
  }

  bool onLanguage(const eng::TouchEvent& e, const std::string& code) {
    if (!tapAccepted(e)) return false;
    playSFX("sfx_button");
    // This has to come before the lines below, since the highlight compares against the stored
    // setting and ui() supplies the new texts.
    changeLanguage(code);
    highlightLanguage();
    // The heading keeps the font it was built with; the caption is made anew in the new font.
    heading_->setText(ui(row::kSelectLanguage));
    // The old caption leaves the group before its pointer is overwritten, or both would be drawn
    // on top of each other.
    caption_->removeSelf();
    caption_ = newCaption();
    return true;
  }

  std::shared_ptr<eng::Text> heading_, caption_;
  std::shared_ptr<eng::Image> button_;
  std::vector<std::shared_ptr<eng::Image>> cells_;
};

}  // namespace

std::unique_ptr<Scene> makeSelectLanguage() { return std::make_unique<SelectLanguage>(); }

}  // namespace wh
