// The satchel and its inventory bar: six icons a page, paging arrows, raising and lowering,
// every change of the inventory, and selecting an item.
#include <algorithm>
#include <cmath>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/item_icon.h"
#include "shell/item_names.h"
#include "shell/savefiles.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh {

namespace {
using eng::ease::inOutQuad;
using eng::ease::inQuad;
using eng::ease::outQuad;
}  // namespace

// Everything is placed for a group at y 0, with the bar's bottom edge at H + 56 * M, below the
// screen. Raising moves the group by -56 * M - B, which puts that edge at H - B, just above the
// bottom inset; the filler hangs below it and covers the inset.
void Hud::buildBar() {
  const double W = deviceWidth, H = deviceHeight, M = m();
  eng::Group* g = inventoryGroup.get();
  barBackground_ = eng::newGroup(g);
  auto bar = eng::newImage(barBackground_.get(), hudPicture("images/inventory_bg", ".jpg"), W / 2, H + 56 * M);
  bar->anchorY = 1;
  bar->setMask(hudPicture("images/inventory_bg", "_mask.jpg"));
  auto filler = eng::newImage(barBackground_.get(), hudPicture("images/inventory_bg_safefix"), W / 2, H + 56 * M);
  // Mirrored upside down about its bottom edge, so it hangs below the bar.
  filler->anchorY = 1;
  filler->yScale = -1;
  auto onBar = [](const eng::TouchEvent& e) {
    if (busy == 0 && e.phase == eng::Phase::Began) hud().deselectItem();
    // Returned while busy as well, so a touch on the bar does not reach the scene beneath it.
    return true;
  };
  bar->onTouch = onBar;
  filler->onTouch = onBar;

  iconGroup_ = eng::newGroup(g);
  iconGroup_->y = H + 8 * M;
  labelGroup_ = eng::newGroup(g);
  // A shown arrow keeps its touch from the scene: the bar's picture does not always reach under
  // the arrows (the "@3x" pictures drawn at multiplier 3 are narrower than the arrows' spacing), and
  // a tap that turns the page must not also walk or open something beneath.
  auto arrow = [this](bool next) {
    return [this, next](const eng::TouchEvent& e) {
      auto& a = next ? nextArrow_ : prevArrow_;
      if (a->alpha != 1) return false;
      if (busy == 0 && e.phase == eng::Phase::Began) {
        playSFX("sfx_button");
        shiftInventoryPage(next, 1);
      }
      return true;
    };
  };
  nextArrow_ = eng::newImage(g, hudPicture("images/invarrow_on"), W / 2 + 160 * M, H + 29 * M);
  nextArrow_->alpha = 0;
  nextArrow_->onTouch = arrow(true);
  prevArrow_ = eng::newImage(g, hudPicture("images/invarrow_on"), W / 2 - 161 * M, H + 29 * M);
  prevArrow_->xScale = -1;
  prevArrow_->alpha = 0;
  prevArrow_->onTouch = arrow(false);
}

// The button's frame is itself the record of the state: raiseInventory sets 2, lowerInventory sets
// 1.
bool Hud::satchelOpen() const { return satchelButton_->frame() == 2; }

void Hud::raiseInventory() {
  const double H = deviceHeight, B = bottomInset, M = m();
  auto& e = eng::engine();
  satchelButton_->setFrame(2);
  // Rebuilds the icons from inv and goes back to the first page, so a caller that wants another
  // page must shift after raising, as revealLastItem does.
  setInventoryItems();
  e.to(inventoryGroup, {{Prop::Y, -56 * M - B}}, {.time = 150 + 50 * M, .easing = outQuad});
  // With a pop-up or close-up open the two buttons are hidden; otherwise they slide up to make
  // room for the bar. lowerInventory undoes both cases.
  if (!currentInventoryPop.empty() || isCloseUp) {
    mapButton_->alpha = 0;
    hintButtonGroup->alpha = 0;
  } else {
    e.to(mapButton_, {{Prop::Y, H - B - 60 * M}}, {.time = 300, .easing = outQuad});
    e.to(hintButtonGroup, {{Prop::Y, H - B - 115 * M}}, {.time = 300, .easing = outQuad});
  }
}

