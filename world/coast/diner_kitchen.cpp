// The diner's back rooms up close: the salad bar with its order form, the counter with the
// finished salad and the onion rings, the deep fryer, the badge scanner at the office door, the
// bag of onions and the condiment dispenser with its panel of hidden tiles.
#include <memory>
#include <optional>
#include <vector>

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "texts/languages.h"
#include "world/coast/diner.h"
#include "world/coast/diner_scenes.h"
#include "world/kit/ambient.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::coast::diner {

namespace {
using namespace kit;
using eng::Prop;

// Adds a picture the size of the whole screen and hands it back so that the caller can fade or
// move it later. It starts invisible unless an alpha is given: the fryer's pictures rely on that,
// the order form passes 1.
std::shared_ptr<eng::Image> fullPicture(eng::Group& parent, const std::string& path, double alpha = 0) {
  auto p = eng::newImageRect(&parent, path, kFullW, kFullH);
  p->x = kCentreX;
  p->y = kCentreY;
  p->alpha = alpha;
  return p;
}

// ----- the salad bar -----

constexpr double kFormAway = -640;
// One leg of a slide. Opening or closing takes two legs, out to kFormAway and back to 0, so 1000
// ms in all.
constexpr double kFormSlideMs = 500;
constexpr double kVeilAlpha = 0.8;
// The strip is centred on x 60, so it reaches from -90 to 210 and stops short of the leftmost
// bins, whose edge is at 323 - 85 = 238.
constexpr double kStripW = 300, kStripX = 60;
// One tick for each rule, in the order in which saladRules returns them. The places are relative
// to the form's group, so the ticks slide with it.
constexpr double kTickX[kRules] = {112, 113, 114, 115, 116, 117, 119, 120};
constexpr double kTickY[kRules] = {224, 272, 320, 368, 416, 464, 512, 560};

// The order form's picture in the player's language; the code is checked before it becomes
// part of a file name.
std::string orderForm() {
  return "images/wh_closeup_salad_orderform_" +
         std::string(texts::checkedLanguage(userSettings[setting::kLanguage].text())) + ".png";
}

// The slots hold the true arrangement and the pieces mirror it. A tap writes the two changed
// slots, then showRules reads them back for the ticks and for the check that may solve the puzzle,
// so a change must reach the slots before showRules runs.
class SaladBar : public PuzzleCloseUp {
 public:
  SaladBar() : PuzzleCloseUp(table(), puzzle()) {}

  bool formOpen() const { return formOpen_; }
  eng::Group& form() { return *form_; }
  eng::DisplayObject& veil() { return *veil_; }
  eng::Image& tick(int rule) { return *ticks_.at(size_t(rule)); }
  // The ingredient standing in a bin, as the player sees it there.
  const std::string& shownIn(int bin) const {
    // Searched by bin because pieces_ keeps the order in which it was built, while the bin of each
    // piece changes with the swaps.
    for (const auto& p : pieces_)
      if (p.bin == bin) return p.name;
    // Static because the function returns a reference, which must outlive the call when the bin
    // number matches no piece.
    static const std::string none;
    return none;
  }
  double glowOf(int bin) const {
    for (const auto& p : pieces_)
      if (p.bin == bin) return p.glow->alpha;
    // No glow has this value: a piece's glow is 0 at rest and 0.5 while selected.
    return -1;
  }

 private:
  // A piece keeps its name, group and index for the scene's whole life. A swap changes only its
  // bin, and the group is then moved to match.
  struct Piece {
    std::string name;
    int bin;
    std::shared_ptr<eng::Group> group;
    std::shared_ptr<eng::Image> glow;
  };

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kSaladBar;
    s.background = Background::fixed("images/wh_closeup_salad_bg.jpg");
    s.layers = {Layer::Own};
    // The order form's hotspot: the whole screen while the form is open (so the bins cannot be
    // touched), the strip at the left edge where the closed form's edge shows.
    s.hotspots = {{.w = kFullW, .h = kFullH, .x = kCentreX, .y = kCentreY, .claim = Claim::Always,
                   .action = [](WorldScene& scene, const Hotspot&) {
                     // The cast holds because this table is passed on only by SaladBar's own
                     // constructor. The entry must stay first in the list, as spreadHotspot
                     // reshapes hotspot(0).
                     static_cast<SaladBar&>(scene).toggleForm();
                     return true;
                   }}};
    return s;
  }

