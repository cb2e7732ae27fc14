/*
 * Builds a location from its SceneSpec and carries the player out of it again. build() lays down
 * background, layers and hotspots, then starts what moves and calls arrive(). The ways out all end
 * in leaveTo(), which refuses while input is locked or the destination is unknown and checks the
 * destination against the declared exits. Timed helpers hold the input lock between steps, and
 * gameData flags keep finds and reveals from repeating. The free functions at the end make ready
 * specs for common close-ups and passages, whose actions call back into the scene.
 */
#include "world/kit/world_scene.h"

#include <algorithm>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "shell/stager.h"
#include "world/kit/scene_graph.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/touch_areas.h"

namespace wh::kit {

std::string cloudMask(const std::string& scene) { return "images/" + scene + "_cloudmask.jpg"; }

void WorldScene::build(eng::Group& group) {
  // Without a fixed picture the background depends on checkTime() at build: a result of 2 for
  // scene "wh_x" gives "images/wh_x_bg_2.jpg".
  const std::string bg = spec_.background.picture.empty()
                             ? "images/" + spec_.name + "_bg_" + std::to_string(checkTime()) + ".jpg"
                             : spec_.background.picture;
  background_ = eng::newImageRect(&group, bg, kFullW, kFullH);
  background_->x = kCentreX;
  background_->y = kCentreY;
  for (Layer layer : spec_.layers) buildLayer(group, layer);
  for (const auto& spot : spec_.hotspots) hotspots_.push_back(buildHotspot(group, *this, spot));
  noteTouchAreas(bg, spec_.hotspots);  // for a placeholder of the background

  if (clouds_) startClouds(*this, clouds_, *spec_.clouds);
  // sprites_ is filled in the order of spec_.sprites, so one index serves both; it stays empty
  // when the Sprites layer is not listed.
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (spec_.sprites[i].playsFromStart) playUntilCleanUp(sprites_[i]);
  if (lights_ && holds(spec_.lights->flickers)) startFlicker(*this, lights_, spec_.lights->range);
  if (beacon_ && holds(spec_.beacon->shows)) startBeacon(*this, beacon_, spec_.beacon->beacon);
  if (hands_.hour) setHands(hands_, gameData[slot::kClock].text());

  // The conditions are read when this runs, not here: after arrive() they see flags that arrive()
  // has changed, before it they do not.
  auto loops = [this] {
    for (const auto& a : spec_.ambience)
      if (holds(a.plays)) playLoopingSFX(a.name, a.factor);
  };
  if (spec_.loopsBeforeArrival) loops();
  arrive();
  if (!spec_.loopsBeforeArrival) loops();
  if (spec_.mapLocation > 0) saveMapLocation(spec_.mapLocation);
}

void WorldScene::buildLayer(eng::Group& group, Layer layer) {
  switch (layer) {
    case Layer::Overlays:
    case Layer::LateOverlays:
      // Both overlay passes walk the same list and fill their own entries, so overlays_[i] keeps
      // matching spec_.overlays[i]. A late overlay's entry stays empty until the LateOverlays
      // pass.
      overlays_.resize(spec_.overlays.size());
      for (size_t i = 0; i < spec_.overlays.size(); ++i) {
        const auto& o = spec_.overlays[i];
        if (o.late != (layer == Layer::LateOverlays)) continue;
        auto img = eng::newImage(o.mask.empty() ? &group : maskedGroup(group, o.mask).get(), o.picture, o.x, o.y);
        // A hidden overlay is still built, so that a later step such as takeItem() can reveal it
        // by alpha alone.
        img->alpha = holds(o.shows) ? 1 : 0;
        img->wobble = o.wobble;
        overlays_[i] = img;
      }
      break;
    case Layer::Lights:
      if (spec_.lights) lights_ = buildLights(group, *spec_.lights);
      break;
    case Layer::Hands:
      if (spec_.hands) hands_ = buildHands(group, *spec_.hands);
      break;
    case Layer::Beacon:
      if (spec_.beacon) {
        beacon_ = buildBeacon(group, spec_.beacon->beacon);
        if (!holds(spec_.beacon->shows)) beacon_->alpha = 0;
      }
      break;
    case Layer::Clouds:
      if (spec_.clouds) clouds_ = buildClouds(group, *spec_.clouds);
      break;
    case Layer::Sprites:
      for (const auto& s : spec_.sprites) sprites_.push_back(buildSprite(group, s));
      break;
    case Layer::Own:
      buildOwn(group);
      break;
  }
}

namespace {
// A way out leads somewhere only to a scene the game has, and only while input is free: the
// scene manager would drop the change anyway, and cleanUp() must never run while a timed step
// still holds the lock (a close-up may hand over an item from it).
bool canLeaveFor(const std::string& destination) { return busy == 0 && scenes().has(destination); }
}  // namespace

bool WorldScene::leaveTo(const std::string& destination, const std::string& effect, double x, double y) {
  if (!canLeaveFor(destination)) return false;
  const auto ways = this->ways();
  // An undeclared way is noted but still taken.
  if (std::find(ways.begin(), ways.end(), destination) == ways.end()) noteUndeclaredWay(spec_.name, destination);
  cleanUp();
  stager().changeScene(destination, effect, x, y);
  return true;
}

bool WorldScene::walkTo(const std::string& destination, const std::string& sound, const std::vector<LoopStop>& stops,
                        const std::optional<LaterSound>& then) {
  // A way to a scene the game does not have yet does nothing, and the loops go on.
  if (!canLeaveFor(destination)) return false;
  // The stop conditions are read while the scene is still whole; leaveTo() cleans it up
  // afterwards.
  for (const auto& s : stops)
    if (holds(s.when)) stopLoopingSFX(s.name);
  if (!sound.empty()) playSFX(sound);
  if (then) playSFXLater(then->name, then->ms);
  return leaveTo(destination, "fade");
}

// Checks before touching the display: if leaveTo() alone refused, the player would stay in the
// scene with the menu version of the heads-up display.
bool WorldScene::openTalk(const std::string& talk, const std::string& effect, double x, double y) {
  if (!canLeaveFor(talk)) return false;
  if (hasHud()) hud().changeHUDfromGameToMenu();
  return leaveTo(talk, effect, x, y);
}

// Collects the hotspots' exits first, then those the spec lists for ways no hotspot carries.
// Duplicates stay in, which does not matter to the search in leaveTo().
std::vector<Exit> WorldScene::exits() const {
  std::vector<Exit> all;
  for (const auto& spot : spec_.hotspots)
    for (const auto& e : spot.action.exits()) all.push_back(e);
  all.insert(all.end(), spec_.exits.begin(), spec_.exits.end());
  return all;
}

std::vector<std::string> WorldScene::ways() const {
  std::vector<std::string> names;
  for (const auto& e : exits()) names.push_back(e.destination);
  return names;
}

bool WorldScene::take(const Exit& exit, double x, double y) {
  switch (exit.kind) {
    case Exit::Kind::Walk:
      // A failed soundWhen passes an empty name, which walkTo() takes as silence; the walk itself
      // still happens.
      return walkTo(exit.destination, holds(exit.soundWhen) ? exit.sound : std::string(), exit.stops, exit.then);
    case Exit::Kind::CloseUp:
      return leaveTo(exit.destination, exit.effect, x, y);
    case Exit::Kind::Talk:
      return openTalk(exit.destination, exit.effect, x, y);
    case Exit::Kind::Change:
      break;
  }
  return leaveTo(exit.destination, exit.effect, x, y);
}

// openTalk() refuses unless busy is 0, so it can only succeed once this hold has been released.
void WorldScene::handOverToTalk(const std::string& talk, double holdMs) {
  holdInput(holdMs, [this, talk] { openTalk(talk, "fade"); });
}

// The lock is taken before the sequence starts, and the sequence gets the releaser, so it decides
// when input returns. One that never uses it leaves the scene locked.
void WorldScene::holdWhile(Sequence sequence) { sequence(releaser(lockInput())); }

// True means that a talk is owed, not that it opened: openTalk()'s own answer is dropped.
bool WorldScene::openOwedTalk(int personSlot) {
  const auto owed = interruptedTalk(personSlot);
  if (!owed) return false;
  openTalk(*owed, "fade");
  return true;
}

void WorldScene::revealOnEntry(int solvedSlot, int shownSlot, Sequence sequence, double delayMs) {
  if (!gameData[solvedSlot].truthy()) return;
  onFirstVisit(shownSlot, std::move(sequence), delayMs);
}

void WorldScene::onFirstVisit(int shownSlot, Sequence sequence, double delayMs) {
  if (gameData[shownSlot].truthy()) return;
  // The flag is set and saved before the delay, so leaving the game halfway through does not bring
  // the sequence back on the next visit.
  gameData[shownSlot] = true;
  saveGameData();
  holdInput(delayMs, [this, sequence = std::move(sequence)] { holdWhile(sequence); });
}

// Gate and solution are read after the 1100 ms hold, not at the call, so they see the state as it
// is then. If either fails, nothing more happens.
void WorldScene::checkPuzzleAfterBuild(Condition gate, Condition solved, Sequence solve) {
  constexpr double kCheckAfterMs = 1100;
  holdInput(kCheckAfterMs, [this, gate = std::move(gate), solved = std::move(solved), solve = std::move(solve)] {
    if (!holds(gate) || !holds(solved)) return;
    holdWhile(solve);
  });
}

// Condition and action each ask interruptedTalk() when they run, so the talk opened is the one
// owed at that moment, not when the table was made.
Choice owedTalk(int personSlot) {
  return {[personSlot] { return interruptedTalk(personSlot).has_value(); },
          {[personSlot](WorldScene& place, const Hotspot&) { return place.openOwedTalk(personSlot); },
           withOwedTalks(personSlot)}};
}

// onFirstVisit() sets the shown flag before its delay, so this is already true while the reveal is
// still running.
bool revealPlayed(int solvedSlot, int shownSlot) {
  return gameData[solvedSlot].truthy() && gameData[shownSlot].truthy();
}

// Covers all 1440 x 726 = 1,045,440 units, above the 60 percent limit in touchAreasOf(), so a
// placeholder background shows no area for it.
Hotspot wholePicture(Claim claim, Action action) {
  return {.w = kFullW, .h = kFullH, .x = kCentreX, .y = kCentreY, .claim = claim, .action = std::move(action)};
}

SceneSpec itemCloseUp(ItemCloseUp c) {
  SceneSpec spec;
  spec.name = c.name;
  spec.background = Background::fixed(c.background);
  // Must stay the first overlay, since the action below reveals it as overlay(0). On a later visit
  // the set slot shows it from the start.
  spec.overlays = {{c.takenPicture, kCentreX, kCentreY, isSet(c.takenSlot)}};
  spec.exits = c.exits;
  // The talk opens from takeItem(), not from an exit of the hotspot, so it is declared here;
  // otherwise leaveTo() would note it as undeclared.
  if (c.talkAfter) spec.exits.push_back(c.talkAfter->exit());
  spec.hotspots = {wholePicture(Claim::WhenActing, [c](WorldScene& scene, const Hotspot&) {
    return takeItem(scene, c, scene.overlay(0));
  })};
  return spec;
}

// The flag guards against a second tap, which returns false and gives nothing. Saving waits for
// alsoSets and the clock, so one save holds the flag and both changes. The hand-over comes last,
// after c.after has run.
bool takeItem(WorldScene& scene, const ItemCloseUp& c, eng::DisplayObject& picture, double takenAlpha) {
  if (gameData[c.takenSlot].truthy()) return false;
  gameData[c.takenSlot] = true;
  if (c.alsoSets) c.alsoSets();
  if (c.advancesClock) incrementTimeByRandomAmount();
  saveGameData();
  updateInventory(c.itemRow);
  picture.alpha = takenAlpha;
  playSFX("sfx_takeitem");
  popText(c.textRow);
  if (c.after) c.after(scene);
  if (c.talkAfter) scene.handOverToTalk(*c.talkAfter);
  return true;
}

SceneSpec textCloseUp(std::string name, std::string background, int row) {
  SceneSpec spec;
  spec.name = std::move(name);
  spec.background = Background::fixed(std::move(background));
  spec.hotspots = {wholePicture(Claim::WhenActing, showText(row))};
  return spec;
}

SceneSpec passage(Passage p) {
  SceneSpec spec;
  spec.name = std::move(p.name);
  spec.background = Background::fixed(std::move(p.background));
  // Spans x 0 to 800 and y -60 to 540. Its 480,000 units are about 46 percent of the picture, so
  // unlike wholePicture() it does get a placeholder area. The sides and the way back are built
  // after it.
  spec.hotspots.push_back({.w = 800, .h = 600, .x = 400, .y = 240, .claim = Claim::Never, .action = walk(p.ahead, p.footsteps)});
  for (auto& side : p.sides) spec.hotspots.push_back(std::move(side));
  spec.hotspots.push_back(bottomStrip(walk(p.back, p.footsteps)));
  spec.mapLocation = p.mapLocation;
  return spec;
}

SceneSpec clueCloseUp(ClueCloseUp c) {
  SceneSpec spec;
  spec.name = c.name;
  spec.background = Background::fixed(c.background);
  spec.hotspots = {wholePicture(Claim::WhenActing, [c](WorldScene&, const Hotspot&) {
    // Slot 0 means the clue keeps no flag, so each tap takes the note again and returns true. With
    // a slot, only the first tap does; later ones return false.
    const bool seenFlag = c.seenSlot != 0;
    if (seenFlag) {
      if (gameData[c.seenSlot].truthy()) return false;
      gameData[c.seenSlot] = true;
      saveGameData();
    }
    if (hasHud()) hud().takeNote(c.page, seenFlag);
    if (c.textRow != 0) popText(c.textRow);
    return true;
  })};
  return spec;
}

}  // namespace wh::kit
