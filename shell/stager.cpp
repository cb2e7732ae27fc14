/*
 * Runs scene changes and inventory pop-ups as timed transitions over a few shared views, and keeps
 * the input lock that makes changeScene ignore requests meanwhile. A change builds the new scene
 * into nextView, animates the views, then moves the scene's group into currentView and drops the
 * old scene. Pop-ups take a parallel path through invPopUpView, except that their modules are kept
 * for the next opening. Both paths share the lock, the heads-up display and the isCloseUp flag.
 * The registries must know a scene or pop-up before its name is asked for, and a Stager must exist
 * before stager() is called.
 */
#include "shell/stager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "shell/globals.h"
#include "shell/savefiles.h"

namespace wh {

namespace {

Stager* g_stager = nullptr;

// The size is written out, so it has to change with the list: too many names fail to compile, and
// too few leave empty entries at the end that would match an empty name. The order does not
// matter, as the search is linear.
constexpr std::array<std::string_view, 69> kConversationCloseUps = {
    "wh_closeup_answerdoor", "wh_closeup_answerdoor2", "wh_closeup_artgalleryowner1",
    "wh_closeup_artgalleryowner2", "wh_closeup_artgalleryowner3", "wh_closeup_baitshopowner1",
    "wh_closeup_baitshopowner2", "wh_closeup_baitshopowner3", "wh_closeup_boatrentalagent1",
    "wh_closeup_boatrentalagent2", "wh_closeup_candyshopowner1", "wh_closeup_candyshopowner2",
    "wh_closeup_candyshopowner3", "wh_closeup_cook1", "wh_closeup_cook2", "wh_closeup_cook3",
    "wh_closeup_detective1", "wh_closeup_detective1a", "wh_closeup_detective2",
    "wh_closeup_legendofwrenhollow", "wh_closeup_lifeguard1", "wh_closeup_lifeguard2",
    "wh_closeup_lifeguard3", "wh_closeup_maritimemuseumdocent", "wh_closeup_mom1", "wh_closeup_mom2",
    "wh_closeup_movieclerk1", "wh_closeup_movieclerk1a", "wh_closeup_movieclerk2",
    "wh_closeup_movieclerk3", "wh_closeup_movieclerk4", "wh_closeup_movieclerk5",
    "wh_closeup_movieclerk6", "wh_closeup_oldsalt1a", "wh_closeup_oldsalt1b", "wh_closeup_oldsalt2",
    "wh_closeup_oldsalt3", "wh_closeup_oldsalt4", "wh_closeup_oldsalt5", "wh_closeup_oldwomanstory",
    "wh_closeup_piratemuseumdocent1", "wh_closeup_policestationdesk2", "wh_closeup_postalclerk1",
    "wh_closeup_postalclerk2", "wh_closeup_postalclerk3", "wh_closeup_sally1", "wh_closeup_sally3",
    "wh_closeup_sally4", "wh_closeup_sally6", "wh_closeup_snootycustomer1",
    "wh_closeup_snootycustomer2", "wh_closeup_tailor1a", "wh_closeup_tailor1b", "wh_closeup_tailor2",
    "wh_closeup_tailor3", "wh_closeup_tailor4", "wh_closeup_tailor5", "wh_closeup_tattooartist1",
    "wh_closeup_tattooartist2", "wh_closeup_tattooartist3", "wh_closeup_tattooartist4",
    "wh_closeup_tattoocustomer", "wh_closeup_waitress1", "wh_closeup_waitress1a",
    "wh_closeup_waitress2", "wh_closeup_waitress3", "wh_closeup_waitress4", "wh_closeup_waitress5",
    "wh_closeup_waitress6"};

// Scenes that are never continued in: the front end, the story, close-ups, the satchel screens,
// the police-call scenes and the ending.
constexpr std::array<std::string_view, 14> kNotContinuedIn = {
    "title", "mainmenu", "options", "othergames", "instructions", "story", "journal",
    "closeup", "hints", "selectlanguage", "credits2", "wh_callthepolice", "finale", "qvg"};

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The sizes are compared first because std::equal takes no end for `b` and would read past a
// shorter one. The casts keep negative char values away from std::tolower, where they are
// undefined.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Alpha is optional because the transitions here fade nextView but leave the alpha of currentView
// alone.
void resetView(eng::Group& v, bool alphaToo) {
  v.x = v.y = 0;
  v.xScale = v.yScale = 1;
  v.rotation = 0;
  if (alphaToo) v.alpha = 1;
}

}  // namespace

// The registry is built on first use, so it can be filled during static initialisation whatever
// the order of the source files.
SceneRegistry& scenes() {
  static SceneRegistry registry;
  return registry;
}

SceneRegistry& popUps() {
  static SceneRegistry registry;
  return registry;
}

bool isConversationCloseUp(std::string_view name) {
  return std::find(kConversationCloseUps.begin(), kConversationCloseUps.end(), name) != kConversationCloseUps.end();
}

std::span<const std::string_view> conversationCloseUps() { return kConversationCloseUps; }

// The list is matched by substring, so "wh_closeup_mom1" is refused through "closeup". "map" has
// to be the whole name: a longer name that merely contains it can still be continued in.
bool isContinueScene(std::string_view name) {
  if (name == "qvg" || name == "map") return false;
  return std::none_of(kNotContinuedIn.begin(), kNotContinuedIn.end(),
                      [&](std::string_view part) { return contains(name, part); });
}

// ----- the input lock -----
// The input lock's counter, which only tokens change; everyone else reads it as `busy`. Each
// fresh start opens a new generation; tokens of an older one give nothing back.
namespace {
int lockCount = 0;
unsigned lockGeneration = 1;
}  // namespace

// A read-only view of the counter: it follows each change at once, and other code cannot write
// through it.
const int& busy = lockCount;

InputLock InputLock::take() {
  InputLock lock;
  lock.generation_ = lockGeneration;
  lock.held_ = true;
  ++lockCount;
  return lock;
}

// The source stops holding, so one take is given back once, however often the token is moved.
InputLock::InputLock(InputLock&& other) noexcept : generation_(other.generation_), held_(other.held_) {
  other.held_ = false;
}

InputLock& InputLock::operator=(InputLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is given back before the other is taken over, or its count would stay
    // up for good. The self-assignment test keeps a token from releasing itself here.
    release();
    generation_ = other.generation_;
    held_ = other.held_;
    other.held_ = false;
  }
  return *this;
}