  static Puzzle puzzle() {
    // The test reads the slots, not the pieces. The check after building is turned off because
    // arrive makes its own through showRules, once the form has been brought to the front.
    return {.firstSlot = slot::kSaladBin0,
            .parts = kBins,
            .solved = [] { return saladSolved(storedArrangement()); },
            .checksAfterBuild = false,
            .solve = {.flag = slot::kSaladSolved,
                      .hint = hint::kSalad,
                      .also = [](PuzzleCloseUp& p) { static_cast<SaladBar&>(p).showSolvedForm(); },
                      .returnTo = scene::kKitchen,
                      .returnAfterMs = 2000}};
  }

  // The order of creation is the order of drawing: the bins, the veil over them, the masked group
  // for the closed form, and the open form on top. This matches formOpen_ starting as true.
  void buildOwn(eng::Group& group) override {
    const Arrangement stored = storedArrangement();
    for (int b = 0; b < kBins; ++b) {
      // The stored text becomes both the piece's name and part of its picture's file name, so each
      // slot must hold one of the names in kIngredients.
      Piece p{stored[size_t(b)], b, eng::newGroup(&group), nullptr};
      p.group->x = binX(b);
      p.group->y = binY(b);
      // Made before the ingredient's picture so that it shines from behind it.
      p.glow = eng::newImage(p.group.get(), "images/wh_closeup_salad_glow.png");
      p.glow->blend = eng::BlendMode::Add;
      p.glow->alpha = 0;
      eng::newImage(p.group.get(), "images/wh_closeup_salad_" + p.name + ".png");
      // The hotspot remembers an index and not a pointer, since push_back may move the pieces in
      // memory. The index stays right because pieces_ is not reordered or shortened afterwards.
      const size_t index = pieces_.size();
      buildHotspot(*p.group, *this,
                   {.w = kBinW, .h = kBinH, .x = 0, .y = 0, .claim = Claim::WhenActing,
                    .action = puzzleMove([index](PuzzleCloseUp& s, const Hotspot&) { static_cast<SaladBar&>(s).tap(index); })});
      pieces_.push_back(std::move(p));
    }
    veil_ = eng::newRect(&group, kCentreX, kCentreY, kFullW, kFullH);
    veil_->tint = {0, 0, 0};
    veil_->alpha = kVeilAlpha;
    closedForm_ = maskedGroup(group, "images/wh_closeup_salad_orderformmask.jpg");
    form_ = eng::newGroup(&group);
    fullPicture(*form_, orderForm(), 1);
    for (int k = 0; k < kRules; ++k) {
      auto t = eng::newImage(form_.get(), "images/wh_closeup_salad_checkmark.png", kTickX[k], kTickY[k]);
      t->alpha = 0;
      ticks_.push_back(t);
    }
  }

  void arrive() override {
    // Open over the veil, above its own hotspot; the stored arrangement's ticks show and a
    // solved arrangement solves at once.
    form_->toFront();
    showRules();
  }

  // Sets each tick from the stored arrangement, so a rule broken by a swap loses its tick again.
  // The check comes last, when the ticks already show the state that may solve the puzzle.
  void showRules() {
    const auto rules = saladRules(storedArrangement());
    for (int k = 0; k < kRules; ++k) ticks_[size_t(k)]->alpha = rules[size_t(k)] ? 1 : 0;
    check();
  }

  // Only the centre and the width change; the height stays that of the screen. It must be called
  // whenever formOpen_ changes, or the touch area would no longer fit what is shown.
  void spreadHotspot(bool whole) {
    eng::Shape& spot = hotspot(0);
    spot.x = whole ? kCentreX : kStripX;
    spot.width = whole ? kFullW : kStripW;
  }

  // Both ways run inside holdWhile, and done travels along to the last tween of the slide. A path
  // that dropped it would leave the hold in place.
  void toggleForm() {
    if (formOpen_) {
      holdWhile([this](std::function<void()> done) { closeForm(std::move(done)); });
    } else {
      holdWhile([this](std::function<void()> done) { openForm(std::move(done)); });
    }
  }

