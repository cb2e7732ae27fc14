// The new-journal-entry animation (the satchel opens, a book rises out of it, a pen writes in
// it, the book flies back into the journal icon and a badge drops in beside it) and the two
// page buttons that turn the journal's pages and the instructions pages.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/item_icon.h"
#include "shell/savefiles.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh {

namespace {
using eng::Prop;
using eng::ease::inOutQuad;
using eng::ease::outElastic;

constexpr double kDimmed = 0.5;
constexpr int kBadgeTextRow = 11;  // "New journal entry!"
constexpr int kBookFrames = 12;
// The book rests tilted at half size below the satchel, where every run leaves it, and shrinks
// to a tenth as it flies into the journal icon, which itself comes back from half size.
constexpr double kBookTilt = -20;
constexpr double kBookRestScale = 0.5;
constexpr double kBookInSatchelScale = 0.1;
constexpr double kIconReturnScale = 0.5;

// The book's timeline, in ms after takeNote.
constexpr double kBookShows = 300;
constexpr double kBookRiseTime = 500;
constexpr double kPenFadesIn = 1300;
constexpr double kPenFadeInTime = 200;
constexpr double kBookPageTime = 800;  // the "open" and "close" sequences
constexpr double kFlightTime = 500;
constexpr double kBookFadeDelay = 200;
constexpr double kIconFadeDelay = 300;
constexpr double kIconFadeTime = 200;
constexpr double kIconGrowDelay = 200;
constexpr double kIconGrowTime = 1500;
constexpr double kPenLeaveTime = 200;
// The badge, after closeBook3.
constexpr double kBadgeDelay = 200;
constexpr double kBadgeFadeInTime = 400;
constexpr double kBadgeDropTime = 1000;
constexpr double kBadgeDrop = 10;  // device pixels, not scaled
constexpr double kBadgeStays = 3000;
constexpr double kBadgeFadeOutTime = 400;

// One linear move of the pen while it writes: its start after the writing begins, its length,
// where it goes (offsets in units of the multiplier from the pen's built position) and its
// rotation. Three strokes of four short moves to the right, the first two each followed by a
// longer return to the left and down.
struct PenMove {
  double start, time, dx, dy, rotation;
};
constexpr PenMove kPenWriting[] = {
    {0, 100, 5, -9, -3},      {100, 100, 10, -11, -6},  {200, 100, 15, -10, -9},  {300, 100, 19, -13, -10},
    {400, 300, -5, 5, 0},     {700, 100, 3, 2, -3},     {800, 100, 9, -4, -6},    {900, 100, 14, -2, -9},
    {1000, 100, 17, -5, -10}, {1100, 300, -10, 10, 0},  {1400, 100, 0, 12, -3},   {1500, 100, 5, 6, -6},
    {1600, 100, 10, 8, -9},   {1700, 100, 15, 2, -10},
};
constexpr double kPenAppearsTime = 100;

// The book's place, turn and size, as the targets of one tween.
std::vector<eng::PropTarget> bookPose(double x, double y, double rotation, double scale) {
  return {{Prop::X, x}, {Prop::Y, y}, {Prop::Rotation, rotation}, {Prop::XScale, scale}, {Prop::YScale, scale}};
}

void placeBookAtRest(eng::Sprite& book, double W, double H, double M) {
  book.x = W / 2 - 150 * M;
  book.y = H + 14 * M;
  book.rotation = kBookTilt;
  book.xScale = book.yScale = kBookRestScale;
}

// The number of a journal page id ("page8" gives 8), which the page scenes turn to.
int pageNumber(const std::string& id) { return int(parseNumber(std::string_view(id).substr(4)).value_or(0)); }

// Where the journal's current page stands in the unlocked pages (slot 6, saved as text).
int journalPosition() { return userSettings[setting::kJournalPagePosition].integer(); }
}  // namespace

