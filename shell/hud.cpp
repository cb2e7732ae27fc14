// The heads-up display's layout, its five states and its buttons.
#include "shell/hud.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "shell/globals.h"
#include "shell/item_icon.h"
#include "shell/screen.h"
#include "shell/sound.h"

namespace wh {

// The starting 0 matches none of the five states, so resumeState() does nothing until a first
// switch has run. Each switch stores its own number before it moves anything.
int hudstate = 0;

namespace {
// Set at the end of construction and cleared by the destructor only while it still points to the
// object being destroyed.
Hud* g_hud = nullptr;
using eng::ease::inOutQuad;
using eng::ease::inQuad;
using eng::ease::outQuad;

// A touch handler that acts on "began" while input is free; `claim` says whether the touch is
// kept from what lies below, acted on or not.
eng::TouchHandler button(std::function<void()> act, bool claim, std::function<bool()> when = nullptr) {
  // An empty `when` counts as yes. The condition is asked at the moment of the touch, after the
  // lock and the phase have passed, so it sees the current state.
  return [act = std::move(act), claim, when = std::move(when)](const eng::TouchEvent& e) {
    if (busy == 0 && e.phase == eng::Phase::Began && (!when || when())) act();
    return claim;
  };
}

// Returns the object it was given, so a picture can be made and placed in one expression. The
// position is that of the anchor point: with anchors 0 and 1, x and y give the bottom left corner.
template <class T>
std::shared_ptr<T> anchored(std::shared_ptr<T> obj, double ax, double ay, double x, double y) {
  obj->anchorX = ax;
  obj->anchorY = ay;
  obj->x = x;
  obj->y = y;
  return obj;
}
}  // namespace

// Dereferences without a check, so a caller that may run before the display exists has to ask
// hasHud() first.
Hud& hud() { return *g_hud; }
bool hasHud() { return g_hud != nullptr; }

double Hud::m() const { return retinaMultiplier; }

// The order matters: the pieces are built before the display is made known, and the countdown
// starter comes last because it reaches the display through hasHud() and hud() and ticks on the
// hint button's pieces.
Hud::Hud(Stager& stager) : stager_(stager) {
  localGroup = std::make_shared<eng::Group>();
  buildButtons();
  buildJournalEntry();
  stager_.setHud(this);
  g_hud = this;
  installHintCountdown();
}

Hud::~Hud() {
  localGroup->removeSelf();
  stager_.setHud(nullptr);
  if (g_hud == this) g_hud = nullptr;
}

void Hud::buildButtons() {
  const double W = deviceWidth, H = deviceHeight, L = leftInset, R = rightInset, B = bottomInset, M = m();
  eng::Group* g = localGroup.get();

  // Unlike the other buttons, this one stays in place and is hidden by its alpha alone.
  back_btn = anchored(eng::newImage(g, hudPicture("images/backbutton", ".jpg")), 0, 1, L + 3 * M, H - B - 70 * M);
  back_btn->setMask(hudPicture("images/backbutton", "_mask.jpg"));
  back_btn->alpha = 0;
  back_btn->onTouch = [this](const eng::TouchEvent& e) {
    // A scene's own target under the button takes the touch: it passes down to the scene.
    if (Scene* scene = stager_.currentScene(); scene && scene->claimsTouchUnderButtons(e.x, e.y)) return false;
    // The exact comparison lets a tap act only once the fade-in has fully ended, and no longer
    // once a fade-out has begun to lower the alpha.
    if (busy == 0 && e.phase == eng::Phase::Began && back_btn->alpha == 1) {
      playSFX("sfx_button");
      cleanUpCurrentScene();
      stager_.changeScene(userSettings[setting::kContinueScene].text(), "fade");
    }
    return true;  // swallowed also while it fades in
  };

  menuButton_ = anchored(eng::newImage(g, hudPicture("images/menu_btn_up")), 1, 1, W - R, H + 80 * M);
  menuButton_->onTouch = button([this] { onMenuButton(); }, false);

  hintButtonGroup = eng::newGroup(g);
  hintButtonGroup->x = -50 * M;
  hintButtonGroup->y = H - 18 * M;
  // The face has to stay the group's first child, since element() finds the hint button as
  // child(0).
  auto face = anchored(eng::newImage(hintButtonGroup.get(), hudPicture("images/mag_button_off")), 0, 1, 0, 0);
  face->isHitTestable = true;
  hintFill = anchored(eng::newImage(hintButtonGroup.get(), hudPicture("images/mag_button")), 0, 1, 0, 0);
  hintFill->setMask(hudPicture("images/mag_button_mask"));
  // decrementHint() later moves this mask between 20 * M with a whole wait ahead and -22 * M with
  // none; half a wait left gives (-22 + 42 * 0.5) * M = -1 * M.
  hintFill->mask->y = -23 * M;
  hintGlow = anchored(eng::newImage(hintButtonGroup.get(), hudPicture("images/mag_button_glow")), 0, 1, 0, 0);
  hintGlow->alpha = 0;
  // Opens the hints only while the last entry of removedHints is still 1, the mark decrementHint()
  // looks for as an open hint. The empty test has to come first, because back() on an empty vector
  // is undefined.
  face->onTouch = button(
      [this] {
        lowerInventory();
        playSFX("sfx_button");
        cleanUpCurrentScene();
        stager_.changeScene("hints", "fade");
        changeHUDfromGameToMap();
      },
      true, [] { return !removedHints.empty() && removedHints.back() == 1; });

  mapButton_ = anchored(eng::newImage(g, hudPicture("images/map_button")), 0, 1, -50 * M, H - B - 13 * M);
  // The button acts only when it stands at least 58 * M above the bottom inset. With H = 1000, B =
  // 0 and M = 2 it rests at y = 974 and takes taps from 884 upwards; lower down the touch is
  // swallowed without effect.
  mapButton_->onTouch = button(
      [this] {
        lowerInventory();
        playSFX("sfx_button");
        cleanUpCurrentScene();
        stager_.changeScene("map", "fadetocolor");
        changeHUDfromGameToMap();
      },
      true, [this, H, B, M] { return std::ceil(mapButton_->y) <= H - B - 58 * M; });

  // Two cells of 64 * M side by side, each a frame with a border of 1 pixel all round, hence the -
  // 2. With M = 2 the frames are 126 by 126 on a sheet of 256 by 128.
  eng::ImageSheet satchelSheet{.path = hudPicture("images/imagesheet_satchel"), .frameWidth = int(64 * M - 2), .frameHeight = int(64 * M - 2), .numFrames = 2, .border = 1,
                               .sheetWidth = int(128 * M), .sheetHeight = int(64 * M)};
  satchelButton_ = eng::newSprite(g, satchelSheet, {{"normal", 1, 2, {}, 1000, 0, false}});
  // Built where the hidden states put it: everything the display builds starts out of sight, and
  // a satchel button 52m in from the left edge would poke 12m into the splash's first frames.
  anchored(satchelButton_, 0, 1, -82 * M, H - B);
  satchelButton_->onTouch = [this](const eng::TouchEvent& e) {
    if (busy == 0 && e.phase == eng::Phase::Began) {
      if (!satchelOpen()) {
        playSFX("sfx_inv_open");
        raiseInventory();
      } else {
        playSFX("sfx_inv_close");
        lowerInventory();
        // Closing the satchel also ends an inventory pop-up. Its cleanUp() has to run while the
        // stager still knows it as open, so it comes before the hide.
        if (!currentInventoryPop.empty()) {
          cleanUpOpenPopUp();
          stager_.hideInventoryPop();
          changeHUDtoGame();
        }
      }
    }
    return true;
  };

  inventoryGroup = eng::newGroup(g);
  buildBar();

  prevPageButton = anchored(eng::newImage(g, hudPicture("images/journal_prevbutton_up")), 0.5, 0.5, -50 * M, H / 2);
  nextPageButton = anchored(eng::newImage(g, hudPicture("images/journal_nextbutton_up")), 0.5, 0.5, W + 50 * M, H / 2);
  textPopGroup_ = eng::newGroup(g);
  bookGroup = eng::newGroup(g);
  entryBadgeGroup = eng::newGroup(g);
  entryBadgeGroup->alpha = 0;
  closeButton_ = anchored(eng::newImage(g, hudPicture("images/journal_xbutton_up")), 0.5, 0.5, W - R - 36 * M, -50 * M);
  closeButton_->onTouch = button([this] { onCloseButton(); }, false);
}

// ----- states -----

void Hud::run(const std::vector<Move>& moves) {
  // Starts every move at once and returns without waiting. No input lock is taken here;
  // isAnimating() tells whether the pieces are still moving.
  auto& e = eng::engine();
  for (const auto& mv : moves)
    e.to(mv.obj, {{mv.prop, mv.to}}, {.time = mv.time, .delay = mv.delay, .easing = mv.easing});
}

// The game's buttons are gone after at most 300 ms, which is when the page and close buttons begin
// to slide in. The page buttons are dimmed beforehand, so they arrive looking right for the
// current page.
void Hud::changeHUDfromGameToJournal() {
  const double W = deviceWidth, H = deviceHeight, L = leftInset, T = topInset, R = rightInset, M = m();
  hudstate = 1;
  lowerInventory();
  refreshPageButtons();
  run({{menuButton_, Prop::Y, H + 80 * M, 300, 0, inQuad},
       {satchelButton_, Prop::X, -82 * M, 200, 0, inQuad},
       {mapButton_, Prop::X, -80 * M, 200, 0, inQuad},
       {hintButtonGroup, Prop::X, -80 * M, 200, 0, inQuad},
       {prevPageButton, Prop::X, L + 36 * M, 400, 300, outQuad},
       {nextPageButton, Prop::X, W - R - 35 * M, 400, 300, outQuad},
       {closeButton_, Prop::Y, T + 39 * M, 400, 300, outQuad}});
}

void Hud::changeHUDfromGameToMap() {
  const double H = deviceHeight, T = topInset, M = m();
  hudstate = 2;
  lowerInventory();
  run({{menuButton_, Prop::Y, H + 80 * M, 200, 0, inQuad},
       {satchelButton_, Prop::X, -82 * M, 200, 0, inQuad},
       {mapButton_, Prop::X, -80 * M, 320, 0, inQuad},
       {hintButtonGroup, Prop::X, -80 * M, 320, 0, inQuad},
       {closeButton_, Prop::Y, T + 39 * M, 400, 300, outQuad}});
}

// The one switch that does not lower the inventory. It also leaves the menu and satchel buttons
// where they are, which is why both handlers must deal with an open pop-up.
void Hud::changeHUDfromGameToInventoryPopUp() {
  const double H = deviceHeight, B = bottomInset, M = m();
  hudstate = 3;
  run({{mapButton_, Prop::Y, H - B - 13 * M, 300, 0, inOutQuad},
       {hintButtonGroup, Prop::Y, H - B - 18 * M, 300, 0, inOutQuad},
       {closeButton_, Prop::Y, 39 * M, 400, 300, outQuad}});
}

// Sends all seven pieces off screen, whichever state came before, so it also serves when the
// journal's or the instructions' buttons are showing.
void Hud::changeHUDfromGameToMenu() {
  const double W = deviceWidth, H = deviceHeight, M = m();
  hudstate = 4;
  lowerInventory();
  run({{menuButton_, Prop::Y, H + 80 * M, 200, 0, inQuad},
       {satchelButton_, Prop::X, -82 * M, 200, 0, inQuad},
       {mapButton_, Prop::X, -80 * M, 320, 0, inQuad},
       {hintButtonGroup, Prop::X, -80 * M, 320, 0, inQuad},
       {prevPageButton, Prop::X, -50 * M, 200, 0, inQuad},
       {nextPageButton, Prop::X, W + 50 * M, 200, 0, inQuad},
       {closeButton_, Prop::Y, -50 * M, 200, 0, inQuad}});
}

// Every move waits 300 ms, the leaving pieces included. The map and hint buttons get only their x
// back here; their y stays as the last move left it.
void Hud::changeHUDtoGame() {
  const double W = deviceWidth, H = deviceHeight, L = leftInset, B = bottomInset, M = m();
  hudstate = 5;
  lowerInventory();
  run({{menuButton_, Prop::Y, H - B, 400, 300, outQuad},
       {satchelButton_, Prop::X, L, 400, 300, outQuad},
       {mapButton_, Prop::X, L + 3 * M, 400, 300, outQuad},
       {hintButtonGroup, Prop::X, L + 8 * M, 400, 300, outQuad},
       {prevPageButton, Prop::X, -50 * M, 400, 300, inQuad},
       {nextPageButton, Prop::X, W + 50 * M, 400, 300, inQuad},
       {closeButton_, Prop::Y, -50 * M, 400, 300, inQuad}});
}

// The switches move to absolute positions, so running one again ends in the same layout even if
// some pieces are already there.
void Hud::resumeState() {
  switch (hudstate) {
    case 1: changeHUDfromGameToJournal(); break;
    case 2: changeHUDfromGameToMap(); break;
    case 3: changeHUDfromGameToInventoryPopUp(); break;
    case 4: changeHUDfromGameToMenu(); break;
    case 5: changeHUDtoGame(); break;
    default: break;
  }
}

void Hud::showBackButton() { eng::engine().to(back_btn, {{Prop::Alpha, 1}}, {.time = 800}); }
void Hud::hideBackButton() { eng::engine().to(back_btn, {{Prop::Alpha, 0}}, {.time = 800}); }

// ----- buttons -----

void Hud::cleanUpCurrentScene() {
  // There may be no current scene. Callers run this before asking for the change, while the
  // outgoing scene is still the current one.
  if (Scene* s = stager_.currentScene()) s->cleanUp();
}

void Hud::cleanUpOpenPopUp() {
  if (Scene* p = stager_.openPopUp()) p->cleanUp();
}

void Hud::onMenuButton() {
  playSFX("sfx_button");
  changeHUDfromGameToMenu();
  fadeOutChannel(3, 1000);
  // The place's looping sounds end with it. Fading channel 3 alone seldom reached them (the
  // walking sound that brought the player there took channel 3 first), so waves or a crying
  // toddler went on under the menus and on into a new game's story.
  stopAllLoopingSFX();
  if (!currentInventoryPop.empty()) {
    cleanUpOpenPopUp();
    // The main menu is asked for 450 ms after the tap, and never before the pop-up's hide has
    // ended: a change asked for while the hide holds the input lock would be dropped.
    const double asked = eng::engine().now();
    stager_.hideInventoryPop([this, asked] {
      // If the hide ended 300 ms after the tap, 150 ms remain; if it took 600 ms, the maximum
      // turns -150 into 0 and the change follows without further delay.
      const double wait = std::max(0.0, 450 - (eng::engine().now() - asked));
      eng::engine().timer(wait, [this] { goToMenuAfterPopUp(); }, 1, localGroup);
    });
  } else {
    cleanUpCurrentScene();
    stager_.changeScene("mainmenu", "fadetocolor");
  }
}

void Hud::goToMenuAfterPopUp() {
  cleanUpCurrentScene();
  stager_.changeScene("mainmenu", "fadetocolor");
}

// An open pop-up comes first, then the instructions, then the other-games page; only with none of
// these does the button lead to returnScene. Each flag is cleared as it is used, or the next close
// would take the same branch again.
void Hud::onCloseButton() {
  playSFX("sfx_button");
  if (currentInventoryPop.empty()) {
    if (isInstructions) {
      isInstructions = false;
      changeHUDfromGameToMenu();
      stager_.changeScene("mainmenu", "fadetocolor");
    } else if (isOtherGames2) {
      isOtherGames2 = false;
      changeHUDfromGameToMenu();
      stager_.changeScene("credits2", "fadetocolor");
    } else {
      changeHUDtoGame();
      cleanUpCurrentScene();
      stager_.changeScene(returnScene, "fade");
    }
  } else {
    cleanUpOpenPopUp();
    stager_.hideInventoryPop();
    changeHUDtoGame();
  }
}

// The pieces are dereferenced unchecked, so each one listed has to be built by the constructor.
// The hint fill and glow are not in the list.
bool Hud::isAnimating() const {
  const eng::DisplayObject* const moving[] = {menuButton_.get(),     satchelButton_.get(), mapButton_.get(),
                                              hintButtonGroup.get(), prevPageButton.get(), nextPageButton.get(),
                                              closeButton_.get(),    back_btn.get(),       inventoryGroup.get()};
  const eng::Engine& e = eng::engine();
  auto moves = [&](const eng::DisplayObject& o) { return e.hasTweens(o); };
  return std::any_of(std::begin(moving), std::end(moving), [&](const eng::DisplayObject* o) { return moves(*o); }) ||
         std::any_of(icons_.begin(), icons_.end(), [&](const auto& icon) { return moves(icon->group()); });
}

// Uses the same product as the pop-up state's target, so the exact comparison holds once that
// slide has ended and not during it.
bool Hud::closeButtonAtTop() const { return closeButton_->y == 39 * m(); }

// Working from the object's own bounds makes the result independent of its anchor and its group's
// position. Only the centre is tested against the screen, edges included, and alpha is ignored: a
// faded-out back button still yields a point.
std::optional<eng::Point> Hud::centreOf(Element e) const {
  const eng::DisplayObject* obj = element(e);
  if (!obj) return std::nullopt;
  const eng::Point c = obj->localToContent({obj->left() + obj->width / 2, obj->top() + obj->height / 2});
  if (c.x < 0 || c.y < 0 || c.x > deviceWidth || c.y > deviceHeight) return std::nullopt;
  return c;
}

// The pointer is borrowed; the display keeps ownership.
const eng::DisplayObject* Hud::element(Element e) const {
  const eng::DisplayObject* obj = nullptr;
  switch (e) {
    case Element::Back: obj = back_btn.get(); break;
    case Element::Menu: obj = menuButton_.get(); break;
    case Element::Map: obj = mapButton_.get(); break;
    case Element::Hint: obj = hintButtonGroup->child(0).get(); break;
    case Element::Satchel: obj = satchelButton_.get(); break;
    case Element::Close: obj = closeButton_.get(); break;
    case Element::Prev: obj = prevPageButton.get(); break;
    case Element::Next: obj = nextPageButton.get(); break;
    case Element::NextArrow: obj = nextArrow_.get(); break;
    case Element::PrevArrow: obj = prevArrow_.get(); break;
  }
  return obj;
}

}  // namespace wh
