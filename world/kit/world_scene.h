#pragma once
// A location scene or close-up put together from a table: background, overlays, ambient pieces,
// hotspots, ambience loops and the map location. A scene with puzzle code of its own derives
// from WorldScene and adds its arrival steps and handlers.
//
// Build order: the background, then the layers in the table's order (overlays, lights, clock
// hands, clouds and sprites by default), the hotspots last and in their order; then the clouds
// start, the lights flicker and the hands are set; the arrival steps and the ambience loops in
// the order the table asks; `saveMapLocation` as the last step of a location.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/kit/ambient.h"
#include "world/kit/condition.h"
#include "world/kit/hotspot.h"
#include "world/kit/kit_scene.h"

namespace wh::kit {

struct Background {
  std::string picture;  // "" for the hour background "images/" + name + "_bg_" + hour + ".jpg"
  static Background byHour() { return {}; }
  static Background fixed(std::string picture) { return {std::move(picture)}; }
};

// A picture over the background, shown from the start only while its condition holds.
struct Overlay {
  std::string picture;
  double x = 480, y = 320;
  Condition shows = always();
  double wobble = 0;
  std::string mask = "";  // when given, the picture lies in a group of its own under this mask
  bool late = false;      // built in the LateOverlays layer (a picture above the lights or hands)
};

struct Ambience {
  std::string name;
  double factor = 1;
  Condition plays = always();
};

// Overlays holds the overlays that are not late, LateOverlays the late ones; overlay(i) stays
// the table's i-th either way. Own: the pieces a scene builds itself (masked groups, figures
// that animate), in buildOwn().
enum class Layer { Overlays, Lights, Hands, Beacon, Clouds, Sprites, LateOverlays, Own };

// The police car's beacon over a place: built always, shown and sweeping only while its
// condition holds (the police have come), else drawn at alpha 0 and still.
struct PoliceBeacon {
  Beacon beacon;
  Condition shows = always();
};

struct SceneSpec {
  std::string name;  // the module name; hour backgrounds and masks are named after it
  Background background;
  std::vector<Overlay> overlays;
  std::optional<Lights> lights;
  std::optional<ClockHands> hands;
  std::optional<PoliceBeacon> beacon;
  std::optional<Clouds> clouds;
  std::vector<SpriteLoop> sprites;
  std::vector<Hotspot> hotspots;
  std::vector<Ambience> ambience;
  int mapLocation = 0;  // 0: a close-up, which reports none
  // The place a location shows, for its map location: "" for its name without a view number at
  // its end. Two scenes that tell one place at different times (an auditorium empty and full)
  // give the same place here.
  std::string place;
  std::vector<Layer> layers = {Layer::Overlays, Layer::Lights,  Layer::Hands,        Layer::Beacon,
                               Layer::Clouds,   Layer::Sprites, Layer::LateOverlays, Layer::Own};
  // The town starts its loops after its arrival steps; the coast and the north before them.
  bool loopsBeforeArrival = false;
  // The ways out the scene's own code takes beyond its hotspots' (a talk after a hand-over, a way
  // back after a solve, a talk chosen by the state): declared here so the scene lists them all.
  std::vector<Exit> exits;
};

// The cloud mask named after a scene.
std::string cloudMask(const std::string& scene);

class WorldScene : public KitScene {
 public:
  explicit WorldScene(SceneSpec spec) : spec_(std::move(spec)) {}

  const SceneSpec& spec() const { return spec_; }
  eng::Image& background() { return *background_; }
  eng::Image& overlay(size_t i) { return *overlays_.at(i); }
  eng::Shape& hotspot(size_t i) { return *hotspots_.at(i); }
  const std::shared_ptr<eng::Group>& lights() const { return lights_; }
  const std::shared_ptr<eng::Group>& clouds() const { return clouds_; }
  const std::shared_ptr<eng::Group>& beacon() const { return beacon_; }
  const BuiltHands& hands() const { return hands_; }
  const std::vector<std::shared_ptr<eng::Sprite>>& sprites() const { return sprites_; }

  // Every way out the scene declares: its hotspots' and its own.
  std::vector<Exit> exits() const;
  std::vector<std::string> ways() const override;

  // ----- leaving; each returns false and does nothing when the destination is not a scene
  // of the game yet, or while input is held -----
  bool walkTo(const std::string& destination, const std::string& sound, const std::vector<LoopStop>& stops,
              const std::optional<LaterSound>& then = std::nullopt);
  // cleanUp(), then the change.
  bool leaveTo(const std::string& destination, const std::string& effect, double x = 0, double y = 0);
  bool openCloseUp(const std::string& closeUp, double x, double y) { return leaveTo(closeUp, "zoomAndFade", x, y); }
  // The heads-up display to its menu state, cleanUp(), the change.
  bool openTalk(const std::string& talk, const std::string& effect, double x = 0, double y = 0);
  // Takes the way out; a close-up or talk zooms towards (x, y).
  bool take(const Exit& exit, double x = 0, double y = 0);
  // After a hand-over: input held for 500 ms, then the talk opens with "fade".
  void handOverToTalk(const std::string& talk, double holdMs = 500);
  void handOverToTalk(const TalkAfter& next) { handOverToTalk(next.talk, next.holdMs); }
  // The talk a hand-over still owes this person (the game was closed during it) opens with
  // "fade"; returns whether one was owed.
  bool openOwedTalk(int personSlot);