  // The form slides away, then back into the masked group where only its edge shows.
  void closeForm(std::function<void()> done) {
    formOpen_ = false;
    // Timed for the second leg, when the form's edge slides back into view. Opening plays the same
    // sound at once.
    later(500, [] { playSFX(sfx::kPaper); });
    spreadHotspot(false);
    tween(veil_, {{Prop::Alpha, 0}}, {.time = kFormSlideMs});
    tween(form_, {{Prop::X, kFormAway}},
          {.time = kFormSlideMs, .easing = eng::ease::inOutQuad, .onComplete = [this, done] {
             // The form changes parents while it is off to the left, so the mask takes hold out of
             // sight. Its ticks are its children and go with it.
             closedForm_->insert(form_);
             tween(form_, {{Prop::X, 0}}, {.time = kFormSlideMs, .easing = eng::ease::inOutQuad, .onComplete = done});
           }});
  }

  // The form slides away, then back on top of everything over the veil.
  void openForm(std::function<void()> done) {
    formOpen_ = true;
    playSFX(sfx::kPaper);
    spreadHotspot(true);
    comeBackOnTop(std::move(done), 0);
  }

  // Shared by openForm and by the solved form, which adds a delay and passes no done. An empty
  // done simply leaves the last tween without a completion call.
  void comeBackOnTop(std::function<void()> done, double delay) {
    tween(form_, {{Prop::X, kFormAway}},
          {.time = kFormSlideMs, .delay = delay, .easing = eng::ease::inOutQuad, .onComplete = [this, done] {
             // Inserting into the scene's group takes the form out of the mask and puts it above
             // the veil, which darkens only now, during the second leg.
             group().insert(form_);
             tween(veil_, {{Prop::Alpha, kVeilAlpha}}, {.time = kFormSlideMs});
             tween(form_, {{Prop::X, 0}}, {.time = kFormSlideMs, .easing = eng::ease::inOutQuad, .onComplete = done});
           }});
  }

  // Solved: after a moment the whole form with its eight ticks comes back on top; the way back
  // to the kitchen follows 1000 ms after it starts back (the solve holds input meanwhile).
  void showSolvedForm() {
    formOpen_ = true;
    spreadHotspot(true);
    // The form waits 500 ms, slides out until 1000 and is back in place at 1500. With the return
    // set to 2000 ms, the player has about half a second to see all eight ticks.
    comeBackOnTop(nullptr, 500);
  }

  // A tap selects a bin, a second tap on it lets it go, a tap on another bin swaps the two.
  void tap(size_t index) {
    playSFX(sfx::kClick);
    Piece& p = pieces_[index];
    if (!selected_) {
      selected_ = index;
      p.glow->alpha = 0.5;
      return;
    }
    Piece& first = pieces_[*selected_];
    first.glow->alpha = 0;
    // Cleared before the comparison below, so a second tap on the same piece ends with nothing
    // selected and nothing saved.
    selected_.reset();
    if (&first == &p) return;
    std::swap(first.bin, p.bin);
    // A swap touches exactly two bins, so writing these two slots keeps the stored names a
    // rearrangement of the ones that were there.
    for (Piece* moved : {&first, &p}) {
      moved->group->x = binX(moved->bin);
      moved->group->y = binY(moved->bin);
      gameData[slot::kSaladBin0 + moved->bin] = moved->name;
    }
    saveGameData();
    showRules();
  }

  std::vector<Piece> pieces_;
  // Index into pieces_ of the glowing piece, empty when none is selected.
  std::optional<size_t> selected_;
  std::shared_ptr<eng::Shape> veil_;
  std::shared_ptr<eng::Group> closedForm_, form_;
  std::vector<std::shared_ptr<eng::Image>> ticks_;
  bool formOpen_ = true;
};

// ----- the counter and the office's pick-ups -----

SceneSpec saladTaken() {
  // The clock is left alone here and on the onion rings' counter; the onions and the ketchup below
  // keep the setting's default.
  return itemCloseUp({.name = scene::kSaladTaken,
                      .background = "images/wh_closeup_salad2_bg.jpg",
                      .takenPicture = "images/wh_closeup_salad2_salad.jpg",
                      .takenSlot = slot::kSaladTaken,
                      .itemRow = item::kSalad,
                      .textRow = text::kSaladTaken,
                      .advancesClock = false});
}

