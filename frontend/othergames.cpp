#include "frontend/othergames.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "frontend/web_buttons.h"

#include "shell/globals.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"

namespace wh {

// Covers are placeholders until the art is made; no game has a store page yet.
const std::array<OtherGame, 7> kOtherGames = {{
    {"The Lighthouse Keeper's Riddle", "lighthousekeeper", "", "", ""},
    {"Midnight on Marrow Lane", "marrowlane", "", "", ""},
    {"The Clockmaker's Apprentice", "clockmaker", "", "", ""},
    {"Secrets of Saltmarsh Hall", "saltmarsh", "", "", ""},
    {"The Vanishing Carnival", "carnival", "", "", ""},
    {"Whispers of Ravensmoor", "ravensmoor", "", "", ""},
    {"Wrenhollow", "wrenhollow", "", "", ""},
}};

namespace {


constexpr int kDesktopHeadingRow = 53;
constexpr int kTouchHeadingRow = 18;
constexpr int kMainMenuRow = 15;
constexpr double kHeadingSize = 30;
constexpr double kHeadingWidth = 900;
constexpr double kHeadingWidthAfterEnding = 650;

// The stores the build may be made for, and where each keeps a game's page.
constexpr std::array<std::pair<std::string_view, std::string_view OtherGame::*>, 3> kStores = {{
    {"apple", &OtherGame::apple},
    {"amazon", &OtherGame::amazon},
    {"google", &OtherGame::google},
}};

// Covers beside the middle one by their distance from it: the horizontal scale they are drawn
// at, and how much farther out the next one stands.
struct Rank {
  double xScale;
  double step;
};
constexpr std::array<Rank, 3> kRanks = {
    {{0.2, 140 + OtherGames::kGap}, {0.3, 180 + OtherGames::kGap}, {0.5, 290 + OtherGames::kGap}}};
constexpr double kNearest = 290 + OtherGames::kGap;  // the x of the covers next to the middle one
// A side cover leans away from the middle: its outer top corner rises, its outer bottom corner drops.
constexpr double kRaise = 50, kDrop = 100;

const Rank& rankAt(int distance) { return kRanks[size_t(std::min<int>(distance, kRanks.size()) - 1)]; }

// side -1: left of the middle, +1: right of it, 0: the middle (flat).
eng::Corners tilt(int side) {
  eng::Corners c;
  if (side < 0) {
    c.y1 = -kRaise;
    c.y2 = kDrop;
  } else if (side > 0) {
    c.y4 = -kRaise;
    c.y3 = kDrop;
  }
  return c;
}

std::vector<eng::PropTarget> cornerTargets(const eng::Corners& c) {
  using eng::Prop;
  return {{Prop::CornerY1, c.y1}, {Prop::CornerY2, c.y2}, {Prop::CornerY3, c.y3}, {Prop::CornerY4, c.y4}};
}

}  // namespace



OtherGames::OtherGames(std::span<const OtherGame> games) : games_(games.begin(), games.end()) {}

void OtherGames::build(eng::Group& g) {
  eng::newRect(&g, 480, 320, 1440, 726)->tint = {0, 0, 0};

  auto holder = eng::newGroup(&g);
  auto coverGroup = eng::newGroup(holder.get());
  coverGroup->x = 480;
  coverGroup->y = 480;
  for (const auto& game : games_)
    covers_.push_back(eng::newImageRect(coverGroup.get(), "images/coverflow_" + std::string(game.code) + ".jpg",
                                        kCoverWidth, kCoverHeight));
  layOutCovers();

  // Invisible areas that take the taps: left of the middle cover, on it, right of it.
  const auto area = [&g](double x, double width, std::function<void()> act) {
    auto r = eng::newRect(&g, x, 320, width, 726);
    r->isVisible = false;
    r->isHitTestable = true;
    r->onTouch = [act = std::move(act)](const eng::TouchEvent& e) {
      if (busy == 0 && e.phase == eng::Phase::Began) act();
      return true;
    };
  };
  area(-180, 800, [this] { step(-1); });
  area(480, kCoverWidth, [this] { openMiddleLink(); });
  area(1140, 800, [this] { step(+1); });

  auto heading = eng::newText(&g, ui(isDesktop ? kDesktopHeadingRow : kTouchHeadingRow), 480, 20 - yShift,
                              {.font = myFont,
                               .size = kHeadingSize,
                               .wrapWidth = isOtherGames2 ? kHeadingWidthAfterEnding : kHeadingWidth,
                               .align = eng::TextAlign::Center},
                              {0, 1, 1});
  heading->anchorY = 0;

  // After the ending the heads-up display's close button leads on instead.
  if (!isOtherGames2) {
    mainMenu_.emplace(g,
                      OverButtonLayout{.picture = "images/mainmenu_btn.png",
                                       .overPicture = "images/mainmenu_btn_over.png",
                                       .x = 480,
                                       .y = 590 + yShift,
                                       .size = eng::Size{428, 60},
                                       .captionRow = kMainMenuRow,
                                       .captionY = 570 + yShift},
                      [this] {
                        cleanUp();
                        stager().changeScene("mainmenu", "slideLeft");
                      });
    mainMenu_->trackPointer(groupPtr());
  }
}

void OtherGames::cleanUp() {
  if (mainMenu_) mainMenu_->stopTracking();
}

// The middle cover flat at x 0; the others to its right, each farther out than the one before
// by its width on the screen plus the gap.
void OtherGames::layOutCovers() {
  const double screenScale = hasStager() ? stager().scale() : 1;
  double x = kNearest;
  for (size_t i = 0; i < covers_.size(); ++i) {
    eng::Image& c = *covers_[i];
    if (i == 0) {
      c.x = 0;
      c.xScale = 1;
      c.corners = tilt(0);
      continue;
    }
    const Rank& r = rankAt(int(i));
    c.x = x;
    c.xScale = r.xScale;
    c.corners = tilt(+1);
    x += kCoverWidth * r.xScale * screenScale + kGap;
  }
}

void OtherGames::step(int by) {
  const int next = index_ + by;
  if (next < 1 || next > int(covers_.size())) return;
  index_ = next;
  showCover();
}

// Moves the covers around the middle one. Input is free again before the move ends; the next
// move then starts from wherever the covers are.
void OtherGames::showCover() {
  using eng::Prop;
  auto& e = eng::engine();
  SharedInputLock lock = lockInput();
  for (const auto& c : covers_) e.cancelTweens(*c);
  const eng::TweenOptions move{.time = kMoveTime, .easing = eng::ease::inOutQuad};
  const int middle = index_ - 1;

  std::vector<eng::PropTarget> flat = cornerTargets(tilt(0));
  flat.insert(flat.begin(), {{Prop::X, 0}, {Prop::XScale, 1}});
  e.to(covers_[size_t(middle)], flat, move);

  for (const int side : {-1, +1}) {
    double d = kNearest;
    for (int distance = 1;; ++distance) {
      const int i = middle + side * distance;
      if (i < 0 || i >= int(covers_.size())) break;
      const Rank& r = rankAt(distance);
      e.to(covers_[size_t(i)], {{Prop::X, side * d}, {Prop::XScale, r.xScale}}, move);
      e.to(covers_[size_t(i)], cornerTargets(tilt(side)), {.time = kTiltTime});
      d += r.step;
    }
  }
  // Not bound to the screen: the lock must come off at its time even if the screen went meanwhile
  // (the screen gives it back as it goes).
  e.timer(kLockTime, releaser(lock));
}

void OtherGames::openMiddleLink() {
  const auto store = std::find_if(kStores.begin(), kStores.end(), [](const auto& s) { return s.first == myAppStore; });
  if (store == kStores.end()) return;
  playSFX("sfx_button");
  const std::string_view link = games_[size_t(index_ - 1)].*(store->second);
  openWebAddress(link);
}

}  // namespace wh