  // A timed step: input is held from now until the step calls its `done` (the first call frees
  // it; later ones do nothing).
  using Sequence = std::function<void(std::function<void()> done)>;
  void holdWhile(Sequence sequence);

 protected:
  void build(eng::Group& group) override;
  // The scene's own arrival steps (one-time changes, clock changes), run near the end of the
  // build.
  virtual void arrive() {}
  // The scene's own pieces, built where its table puts Layer::Own.
  virtual void buildOwn(eng::Group&) {}

  // Reveal on entry: when the solved flag is set and the shown flag is not, the shown flag is
  // set and saved, input is held, and after `delayMs` the sequence plays; it calls `done` at
  // its last step, which frees input.
  void revealOnEntry(int solvedSlot, int shownSlot, Sequence sequence, double delayMs = 1000);
  // The same with one flag: the first visit (the flag false) sets and saves it, and the sequence
  // plays `delayMs` later with input held meanwhile; later visits play nothing.
  void onFirstVisit(int shownSlot, Sequence sequence, double delayMs = 1000);
  // A puzzle whose clue lies elsewhere checks its stored state once more 1100 ms after the
  // build, with input held: when the gate and the state hold, `solve` runs and calls its
  // `done` when it has finished; otherwise input is freed at once.
  void checkPuzzleAfterBuild(Condition gate, Condition solved, Sequence solve);

 private:
  void buildLayer(eng::Group& group, Layer layer);
  SceneSpec spec_;
  std::shared_ptr<eng::Image> background_;
  std::vector<std::shared_ptr<eng::Image>> overlays_;
  std::vector<std::shared_ptr<eng::Shape>> hotspots_;
  std::shared_ptr<eng::Group> lights_, clouds_, beacon_;
  BuiltHands hands_;
  std::vector<std::shared_ptr<eng::Sprite>> sprites_;
};

// The choice (firstChoice()) that opens the talk the person with this stage slot still owes after a
// hand-over (WorldScene::openOwedTalk()): first in the person's list, as an owed talk is heard
// before anything else, whatever is selected. It declares every talk the person may owe.
Choice owedTalk(int personSlot);

// ----- the plain close-ups -----
inline constexpr double kFullW = 1440, kFullH = 726, kCentreX = 480, kCentreY = 320;
// One hotspot over the whole picture.
Hotspot wholePicture(Claim claim, Action action);
// Whether the reveal that revealOnEntry plays for these two flags has played on an earlier
// visit: the scene then builds its pictures as they stand after it.
bool revealPlayed(int solvedSlot, int shownSlot);

// Hands over one item: a tap while the taken flag is false sets it, saves, adds the item, shows
// the taken picture, plays "sfx_takeitem" and shows the text; later taps do nothing.
struct ItemCloseUp {
  std::string name;
  std::string background;
  std::string takenPicture;
  int takenSlot;
  int itemRow;
  int textRow;
  bool advancesClock = true;
  std::function<void()> alsoSets;           // further slots the hand-over writes
  std::function<void(WorldScene&)> after;   // a step that follows
  std::optional<TalkAfter> talkAfter;       // the talk that follows, declared by itemCloseUp()
  std::vector<Exit> exits;                  // the ways `after` may take
};
SceneSpec itemCloseUp(ItemCloseUp closeUp);
// The hand-over itself, for a close-up that hands its item over from an area of its own: while
// the taken flag is false it takes the steps above, giving `picture` the alpha `takenAlpha`, and
// returns true; afterwards it does nothing and returns false.
bool takeItem(WorldScene& scene, const ItemCloseUp& closeUp, eng::DisplayObject& picture, double takenAlpha = 1);
// One picture whose tap shows one text.
SceneSpec textCloseUp(std::string name, std::string background, int row);

// A passage underground: one background, the way ahead over most of the picture (800 x 600 at
// (400, 240), letting every touch fall through), any side ways above it, and the back strip last;
// every walk plays the same footsteps.
struct Passage {
  std::string name;
  std::string background;
  std::string ahead;
  std::string back;
  int mapLocation;
  std::string footsteps;
  std::vector<Hotspot> sides = {};
};
SceneSpec passage(Passage p);

// A clue: a tap notes a journal page (the new-entry animation plays the first time; later taps
// note nothing) and shows the text, if any. With a seen flag the tap acts only while the flag is
// false: it sets and saves the flag and notes the page again, so the animation also plays for a
// page noted elsewhere before; later taps do nothing.
struct ClueCloseUp {
  std::string name;
  std::string background;
  std::string page;  // "page1" .. "page10"
  int textRow = 0;   // 0: no text
  int seenSlot = 0;  // 0: no seen flag
};
SceneSpec clueCloseUp(ClueCloseUp closeUp);

}  // namespace wh::kit