// Reached from the fryer in two ways: by its exit, and by itself when the frying has ended.
SceneSpec onionRingsCounter() {
  return itemCloseUp({.name = scene::kOnionRingsCounter,
                      .background = "images/wh_closeup_salad3_bg.jpg",
                      .takenPicture = "images/wh_closeup_salad3_onionrings.jpg",
                      .takenSlot = slot::kOnionRings1Taken,
                      .itemRow = item::kOnionRings1,
                      .textRow = text::kOnionRingsTaken,
                      .advancesClock = false});
}

SceneSpec onions() {
  return itemCloseUp({.name = scene::kOnions,
                      .background = "images/wh_closeup_onions_bg.jpg",
                      .takenPicture = "images/wh_closeup_onions_onions.jpg",
                      .takenSlot = slot::kOnionsTaken,
                      .itemRow = item::kOnions,
                      .textRow = text::kOnionsTaken});
}

SceneSpec ketchup() {
  return itemCloseUp({.name = scene::kKetchup,
                      .background = "images/wh_closeup_condimentdispenser2_bg.jpg",
                      .takenPicture = "images/wh_closeup_condimentdispenser2_ketchup.jpg",
                      .takenSlot = slot::kKetchupTaken,
                      .itemRow = item::kKetchup,
                      .textRow = text::kKetchupTaken});
}

// ----- the badge scanner -----

class Scanner : public WorldScene {
 public:
  Scanner() : WorldScene(table()) {}
  eng::Image& badge() { return *badge_; }
  eng::Image& light() { return *light_; }

 private:
  // Two outcomes share the whole picture: the scanner's text as the plain answer, and the swipe
  // when the badge is the item used.
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kScanner;
    s.background = Background::fixed("images/wh_closeup_dinerscanner_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing,
                               useItem({[](WorldScene&, const Hotspot&) { popText(text::kScanner); },
                                        {{item::kBadge, [](WorldScene& scene, const Hotspot&) {
                                            static_cast<Scanner&>(scene).swipe();
                                          }}}}))};
    s.exits = {changeExit(scene::kKitchen)};
    return s;
  }

  // Both pictures are built invisible and are shown by swipe alone. The badge sits in a masked
  // group, so its path is clipped by the mask while the light is not.
  void buildOwn(eng::Group& group) override {
    light_ = eng::newImage(&group, "images/wh_closeup_dinerscanner_approved.jpg", 490, 210);
    light_->alpha = 0;
    auto masked = maskedGroup(group, "images/wh_closeup_dinerscanner_badgemask.jpg");
    badge_ = eng::newImage(masked.get(), "images/wh_closeup_dinerscanner_badge.png", 200, 150);
    badge_->alpha = 0;
  }

  // The badge is swiped through the reader, the light blinks its approval, and the office door
  // opens behind it in the kitchen.
  void swipe() {
    // The badge is spent, the door is marked open and the game is saved before anything moves, so
    // the outcome does not depend on the animation reaching its end.
    updateInventory(invName(item::kBadge), 0);
    gameData[slot::kOfficeDoorOpen] = true;
    advanceClockAndSave();
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kSlideBadge);
      tween(badge_, {{Prop::Alpha, 1}}, {.time = 300});
      tween(badge_, {{Prop::X, 300}, {Prop::Y, 50}}, {.time = 500, .easing = eng::ease::inOutQuad});
      // Starts at 400 ms, while the move before it still has 100 ms to run, so the upward move
      // bends into the pull down through the reader, which ends at 1600.
      tween(badge_, {{Prop::X, 250}, {Prop::Y, 600}}, {.time = 1200, .delay = 400, .easing = eng::ease::inOutQuad});
      // On at 1400 ms, off at 1500, on again at 1600. The light then stays lit until the scene is
      // left.
      for (const auto& [at, alpha] : {std::pair{1400.0, 1.0}, {1500.0, 0.0}, {1600.0, 1.0}})
        tween(light_, {{Prop::Alpha, alpha}}, {.time = 50, .delay = at});
      // This fade ends at 1800 ms, after the light's last change at 1650, and therefore carries
      // the completion. The hold is released before the scene is left.
      tween(badge_, {{Prop::Alpha, 0}}, {.time = 300, .delay = 1500, .onComplete = [this, done] {
                                           done();
                                           playSFX(sfx::kOfficeDoor);
                                           leaveTo(scene::kKitchen, "fade");
                                         }});
    });
  }

  std::shared_ptr<eng::Image> light_, badge_;
};

