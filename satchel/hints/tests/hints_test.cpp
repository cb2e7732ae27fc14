// The hint guide in the booted game with the real English tables, opened from a location with
// the heads-up display's hint button and left with its close button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/placeholder/manifest.h"
#include "frontend/tests/options_fixture.h"
#include "satchel/hints/hint_33.h"
#include "satchel/hints/hints.h"
#include "shell/savefiles.h"

using namespace wh;
using namespace wh::test;

namespace {

// An animated solution that only records what the guide asks of it.
class RecordingSolution : public HintSolution {
 public:
  // Static because the guide owns the module it creates: the tests read the counts without
  // reaching that object, even after the guide has closed. The fixture's SetUp() sets them back to
  // 0.
  static inline int started = 0, cleanedUp = 0;
  void startAnimation() override { ++started; }
  void cleanUp() override { ++cleanedUp; }

 protected:
  void build(eng::Group& g) override { eng::newRect(&g, 0, 0, 860, 530); }
};
// Registered as "hint_12". A test must also set the kind of row 12 to 2, or showHint() never looks
// the module up.
constexpr int kRecordedHint = 12;

// Opens the guide through the display's own button and reads it back from the display tree. The
// guide exposes only shownHint(), so texts are told apart by font size: 60 the title, 38 the
// message, 30 the button's caption.
class HintGuideScreen : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    registerHintScenes();
    scenes().add("wh_townsquare1", [] { return std::make_unique<Counted>(); });
    hintSolutions().add(hintSolutionName(kRecordedHint), [] { return std::make_unique<RecordingSolution>(); });
    RecordingSolution::started = RecordingSolution::cleanedUp = 0;
    // Every effect plays, so the clicks can be counted.
    const auto sound = eng::test::shared(eng::test::makeWav(100));
    audio_ = std::make_unique<eng::HeadlessAudio>(
        [sound](std::string_view, eng::SoundKind) -> std::optional<eng::SoundSource> { return eng::SoundSource{sound}; });
    open("wh_townsquare1");
    ASSERT_EQ(hintstext.size(), 59u);
  }

  // Taps the hint button out of the raised satchel, as the player does; returns the time of the
  // frame that built the guide.
  double openGuide() {
    // The satchel needs the 1000 ms to rise before the button can be found and touched. A running
    // wait ticks on meanwhile, so hintTimeRemaining is lower when the guide is built.
    game_->hud().changeHUDtoGame();
    game_->hud().raiseInventory();
    headless_.advance(1000);
    const auto button = game_->hud().centreOf(Hud::Element::Hint);
    EXPECT_TRUE(button);
    headless_.touch(eng::Phase::Began, button->x, button->y);
    headless_.frame();
    // Taken between the touch's two phases, since the frame after Began builds the guide. The fade
    // and wait checks count from this moment.
    const double builtAt = headless_.engine().now();
    headless_.touch(eng::Phase::Ended, button->x, button->y);
    headless_.frame();
    return builtAt;
  }
  // The cast to a reference throws if the current scene is not the guide, so call this only while
  // the guide is open or still fading out.
  HintGuide& guide() { return dynamic_cast<HintGuide&>(*game_->stager().currentScene()); }
  void settleIn() {
    headless_.advance(1200);
    ASSERT_EQ(game_->stager().lastScene(), "hints");
    ASSERT_EQ(busy, 0);
  }
  void close() {
    const auto button = game_->hud().centreOf(Hud::Element::Close);
    ASSERT_TRUE(button);
    headless_.tap(button->x, button->y);
  }
  void closeAndSettle() {
    close();
    headless_.advance(1200);
    ASSERT_EQ(game_->stager().lastScene(), "wh_townsquare1");
  }

  // The guide's group, also while the scene manager is still fading it in.
  eng::Group& guideGroup() {
    const eng::Group& next = *game_->stager().nextView;
    return next.numChildren() > 0 ? static_cast<eng::Group&>(*next.child(0)) : screen();
  }
  // The first text of that size in the guide, or null. The caption of size 30 exists only once
  // showHint() has built the button, so buttonShown() has to allow for null; message() and
  // contentAlpha() do not, and need the guide on screen.
  eng::Text* textOfSize(double size) {
    std::vector<eng::Text*> found;
    collect<eng::Text>(guideGroup(), found, [size](const eng::Text& t) { return t.style().size == size; });
    return found.empty() ? nullptr : found.front();
  }
  std::string message() { return textOfSize(38)->text(); }
  // The solution button's caption, shown only with its whole button.
  bool buttonShown() {
    eng::Text* caption = textOfSize(30);
    return caption && caption->isVisible && caption->parent()->isVisible;
  }
  // The message's parent is the group that showHint() fades from 0 to 1 in 500 ms; the background
  // and title lie outside it.
  double contentAlpha() { return textOfSize(38)->parent()->alpha; }
  // The centre of the solution button's touch area.
  void tapSolution() { tapAt(480, 520); }
  size_t clicks() const { return starts("sfx_click").size(); }

  static std::string goal(int k) { return splitHint(hintstext[size_t(k - 1)].text).goal; }
  static std::string solution(int k) { return splitHint(hintstext[size_t(k - 1)].text).solution; }
  // Built from the live hintTimeRemaining, so it matches only if the guide has redrawn since the
  // last tick. The leading line break is the one showTimeLeft() puts in front.
  static std::string timeLeft() { return "\nNext hint available in " + formatHintWait(hintTimeRemaining); }

  // Marks the hints solved as the scenes do, saving the hint file.
  static void solve(std::initializer_list<int> hints) {
    // Hint k is entry k - 1; 0 means solved and 1 open. Saving matters beyond the file: with no
    // wait running it also moves currentHint on to the lowest open hint.
    for (int k : hints) removedHints[size_t(k - 1)] = 0;
    saveRemovedHints();
  }
  // Runs frames until the wait has run out; returns that frame's time.
  double runOut() {
    while (hintTimeRemaining > 1) headless_.frame();
    // The limit of 1 is the one showTimeLeft() uses, so this is the moment from which its 100 ms
    // and 1100 ms delays are measured. A wait has to be running, or the loop has nothing to end
    // it.
    return headless_.engine().now();
  }
  void until(double t) { headless_.advance(t - headless_.engine().now()); }
};

