#include "satchel/journal/journal_page.h"

#include <algorithm>
#include <iterator>

#include "satchel/journal/page_curl.h"
#include "shell/globals.h"
#include "shell/stager.h"

namespace wh::journal {

namespace {
constexpr const char* kBackground = "images/journal_bg.jpg";
constexpr const char* kFirstPage = "page1";

// Page 1's left picture by the three clues on it.
struct FirstPageLeft {
  bool cabinet, pillar, topFloorWall;
  char variant;
};
constexpr FirstPageLeft kFirstPageLeft[] = {
    {true, false, false, 'a'},  {true, true, false, 'b'}, {true, false, true, 'c'}, {false, true, false, 'd'},
    {false, true, true, 'e'},   {false, false, true, 'f'}, {true, true, true, 'g'}, {false, false, false, 'h'},
};

// Page 1 records the windmill clues, each seen in its own close-up, and the banner.
Spread firstPageSpread() {
  const bool cabinet = gameData[slot::kCabinetClueSeen].truthy();
  const bool pillar = gameData[slot::kPillarClueSeen].truthy();
  const bool wall = gameData[slot::kTopFloorWallClueSeen].truthy();
  // The table holds every combination of the three.
  const auto* row = std::find_if(std::begin(kFirstPageLeft), std::end(kFirstPageLeft), [&](const FirstPageLeft& r) {
    return r.cabinet == cabinet && r.pillar == pillar && r.topFloorWall == wall;
  });
  const char right = gameData[slot::kBannerSeen].truthy() ? 'b' : 'a';
  return {std::string("images/journal_page1_left_") + row->variant + ".jpg",
          std::string("images/journal_page1_right_") + right + ".jpg"};
}
}  // namespace

Spread spreadOf(std::string_view pageId) {
  if (pageId == kFirstPage) return firstPageSpread();
  const std::string base = "images/journal_" + std::string(pageId);
  return {base + "_left.jpg", base + "_right.jpg"};
}

std::string pageId(int number) { return "page" + std::to_string(number); }
std::string pageScene(std::string_view pageId) { return "journal_" + std::string(pageId); }

std::shared_ptr<eng::Image> newPagePicture(eng::Group* parent, const std::string& picture, Corner corner, double x,
                                           double y) {
  auto page = eng::newImageRect(parent, picture, kPageWidth, kPageHeight);
  page->anchorX = corner == Corner::BottomLeft ? 0 : 1;
  page->anchorY = 1;
  page->x = x;
  page->y = y;
  return page;
}

JournalPage::JournalPage(std::string pageId) : id_(std::move(pageId)) {}
JournalPage::~JournalPage() = default;

void JournalPage::build(eng::Group& g) {
  auto background = eng::newImageRect(&g, kBackground, 1440, 726);
  background->x = 480;
  background->y = 320;
  const Spread spread = spreadOf(id_);
  newPagePicture(&g, spread.left, Corner::BottomRight, kSpineX, kPageBottom);
  newPagePicture(&g, spread.right, Corner::BottomLeft, kSpineX, kPageBottom);
}

void JournalPage::goToNextJournalPage(int page) { turnTo(true, page); }
void JournalPage::goToPrevJournalPage(int page) { turnTo(false, page); }

void JournalPage::turnTo(bool forward, int page) {
  if (curl_) return;  // every turn ends in a change of scene: one turn a visit
  const std::string target = pageId(page);
  curl_ = std::make_unique<PageCurl>(group(), forward ? Turn::Forward : Turn::Backward, spreadOf(target),
                                     [this, target] { openPageAtPosition(target); });
}

// The page at the journal's position is the target the buttons asked for; a position that names
// no unlocked page falls back to that target instead of reading past the list.
void JournalPage::openPageAtPosition(const std::string& target) {
  const int pos = userSettings[setting::kJournalPagePosition].integer();
  const bool valid = pos >= 1 && size_t(pos) <= unlockedJournalPages.size();
  stager().changeScene(pageScene(valid ? unlockedJournalPages[size_t(pos - 1)] : target));
}

}  // namespace wh::journal
