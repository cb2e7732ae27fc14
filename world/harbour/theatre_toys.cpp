// The toy figures: the stand-up in the lobby, the display case of seven figures that are swapped
// two at a time until each stands in its own place, and the drawer that then holds the 3-D glasses.
#include <algorithm>

#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/theatre.h"
#include "world/kit/puzzle.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::theatre {

namespace {
constexpr int kFirstSlot = slot::kToyFigure1Place;

// A valid arrangement holds each number from 1 to kFigures once. The range test comes before
// seen[] is read, so a stray 0 is refused and never becomes an index; a repeat such as 1, 1, 3
// fails at the second 1.
bool isArrangement(const Places& places) {
  std::array<bool, kFigures> seen{};
  for (int place : places) {
    if (place < 1 || place > kFigures || seen[size_t(place - 1)]) return false;
    seen[size_t(place - 1)] = true;
  }
  return true;
}
}  // namespace

// One bad slot discards the whole block: the new game's places come back rather than a partly
// mended set. Nothing is written here; buildOwn() stores the result.
Places storedPlaces() {
  Places places{};
  for (int i = 0; i < kFigures; ++i) {
    const Value& v = gameData[kFirstSlot + i];
    const double n = v.isNumber() ? v.number() : 0;
    // A fraction counts as no place: 2.5 is cut to 2, the two differ, and the 0 kept instead makes
    // isArrangement() refuse the block.
    places[size_t(i)] = n == double(int(n)) ? int(n) : 0;
  }
  return isArrangement(places) ? places : kNewGamePlaces;
}

bool allInTheirPlaces(const Places& places) {
  for (int i = 0; i < kFigures; ++i)
    if (places[size_t(i)] != i + 1) return false;
  return true;
}

// Figures standing in places up to kFrontRowLast are raised above the others, which keep their
// order among themselves. Entry i of `figures` and of `places` must mean the same figure, since
// one offset indexes both; children not in `figures` are passed over.
void frontRowOnTop(eng::Group& group, const std::vector<eng::ObjectPtr>& figures, const Places& places) {
  // Moving a child to the top leaves those below it where they are, so going down visits each once.
  for (size_t k = group.numChildren(); k-- > 0;) {
    // Held by value, so the pointer stays good while toFront() reorders the group.
    const eng::ObjectPtr child = group.child(k);
    const auto it = std::find(figures.begin(), figures.end(), child);
    if (it != figures.end() && places[size_t(it - figures.begin())] <= kFrontRowLast) child->toFront();
  }
}

namespace {
using namespace kit;

// The figures' hit areas: taller than wide, narrower at the top, a little left of the figure.
constexpr double kHitW = 200, kHitH = 400, kHitLeft = 10, kHitTopInset = 50;

// One touch selects a figure and a touch on another swaps the two. A figure keeps its number,
// counted from 1, wherever it stands: figure i has index i - 1 in places_ and the vectors, and its
// slot is kFirstSlot + i - 1.
class ToyDisplay : public PuzzleCloseUp {
 public:
  ToyDisplay() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kToyDisplay;
    s.background = Background::fixed("images/wh_closeup_sharkmantoydisplay_bg.jpg");
    s.layers = {Layer::Own};
    return s;
  }
  // `solved` reads the slots, not places_, so a swap has to be in gameData before the puzzle is
  // checked.
  static Puzzle puzzle() {
    return {.firstSlot = kFirstSlot,
            .parts = kFigures,
            .solved = [] { return allInTheirPlaces(storedPlaces()); },
            .gate = isSet(slot::kFestivalTicketTaken),
            .solve = {.flag = slot::kToyDisplaySolved,
                      .hint = hint::kToyDisplay,
                      .returnTo = scene::kConcessions,
                      .returnSound = sfx::kDrawerOpens}};
  }