TEST(HintWaitFormat, MinutesWithoutALeadingZeroAndTwoDigitSeconds) {
  const struct {
    double ms;
    const char* shown;
  } cases[] = {{600000, "10:00"}, {599000, "9:59"}, {59000, "0:59"},     {61500, "1:01"},
               {1000, "0:01"},    {999, "0:00"},    {3600000, "0:00"},   {3661000, "1:01"}};
  // Fractions of a second are dropped: 61500 gives 61 s, hence "1:01", and 999 gives "0:00".
  // Minutes wrap at 60, so 3600000 shows "0:00" and 3661000 shows "1:01".
  for (const auto& c : cases) EXPECT_EQ(formatHintWait(c.ms), c.shown) << c.ms;
}

TEST(HintRows, GoalAndSolutionSplitAtTheSeparator) {
  const struct {
    const char* text;
    HintParts parts;
  } cases[] = {
      {"Open the gate. ### Use the key.", {"Open the gate.", "Use the key.", true}},
      {"Solve it. ### IMAGE ", {"Solve it.", "IMAGE ", true}},
      {"門を開けよう。 ### 鍵を使う。", {"門を開けよう。", "鍵を使う。", true}},
      {"One ### two ### three", {"One", "two", true}},  // up to the next separator
      {"Goal only.### solution", {"Goal only.### solution", "", false}},
  };
  // The separator is " ### " with both spaces. "Goal only.### solution" lacks the first one and
  // stays whole, while the space after "IMAGE" is kept because nothing is trimmed.
  for (const auto& c : cases) {
    const HintParts p = splitHint(c.text);
    EXPECT_EQ(p.goal, c.parts.goal) << c.text;
    EXPECT_EQ(p.solution, c.parts.solution) << c.text;
    EXPECT_EQ(p.hasSolution, c.parts.hasSolution) << c.text;
  }
}