void Hud::cleanUpSpecialIcons() {
  for (auto& icon : icons_)
    if (isSpecialItem(icon->name())) icon->cleanUp();
}

void Hud::lowerInventory() {
  const double M = m();
  auto& e = eng::engine();
  cleanUpSpecialIcons();
  e.cancelTweens(*entryBadgeGroup);
  e.to(entryBadgeGroup, {{Prop::Alpha, 0}}, {.time = 200});
  deselectItem();
  satchelButton_->setFrame(1);
  mapButton_->alpha = 1;
  hintButtonGroup->alpha = 1;
  e.to(inventoryGroup, {{Prop::Y, 56 * M}}, {.time = 150 + 50 * M, .easing = inQuad});
  collapseSatchelItems();
  // Only the number is reset here; the icons keep their shifted places until the next raise
  // rebuilds the row.
  inventoryPage_ = 0;
}

void Hud::collapseSatchelItems() {
  const double H = deviceHeight, B = bottomInset, M = m();
  auto& e = eng::engine();
  e.to(mapButton_, {{Prop::Y, H - B - 13 * M}}, {.time = 300, .easing = inOutQuad});
  e.to(hintButtonGroup, {{Prop::Y, H - B - 18 * M}}, {.time = 300, .easing = inOutQuad});
}

void Hud::setInventoryItems() {
  const double W = deviceWidth, M = m();
  // The old icon groups leave the display here, so code that held on to one across a rebuild must
  // check that it is still alive.
  iconGroup_->removeChildren();
  icons_.clear();
  inventoryPage_ = 0;  // the row is rebuilt on its first page
  for (size_t i = 0; i < inv.size(); ++i) {
    // A special marker that names no icon module draws the ordinary icon.
    std::shared_ptr<ItemIcon> icon = iconModules().create(iconModuleFor(inv[i]));
    if (!icon) icon = iconModules().create("invitem");
    auto g = icon->create(inv[i]);
    // Icons stand 48 * M apart from W / 2 - 120 * M: the first six end at +120 * M, and the
    // seventh lands at +168 * M, outside the page window.
    g->x = W / 2 - 120 * M + double(i) * 48 * M;
    g->y = 24 * M;
    iconGroup_->insert(g);
    if (isPopUpItem(inv[i])) icon->badge->alpha = 1;
    icons_.push_back(std::move(icon));
  }
  refreshIconVisibility();
  refreshInventoryArrows();
}

void Hud::refreshIconVisibility() {
  const double W = deviceWidth, M = m();
  for (auto& icon : icons_) {
    const double x = icon->group().x;
    // The window takes in the six places from -120 * M to +120 * M and leaves out their neighbours
    // at -168 * M and +168 * M. Pages are told apart by position alone, so this must run after
    // each shift.
    icon->group().alpha = (x >= W / 2 - 137 * M && x <= W / 2 + 123 * M) ? 1 : 0;
  }
}

void Hud::refreshInventoryArrows() {
  const double W = deviceWidth, M = m();
  nextArrow_->alpha = 0;
  prevArrow_->alpha = 0;
  if (icons_.empty()) return;
  // With six items the last stands at +120 * M and no arrow shows; a seventh at +168 * M brings up
  // the next arrow.
  if (icons_.back()->group().x > W / 2 + 123 * M) nextArrow_->alpha = 1;
  if (icons_.front()->group().x < W / 2 - 137 * M) prevArrow_->alpha = 1;
}