// Repeated calls are harmless, as held_ is cleared first. Example: a token taken in generation 1
// is still held when resetInputLock sets the count to 0 and opens generation 2; a new token raises
// the count to 1, and releasing the old one leaves it at 1.
void InputLock::release() {
  if (!held_) return;
  held_ = false;
  if (generation_ == lockGeneration && lockCount > 0) --lockCount;
}

void resetInputLock() {
  lockCount = 0;
  ++lockGeneration;
}

// Dereferences without a check, so ask hasStager() first wherever the Stager may not exist yet or
// may be gone.
Stager& stager() { return *g_stager; }
bool hasStager() { return g_stager != nullptr; }

Stager::Stager(double deviceWidth, double deviceHeight) : hud_(&noHud_) {
  stagerView = std::make_shared<eng::Group>();
  currentView = eng::newGroup(stagerView.get());
  nextView = eng::newGroup(stagerView.get());
  effectView = eng::newGroup(stagerView.get());
  invPopUpView = eng::newGroup(stagerView.get());
  invPopUpView->x = 480;
  invPopUpView->y = 320;
  auto sizer = eng::newImageRect(currentView.get(), "images/sizer.png", 1440, 726);
  sizer->x = 480;
  sizer->y = 320;

  // Wider than 3:2: fit the height and centre across; otherwise fit the width and centre down.
  if (deviceWidth / deviceHeight > 1.5) {
    // Example: 1920 by 1080 gives scale 1.6875, a design width of 1620 pixels and x = 150. In the
    // other branch 1024 by 768 gives scale 1.0667, a height of about 682.7 and y of about 42.7.
    scale_ = deviceHeight / 640;
    stagerView->x = (deviceWidth - 960 * scale_) / 2;
    stagerView->y = 0;
  } else {
    scale_ = deviceWidth / 960;
    stagerView->x = 0;
    stagerView->y = (deviceHeight - 640 * scale_) / 2;
  }
  stagerView->xScale = stagerView->yScale = scale_;
  // In screen pixels: 0 on wide screens, and capped at 42, so the 42.7 of a 1024 by 768 screen
  // becomes 42.
  yShift_ = std::min(stagerView->y, 42.0);
  g_stager = this;
}

Stager::~Stager() {
  stagerView->removeSelf();
  // A newer Stager may have replaced this one already; its pointer must survive the older one's
  // end.
  if (g_stager == this) g_stager = nullptr;
}