TEST_F(HintGuideScreen, ANewGameShowsHintOneAtOnceAndStartsTheWait) {
  const double t0 = openGuide();
  EXPECT_EQ(message(), goal(1));
  EXPECT_EQ(message(), "Open the cemetery gate.");
  EXPECT_TRUE(buttonShown());
  EXPECT_EQ(textOfSize(60)->text(), "Hint");
  // The first tick of the ten-minute wait has run, and the hint button's fill shows it.
  EXPECT_TRUE(hintIsDecrementing);
  EXPECT_EQ(hintTimeRemaining, 599000);
  EXPECT_EQ(file("hinttimeremaining.txt"), "599000");
  const double fill = game_->hud().hintFill->mask->y;
  // Halfway through the 500 ms fade; the wide bounds leave room for frame steps.
  until(t0 + 250);
  EXPECT_GT(contentAlpha(), 0.3);
  EXPECT_LT(contentAlpha(), 0.7);
  settleIn();
  EXPECT_EQ(guide().shownHint(), 1);
  EXPECT_EQ(contentAlpha(), 1);
  // By now 1450 ms have passed since the build, so exactly one more tick has followed the first.
  EXPECT_EQ(hintTimeRemaining, 598000);
  EXPECT_LT(game_->hud().hintFill->mask->y, fill);
}

TEST_F(HintGuideScreen, ReopeningDuringTheWaitShowsTheSameOpenHintAndLeavesTheWaitRunning) {
  openGuide();
  settleIn();
  closeAndSettle();
  headless_.advance(5000);
  const double remaining = hintTimeRemaining;
  openGuide();
  // One more tick while the satchel rose: the wait goes on, not afresh.
  EXPECT_EQ(hintTimeRemaining, remaining - 1000);
  settleIn();
  EXPECT_EQ(guide().shownHint(), 1);
  EXPECT_EQ(message(), goal(1));
  EXPECT_TRUE(buttonShown());
}