// Moves the row by whole pages relative to where it stands now. With pages 0 nothing moves, but
// the selection is still cleared and visibility and arrows are refreshed.
void Hud::shiftInventoryPage(bool next, int pages) {
  const double W = deviceWidth, M = m();
  if (!icons_.empty()) {
    // 288 is six places of 48, so two pages move the row by 576 * M.
    const double step = 288 * M * pages;
    if (next && icons_.back()->group().x > W / 2 + 100 * M) {
      for (auto& icon : icons_) icon->group().x -= step;
      inventoryPage_ += pages;
    } else if (!next && icons_.front()->group().x < W / 2 - 160 * M) {
      for (auto& icon : icons_) icon->group().x += step;
      inventoryPage_ -= pages;
    }
  }
  deselectItem();
  refreshIconVisibility();
  refreshInventoryArrows();
}

void Hud::popIn(const std::shared_ptr<eng::DisplayObject>& icon) {
  auto& e = eng::engine();
  // Hidden at once and faded in after the delay. Call this after refreshIconVisibility, which
  // would otherwise set the alpha straight back to 1.
  icon->alpha = 0;
  icon->xScale = icon->yScale = 0.5;
  e.to(icon, {{Prop::Alpha, 1}}, {.time = 200, .delay = 200});
  e.to(icon, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = 1500, .delay = 200, .easing = eng::ease::outElastic});
}

void Hud::revealLastItem() {
  raiseInventory();
  const size_t n = icons_.size();
  if (n > kItemsPerPage) {
    // A full last page must not count as one more: 12 items give 2 - 1 = 1 page to shift, 13 give
    // 2. The raise above has put the row on page 0, so the shift starts from there.
    const int pages = int(n / kItemsPerPage) - (n % kItemsPerPage == 0 ? 1 : 0);
    for (auto& icon : icons_) icon->group().x -= 288 * m() * pages;
    inventoryPage_ = pages;
  }
  refreshIconVisibility();
  refreshInventoryArrows();
  if (!icons_.empty()) popIn(icons_.back()->groupPtr());
}

// Changes inv and saves it at once, while the delay holds back only the redrawing. Without
// hasChange an item is added; "0" removes it and lowers the bar, "1" removes it and leaves the bar
// as it is, and other text replaces the item in its place. Only the first entry of that name is
// touched.
void Hud::updateInventory(const std::string& item, const std::string& change, bool hasChange, double delay) {
  auto& e = eng::engine();
  deselectItem();
  const double d = std::max(0.0, delay);
  auto first = std::find(inv.begin(), inv.end(), item);
  if (!hasChange) {
    // item is a row number of invnames.
    const auto row = parseNumber(item);
    if (row) inv.push_back(invName(int(*row)));
    saveInventory();
    e.timer(d, [this] { revealLastItem(); }, 1, inventoryGroup);
  } else if (change == "0") {
    if (first != inv.end()) inv.erase(first);
    saveInventory();
    e.timer(
        d,
        [this] {
          // Rebuilt before lowering, so the removed item is already gone while the bar slides
          // down.
          setInventoryItems();
          lowerInventory();
        },
        1, inventoryGroup);
  } else if (change == "1") {
    // Taken before the erase and the rebuild, since the one loses the item's position and the
    // other resets inventoryPage_. Index 8 gives page 1.
    const int page = first != inv.end() ? int(first - inv.begin()) / kItemsPerPage : inventoryPage_;
    if (first != inv.end()) inv.erase(first);
    saveInventory();
    cleanUpSpecialIcons();
    setInventoryItems();
    shiftInventoryPage(true, page);
  } else {
    const int pos = first != inv.end() ? int(first - inv.begin()) : 0;
    if (first != inv.end()) *first = change;
    saveInventory();
    e.timer(
        d,
        [this, pos] {
          setInventoryItems();
          // The rebuild starts on page 0, so the shift is the item's page itself: position 13
          // moves two pages. popIn follows because the shift refreshes each icon's alpha.
          shiftInventoryPage(true, pos / kItemsPerPage);
          // inv can change during the delay, so the position is checked against the icons just
          // built.
          if (size_t(pos) < icons_.size()) popIn(icons_[size_t(pos)]->groupPtr());
        },
        1, inventoryGroup);
  }
}

