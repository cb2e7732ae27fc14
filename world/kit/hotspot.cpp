/*
 * Turns Hotspot records into invisible touch areas and supplies the actions they run. A touch
 * passes the filter in touchPicture(), then runs the spot's action with the scene and the spot;
 * the action's bool says whether it did something, and the Claim decides from that whether the
 * touch is used up. An action also carries the list of exits it may take, so a wrapper around
 * other actions has to pass their exits on, or the scene's list of ways out would miss them.
 */
#include "world/kit/hotspot.h"

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "world/kit/world_scene.h"

namespace wh::kit {

namespace {
constexpr double kStripW = 1440, kStripH = 140, kStripX = 480, kStripY = 610;
}

Hotspot bottomStrip(Action action, Claim claim) {
  return {.w = kStripW, .h = kStripH, .x = kStripX, .y = kStripY, .claim = claim, .action = std::move(action)};
}

std::shared_ptr<eng::Shape> buildHotspot(eng::Group& parent, WorldScene& scene, const Hotspot& spot) {
  auto shape = eng::newRect(&parent, spot.x, spot.y, spot.w, spot.h);
  // Alpha 0 hides the shape; touchPicture() marks it hit-testable so that it can still be touched.
  shape->alpha = 0;
  shape->rotation = spot.rotation;
  shape->corners = spot.corners;
  if (spot.ellipse) shape->hitShape = eng::HitShape::Ellipse;
  // The spot is copied into the callback, so the caller's record may be a temporary. The scene is
  // only referenced and must outlive the shape. A spot without an action counts as not having
  // acted.
  touchPicture(*shape, spot.claim, [&scene, spot] { return spot.action && spot.action(scene, spot); });
  return shape;
}

void touchPicture(eng::DisplayObject& picture, Claim claim, std::function<bool()> act) {
  picture.isHitTestable = true;
  picture.onTouch = [claim, act = std::move(act)](const eng::TouchEvent& e) {
    // While busy is not 0, nothing runs and even Claim::Always lets the touch go.
    if (busy != 0) return false;
    // Only the start of a touch acts; later phases are claimed by Claim::Always alone, so one tap
    // runs the action once.
    if (e.phase != eng::Phase::Began) return claim == Claim::Always;
    const bool acted = act();
    return claim == Claim::Always || claim == Claim::EveryBegan || (claim == Claim::WhenActing && acted);
  };
}

Action::Action(Fn fn, std::vector<Exit> exits) : fn_(std::move(fn)), exits_(std::move(exits)) {}

// The exit is stored twice: in the function that takes it and in the list that declares it. The
// spot's position goes along for exits that zoom towards it.
Action leave(Exit exit) {
  return {[exit](WorldScene& scene, const Hotspot& spot) { return scene.take(exit, spot.x, spot.y); }, {exit}};
}

Action walk(std::string destination, std::string sound, std::vector<LoopStop> stops, std::optional<LaterSound> then) {
  return leave(walkExit(std::move(destination), std::move(sound), std::move(stops), std::move(then)));
}

Action zoom(std::string closeUp) { return leave(closeUpExit(std::move(closeUp))); }

Action zoomToTalk(std::string talk) { return leave(talkExit(std::move(talk))); }

Action showText(int row) {
  return [row](WorldScene&, const Hotspot&) {
    popText(row);
    return true;
  };
}

// The condition is asked at each touch. When it fails the result is false, so under
// Claim::WhenActing the touch is not used up. The exits are declared whether or not the condition
// holds now.
Action onlyWhile(Condition condition, Action action) {
  auto exits = action.exits();
  return {[condition = std::move(condition), action = std::move(action)](WorldScene& scene, const Hotspot& spot) {
            return holds(condition) && action(scene, spot);
          },
          std::move(exits)};
}

// Reports true whatever the inner action returned, so under Claim::WhenActing the touch is used up
// even when nothing happened.
Action answered(Action action) {
  auto exits = action.exits();
  return {[action = std::move(action)](WorldScene& scene, const Hotspot& spot) {
            if (action) action(scene, spot);
            return true;
          },
          std::move(exits)};
}

Action eitherWay(Condition condition, Exit whenHolds, Exit otherwise) {
  std::vector<Exit> both = {whenHolds, otherwise};
  return {[condition = std::move(condition), whenHolds = std::move(whenHolds), otherwise = std::move(otherwise)](
              WorldScene& scene, const Hotspot& spot) {
            return scene.take(holds(condition) ? whenHolds : otherwise, spot.x, spot.y);
          },
          std::move(both)};
}

Action doorOrCloseUp(int openSlot, Exit through, std::string closeUp) {
  return eitherWay(isSet(openSlot), std::move(through), closeUpExit(std::move(closeUp)));
}

Action firstWay(std::vector<Way> ways) {
  std::vector<Choice> choices;
  for (auto& w : ways) choices.push_back({std::move(w.when), leave(std::move(w.exit))});
  return firstChoice(std::move(choices));
}

// The first choice whose condition holds settles the touch, even if its action is empty or returns
// false; later ones are not tried. Order them from special to general: a choice with an empty
// condition holds at once and hides those after it.
Action firstChoice(std::vector<Choice> choices) {
  std::vector<Exit> all;
  // Collected before `choices` is moved into the function below, which leaves it without its
  // contents.
  for (const auto& c : choices) all.insert(all.end(), c.action.exits().begin(), c.action.exits().end());
  return {[choices = std::move(choices)](WorldScene& scene, const Hotspot& spot) {
            for (const auto& c : choices)
              if (holds(c.when)) return c.action && c.action(scene, spot);
            return false;
          },
          std::move(all)};
}

// The selected item is matched by name, and the first step that fits runs alone. With nothing
// selected no text is shown here; an item that fits no step gets text row 0.
void decideItem(WorldScene& scene, const Hotspot& spot, const ItemUse& use) {
  if (currentInv.empty()) {
    if (use.nothingSelected) use.nothingSelected(scene, spot);
    return;
  }
  for (const auto& s : use.steps) {
    if (currentInv == invName(s.itemRow)) {
      s.step(scene, spot);
      return;
    }
  }
  popText(0);
}

namespace {
std::vector<Exit> exitsOf(const std::vector<ItemStep>& steps, std::vector<Exit> first = {}) {
  for (const auto& s : steps) first.insert(first.end(), s.exits.begin(), s.exits.end());
  return first;
}
}  // namespace

Action useItem(ItemUse use) {
  auto exits = exitsOf(use.steps);
  return {[use = std::move(use)](WorldScene& scene, const Hotspot& spot) {
            decideItem(scene, spot, use);
            return true;
          },
          std::move(exits)};
}

// The first action's exits are declared ahead of the steps' exits. Its result is dropped: the
// touch counts as acted on whatever happens.
Action useItem(Action nothingSelected, std::vector<ItemStep> steps) {
  auto exits = exitsOf(steps, nothingSelected.exits());
  ItemUse use{[nothingSelected = std::move(nothingSelected)](WorldScene& scene, const Hotspot& spot) {
                if (nothingSelected) nothingSelected(scene, spot);
              },
              std::move(steps)};
  return {[use = std::move(use)](WorldScene& scene, const Hotspot& spot) {
            decideItem(scene, spot, use);
            return true;
          },
          std::move(exits)};
}

ItemStep handOverThenTalk(int itemRow, std::function<void(WorldScene&, const Hotspot&)> give, TalkAfter next) {
  // Read before `next` is moved into the step below.
  auto exit = next.exit();
  return {itemRow,
          [give = std::move(give), next = std::move(next)](WorldScene& scene, const Hotspot& spot) {
            // The item is handed over first, so the talk begins with the effects of `give` already
            // in place.
            give(scene, spot);
            scene.handOverToTalk(next);
          },
          {std::move(exit)}};
}

}  // namespace wh::kit