void Hud::buildJournalEntry() {
  const double W = deviceWidth, H = deviceHeight, M = m();
  const int frameW = int(std::lround(160 * M)) - 2, frameH = int(std::lround(128 * M)) - 2;
  eng::ImageSheet sheet{.path = hudPicture("images/imagesheet_book"), .frameWidth = frameW, .frameHeight = frameH, .numFrames = kBookFrames, .border = 1,
                        .sheetWidth = int(std::lround(480 * M)), .sheetHeight = int(std::lround(512 * M))};
  std::vector<int> closing(kBookFrames);
  for (int i = 0; i < kBookFrames; ++i) closing[size_t(i)] = kBookFrames - i;
  book_ = eng::newSprite(bookGroup.get(), sheet,
                         {{"open", 1, kBookFrames, {}, kBookPageTime, 1, false},
                          {"close", 1, kBookFrames, closing, kBookPageTime, 1, false}});
  book_->anchorX = 0;
  book_->anchorY = 1;
  placeBookAtRest(*book_, W, H, M);
  book_->alpha = 0;
  pen_ = eng::newImage(bookGroup.get(), hudPicture("images/pen"), W / 2 - 40 * M, H - 135 * M);
  pen_->alpha = 0;

  // Left cap, right cap, then the middle stretched between them; the text comes with each showing.
  for (const char* piece : {"images/journalpop_left", "images/journalpop_right", "images/journalpop_middle"})
    eng::newImage(entryBadgeGroup.get(), hudPicture(piece));

  prevPageButton->onTouch = [this](const eng::TouchEvent& e) { return onPageButton(false, e); };
  nextPageButton->onTouch = [this](const eng::TouchEvent& e) { return onPageButton(true, e); };
}

// ----- the journal entry -----

void Hud::takeNote(const std::string& page, bool again) {
  const double W = deviceWidth, H = deviceHeight, M = m();
  auto& e = eng::engine();
  const bool known = std::find(unlockedJournalPages.begin(), unlockedJournalPages.end(), page) !=
                     unlockedJournalPages.end();
  if (known && !again) return;
  // Held along the animation's timeline and given back at its end, in closeBook3().
  SharedInputLock lock = SharedInputLock::take();
  if (!known) {
    unlockedJournalPages.push_back(page);
    saveUnlockedJournalPages();
  }
  // The journal opens at the last unlocked page, also after a replay.
  userSettings[setting::kJournalPagePosition] = int(unlockedJournalPages.size());
  saveUserSettings();
  deselectItem();
  raiseInventory();
  playSFX("sfx_journalentry");

  // Every step of the timeline hangs on the book, the pen or a timer of their group, all of
  // which live as long as the display: a redraw of the bar may destroy the icons meanwhile, but
  // never the chain that ends in closeBook3 and gives input back.
  placeBookAtRest(*book_, W, H, M);
  e.timer(
      kBookShows,
      [this] {
        // An icon already outside the page window (a redraw showed another page) stays hidden.
        notedIcon_.reset();
        if (!icons_.empty() && icons_.front()->group().alpha > 0) {
          notedIcon_ = icons_.front()->groupPtr();
          icons_.front()->group().alpha = 0;
        }
        book_->alpha = 1;
      },
      1, bookGroup);
  e.to(book_, bookPose(W / 2 - 140 * M, H - 38 * M, 0, 1),
       {.time = kBookRiseTime, .delay = kBookShows, .easing = inOutQuad, .onComplete = [this] { playBookOpen(); }});
  e.to(pen_, {{Prop::Alpha, 1}},
       {.time = kPenFadeInTime, .delay = kPenFadesIn, .onComplete = [this, lock] { playPenWriting(lock); }});
}

void Hud::playBookOpen() {
  book_->setSequence("open");
  book_->play();
}

void Hud::playPenWriting(const SharedInputLock& lock) {
  const double M = m(), x0 = deviceWidth / 2 - 40 * M, y0 = deviceHeight - 135 * M;
  auto& e = eng::engine();
  e.to(pen_, {{Prop::Alpha, 1}}, {.time = kPenAppearsTime});
  for (size_t i = 0; i < std::size(kPenWriting); ++i) {
    const PenMove& mv = kPenWriting[i];
    eng::TweenOptions opts{.time = mv.time, .delay = mv.start};
    if (i + 1 == std::size(kPenWriting)) opts.onComplete = [this, lock] { playBookClose(lock); };
    e.to(pen_, {{Prop::X, x0 + mv.dx * M}, {Prop::Y, y0 + mv.dy * M}, {Prop::Rotation, mv.rotation}}, std::move(opts));
  }
}

void Hud::playBookClose(const SharedInputLock& lock) {
  auto& e = eng::engine();
  book_->setSequence("close");
  book_->play();
  e.to(pen_, {{Prop::Alpha, 0}, {Prop::Y, deviceHeight - 155 * m()}, {Prop::Rotation, 0}}, {.time = kPenLeaveTime});
  e.timer(kBookPageTime, [this, lock] { flyBookToSatchel(lock); }, 1, bookGroup);
}

