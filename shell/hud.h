#pragma once
// The heads-up display: buttons, satchel and inventory bar, text banner and the journal-entry
// animation, built once at start-up in device pixels above the scenes and never rebuilt. It has
// five states (hudstate): 1 journal, 2 map or hints, 3 inventory pop-up, 4 menu, 5 game.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/stager.h"

namespace wh {

class ItemIcon;

extern int hudstate;

class Hud : public StagerHud {
 public:
  explicit Hud(Stager& stager);
  ~Hud() override;

  // Fields other modules may touch.
  std::shared_ptr<eng::Group> localGroup, inventoryGroup;
  std::shared_ptr<eng::Image> back_btn;

  // ----- states -----
  void changeHUDfromGameToJournal();
  void changeHUDfromGameToMap();
  void changeHUDfromGameToInventoryPopUp();
  void changeHUDfromGameToMenu();
  void changeHUDtoGame();
  // Runs the switch of the current state again (the application came back).
  void resumeState();
  void showBackButton() override;
  void hideBackButton() override;

  // ----- text banner -----
  void popText(int n, bool fadeIn = false, double delay = 0, bool keep = false);
  void releaseText();
  void clearText() override;
  // The text shown now ("" for none) and its row, for tests and scripted runs.
  std::string bannerText() const;
  int bannerRow() const { return bannerRow_; }

  // ----- satchel and bar -----
  static constexpr int kItemsPerPage = 6;  // icons the bar shows at once
  void raiseInventory();
  void lowerInventory() override;
  void collapseSatchelItems() override;
  void setInventoryItems();
  // Without `change` (empty) adds row `item`; "0" removes and closes; "1" removes and redraws
  // in place; any other text replaces the named item by that name.
  void updateInventory(const std::string& item, const std::string& change, bool hasChange, double delay = 0);
  void updateInventoryItemIcon(const std::string& name);
  bool satchelOpen() const;
  // Whether a change of state, the satchel, an icon popping in or the back button is still
  // moving (the banner and the item label do not count). Scripted runs wait for it.
  bool isAnimating() const;
  int inventoryPage() const { return inventoryPage_; }

  // ----- selection -----
  bool selectItem(const std::string& name, const eng::TouchEvent& e);
  void deselectItem();

  // Positions the scripted runner taps: the element's centre in device pixels, or nothing when
  // it is not on screen.
  enum class Element { Back, Menu, Map, Hint, Satchel, Close, Prev, Next, NextArrow, PrevArrow };
  std::optional<eng::Point> centreOf(Element e) const;
  const eng::DisplayObject* element(Element e) const;
  // The icon groups of the bar, in the order of inv.
  const std::vector<std::shared_ptr<ItemIcon>>& icons() const { return icons_; }
  // ----- journal entry and page buttons -----
  // Unlocks a journal page ("page1".."page10") and plays the new-entry animation, which holds
  // the input lock for 4600 ms; a page already unlocked is skipped unless `again` is given.
  void takeNote(const std::string& page, bool again = false);
  // Dims the page buttons at the first and last page (journal or instructions).
  void refreshPageButtons();
  // The book and pen of the animation, and the new-entry badge.
  std::shared_ptr<eng::Group> bookGroup, entryBadgeGroup;
  std::shared_ptr<eng::Group> hintButtonGroup;
  std::shared_ptr<eng::Image> hintFill, hintGlow;
  std::shared_ptr<eng::Image> prevPageButton, nextPageButton;

  // ----- hint countdown -----
  // One tick of the wait for the next hint; it schedules the next tick itself.
  void decrementHint();

 private:
  using Prop = eng::Prop;
  struct Move {
    std::shared_ptr<eng::DisplayObject> obj;
    Prop prop;
    double to, time, delay;
    eng::Easing easing;
  };
  void run(const std::vector<Move>& moves);
  void buildButtons();
  void buildBar();
  void onMenuButton();
  void onCloseButton();
  void goToMenuAfterPopUp();
  void cleanUpCurrentScene();
  void cleanUpOpenPopUp();
  bool closeButtonAtTop() const;
  void stopBannerFades();
  void removeText();
  void refreshIconVisibility();
  void refreshInventoryArrows();
  void shiftInventoryPage(bool next, int pages);
  void revealLastItem();
  void popIn(const std::shared_ptr<eng::DisplayObject>& icon);
  void cleanUpSpecialIcons();
  void setInventoryName(const std::string& name);
  void openJournal();
  double m() const;
  // The journal entry's pieces (journal_entry.cpp) and the countdown (hint_countdown.cpp).
  void buildJournalEntry();
  void playBookOpen();
  // The steps after the book has risen carry the animation's input lock to its end.
  void playPenWriting(const SharedInputLock& lock);
  void playBookClose(const SharedInputLock& lock);
  void flyBookToSatchel(const SharedInputLock& lock);
  void closeBook3(const SharedInputLock& lock);
  void hideEntryBadgeLater();
  bool onPageButton(bool next, const eng::TouchEvent& e);
  void installHintCountdown();

  Stager& stager_;
  std::shared_ptr<eng::Image> menuButton_, mapButton_, closeButton_;
  std::shared_ptr<eng::Sprite> satchelButton_;
  std::shared_ptr<eng::Group> textPopGroup_, barBackground_, iconGroup_, labelGroup_;
  std::shared_ptr<eng::Image> nextArrow_, prevArrow_;
  std::vector<std::shared_ptr<ItemIcon>> icons_;
  std::vector<eng::TweenId> bannerFades_;
  std::shared_ptr<eng::Text> bannerText_;
  int bannerRow_ = 0;
  int inventoryPage_ = 0;
  std::shared_ptr<eng::Sprite> book_;
  std::shared_ptr<eng::Image> pen_;
  // The bar icon that the book hid when it rose; a redraw of the bar meanwhile replaces it.
  std::weak_ptr<eng::DisplayObject> notedIcon_;
  eng::TimerId hintTick_ = 0;
};

// The game's heads-up display.
Hud& hud();
bool hasHud();

}  // namespace wh