// ----- the deep fryer -----

class Fryer : public WorldScene {
 public:
  Fryer() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kFryer;
    s.background = Background::fixed("images/wh_closeup_deepfryer_bg1.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(Claim::WhenActing,
                               useItem({[](WorldScene&, const Hotspot&) { popText(text::kFryer); },
                                        {{item::kOnions, [](WorldScene& scene, const Hotspot&) {
                                            static_cast<Fryer&>(scene).fry();
                                          }}}}))};
    s.exits = {changeExit(scene::kOnionRingsCounter)};
    return s;
  }

  // Everything is laid down invisible at the start, and the later steps fade pictures in or move
  // them between groups. The fried basket is placed at (400, 460), the very point where the raw
  // one comes to rest, so that one can fade into the other without a jump.
  void buildOwn(eng::Group& group) override {
    oil_ = fullPicture(group, "images/wh_closeup_deepfryer_bg2.jpg");
    frying_ = fullPicture(group, "images/wh_closeup_deepfryer_bg3.jpg");
    basket_ = fullPicture(group, "images/wh_closeup_deepfryer_basket1.png");
    inOil_ = maskedGroup(group, "images/wh_closeup_deepfryer_basketmask.jpg");
    fried_ = eng::newImage(inOil_.get(), "images/wh_closeup_deepfryer_basket2.png", 400, 460);
    fried_->alpha = 0;
    rings_ = fullPicture(group, "images/wh_closeup_salad3_onionrings.jpg");
    counter_ = fullPicture(group, "images/wh_closeup_salad3_bg.jpg");
  }

  // The onions are used up and the result is saved first; what follows is only shown. The one done
  // passes through sink and rise, so input is held for the whole run of about 8.6 seconds.
  void fry() {
    updateInventory(invName(item::kOnions), 0);
    gameData[slot::kOnionsFried] = true;
    saveGameData();
    solveHint(hint::kFryer);
    holdWhile([this](std::function<void()> done) {
      playSFX(sfx::kFry);
      tween(oil_, {{Prop::Alpha, 1}}, {.time = 300});
      frying_->alpha = 1;
      basket_->alpha = 1;
      // The lift lasts from 300 to 600 ms and the sideways move from 500 to 1000, so the basket
      // turns the corner in a curve. The later one to finish starts the sinking.
      tween(basket_, {{Prop::Y, 280}}, {.time = 300, .delay = 300});
      tween(basket_, {{Prop::X, 400}},
            {.time = 500, .delay = 500, .easing = eng::ease::inOutQuad, .onComplete = [this, done] { sink(done); }});
    });
  }

  // The basket goes down into the oil and the onions fry while the oil shakes it.
  void sink(std::function<void()> done) {
    // Moved into the masked group before it goes down, so that the mask cuts off what is below the
    // oil. It lands above the fried basket there and hides it until it fades.
    inOil_->insert(basket_);
    tween(basket_, {{Prop::Y, 460}}, {.time = 500, .delay = 300, .easing = eng::ease::inOutQuad, .onComplete = [this, done] {
            auto stopShaking = steadyShake(*this, inOil_, 1);
            tween(basket_, {{Prop::Alpha, 0}}, {.time = 1000, .delay = 1000});
            // The fried basket appears over 2000 ms while the raw one fades during the second half
            // of that time. Both end together, and so does the shaking.
            tween(fried_, {{Prop::Alpha, 1}}, {.time = 2000, .onComplete = [this, done, stopShaking] {
                    stopShaking();
                    // The shake moves the group itself, so its place is set back to zero once the
                    // shaking has stopped; otherwise the basket would rise from a shifted
                    // position.
                    inOil_->x = inOil_->y = 0;
                    rise(done);
                  }});
          }});
  }

  // The fried rings come up, out of the oil towards the counter, and the counter follows.
  void rise(std::function<void()> done) {
    tween(fried_, {{Prop::Y, 280}}, {.time = 500, .delay = 300, .easing = eng::ease::inOutQuad, .onComplete = [this, done] {
            // Taken out of the mask once it has been lifted to y 280, or it would be clipped on
            // its way to the counter.
            group().insert(fried_);
            tween(fried_, {{Prop::X, 480}}, {.time = 500, .delay = 300});
            tween(fried_, {{Prop::Y, 320}}, {.time = 300, .delay = 500, .easing = eng::ease::inOutQuad});
            later(1500, [this, done] {
              // The fried basket was just put on top of the group, so these two are inserted again
              // to lie above it; otherwise they would fade in behind it.
              group().insert(rings_);
              group().insert(counter_);
              tween(rings_, {{Prop::Alpha, 1}}, {.time = 300, .delay = 1000});
              tween(counter_, {{Prop::Alpha, 1}}, {.time = 300, .delay = 2000});
              // The counter's fade ends at 2300 ms, so the scene changes when both pictures are
              // fully shown.
              later(2500, [this, done] {
                done();
                leaveTo(scene::kOnionRingsCounter, "fade");
              });
            });
          }});
  }

  std::shared_ptr<eng::Image> oil_, frying_, basket_, fried_, rings_, counter_;
  std::shared_ptr<eng::Group> inOil_;
};