  void buildOwn(eng::Group& group) override {
    // A stored block that is no arrangement is put back to the new game's, so swaps stay one.
    places_ = storedPlaces();
    bool repaired = false;
    for (int i = 0; i < kFigures; ++i) {
      // Slots that already agree are skipped, so opening the display with a sound block causes no
      // save.
      if (gameData[kFirstSlot + i] == places_[size_t(i)]) continue;
      gameData[kFirstSlot + i] = places_[size_t(i)];
      repaired = true;
    }
    if (repaired) saveGameData();
    // The figures get a group to themselves, so raising one reorders it among figures only.
    figureGroup_ = eng::newGroup(&group);
    for (int i = 1; i <= kFigures; ++i) {
      auto fig = eng::newGroup(figureGroup_.get());
      place(*fig, places_[size_t(i - 1)]);
      const std::string stem = "images/wh_closeup_sharkmantoydisplay_sm" + std::to_string(i);
      eng::newImage(fig.get(), stem + ".png");
      auto glow = eng::newImage(fig.get(), stem + "hl.png");
      glow->blend = eng::BlendMode::Add;
      glow->alpha = 0;
      highlights_.push_back(glow);
      // The hit area is a child of the figure's group and moves with it. The action captures the
      // figure's number, not its place, so it stays right after swaps.
      buildHotspot(*fig, *this,
                   {.w = kHitW, .h = kHitH, .x = -kHitLeft, .y = 0, .claim = Claim::WhenActing,
                    .action = puzzleMove([this, i](PuzzleCloseUp&, const Hotspot&) { touch(i); }),
                    .corners = {.x1 = kHitTopInset, .x4 = -kHitTopInset}});
      figures_.push_back(fig);
    }
    frontRowOnTop(*figureGroup_, figures_, places_);
  }

  // Places count from 1, so `at` must lie in 1 to kFigures; storedPlaces() and the swaps keep it
  // there.
  static void place(eng::DisplayObject& fig, int at) {
    fig.x = kDisplayPlaces[size_t(at - 1)].x;
    fig.y = kDisplayPlaces[size_t(at - 1)].y;
  }
  void highlight(int i, bool on) { highlights_[size_t(i - 1)]->alpha = on ? 1 : 0; }

  void touch(int i) {
    playSFX(sfx::kClick);
    if (selected_ == 0) {
      selected_ = i;
      highlight(i, true);
      return;
    }
    if (selected_ == i) {
      highlight(i, false);
      selected_ = 0;
      return;
    }
    beginMove();
    const int other = selected_;
    // With figure 2 in place 5 and figure 4 in place 1, this leaves figure 2 in place 1 and figure
    // 4 in place 5. Exchanging two entries keeps the block an arrangement, and only these two
    // slots need writing.
    std::swap(places_[size_t(i - 1)], places_[size_t(other - 1)]);
    for (int f : {i, other}) {
      place(*figures_[size_t(f - 1)], places_[size_t(f - 1)]);
      gameData[kFirstSlot + f - 1] = places_[size_t(f - 1)];
    }
    saveGameData();
    highlight(other, false);
    selected_ = 0;
    // A swap can carry a figure from one row to the other, so the stacking is worked out again.
    frontRowOnTop(*figureGroup_, figures_, places_);
    check();
  }

  Places places_{};
  // The number of the highlighted figure; 0 means none, which is free because figures count from
  // 1.
  int selected_ = 0;
  std::shared_ptr<eng::Group> figureGroup_;
  std::vector<eng::ObjectPtr> figures_;
  std::vector<std::shared_ptr<eng::Image>> highlights_;
};

SceneSpec drawer() {
  return itemCloseUp({.name = scene::kToyDrawer,
                      .background = "images/wh_closeup_sharkmantoydrawer_bg.jpg",
                      .takenPicture = "images/wh_closeup_sharkmantoydrawer_glasses.jpg",
                      .takenSlot = slot::kGlassesTaken,
                      .itemRow = item::kGlasses,
                      .textRow = text::kGlassesTaken});
}

}  // namespace

void registerToyScenes() {
  scenes().add(scene::kStandUp, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kStandUp, "images/wh_closeup_sharkmanstandup_bg.jpg", text::kStandUp));
  });
  scenes().add(scene::kToyDisplay, [] { return std::make_unique<ToyDisplay>(); });
  scenes().add(scene::kToyDrawer, [] { return std::make_unique<WorldScene>(drawer()); });
}

}  // namespace wh::harbour::theatre