void Hud::updateInventoryItemIcon(const std::string& name) {
  for (auto& icon : icons_) {
    if (icon->name() == name) {
      icon->updateIcon();
      return;
    }
  }
}

// ----- selection -----

void Hud::deselectItem() {
  auto& e = eng::engine();
  currentInv.clear();
  for (auto& icon : icons_) icon->highlight->alpha = 0;
  // The label is only faded, not removed; the next setInventoryName clears it.
  if (labelGroup_->numChildren() > 0) e.to(labelGroup_, {{Prop::Alpha, 0}}, {.time = 200});
  if (entryBadgeGroup->alpha > 0) e.to(entryBadgeGroup, {{Prop::Alpha, 0}}, {.time = 200});
}

void Hud::setInventoryName(const std::string& name) {
  const double W = deviceWidth, H = deviceHeight, M = m();
  // A fade-out begun by deselectItem may still be running and would take the new label with it.
  eng::engine().cancelTweens(*labelGroup_);
  labelGroup_->removeChildren();
  labelGroup_->alpha = 1;
  // Made before the text so that it is drawn behind it, with width 0 until the text has been
  // measured; the final width leaves 25 * M on either side.
  auto box = eng::newRoundedRect(labelGroup_.get(), W / 2, H - 4 * M, 0, 20 * M, 10 * M);
  box->tint = {0, 0, 0};
  box->alpha = 0.7;
  auto text = eng::newText(labelGroup_.get(), shownName(name), W / 2, H - 4 * M,
                           {myFont, 15 * M, 0, eng::TextAlign::Center}, {0, 1, 1});
  box->width = text->width + 50 * M;
}

// Returns true on each path, so a touch on an icon goes no further even when it is ignored. A
// second tap on the selected item deselects it.
bool Hud::selectItem(const std::string& name, const eng::TouchEvent& e) {
  if (busy != 0 || e.phase != eng::Phase::Began) return true;
  if (name == currentInv) {
    currentInv.clear();
    for (auto& icon : icons_) icon->highlight->alpha = 0;
    if (labelGroup_->numChildren() > 0) eng::engine().to(labelGroup_, {{Prop::Alpha, 0}}, {.time = 200});
    return true;
  }
  // The item of row 1 opens the journal once a page is unlocked; until then it is selected like
  // other items. Asking invName keeps this true after a change of language.
  if (name == invName(1) && !unlockedJournalPages.empty()) {
    openJournal();
    if (!currentInventoryPop.empty()) {
      cleanUpOpenPopUp();
      stager_.hideInventoryPop();
    }
    return true;
  }
  auto select = [&] {
    currentInv = name;
    playSFX("sfx_click");
    for (auto& icon : icons_) icon->highlight->alpha = icon->name() == name ? 1 : 0;
    setInventoryName(name);
  };
  // A name that ends in an asterisk but yields no number falls through to plain selection.
  if (const auto n = isPopUpItem(name) ? popUpNumber(name) : std::nullopt) {
    const std::string pop = "inventorypop_" + std::to_string(*n);
    // Cleans up only when a different pop-up is open, and before select, while currentInventoryPop
    // still names the old one.
    if (!currentInventoryPop.empty() && currentInventoryPop != pop) cleanUpOpenPopUp();
    select();
    stager_.showInventoryPop(pop);
    changeHUDfromGameToInventoryPopUp();
    return true;
  }
  select();
  return true;
}

// Needs at least one unlocked page, which selectItem checks, because a saved position out of range
// falls back to front(). Positions count from 1, so position 3 opens the entry at index 2.
void Hud::openJournal() {
  lowerInventory();
  playSFX("sfx_button");
  cleanUpCurrentScene();
  const int pos = userSettings[setting::kJournalPagePosition].integer();
  const std::string page = pos >= 1 && size_t(pos) <= unlockedJournalPages.size()
                               ? unlockedJournalPages[size_t(pos - 1)]
                               : unlockedJournalPages.front();
  stager_.changeScene("journal_" + page, "fade");
  changeHUDfromGameToJournal();
}

}  // namespace wh
