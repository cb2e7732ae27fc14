#pragma once
// Hotspots: invisible shapes over the artwork that take touches, and the actions they perform.
//
// Where hotspots overlap, the one built later lies above and is offered a touch first. What it
// does with the touch is its claim mode, given explicitly for every hotspot because the areas
// differ on it: some hotspots consume only the touches they act on, most let every touch fall
// through to what lies below, and a few claim every touch that comes while input is free (or
// every touch that begins then, letting moves and ends fall through).
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/display.h"
#include "world/kit/condition.h"
#include "world/kit/exit.h"

namespace wh::kit {

class WorldScene;
struct Hotspot;

// Performs the hotspot's action; returns whether it acted (did anything at all). An action also
// carries the ways out it may take, so a scene's table lists every exit of its hotspots.
class Action {
 public:
  using Fn = std::function<bool(WorldScene&, const Hotspot&)>;

  Action() = default;
  Action(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Action> && std::is_invocable_r_v<bool, F&, WorldScene&, const Hotspot&>)
  Action(F fn) : fn_(std::move(fn)) {}
  // An action of the scene's own that may take these ways out.
  Action(Fn fn, std::vector<Exit> exits);

  bool operator()(WorldScene& scene, const Hotspot& spot) const { return fn_(scene, spot); }
  explicit operator bool() const { return bool(fn_); }
  const std::vector<Exit>& exits() const { return exits_; }

 private:
  Fn fn_;
  std::vector<Exit> exits_;
};

enum class Claim {
  Never,       // the touch always falls through
  WhenActing,  // the touch is consumed when the action acted
  Always,      // every touch while input is free, of any phase, acted on or not
  EveryBegan,  // every "began" touch while input is free, acted on or not; other phases fall through
};

// A hotspot names its fields ({.w = 360, .h = 600, .x = 480, ...}), so no table swaps x, y, w and
// h silently.
struct Hotspot {
  eng::NamedFieldsOnly namedFieldsOnly;
  double w, h;  // size
  double x, y;  // centre in the design space
  Claim claim;
  Action action;
  double rotation = 0;      // a turned rectangle
  bool ellipse = false;     // an ellipse inside the w x h box
  eng::Corners corners{};   // a quad: offsets of its corners (top-left, bottom-left, bottom-right, top-right)
};

// The strip along the bottom edge of a location that walks back the way the player came.
Hotspot bottomStrip(Action action, Claim claim = Claim::WhenActing);

// Builds the hotspot's invisible shape in `parent` with its touch handler.
std::shared_ptr<eng::Shape> buildHotspot(eng::Group& parent, WorldScene& scene, const Hotspot& spot);
// A picture that is its own hotspot (a valve, a lever): it takes touches over its own area as it
// stands at the moment of the touch (turned, mirrored, moved by an animation), by the same rule
// as a table's hotspot: only while input is free, acting on "began", claiming by `claim`. `act`
// returns whether it acted.
void touchPicture(eng::DisplayObject& picture, Claim claim, std::function<bool()> act);

// ----- actions -----
// Takes the way out (see Exit); a close-up zooms towards the hotspot's centre.
Action leave(Exit exit);
// Stops the loops the destination does not play, plays the walking sound, leaves with "fade".
Action walk(std::string destination, std::string sound, std::vector<LoopStop> stops = {},
            std::optional<LaterSound> then = std::nullopt);
// Opens a plain close-up with "zoomAndFade" towards the hotspot's centre.
Action zoom(std::string closeUp);
// Opens a conversation: the heads-up display goes to its menu state first.
Action zoomToTalk(std::string talk);
Action showText(int row);
// Acts only while the condition holds; otherwise the hotspot does nothing.
Action onlyWhile(Condition condition, Action action);
// The action, counted as acted whatever it returns: a person who takes every touch while the
// state gives them the word, even one whose way cannot be taken.
Action answered(Action action);
// One of two ways out by a condition tested at the touch: a door that walks in once it is open
// and opens its close-up while it is shut.
Action eitherWay(Condition condition, Exit whenHolds, Exit otherwise);
// The usual such door: through once its flag is set, its lock's close-up until then.
Action doorOrCloseUp(int openSlot, Exit through, std::string closeUp);
// The first of several ways whose condition holds at the touch (a cabinet that shows its clue
// while shut and its item once open, until the item is taken); when none holds the hotspot does
// nothing and the touch goes on.
struct Way {
  Condition when;
  Exit exit;
};
Action firstWay(std::vector<Way> ways);
// The same for a hotspot that answers by state with more than ways: the first choice whose
// condition holds at the touch takes its action (a talk, a close-up, a text) and returns what
// it returns; the hotspot declares the exits of every choice. When none holds it does nothing and
// the touch goes on. A choice whose condition is always() ends the list as its "otherwise".
struct Choice {
  Condition when;
  Action action;
};
Action firstChoice(std::vector<Choice> choices);

// The talk that follows a hand-over: input is held `holdMs` (the item's sound and text are
// seen), then the talk opens with "fade". Whatever hands over declares its way from here, so the
// talk is named once.
struct TalkAfter {
  std::string talk;
  double holdMs = 500;
  Exit exit() const { return talkExit(talk, "fade"); }
};

// What a hotspot that accepts items does: nothing selected, its own text (or action); the
// expected item of `invnames`, that item's step; anything else, the next "no effect" text.
struct ItemStep {
  int itemRow;
  std::function<void(WorldScene&, const Hotspot&)> step;
  std::vector<Exit> exits = {};  // the ways the step may take, declared by useItem()
};
struct ItemUse {
  std::function<void(WorldScene&, const Hotspot&)> nothingSelected;
  std::vector<ItemStep> steps;
};
// Acts whatever is selected; declares the ways of its steps.
Action useItem(ItemUse use);
// The same with an action for nothing selected (a talk, a text), whose ways it declares too: a
// person who answers an empty hand by a talk and takes an item.
Action useItem(Action nothingSelected, std::vector<ItemStep> steps);
// The same decision outside a hotspot table.
void decideItem(WorldScene& scene, const Hotspot& spot, const ItemUse& use);
// The step that hands the item over to a person: `give` takes it (out of the satchel, the slots
// that record it, saving), then the talk that follows opens; the step declares that talk.
ItemStep handOverThenTalk(int itemRow, std::function<void(WorldScene&, const Hotspot&)> give, TalkAfter next);

}  // namespace wh::kit
