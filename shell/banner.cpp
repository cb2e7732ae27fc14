// The text banner across the top of the screen: one message of the game text table at a time.
#include <algorithm>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/item_names.h"
#include "shell/screen.h"

namespace wh {

namespace {
constexpr int kClockMessageRow = 5;
const eng::Color kCyan{0, 1, 1};
const eng::Color kAmber{1, 0.8, 0};

// Builds the words for row n, counted from 1. A row outside the table gives an empty text instead
// of reading past its end.
std::string message(int n) {
  const GameTextRow row = n >= 1 && size_t(n) <= gametext.size() ? gametext[size_t(n - 1)] : GameTextRow{};
  if (n == kClockMessageRow) {
    // The clock goes where the run of dollar signs stands.
    const size_t start = row.text.find('$');
    // The whole first run of dollar signs is replaced, whatever its length: with the clock at
    // "6:00", "It is $$$$ now" becomes "It is 6:00 now". A row without one is returned unchanged.
    if (start == std::string::npos) return row.text;
    const size_t end = row.text.find_first_not_of('$', start);
    return row.text.substr(0, start) + gameData[slot::kClock].text() +
           (end == std::string::npos ? "" : row.text.substr(end));
  }
  // Only English builds rows 1 and 2 around the selected item: with one shown as "Key", row 1
  // reads "The Key seems to have no effect." Other languages, or no selection, use the row as
  // written.
  if (userSettings[setting::kLanguage] == "en" && (n == 1 || n == 2) && !currentInv.empty())
    return "The " + shownName(currentInv) + (n == 1 ? " seems to have no effect." : " won\u2019t work here.");
  return row.text;
}
}  // namespace

// The fade-outs end in removeText(), so one left running would take down whatever banner is up by
// then.
void Hud::stopBannerFades() {
  for (auto id : bannerFades_) eng::engine().cancelTween(id);
  bannerFades_.clear();
}

void Hud::removeText() {
  stopBannerFades();
  textPopGroup_->removeChildren();
  bannerText_.reset();
  bannerRow_ = 0;
}

std::string Hud::bannerText() const { return bannerText_ ? bannerText_->text() : ""; }

void Hud::popText(int n, bool fadeIn, double delay, bool keep) {
  auto& e = eng::engine();
  if (textPopGroup_->numChildren() > 0) removeText();
  // Still needed when the group was empty: releaseText() can start a fade with no banner up, and
  // removeText() is skipped in that case.
  stopBannerFades();
  // A fade cut short leaves the group half transparent.
  textPopGroup_->alpha = 1;
  if (n == 0) {
    n = currentIncorrectItemTextNumber;
    // Steps through rows 1, 2, 3 and back to 1: 3 % 3 + 1 is 1.
    currentIncorrectItemTextNumber = currentIncorrectItemTextNumber % 3 + 1;
  }
  const double M = retinaMultiplier, W = deviceWidth;
  const int flag = n >= 1 && size_t(n) <= gametext.size() ? gametext[size_t(n - 1)].flag : 0;
  eng::TextStyle style{myFont, 16 * M, (closeButtonAtTop() ? 350 : 450) * M, eng::TextAlign::Center};
  bannerText_ = eng::newText(textPopGroup_.get(), message(n), W / 2, 9, style, flag == 1 ? kCyan : kAmber);
  bannerText_->anchorX = 0.5;
  bannerText_->anchorY = 0;
  bannerRow_ = n;
  const double h = bannerText_->height;
  // Taller texts stay longer. With M at 2, a height of 90 holds for 4000 ms, 120 for 4500 and 200
  // for 5000.
  const double shown = h < 50 * M ? 4000 : (h > 50 * M && h < 80 * M) ? 4500 : 5000;
  if (fadeIn) {
    textPopGroup_->alpha = 0;
    bannerFades_.push_back(e.to(textPopGroup_, {{Prop::Alpha, 1}}, {.time = 500, .delay = delay}));
  }
  // Made after the text because it takes its height from it, then inserted at index 0 so that it
  // lies behind the words.
  auto band = eng::newRect(nullptr, W / 2, 0, W, h + 20);
  textPopGroup_->insertAt(0, band);
  band->anchorY = 0;
  band->tint = {0, 0, 0};
  band->alpha = 0.85;
  // A kept banner gets no fade-out and stays until releaseText(), clearText() or the next
  // popText().
  if (!keep)
    bannerFades_.push_back(e.to(textPopGroup_, {{Prop::Alpha, 0}},
                                {.time = 1000, .delay = shown + delay, .onComplete = [this] { removeText(); }}));
}

void Hud::releaseText() {
  stopBannerFades();
  bannerFades_.push_back(
      eng::engine().to(textPopGroup_, {{Prop::Alpha, 0}}, {.time = 500, .onComplete = [this] { removeText(); }}));
}

void Hud::clearText() {
  if (textPopGroup_->numChildren() > 0) removeText();
}

}  // namespace wh
