/*
 * Plays a conversation from its table: build() shows the first line, each accepted press brings
 * the next one, and the press on the last line runs finish(), which writes the slots, saves and
 * changes the scene. The extras are closures made with the table and run later against the live
 * talk. addTalk() registers the scene and keeps its hand-over in a map that interruptedTalk() and
 * withOwedTalks() read, so a talk has to be registered before either can find it.
 */
#include "world/kit/talk.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/scene_traits.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "shell/stager.h"
#include "world/kit/scene_graph.h"
#include "world/kit/steps.h"

namespace wh::kit {

using eng::Prop;

namespace {
constexpr int kContinueCaptionRow = 3;
constexpr double kCaptionSize = 32;
constexpr double kCaptionGap = 5;

bool english() { return userSettings[setting::kLanguage] == "en"; }

struct TalkRecord {
  std::string name;
  HandOver handOver;
  Value stage;  // what the talk stores in the stage slot
};
std::map<std::string, TalkRecord>& talks() {
  // Built at the first call, so even a registration made during static initialisation finds the
  // map ready. It is sorted by scene name.
  static std::map<std::string, TalkRecord> all;
  return all;
}

// Whether a stage still falls short of the value a talk stores there.
bool shortOf(const Value& now, const Value& stored) {
  // A flag has no order, so any difference counts as short. A number is short only while it is
  // lower: with 3 stored, 2 is short, but 3 and 5 are not.
  if (stored.isBool()) return !(now == stored);
  return now.number() < stored.number();
}
}  // namespace

// ----- extras -----

Extra sound(std::string name) {
  return [name = std::move(name)](Talk&) { playSFX(name); };
}
Extra soundAfter(std::string name, double ms) {
  return [name = std::move(name), ms](Talk&) { playSFXLater(name, ms); };
}
Extra loop(std::string name, double factor) {
  return [name = std::move(name), factor](Talk& t) { t.ownLoop(name, factor); };
}
Extra stopLoop(std::string name) {
  return [name = std::move(name)](Talk&) { stopLoopingSFX(name); };
}
Extra fade(size_t picture, double alpha, double ms, double delay) {
  return [=](Talk& t) {
    auto obj = t.picture(picture).shared_from_this();
    t.tween(obj, {{Prop::Alpha, alpha}}, {.time = ms, .delay = delay});
  };
}
Extra setAlpha(size_t picture, double alpha) {
  return [=](Talk& t) { t.picture(picture).alpha = alpha; };
}
Extra toTop(size_t picture) {
  return [=](Talk& t) { t.picture(picture).toFront(); };
}
Extra moveTo(size_t picture, double x, double y, double ms, double delay, eng::Easing easing) {
  return [=](Talk& t) {
    auto obj = t.picture(picture).shared_from_this();
    t.tween(obj, {{Prop::X, x}, {Prop::Y, y}}, {.time = ms, .delay = delay, .easing = easing});
  };
}
Extra placeAt(size_t picture, double x, double y) {
  return [=](Talk& t) {
    t.picture(picture).x = x;
    t.picture(picture).y = y;
  };
}

// ----- the close-up -----

void Talk::buildPictures(eng::Group& group) {
  auto stack = eng::newGroup(&group);
  auto add = [&](const std::string& path, double alpha) {
    auto img = eng::newImageRect(stack.get(), path, 1440, 726);
    img->x = 480;
    img->y = 320;
    img->alpha = alpha;
    pictures_.push_back(img);
  };
  add(spec_.background, 1);
  for (const auto& p : spec_.pictures) add(p, 0);
}

void Talk::build(eng::Group& group) {
  buildPictures(group);
  button_ = eng::newImage(&group, kContinueButton, kButtonX, kButtonY + yShift);
  button_->alpha = 0;
  button_->isHitTestable = true;
  button_->onTouch = [this](const eng::TouchEvent& e) { return press(e); };
  pressed_ = eng::newImage(&group, kContinueButtonPressed, kButtonX, kButtonY + yShift);
  pressed_->alpha = 0;
  caption_ = eng::newText(&group, "(" + ui(kContinueCaptionRow) + ")", button_->x + button_->width / 2 + kCaptionGap,
                          kCaptionY + yShift, {myFont, kCaptionSize}, {1, 1, 1});
  caption_->anchorX = caption_->anchorY = 0;
  caption_->alpha = 0;

  // Without lines the button stays at alpha 0, which press() refuses, so no press leads to
  // finish().
  if (spec_.lines.empty()) return;
  popText(spec_.lines.front().row, true, spec_.firstLineDelay, true);
  tween(button_, {{Prop::Alpha, 1}}, {.time = kButtonFadeMs, .delay = spec_.firstButtonDelay});
  if (!english()) tween(caption_, {{Prop::Alpha, 1}}, {.time = kButtonFadeMs, .delay = spec_.firstButtonDelay});
  if (isDesktop) onPointer([this](const eng::MouseEvent& m) { hover(m); });
  perform(spec_.lines.front());
}

void Talk::perform(const TalkLine& line) {
  for (const auto& extra : line.extras) extra(*this);
}

bool Talk::press(const eng::TouchEvent& e) {
  if (e.phase != eng::Phase::Began || busy != 0 || button_->alpha <= kPressAbove) return true;
  playSFX("sfx_button");
  // A press may come while the button is still fading in: that fade must not bring it back
  // before the next line.
  auto& engine = eng::engine();
  const eng::DisplayObject* faded[] = {button_.get(), pressed_.get(), caption_.get()};
  for (const auto* o : faded) engine.cancelTweens(*o);
  // Falling below kPressAbove at once makes press() refuse a second tap until the button has faded
  // back in, also while finish() is changing the scene.
  button_->alpha = 0;
  pressed_->alpha = 1;
  // line_ counts from 1, so it is also the index of the next line. With three lines the first
  // press finds 1, takes lines[1] and leaves 2; the third finds 3 and finishes.
  if (size_t(line_) >= spec_.lines.size()) {
    finish();
    return true;
  }
  const TalkLine& next = spec_.lines[size_t(line_)];
  ++line_;
  perform(next);
  releaseText();
  later(kLineAfterPressMs, [row = next.row] { popText(row, true, 0, true); });
  tween(pressed_, {{Prop::Alpha, 0}}, {.time = kButtonFadeMs});
  tween(button_, {{Prop::Alpha, 1}}, {.time = kButtonFadeMs, .delay = next.buttonDelay});
  if (!english()) {
    tween(caption_, {{Prop::Alpha, 0}}, {.time = kButtonFadeMs});
    // This fade starts buttonDelay after the press, so a delay under kButtonFadeMs would overlap
    // the fade out above.
    tween(caption_, {{Prop::Alpha, 1}}, {.time = kButtonFadeMs, .delay = next.buttonDelay});
  }
  return true;
}

void Talk::hover(const eng::MouseEvent& m) {
  // Waiting for the fully shown button keeps the pointer from disturbing the pressed picture while
  // it fades after a press.
  if (busy != 0 || button_->alpha != 1) return;
  eng::Point p;
  if (!group().contentToLocal({m.x, m.y}, p)) return;
  const bool inside = std::abs(p.x - button_->x) < button_->width / 2 && std::abs(p.y - button_->y) < button_->height / 2;
  pressed_->alpha = inside ? 1 : 0;
}

std::vector<std::string> Talk::ways() const {
  std::vector<std::string> all = spec_.chosenFrom;
  if (!spec_.destination.empty()) all.push_back(spec_.destination);
  return all;
}

void Talk::finish() {
  for (const auto& extra : spec_.ending) extra(*this);
  // Stored and saved before the change of scene, so a talk heard to its end is not owed again if
  // the game closes during the change.
  for (const auto& w : spec_.writes) gameData[w.slot] = w.value;
  saveGameData();
  // Asked after the slots are written, so the choice can depend on what this talk has just stored.
  // It takes precedence over spec_.destination.
  const std::string destination = spec_.chooseDestination ? spec_.chooseDestination() : spec_.destination;
  if (const auto ways = this->ways(); std::find(ways.begin(), ways.end(), destination) == ways.end())
    noteUndeclaredWay(hasStager() ? stager().lastScene() : "a talk", destination);
  if (!sceneTraits(destination).conversation && hasHud()) hud().changeHUDtoGame();
  cleanUp();
  stager().changeScene(destination, spec_.effect);
}

void addTalk(const std::string& name, std::function<TalkSpec()> spec) {
  addTalk(name, std::move(spec), [](TalkSpec s) { return std::make_unique<Talk>(std::move(s)); });
}

void addTalk(const std::string& name, std::function<TalkSpec()> spec, MakeTalk make) {
  // The table is made once here, for the hand-over, and again by the factory below whenever the
  // scene is built. Lines may therefore follow the state at opening, while the recorded stage
  // value is the one at registration.
  const TalkSpec s = spec();
  if (s.handOver) {
    // A hand-over whose stage slot is not among the writes gets no record, so the talk is never
    // reported as owed. If the slot is written twice, the later value is kept.
    for (const auto& w : s.writes)
      if (w.slot == s.handOver->stageSlot) talks()[name] = {name, *s.handOver, w.value};
  }
  scenes().add(name, [spec = std::move(spec), make = std::move(make)] { return make(spec()); });
  declareScene(name, {.conversation = true});
}

std::vector<Exit> withOwedTalks(int personSlot, std::vector<Exit> others) {
  std::vector<Exit> all;
  for (const auto& [name, t] : talks())
    if (t.handOver.person() == personSlot) all.push_back(talkExit(name, "fade"));
  all.insert(all.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  return all;
}

std::optional<std::string> interruptedTalk(int personSlot) {
  const TalkRecord* owed = nullptr;
  for (const auto& [name, t] : talks()) {
    if (t.handOver.person() != personSlot || !gameData[t.handOver.recordSlot].truthy()) continue;
    if (!shortOf(gameData[t.handOver.stageSlot], t.stage)) continue;
    // Of two owed talks the earlier one in the person's chain comes first.
    if (!owed || t.stage.number() < owed->stage.number()) owed = &t;
  }
  if (!owed) return std::nullopt;
  return owed->name;
}

}  // namespace wh::kit