TEST_F(HintGuideScreen, OnceTheReleasedHintIsSolvedTheTimeLeftShowsAndNothingElse) {
  openGuide();
  settleIn();
  closeAndSettle();
  solve({1});
  // The lowest open hint is now 2 while currentHint is still 1. This mismatch makes build() choose
  // the countdown instead of showHint().
  EXPECT_EQ(currentHint, 1);  // the wait still runs: no release yet
  openGuide();
  settleIn();
  for (int second = 0; second < 4; ++second) {
    EXPECT_EQ(message(), timeLeft());
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(guide().shownHint(), 0);
    headless_.advance(1000);
  }
  // The 27 characters end after the tens digit of the seconds, so any time from 9:50 to 9:59
  // passes.
  EXPECT_EQ(message().substr(0, 27), "\nNext hint available in 9:5");
  // The touch area is made by showHint(), so during the countdown there is nothing here to tap.
  tapSolution();
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(HintGuideScreen, WhenTheWaitRunsOutOnScreenTheNextHintFadesInAndANewWaitStarts) {
  openGuide();
  settleIn();
  closeAndSettle();
  solve({1});
  // Has to outlast the ticks spent in openGuide() and settleIn(), so that the wait still runs out
  // on screen.
  hintTimeRemaining = 6000;  // the running wait, nearly over
  openGuide();
  settleIn();
  const double out = runOut();
  // The last text stays: once the value is 1 or less, showTimeLeft() stops redrawing, and "0:00"
  // never appears.
  EXPECT_EQ(message(), "\nNext hint available in 0:01");
  // The hint is due 100 ms after the run-out, so it is absent at 80 and present at 110, with its
  // fade only just begun.
  until(out + 80);
  EXPECT_EQ(guide().shownHint(), 0);
  until(out + 110);
  EXPECT_EQ(guide().shownHint(), 2);
  EXPECT_EQ(message(), goal(2));
  EXPECT_TRUE(buttonShown());
  EXPECT_LT(contentAlpha(), 0.1);
  // 100 ms of delay and 500 ms of fade, with 20 ms to spare.
  until(out + 620);
  EXPECT_EQ(contentAlpha(), 1);
  until(out + 1020);
  EXPECT_FALSE(hintIsDecrementing);  // the display's end tick released hint 2
  EXPECT_EQ(currentHint, 2);
  // The next wait is due at 1100 ms, after the end tick. Started earlier, while hintIsDecrementing
  // was still true, startHintWait() would do nothing.
  until(out + 1110);
  EXPECT_TRUE(hintIsDecrementing);
  EXPECT_EQ(hintTimeRemaining, 599000);
}

TEST_F(HintGuideScreen, TheNextWaitStartsAlsoWhenTheGuideWasLeftJustAfterTheRunOut) {
  openGuide();
  settleIn();
  closeAndSettle();
  solve({1});
  hintTimeRemaining = 6000;
  openGuide();
  settleIn();
  const double out = runOut();
  // Leaves before the 100 ms are over. cleanUp() clears active_, which keeps the hint from
  // showing, but the restart is an engine timer that does not depend on the guide.
  close();
  until(out + 300);
  EXPECT_EQ(guide().shownHint(), 0);  // still fading out, never showing the hint
  until(out + 1110);
  EXPECT_TRUE(hintIsDecrementing);
  EXPECT_EQ(hintTimeRemaining, 599000);
  EXPECT_EQ(game_->stager().lastScene(), "wh_townsquare1");
}

TEST_F(HintGuideScreen, TheLowestOpenHintIsShownAndHintsSolvedOutOfOrderAreSkipped) {
  solve({1, 2, 4, 5});  // no wait runs, so the release moves at once
  EXPECT_EQ(currentHint, 3);
  openGuide();
  settleIn();
  EXPECT_EQ(guide().shownHint(), 3);
  EXPECT_EQ(message(), goal(3));
  closeAndSettle();
  solve({3});  // during the wait: the next hint waits for it
  openGuide();
  settleIn();
  EXPECT_EQ(message(), timeLeft());
  // A single tick away from the end, so runOut() returns soon.
  hintTimeRemaining = 1000;
  const double out = runOut();
  until(out + 120);
  // Hints 4 and 5 were solved earlier, so the lowest entry still 1 is that of hint 6.
  EXPECT_EQ(guide().shownHint(), 6);
}

TEST_F(HintGuideScreen, WithNoWaitRunningAndTheLowestOpenHintNotReleasedAFullWaitStartsAndShows) {
  // Written directly, without solve(): saving would move the release to hint 2, and the guide
  // would show that hint at once.
  removedHints[0] = 0;  // solved, but the release has not moved (currentHint is still 1)
  ASSERT_EQ(currentHint, 1);
  ASSERT_FALSE(hintIsDecrementing);
  openGuide();
  settleIn();
  EXPECT_TRUE(hintIsDecrementing);
  EXPECT_EQ(message(), timeLeft());
  EXPECT_EQ(message().substr(0, 27), "\nNext hint available in 9:5");
}

TEST_F(HintGuideScreen, EachKindOfSolutionShowsOnOneTouch) {
  hintstext[kRecordedHint - 1].kind = 2;
  const struct {
    int hint;
    const char* solutionPicture;  // the picture hint's, else none
  } cases[] = {{1, nullptr}, {4, "images/hint_4.jpg"}, {kRecordedHint, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    // Released: the earlier hints solved, this one current.
    removedHints.assign(59, 0);
    // For hint 4, entries 0 to 2 stay 0 and entries 3 to 58 become 1, which makes 4 the lowest
    // open hint.
    std::fill(removedHints.begin() + c.hint - 1, removedHints.end(), 1);
    // Set by hand because the wait started by the first case is still running in the later ones
    // and holds the release back.
    currentHint = c.hint;
    openGuide();
    settleIn();
    ASSERT_EQ(guide().shownHint(), c.hint);
    const size_t before = clicks();
    const int kind = hintstext[size_t(c.hint - 1)].kind;
    eng::DisplayObject* shown = nullptr;
    if (kind == 1) {
      eng::Image& picture = this->picture(c.solutionPicture);
      EXPECT_EQ(picture.width, 860);
      EXPECT_EQ(picture.height, 530);
      shown = &picture;
    } else if (kind == 2) {
      // showHint() adds the solution to the content group after the message, button and touch
      // area, so it is the last child and is drawn over them.
      shown = textOfSize(38)->parent()->children().back().get();
    }
    if (shown) {
      EXPECT_EQ(shown->x, 478);
      EXPECT_EQ(shown->y, 309);
      EXPECT_EQ(shown->alpha, 0);
    }
    tapSolution();
    EXPECT_EQ(clicks(), before + 1);
    if (kind == 0) {
      EXPECT_EQ(message(), solution(c.hint));
      EXPECT_FALSE(buttonShown());
    } else {
      // Half of the 400 ms fade. The demonstration may start only when the fade completes, so the
      // count is still 0 here and becomes 1 after the next 250 ms.
      headless_.advance(200);
      EXPECT_GT(shown->alpha, 0.3);
      EXPECT_LT(shown->alpha, 0.7);
      EXPECT_EQ(RecordingSolution::started, 0);
      headless_.advance(250);
      EXPECT_EQ(shown->alpha, 1);
      EXPECT_EQ(RecordingSolution::started, kind == 2 ? 1 : 0);
      EXPECT_EQ(message(), goal(c.hint));  // covered, never replaced: "IMAGE" never shows
    }
    // The first touch removed the handler, so a second one neither clicks nor starts the fade
    // again.
    tapSolution();
    EXPECT_EQ(clicks(), before + 1);
    closeAndSettle();
  }
  // Only the third case makes a module; the text and picture hints leave both counts alone.
  EXPECT_EQ(RecordingSolution::started, 1);
  EXPECT_EQ(RecordingSolution::cleanedUp, 1);
}

TEST_F(HintGuideScreen, TheMailboxDialHintIsAlwaysDemonstrated) {
  hintstext[32].kind = 0;  // whatever its row holds
  removedHints.assign(59, 0);
  std::fill(removedHints.begin() + 32, removedHints.end(), 1);
  saveRemovedHints();
  openGuide();
  settleIn();
  ASSERT_EQ(guide().shownHint(), 33);
  // showHint() writes the animated kind into the row itself, so the change outlives the guide.
  EXPECT_EQ(hintstext[32].kind, 2);
  eng::Image& background = picture("images/hint_33_bg.jpg");
  eng::Group& demo = *background.parent();
  EXPECT_EQ(demo.x, 478);
  EXPECT_EQ(demo.y, 309);
  EXPECT_EQ(demo.alpha, 0);
  eng::Image& hand = picture("images/hint_pointer.png");
  tapSolution();
  headless_.advance(410);
  EXPECT_EQ(demo.alpha, 1);
  EXPECT_EQ(hand.x, -200);  // the demonstration starts with the fade's end: the hand leaves at 1500
  headless_.advance(2000);
  EXPECT_NE(hand.x, -200);
  closeAndSettle();
}

TEST_F(HintGuideScreen, LeavingWhileTheDemonstrationFadesInNeverStartsIt) {
  hintstext[kRecordedHint - 1].kind = 2;
  removedHints.assign(59, 0);
  std::fill(removedHints.begin() + kRecordedHint - 1, removedHints.end(), 1);
  saveRemovedHints();
  openGuide();
  settleIn();
  tapSolution();
  headless_.advance(200);
  // At 200 of 400 ms the fade is still running. cleanUp() cancels it, so its completion, which
  // would call startAnimation(), never comes.
  close();
  EXPECT_EQ(RecordingSolution::cleanedUp, 1);
  headless_.advance(2000);
  EXPECT_EQ(RecordingSolution::started, 0);
}

TEST_F(HintGuideScreen, LeavingTheRealDemonstrationStopsIt) {
  removedHints.assign(59, 0);
  std::fill(removedHints.begin() + 32, removedHints.end(), 1);
  saveRemovedHints();
  openGuide();
  settleIn();
  eng::Image& hand = picture("images/hint_pointer.png");
  tapSolution();
  // The fade takes the first 400 ms, so the demonstration has been running for about 2600 ms when
  // the guide is left.
  headless_.advance(3000);
  close();
  const double x = hand.x, y = hand.y, alpha = hand.alpha;
  headless_.advance(900);  // still on screen while the location fades in
  EXPECT_EQ(hand.x, x);
  EXPECT_EQ(hand.y, y);
  EXPECT_EQ(hand.alpha, alpha);
}

TEST_F(HintGuideScreen, LeavingWhileTheTimeLeftShowsRemovesTheCountdownListener) {
  const size_t listeners = headless_.engine().frameListenerCount();
  // Hint 1 is solved but currentHint is still 1, so build() adds the countdown listener, the one
  // extra counted below.
  removedHints[0] = 0;
  openGuide();
  settleIn();
  EXPECT_EQ(headless_.engine().frameListenerCount(), listeners + 1);
  close();
  EXPECT_EQ(headless_.engine().frameListenerCount(), listeners);  // at once, not with the scene
  EXPECT_EQ(game_->stager().lastScene(), "wh_townsquare1");
}

TEST_F(HintGuideScreen, ARowWithoutASeparatorKeepsItsWholeTextAsTheGoal) {
  hintstext[0].text = "Open the cemetery gate.### Use the key.";
  openGuide();
  settleIn();
  EXPECT_EQ(message(), "Open the cemetery gate.### Use the key.");
  tapSolution();
  // The touch still clicks and hides the button; only the change of text depends on a solution
  // being there.
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(message(), "Open the cemetery gate.### Use the key.");
  EXPECT_FALSE(buttonShown());
}

TEST_F(HintGuideScreen, TheHintButtonStaysShutOnceTheLastHintIsSolved) {
  // removedHints: every entry but the last as `others`, the last as `last`.
  const struct {
    const char* what;
    int others, last;
    bool opens;
  } cases[] = {
      {"every hint solved", 0, 0, false},
      {"only the last solved", 1, 0, false},
      {"only the last open", 0, 1, true},
  };
  // The last entry alone decides: with 58 hints open and the last one solved the button stays
  // shut. The case that opens the guide comes last, as it leaves a wait running that would hold
  // back the release for a case after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    removedHints.assign(59, c.others);
    removedHints.back() = c.last;
    saveRemovedHints();
    openGuide();
    // Not settleIn(), which asserts that the guide has opened.
    headless_.advance(1200);
    EXPECT_EQ(game_->stager().lastScene(), c.opens ? "hints" : "wh_townsquare1");
    if (c.opens) {
      EXPECT_EQ(guide().shownHint(), 59);
      closeAndSettle();
    }
  }
}

TEST_F(HintGuideScreen, TheEnglishHintsSplitIntoAGoalAndASolutionThatShowsNoPlaceholder) {
  for (int k = 1; k <= 59; ++k) {
    SCOPED_TRACE(k);
    const HintParts p = splitHint(hintstext[size_t(k - 1)].text);
    EXPECT_TRUE(p.hasSolution);
    EXPECT_FALSE(p.goal.empty());
    EXPECT_EQ(p.goal.find("###"), std::string::npos);
    EXPECT_EQ(p.goal.find("IMAGE"), std::string::npos);
    // Only a text hint puts its solution into the message. For the other kinds the text is never
    // shown, so the placeholder may stand there.
    if (hintstext[size_t(k - 1)].kind == 0) {
      EXPECT_EQ(p.solution.find("IMAGE"), std::string::npos);
    }
  }
}

}  // namespace

