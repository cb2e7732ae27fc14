/*
 * Builds a pop-up's display objects and runs its timed steps. Building lays the veil, then fills a
 * map from part names to objects; steps, placements and lifts look their targets up in that map,
 * so a part must be registered before anything names it. Conditions are read from gameData during
 * building, so a step changes only what is on show and lasting progress has to go through
 * setSlot(). A step that animates holds the input lock, which the tap areas check before they pass
 * a tap on.
 */
#include "satchel/popups/popup.h"

#include <algorithm>

#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"

namespace wh::popups {

namespace {
// Large enough to cover every screen shape around the design space.
constexpr double kVeilWidth = 2272, kVeilHeight = 1452, kVeilAlpha = 0.6;

bool anySet(const std::vector<int>& slots) { return std::any_of(slots.begin(), slots.end(), isSet); }
bool allSet(const std::vector<int>& slots) { return std::all_of(slots.begin(), slots.end(), isSet); }
bool noneSet(const std::vector<int>& slots) { return std::none_of(slots.begin(), slots.end(), isSet); }

void applyPose(eng::DisplayObject& obj, const Pose& p) {
  obj.x = p.x;
  obj.y = p.y;
  obj.rotation = p.rotation;
  obj.xScale = obj.yScale = p.scale;
}
}  // namespace

bool When::holds() const {
  if (never) return false;
  // An empty list passes allSet and noneSet but fails anySet, so anyOf needs its own test for
  // being empty.
  return allSet(on) && noneSet(off) && (anyOf.empty() || anySet(anyOf));
}

bool isSet(int slot) { return gameData[slot].truthy(); }

void setSlot(int slot) {
  gameData[slot] = true;
  saveGameData();
}

void solveHint(int row) {
  // Rows count from 1 and the list from 0, so a row equal to the size is the last valid one. Row 0
  // would pass the size test and then index far out of range.
  if (row < 1 || size_t(row) > removedHints.size()) return;
  removedHints[size_t(row - 1)] = 0;
  saveRemovedHints();
}

const std::string& itemName(int row) { return invName(row); }

std::string superitemPicture(std::string_view name, std::string_view ext) {
  return "images/wh_superitem_" + std::string(name) + std::string(ext);
}

// ----- steps -----

Move tween(std::vector<std::string> parts, std::vector<eng::PropTarget> to, double time, double at,
           eng::Easing easing) {
  return {.op = Op::Tween, .parts = std::move(parts), .at = at, .time = time, .to = std::move(to), .easing = easing};
}
Move set(std::vector<std::string> parts, std::vector<eng::PropTarget> to, double at) {
  return {.op = Op::Set, .parts = std::move(parts), .at = at, .to = std::move(to)};
}
Move sound(std::string name, double at) { return {.op = Op::Sound, .at = at, .sound = std::move(name)}; }
Move lift(std::string part, double at) { return {.op = Op::Lift, .parts = {std::move(part)}, .at = at}; }
Move call(std::function<void(PopUp&)> fn, double at) { return {.op = Op::Call, .at = at, .call = std::move(fn)}; }

std::vector<eng::PropTarget> position(double x, double y) { return {{eng::Prop::X, x}, {eng::Prop::Y, y}}; }
std::vector<eng::PropTarget> scale(double s) { return {{eng::Prop::XScale, s}, {eng::Prop::YScale, s}}; }
std::vector<eng::PropTarget> positionScale(double x, double y, double s) {
  auto targets = position(x, y);
  for (const auto& t : scale(s)) targets.push_back(t);
  return targets;
}
std::vector<eng::PropTarget> opacity(double a) { return {{eng::Prop::Alpha, a}}; }

bool Step::animates() const {
  // An explicit end makes even a step of immediate moves count as animating.
  return end > 0 ||
         std::any_of(moves.begin(), moves.end(), [](const Move& m) { return m.op == Op::Tween || m.at > 0; });
}

// An explicit end wins even over later moves. Otherwise the latest finish counts: the diary's
// fabric step has tweens ending at 400, 1200 and 1500 and a lift at 400, which gives 1500.
double Step::length() const {
  if (end > 0) return end;
  double last = 0;
  for (const Move& m : moves) last = std::max(last, m.at + (m.op == Op::Tween ? m.time : 0));
  return last;
}

// Moves are taken in list order, so a set at 0 has already acted when a tween listed after it is
// handed to the engine.
void PopUp::play(const Step& step, std::function<void()> done) {
  auto& e = eng::engine();
  for (const Move& m : step.moves) {
    if (m.op == Op::Tween) {
      for (const auto& name : m.parts)
        e.to(partPtr(name), m.to, {.time = m.time, .delay = m.at, .easing = m.easing});
      continue;
    }
    // A copy of the move: steps made on the spot are gone by the time a later move runs.
    auto act = [this, m] {
      switch (m.op) {
        case Op::Set:
          for (const auto& name : m.parts)
            if (eng::DisplayObject* obj = part(name))
              for (const auto& t : m.to)
                if (double* v = obj->property(t.prop)) *v = t.value;
          break;
        case Op::Sound: playSFX(m.sound); break;
        case Op::Lift: liftOut(m.parts.front(), true); break;
        case Op::Call: m.call(*this); break;
        case Op::Tween: break;
      }
    };
    if (m.at > 0)
      after(m.at, act);
    else
      act();
  }
  // Here done runs before play() returns, with every move already carried out.
  if (!step.animates()) {
    if (done) done();
    return;
  }
  holdInput(step.length(), std::move(done));
}

// ----- the pop-up -----

void PopUp::build(eng::Group& group) {
  // The map outlives the group, so names from the previous opening must go before new parts are
  // registered.
  parts_.clear();
  auto veil = eng::newRect(&group, 0, 0, kVeilWidth, kVeilHeight);
  veil->tint = {0, 0, 0};
  veil->alpha = kVeilAlpha;
  // Nothing of the scene below reacts while a pop-up is open, whatever the lock or phase.
  veil->onTouch = [](const eng::TouchEvent&) { return true; };
  buildContent(group);
}

// Does nothing if the part or the artwork group is not registered. Steps keep the place, so that
// the next tween carries on from there; place() does not, as it sets a new pose straight
// afterwards.
void PopUp::liftOut(std::string_view name, bool keepPlace) {
  auto* artwork = dynamic_cast<eng::Group*>(part(kArtwork));
  if (auto obj = partPtr(name); obj && artwork) artwork->insert(obj, keepPlace);
}

void PopUp::registerPart(std::string name, std::shared_ptr<eng::DisplayObject> obj) {
  parts_[std::move(name)] = std::move(obj);
}

std::shared_ptr<eng::DisplayObject> PopUp::partPtr(std::string_view name) const {
  auto it = parts_.find(name);
  return it == parts_.end() ? nullptr : it->second;
}

// The bare pointer stays good only while the map holds the object, that is until the next build or
// until its name is registered again.
eng::DisplayObject* PopUp::part(std::string_view name) const { return partPtr(name).get(); }

void PopUp::addParts(eng::Group& group, const std::vector<Part>& parts) {
  for (const Part& p : parts) {
    std::shared_ptr<eng::DisplayObject> obj;
    if (p.emptyGroup) {
      obj = eng::newGroup(&group);
    } else {
      eng::Group* parent = &group;
      // The name is registered for the picture and not for its holder, so a tween moves the
      // picture while the mask stays still.
      if (!p.mask.empty()) {
        auto holder = eng::newGroup(&group);
        holder->setMask(superitemPicture(p.mask, ".jpg"));
        parent = holder.get();
      }
      obj = eng::newImage(parent, superitemPicture(p.name));
      if (p.anchorTop) obj->anchorY = 0;
    }
    applyPose(*obj, p.pose);
    obj->alpha = p.shown.holds() ? 1 : 0;
    registerPart(p.name, obj);
  }
}

void PopUp::place(const std::vector<Placement>& placements) {
  for (const Placement& pl : placements) {
    if (!pl.when.holds()) continue;
    auto obj = partPtr(pl.part);
    if (!obj) continue;
    // Lifting comes before the pose, because the pose is meant in the artwork's coordinates. With
    // the fabric pulled out, it lands at (-60, -100), just where the step's tween left it.
    if (pl.lifted) liftOut(pl.part, false);
    applyPose(*obj, pl.pose);
  }
}

std::shared_ptr<eng::Shape> PopUp::addArea(eng::Group& group, const Area& area, std::function<void()> onTap) {
  auto r = eng::newRect(&group, area.x, area.y, area.w, area.h);
  r->alpha = 0;
  r->isHitTestable = true;
  r->onTouch = [onTap = std::move(onTap)](const eng::TouchEvent& e) {
    if (busy == 0 && e.phase == eng::Phase::Began) onTap();
    return true;
  };
  return r;
}

void PopUp::holdInput(double ms, std::function<void()> fn) {
  // Not bound to the group: the lock comes off at its time even if the pop-up was destroyed
  // meanwhile (its own step then no longer runs).
  eng::engine().timer(ms, [lock = SharedInputLock::take(), group = std::weak_ptr<eng::Group>(groupPtr()),
                           fn = std::move(fn)] {
    // The weak pointer keeps the timer from prolonging the group's life. fn runs before the
    // release, so a step it starts takes its own lock before this one comes off.
    const auto g = group.lock();
    if (fn && g && !g->destroyed()) fn();
    lock.release();
  });
}

// The artwork group is registered first because lifting looks it up by name, and placements follow
// the parts they move. The hot area goes into the outer group, so the artwork's pose and tweens
// leave it where it is. opened() comes last, when every part can be named.
void ArtworkPopUp::buildContent(eng::Group& group) {
  auto artwork = eng::newGroup(&group);
  registerPart(kArtwork, artwork);
  addParts(*artwork, layout_.parts);
  applyPose(*artwork, layout_.artwork);
  place(layout_.placements);
  addArea(group, layout_.hotArea, [this] { tapped(); });
  opened();
}

}  // namespace wh::popups