bool Stager::changeScene(const std::string& name, const std::string& effect, double a, double b) {
  if (equalsIgnoringCase(name, lastScene_)) return true;
  if (busy > 0) return true;
  // Created before any state is touched, so an unknown name leaves the current scene, the lock and
  // the saved settings as they were.
  std::unique_ptr<Scene> scene = scenes().create(name);
  if (!scene) {
    std::fprintf(stderr, "wrenhollow: no scene is named \"%s\"\n", name.c_str());
    return true;
  }
  // Held for the transition: given back when it has finished, or with the transition's tweens
  // should they end without finishing.
  SharedInputLock lock = SharedInputLock::take();

  // The journal, the map and the hints are skipped, so returnScene still names the scene they were
  // opened from.
  if (!contains(name, "journal") && name != "map" && name != "hints") returnScene = name;
  // This rule and the next depend on the scene being left, so they must run before lastScene_ and
  // current_ change.
  if (name == "wh_mansion_exterior" && lastScene_ == "wh_closeup_mansion_frontdoor" && playEffect_)
    playEffect_("wh_sfx_footsteps_stone");
  if (name == "wh_postoffice_backroom" && lastScene_ == "wh_closeup_postofficeboxes" && current_)
    current_->closePostOfficeBoxes();
  if (isContinueScene(name)) {
    userSettings[setting::kContinueScene] = name;
    saveUserSettings();
  }
  const bool closeUp = contains(name, "closeup");
  // "wh_closeup_mansion_frontdoor" gets the back button; "wh_closeup_mom1" is a conversation and
  // does not, and it leaves isCloseUp false, so pop-ups will not bring the button back either.
  if (closeUp && !isConversationCloseUp(name)) {
    isCloseUp = true;
    hud_->showBackButton();
  } else {
    isCloseUp = false;
    hud_->hideBackButton();
  }
  hud_->clearText();
  if (closeUp && !currentInv.empty())
    hud_->collapseSatchelItems();
  else
    hud_->lowerInventory();

  // The previous scene stays alive until its group leaves the screen: its running tweens and
  // timers belong to it.
  incoming_ = std::move(scene);
  // create() runs while lastScene_ still holds the previous name, so a scene can tell where the
  // player came from.
  nextView->insert(incoming_->create());
  lastScene_ = name;
  runEffect(effect, a, b, std::move(lock));
  return true;
}

void Stager::runEffect(const std::string& effect, double a, double b, SharedInputLock lock) {
  auto& e = eng::engine();
  // Each effect must attach this to exactly one tween or timer. A second run would move an already
  // empty incoming_ into current_ and destroy the scene on show.
  auto finish = [this, lock = std::move(lock)] {
    finishSceneChange();
    lock.release();
  };
  using eng::Prop;
  nextView->x = nextView->y = 0;
  if (effect == "fade") {
    nextView->alpha = 0;
    e.to(nextView, {{Prop::Alpha, 1}}, {.time = 800, .delay = 200, .onComplete = finish});
  } else if (effect == "zoomAndFade") {
    nextView->alpha = 0;
    // Only this effect uses a and b. With the view scaled 2.1 times about its origin, a point at x
    // ends at 2.1 * x - a: to bring x = 600 to the centre at 480, a must be 780.
    e.to(currentView, {{Prop::XScale, 2.1}, {Prop::YScale, 2.1}, {Prop::X, -a}, {Prop::Y, -b}},
         {.time = 800, .delay = 200});
    e.to(nextView, {{Prop::Alpha, 1}}, {.time = 800, .delay = 200, .onComplete = finish});
  } else if (effect == "fadetocolor") {
    nextView->alpha = 0;
    // The screen size is divided by scale_ because the sheet lives in design units. On 1920 by
    // 1080 the width is 3 * 1137.8, about 3413.
    const double w = 3 * std::max(960.0, e.screenWidth() / scale_), h = 3 * std::max(640.0, e.screenHeight() / scale_);
    auto sheet = eng::newRect(effectView.get(), 480, 320, w, h);
    sheet->tint = {0, 0, 0};
    sheet->alpha = 0;
    // The scenes are swapped at 600 ms, when the sheet is fully opaque, and input is unlocked then
    // too. The sheet clears from 600 to 1200 ms.
    e.to(sheet, {{Prop::Alpha, 1}}, {.time = kFxTime, .onComplete = finish});
    e.to(sheet, {{Prop::Alpha, 0}}, {.time = kFxTime, .delay = kFxTime});
    // The sheet is already clear when this starts; it keeps the sheet in effectView until 1800 ms,
    // and isAnimating() stays true as long.
    e.to(sheet, {{Prop::Alpha, 0}}, {.time = kFxTime, .delay = 2 * kFxTime, .onComplete = [sheet] { sheet->removeSelf(); }});
  } else if (effect == "slideRight" || effect == "slideLeft" || effect == "slideUp" || effect == "slideDown") {
    const bool across = effect == "slideRight" || effect == "slideLeft";
    const double dist = across ? 1440 : 726;
    // For slideRight the new scene starts at x = 1440 and the old one leaves towards -1440, so
    // both move the same way, edge to edge.
    const double from = (effect == "slideRight" || effect == "slideDown") ? dist : -dist;
    const Prop p = across ? Prop::X : Prop::Y;
    const double time = across ? 1000 : 900;
    *nextView->property(p) = from;
    e.to(nextView, {{p, 0}}, {.time = time, .delay = 200, .easing = eng::ease::inOutQuad});
    e.to(currentView, {{p, -from}}, {.time = time, .delay = 200, .easing = eng::ease::inOutQuad, .onComplete = finish});
  } else {
    // An empty or unknown effect name ends up here. The change still goes through a timer, since
    // finishing destroys the old scene, whose own handler may be the caller.
    e.timer(0, finish, 1, stagerView);
  }
}