namespace {

// Every picture of the guide, of its picture hints and of the demonstration.
TEST_F(HintGuideScreen, EveryPictureTheGuideCanShowIsInTheAssetManifest) {
  std::vector<std::string> names;
  auto collectPictures = [&names](const eng::Group& g) {
    std::vector<eng::DisplayObject*> all;
    collect<eng::DisplayObject>(g, all, [](const eng::DisplayObject&) { return true; });
    for (eng::DisplayObject* o : all) {
      if (auto* i = dynamic_cast<eng::Image*>(o)) names.push_back(i->path);
      // A mask's picture belongs to no image object, so it has to be gathered separately, as with
      // the demonstration's poster mask.
      if (o->mask) names.push_back(o->mask->image);
    }
  };
  openGuide();
  settleIn();
  collectPictures(screen());
  // The open guide holds at most the picture of the hint it shows, so the names of the others are
  // formed here the way showHint() forms them.
  for (int k = 1; k <= 59; ++k)
    if (hintstext[size_t(k - 1)].kind == 1) names.push_back("images/hint_" + std::to_string(k) + ".jpg");
  auto demo = hintSolutions().create(hintSolutionName(33));
  collectPictures(*demo->create());
  // Keeps the test from passing on an empty list if the walk over the groups finds nothing.
  ASSERT_GT(names.size(), 20u);
  const auto manifest = eng::placeholder::Manifest::load(std::string(WH_DATA_DIR) + "/assets/manifest.tsv");
  for (const std::string& n : names) EXPECT_TRUE(manifest.picture(n)) << n;
}

}  // namespace
