#pragma once
// What every inventory pop-up is made of. A pop-up group is drawn around its own origin, which
// the pop-up layer puts at the centre of the design space: a veil that darkens the scene and
// swallows every touch, then the item's pictures, then the areas that answer taps.
//
// The pop-up modules stay loaded for the whole run and build a fresh group at every opening, so
// everything a pop-up shows is chosen from gameData and the inventory when it is built; nothing
// of an earlier opening is kept.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "shell/scene.h"

namespace wh::popups {

// ----- conditions on the progress slots -----

// Holds while every slot of `on` is true, every slot of `off` false and, when `anyOf` is given,
// at least one slot of it true. An empty condition always holds.
struct When {
  std::vector<int> on, off, anyOf;
  bool never = false;
  bool holds() const;
};
inline When hidden() { return {.never = true}; }

bool isSet(int slot);
// Sets a boolean slot to true and saves the progress.
void setSlot(int slot);
// Marks a hint solved and saves the hint list.
void solveHint(int row);
// The current language's name of an item row.
const std::string& itemName(int row);

// ----- pictures -----

struct Pose {
  double x = 0, y = 0, rotation = 0, scale = 1;
};

// One piece of a pop-up's artwork, named after its picture "images/wh_superitem_<name>.png".
struct Part {
  std::string name;
  Pose pose{};
  When shown{};            // fully opaque at building while this holds, else transparent
  std::string mask;        // set: the picture lies in a holder group clipped by the mask
                           // "images/wh_superitem_<mask>.jpg" centred on the holder
  bool anchorTop = false;  // hangs from the middle of its top edge
  bool emptyGroup = false; // a group to put things into later (the torch's flame)
};

// A pose that replaces a part's pose at building while the condition holds; later ones win.
// A lifted part is taken out of its masked holder and laid on top of the artwork, unclipped.
struct Placement {
  When when;
  std::string part;
  Pose pose;
  bool lifted = false;
};

inline constexpr const char* kArtwork = "artwork";  // the part name of the artwork group itself

std::string superitemPicture(std::string_view name, std::string_view ext = ".png");

// ----- timed steps -----

enum class Op { Tween, Set, Sound, Lift, Call };
class PopUp;

// One thing a step does, `at` ms after the step starts. Tweens run from where the part stands
// when they begin.
struct Move {
  Op op;
  std::vector<std::string> parts;
  double at = 0, time = 0;
  std::vector<eng::PropTarget> to;
  eng::Easing easing = eng::ease::linear;
  std::string sound;
  std::function<void(PopUp&)> call;
};
Move tween(std::vector<std::string> parts, std::vector<eng::PropTarget> to, double time, double at = 0,
           eng::Easing easing = eng::ease::linear);
Move set(std::vector<std::string> parts, std::vector<eng::PropTarget> to, double at = 0);
Move sound(std::string name, double at = 0);
Move lift(std::string part, double at);
Move call(std::function<void(PopUp&)> fn, double at);

// The targets the step tables use most.
std::vector<eng::PropTarget> position(double x, double y);
std::vector<eng::PropTarget> scale(double s);
std::vector<eng::PropTarget> positionScale(double x, double y, double s);
std::vector<eng::PropTarget> opacity(double a);

// The moves of one step start together. A step that animates (any tween or any move after 0)
// holds the input lock until `end` (0: until its last tween ends); one that does not runs at
// once and leaves the lock alone.
struct Step {
  std::vector<Move> moves;
  double end = 0;
  bool animates() const;
  double length() const;
};

// ----- the pop-up -----

// The standard hot area is 600 x 500 centred at (0, -40).
struct Area {
  double w = 600, h = 500, x = 0, y = -40;
};

class PopUp : public Scene {
 public:
  // A named part of the group being shown (a picture, a holder's picture, the artwork group or
  // another group the pop-up registered); null when there is none.
  eng::DisplayObject* part(std::string_view name) const;
  // Plays a step; `done` runs at its end, before the input lock is lowered.
  void play(const Step& step, std::function<void()> done = nullptr);

 protected:
  void build(eng::Group& group) final;
  // Adds the pop-up's pictures and areas above the veil.
  virtual void buildContent(eng::Group& group) = 0;

  // Pictures, bottom to top, into a group, each registered by its name.
  void addParts(eng::Group& group, const std::vector<Part>& parts);
  void place(const std::vector<Placement>& placements);
  // Takes a part out of its holder and lays it on top of the artwork group.
  void liftOut(std::string_view name, bool keepPlace);
  void registerPart(std::string name, std::shared_ptr<eng::DisplayObject> obj);
  std::shared_ptr<eng::DisplayObject> partPtr(std::string_view name) const;

  // An invisible rectangle that still receives touches and claims every one that reaches it;
  // `onTap` runs for a touch that begins while input is free.
  std::shared_ptr<eng::Shape> addArea(eng::Group& group, const Area& area, std::function<void()> onTap);
  // Raises the input lock now and lowers it after ms, running fn first.
  void holdInput(double ms, std::function<void()> fn);

 private:
  std::map<std::string, std::shared_ptr<eng::DisplayObject>, std::less<>> parts_;
};

// A pop-up of the common form: its artwork group of parts, scaled and moved as a whole, and one
// hot area above it.
struct Layout {
  std::vector<Part> parts;
  Pose artwork;
  std::vector<Placement> placements;
  Area hotArea{};
};

class ArtworkPopUp : public PopUp {
 public:
  explicit ArtworkPopUp(Layout layout) : layout_(std::move(layout)) {}

 protected:
  void buildContent(eng::Group& group) final;
  // A tap on the hot area while input is free.
  virtual void tapped() = 0;
  // The pop-up's own step after building, if any.
  virtual void opened() {}

 private:
  Layout layout_;
};

}  // namespace wh::popups