// ----- the condiment dispenser's panel -----

constexpr double kDoorClosed = 45, kDoorOpen = -45;
// Time for one door to move either way. The next step of a turn waits for it.
constexpr double kDoorMs = 200;

// The board's progress lives only in this object, and the one slot written is the solved flag, so
// a newly built panel starts with all thirty tiles. Control runs from open to settle after each
// door and, when three tiles differ, on to closeTurn.
class Panel : public WorldScene {
 public:
  Panel() : WorldScene(table()) {}
  int triples() const { return triples_; }
  bool inPlay(int tile) const { return tiles_[size_t(tile)].group->alpha == 1 && tiles_[size_t(tile)].inPlay; }
  bool doorOpen(int tile) const { return tiles_[size_t(tile)].open; }

 private:
  // A matched tile keeps open set and loses inPlay; a mismatched one gets open back to false and
  // can be tried again.
  struct Tile {
    std::shared_ptr<eng::Group> group;
    std::shared_ptr<eng::Image> colour, door;
    bool open = false;
    bool inPlay = true;
  };

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kPanel;
    s.background = Background::fixed("images/wh_closeup_condimentdispenser_bg.jpg");
    s.layers = {Layer::Own};
    s.exits = {changeExit(scene::kOffice)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    for (int t = 0; t < kTiles; ++t) {
      Tile tile;
      tile.group = eng::newGroup(&group);
      tile.group->x = tileX(t);
      tile.group->y = tileY(t);
      tile.colour = eng::newImageRect(tile.group.get(),
                                      std::string("images/wh_closeup_condimentdispenser_tile") + colourWord(tileColour(t)) + ".jpg",
                                      kTileW, kTileH);
      // Hidden as well as covered: the colour is made visible just before the door moves and
      // hidden again only after it has closed.
      tile.colour->isVisible = false;
      tile.door = eng::newImageRect(tile.group.get(), "images/wh_closeup_condimentdispenser_tiledoor.jpg", kTileW, kTileH);
      tile.door->setMask("images/wh_closeup_condimentdispenser_tilemask.jpg");
      // The mask shifts by 90 between closed and open, which is the full height of a tile.
      tile.door->mask->y = kDoorClosed;
      buildHotspot(*tile.group, *this,
                   {.w = kTileW, .h = kTileH, .x = 0, .y = 0, .claim = Claim::WhenActing,
                    .action = [t](WorldScene& s, const Hotspot&) { return static_cast<Panel&>(s).open(t); }});
      // Tiles are added in board order, so a tile's index here is also the number that tileColour
      // expects.
      tiles_.push_back(std::move(tile));
    }
  }