// Emptying currentView comes before current_ is replaced, because that assignment destroys the old
// scene. nextView is reset last, ready for the next change.
void Stager::finishSceneChange() {
  resetView(*currentView, false);
  currentView->removeChildren();
  if (invPopUpView->numChildren() > 0) {
    invPopUpView->removeChildren();
    // The pop-up that was open is gone: it must be possible to open it again.
    currentInventoryPop.clear();
    openPopUp_ = nullptr;
  }
  current_ = std::move(incoming_);
  if (current_) currentView->insert(current_->groupPtr());
  resetView(*nextView, true);
}

}  // namespace wh

namespace wh {

// Not the same as `busy`: a "fadetocolor" change frees the input at 600 ms but counts as moving
// until its sheet is removed.
bool Stager::isAnimating() const {
  const eng::Engine& e = eng::engine();
  return effectView->numChildren() > 0 || e.hasTweens(*currentView) || e.hasTweens(*nextView) ||
         e.hasTweens(*invPopUpView);
}

// Still returns the pop-up while it fades out, although currentInventoryPop is cleared as soon as
// hiding begins.
Scene* Stager::openPopUp() const { return invPopUpView->numChildren() > 0 ? openPopUp_ : nullptr; }

bool Stager::showInventoryPop(const std::string& name) {
  if (lastScene_ == "wh_closeup_postofficeboxes" && current_) current_->closePostOfficeBoxes();
  auto it = popUpModules_.find(name);
  // The module is looked up before the open pop-up is touched, so an unknown name leaves that one
  // in place.
  if (it == popUpModules_.end()) {
    std::unique_ptr<Scene> module = popUps().create(name);
    if (!module) {
      std::fprintf(stderr, "wrenhollow: no pop-up is named \"%s\"\n", name.c_str());
      return true;
    }
    it = popUpModules_.emplace(name, std::move(module)).first;
  }
  const bool replacing = !currentInventoryPop.empty();
  if (replacing) {
    if (equalsIgnoringCase(currentInventoryPop, name)) return true;
    // Removes the old pop-up without a fade. In a close-up this also shows the back button, which
    // is hidden again below.
    finishPopUpHide();
  }
  // Held until the pop-up has sprung in.
  SharedInputLock lock = SharedInputLock::take();
  currentInventoryPop = name;
  if (isCloseUp) hud_->hideBackButton();
  auto& layer = *invPopUpView;
  layer.x = 480;
  layer.y = 320;
  layer.xScale = layer.yScale = 0.8;
  // A replacement starts opaque, so the layer does not blink between two pop-ups; a first opening
  // fades in.
  layer.alpha = replacing ? 1 : 0;
  // A plain pointer is enough: popUpModules_ owns the module and does not erase it while the
  // Stager lives.
  openPopUp_ = it->second.get();
  layer.insert(openPopUp_->create());
  auto& e = eng::engine();
  e.to(invPopUpView, {{eng::Prop::Alpha, 1}}, {.time = 400});
  // The pop-up is opaque after 400 ms, but the lock lasts the full 1500 ms of the spring.
  e.to(invPopUpView, {{eng::Prop::XScale, 1}, {eng::Prop::YScale, 1}},
       {.time = 1500, .easing = eng::ease::outElastic, .onComplete = [this, lock] {
                                                                    finishPopUpShow();
                                                                    lock.release();
                                                                  }});
  return true;
}

void Stager::finishPopUpShow() {
  invPopUpView->x = 480;
  invPopUpView->y = 320;
  invPopUpView->xScale = invPopUpView->yScale = 1;
  invPopUpView->rotation = 0;
  invPopUpView->alpha = 1;
}

bool Stager::hideInventoryPop(std::function<void()> onHidden) {
  // Held until the pop-up has gone; given back before `onHidden`, which may take it again.
  SharedInputLock lock = SharedInputLock::take();
  currentInventoryPop.clear();
  eng::engine().to(invPopUpView, {{eng::Prop::Alpha, 0}}, {.time = 400, .onComplete = [this, onHidden, lock] {
                                                             finishPopUpHide();
                                                             lock.release();
                                                             if (onHidden) onHidden();
                                                           }});
  return true;
}

// Also used when one pop-up replaces another, so it leaves currentInventoryPop to its callers.
// Only the group goes; the module stays loaded.
void Stager::finishPopUpHide() {
  if (isCloseUp) hud_->showBackButton();
  invPopUpView->removeChildren();
  openPopUp_ = nullptr;
}

}  // namespace wh