void Hud::flyBookToSatchel(const SharedInputLock& lock) {
  const double W = deviceWidth, H = deviceHeight, M = m();
  auto& e = eng::engine();
  // The icon comes back only if it is still the one the book hid: a bar redrawn meanwhile has
  // drawn its icons afresh, with the page window's own visibility.
  if (auto icon = notedIcon_.lock(); icon && !icon->destroyed()) {
    icon->xScale = icon->yScale = kIconReturnScale;
    e.to(icon, {{Prop::Alpha, 1}}, {.time = kIconFadeTime, .delay = kIconFadeDelay});
    e.to(icon, {{Prop::XScale, 1}, {Prop::YScale, 1}},
         {.time = kIconGrowTime, .delay = kIconGrowDelay, .easing = outElastic});
  }
  notedIcon_.reset();
  e.to(book_, bookPose(W / 2 - 130 * M, H - 14 * M, kBookTilt, kBookInSatchelScale),
       {.time = kFlightTime, .easing = inOutQuad, .onComplete = [this, lock] { closeBook3(lock); }});
  e.to(book_, {{Prop::Alpha, 0}}, {.time = kFlightTime - kBookFadeDelay, .delay = kBookFadeDelay});
}

void Hud::closeBook3(const SharedInputLock& lock) {
  const double W = deviceWidth, H = deviceHeight, B = bottomInset, M = m();
  auto& e = eng::engine();
  lock.release();

  eng::Group& badge = *entryBadgeGroup;
  // A badge still showing from an earlier entry starts over, without its pending fade-out.
  e.cancelTweens(badge);
  if (badge.numChildren() > 3) badge.child(3)->removeSelf();
  auto text = eng::newText(&badge, ui(kBadgeTextRow), W / 2 - 120 * M, H - B - 92 * M, {myFont, 16 * M}, {0, 0, 0});
  text->anchorX = 0;
  text->anchorY = 0;
  const auto& left = badge.child(0);
  const auto& right = badge.child(1);
  const auto& middle = badge.child(2);
  const double y = H - B - 80 * M;
  left->x = W / 2 - 130 * M;
  right->x = text->x + text->width + 15 * M;
  const double gapFrom = left->x + left->width / 2, gapTo = right->x - right->width / 2;
  middle->width = std::max(0.0, gapTo - gapFrom);
  middle->x = (gapFrom + gapTo) / 2;
  for (const auto& piece : {left, right, middle}) {
    piece->y = y;
    piece->alpha = 1;
  }

  badge.alpha = 0;
  badge.y = -kBadgeDrop;
  e.to(entryBadgeGroup, {{Prop::Alpha, 1}}, {.time = kBadgeFadeInTime, .delay = kBadgeDelay});
  e.to(entryBadgeGroup, {{Prop::Y, 0}},
       {.time = kBadgeDropTime,
        .delay = kBadgeDelay,
        .easing = outElastic,
        .onComplete = [this] { hideEntryBadgeLater(); }});
}

void Hud::hideEntryBadgeLater() {
  eng::engine().to(entryBadgeGroup, {{Prop::Alpha, 0}}, {.time = kBadgeFadeOutTime, .delay = kBadgeStays});
}

// ----- page buttons -----

void Hud::refreshPageButtons() {
  prevPageButton->alpha = 1;
  nextPageButton->alpha = 1;
  bool first = false, last = false;
  if (isInstructions) {
    first = currentInstructionsPage <= 1;
    last = currentInstructionsPage >= totalInstructionsPages;
  } else {
    first = journalPosition() <= 1;
    last = journalPosition() >= int(unlockedJournalPages.size());
  }
  if (first) prevPageButton->alpha = kDimmed;
  if (last) nextPageButton->alpha = kDimmed;
}

// Acts only at full opacity; the touch goes on to what lies below either way. The page scene
// and the scene manager hold the input lock while a page turns.
bool Hud::onPageButton(bool next, const eng::TouchEvent& e) {
  const auto& button = next ? nextPageButton : prevPageButton;
  if (busy != 0 || e.phase != eng::Phase::Began || button->alpha != 1) return false;
  const int step = next ? 1 : -1;
  if (isInstructions) {
    playSFX("sfx_singlepageturn");
    currentInstructionsPage += step;
    refreshPageButtons();
    stager_.changeScene("instructions_page" + std::to_string(currentInstructionsPage), "fade");
    return false;
  }
  const int pos = journalPosition() + step;
  if (pos < 1 || size_t(pos) > unlockedJournalPages.size()) return false;
  playSFX("sfx_singlepageturn");
  userSettings[setting::kJournalPagePosition] = pos;
  saveUserSettings();
  refreshPageButtons();
  const int page = pageNumber(unlockedJournalPages[size_t(pos - 1)]);
  if (Scene* scene = stager_.currentScene()) {
    if (next) scene->goToNextJournalPage(page);
    else scene->goToPrevJournalPage(page);
  }
  return false;
}

}  // namespace wh