  bool open(int t) {
    Tile& tile = tiles_[size_t(t)];
    // Refusing an open tile keeps it from entering turn_ twice; otherwise three taps on one tile
    // would count as a triple.
    if (!tile.inPlay || tile.open) return false;
    // The hold lasts until settle calls done, so a turn is judged before another tile can join it.
    holdWhile([this, t](std::function<void()> done) {
      Tile& tile = tiles_[size_t(t)];
      playSFX(sfx::kTileButton);
      tile.open = true;
      turn_.push_back(t);
      tile.colour->isVisible = true;
      tween(tile.door, {{Prop::MaskY, kDoorOpen}},
            {.time = kDoorMs, .easing = eng::ease::inQuad, .onComplete = [this, done] { settle(done); }});
    });
    return true;
  }

  // At the end of a door's move: the turn goes on, a triple leaves play, or three that differ
  // close again.
  void settle(std::function<void()> done) {
    switch (judgeTurn(turn_)) {
      case Turn::goesOn:
        done();
        return;
      case Turn::triple:
        playSFX(sfx::kTileMatch);
        for (int t : turn_) {
          // Dropped at once, before the half second of fading, so the tile already counts as gone.
          tiles_[size_t(t)].inPlay = false;
          tween(tiles_[size_t(t)].group, {{Prop::XScale, 0.5}, {Prop::YScale, 0.5}, {Prop::Alpha, 0}},
                {.time = 500, .easing = eng::ease::inOutQuad});
        }
        turn_.clear();
        // Ten triples clear the board: the ninth gives 9 < 10 and play goes on, the tenth falls
        // through to the solution.
        if (++triples_ < kTriples) {
          later(500, done);
          return;
        }
        gameData[slot::kDispenserSolved] = true;
        incrementTimeByRandomAmount();
        // Saved after the flag and the clock have changed, so that both are kept.
        saveGameData();
        solveHint(hint::kDispenser);
        later(500, [this, done] {
          done();
          leaveTo(scene::kOffice, "fade");
        });
        return;
      case Turn::mismatch:
        playSFX(sfx::kTileMismatch);
        // The doors start closing after 100, 150 and 200 ms. The last one also finishes last, at
        // 400 ms, so it alone ends the turn.
        for (size_t i = 0; i < turn_.size(); ++i) {
          const bool last = i + 1 == turn_.size();
          tween(tiles_[size_t(turn_[i])].door, {{Prop::MaskY, kDoorClosed}},
                {.time = kDoorMs, .delay = 100 + 50 * double(i), .easing = eng::ease::inQuad,
                 .onComplete = last ? std::function<void()>([this, done] { closeTurn(done); }) : nullptr});
        }
        return;
    }
  }

  // Waits for all three doors, because hiding a colour earlier would blank a tile that is still
  // partly open. The list is emptied only here, as it names the tiles to reset.
  void closeTurn(const std::function<void()>& done) {
    for (int t : turn_) {
      tiles_[size_t(t)].open = false;
      tiles_[size_t(t)].colour->isVisible = false;
    }
    turn_.clear();
    done();
  }

  std::vector<Tile> tiles_;
  std::vector<int> turn_;
  int triples_ = 0;
};

}  // namespace

// Each name is tied to a function that builds a new scene when called, so state kept in members
// starts afresh with each one built. The four plain pick-ups need only a table and use WorldScene
// itself.
void registerDinerCloseUps() {
  scenes().add(scene::kSaladBar, [] { return std::make_unique<SaladBar>(); });
  scenes().add(scene::kSaladTaken, [] { return std::make_unique<WorldScene>(saladTaken()); });
  scenes().add(scene::kOnionRingsCounter, [] { return std::make_unique<WorldScene>(onionRingsCounter()); });
  scenes().add(scene::kOnions, [] { return std::make_unique<WorldScene>(onions()); });
  scenes().add(scene::kKetchup, [] { return std::make_unique<WorldScene>(ketchup()); });
  scenes().add(scene::kScanner, [] { return std::make_unique<Scanner>(); });
  scenes().add(scene::kFryer, [] { return std::make_unique<Fryer>(); });
  scenes().add(scene::kPanel, [] { return std::make_unique<Panel>(); });
}

}  // namespace wh::coast::diner
