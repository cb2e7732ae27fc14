// The main menu on the headless clock: layout and captions, the slide-in and the buttons'
// home-position gates, hover, the lights, and where each button leads.
#include "frontend/main_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "front_end_fixture.h"
#include "shell/hud.h"
#include "shell/scene_traits.h"

using namespace wh;
using wh::test::FrontEndFixture;
using Button = MainMenu::Button;

namespace {

// These four have an over picture and a caption each. The social buttons are kept apart because
// they are checked by alpha and scale instead.
constexpr Button kMenuButtons[] = {Button::First, Button::Instructions, Button::OtherGames, Button::Options};
constexpr Button kSocialButtons[] = {Button::Facebook, Button::Twitter, Button::Discord};

class MainMenuTest : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    start();
  }
  // Builds a fresh menu (leaving the one shown) with or without the first visit's slide-in.
  double showMenu(bool slideIn) {
    // The menu is left first if it is showing, so that the next change builds a new one. fromQVG
    // must be set before that, as the menu picks its starting layout from it. Clearing the log
    // last leaves only later sounds for effects(), and the returned build time is the zero point
    // for until().
    if (stager_->lastScene() == "mainmenu") go("wh_townsquare1");
    fromQVG = slideIn;
    audio_->clearLog();
    return show("mainmenu");
  }
  MainMenu& menu() { return current<MainMenu>(); }
  bool pressed(Button b) { return menu().overPicture(b)->alpha == 1; }
  // The tap goes to where the picture is at this moment, so a button that is still sliding is hit
  // too.
  void press(Button b) { tapOn(menu().picture(b)); }
};

TEST_F(MainMenuTest, LaterVisitsShowEveryPartInPlaceWithStartOrContinueByTheStory) {
  struct Case {
    bool storySeen;
    const char* first;
    const char* caption;
  };
  for (const Case& c : {Case{false, "images/start_btn", "(row 2)"}, Case{true, "images/continue_btn", "(row 3)"}}) {
    SCOPED_TRACE(c.first);
    // Set before the menu is built, because the first button's picture and caption are chosen from
    // it.
    userSettings[setting::kStorySeen] = c.storySeen;
    showMenu(false);
    const MainMenu& m = menu();
    EXPECT_EQ(m.showsContinue(), c.storySeen);
    struct Row {
      Button b;
      std::string base, caption;
      double top;
    };
    // The last number is the top edge of the button in the design space.
    const Row rows[] = {{Button::First, c.first, c.caption, 130},
                        {Button::Instructions, "images/instructions_btn", "(row 29)", 240},
                        {Button::OtherGames, "images/og_btn", "(row 4)", 330},
                        {Button::Options, "images/options_btn", "(row 5)", 425}};
    for (const Row& r : rows) {
      const eng::Image& up = m.picture(r.b);
      EXPECT_EQ(up.path, r.base + "_up.png");
      EXPECT_EQ(m.overPicture(r.b)->path, r.base + "_over.png");
      EXPECT_EQ(screenBox(up), screenBox(*m.overPicture(r.b)));
      // Position plus left() gives the left edge whatever the anchor is, as long as the scale is
      // 1.
      EXPECT_EQ(up.x + up.left(), 20);
      EXPECT_EQ(up.y + up.top(), r.top);
      EXPECT_EQ(up.alpha, 1);
      EXPECT_EQ(m.overPicture(r.b)->alpha, 0);
      const eng::Text& cap = *m.caption(r.b);
      EXPECT_EQ(cap.text(), r.caption);
      // With a button 240 wide, this is 20 + 240 + 5 = 265. The caption's middle for the first
      // button is 130 + 80 / 2 = 170.
      EXPECT_EQ(cap.x + cap.left(), 20 + wh::test::kButtonSize.width + 5);
      EXPECT_EQ(cap.y + cap.top() + cap.height / 2, r.top + wh::test::kButtonSize.height / 2);
      EXPECT_EQ(cap.style().size, 30);
      EXPECT_EQ(cap.style().font, myFont);
    }
    const double socialX[] = {60, 160, 260};
    for (size_t i = 0; i < 3; ++i) {
      const eng::Image& s = m.picture(kSocialButtons[i]);
      EXPECT_EQ(s.x, socialX[i]);
      EXPECT_EQ(s.y, 557);
      EXPECT_EQ(s.alpha, 1);
      EXPECT_EQ(s.xScale, 1);
    }
    EXPECT_EQ(m.pictureGroup().x, 480);
    EXPECT_EQ(m.pictureGroup().y, 320);
    EXPECT_EQ(m.menuBackground().path, "images/mm_bg.jpg");
    for (size_t n = 1; n <= MainMenu::kLights; ++n) {
      EXPECT_EQ(m.light(n).path, "images/wh_mm_light" + std::to_string(n) + ".png");
      EXPECT_EQ(m.light(n).blend, eng::BlendMode::Add);
    }
    EXPECT_EQ(m.cover().alpha, 0);
    EXPECT_EQ(hudstate, 4);
    EXPECT_EQ(currentSongList, std::vector<int>{1});
  }
}

TEST_F(MainMenuTest, CaptionsShowOnlyOutsideEnglish) {
  for (const char* language : {"en", "de", "ar"}) {
    SCOPED_TRACE(language);
    userSettings[setting::kLanguage] = language;
    // A new menu is built for each language, so the captions get their alpha from the setting just
    // made.
    showMenu(false);
    const double expected = std::string(language) == "en" ? 0 : 1;
    for (Button b : kMenuButtons) EXPECT_EQ(menu().caption(b)->alpha, expected);
  }
}

TEST_F(MainMenuTest, SlideInBringsTheButtonsUpAndPopsTheSocialButtonsIn) {
  userSettings[setting::kLanguage] = "de";
  const double t0 = showMenu(true);
  const MainMenu& m = menu();
  for (Button b : kMenuButtons) {
    // 760 lies below the 640 units of the design space. A button's y is its top edge and a
    // caption's y is its middle, hence the extra 40 for the captions.
    EXPECT_EQ(m.picture(b).y, 760);
    EXPECT_EQ(m.caption(b)->y, 760 + wh::test::kButtonSize.height / 2);
    EXPECT_EQ(m.overPicture(b)->y, m.homeY(b));  // invisible: it waits at home
  }
  for (Button b : kSocialButtons) {
    EXPECT_EQ(m.picture(b).alpha, 0);
    EXPECT_EQ(m.picture(b).xScale, 0.6);
  }
  // The first button arrives at 1200. until() can overshoot by up to one frame of about 17 ms, so
  // this stops by about 1187, still before the arrival, and the next stop comes after it.
  until(t0, 1170);
  EXPECT_TRUE(fromQVG);
  until(t0, 1220);
  EXPECT_FALSE(fromQVG);  // the first button has arrived: later visits stand still
  EXPECT_EQ(m.picture(Button::First).y, 130);
  // Options is the last of the four to arrive, at 1800.
  until(t0, 2010);
  for (Button b : kMenuButtons) {
    EXPECT_EQ(m.picture(b).y, m.homeY(b));
    EXPECT_EQ(m.caption(b)->y, m.homeY(b) + wh::test::kButtonSize.height / 2);
  }
  until(t0, 3900);
  for (Button b : kSocialButtons) {
    EXPECT_EQ(m.picture(b).alpha, 1);
    EXPECT_EQ(m.picture(b).xScale, 1);
    EXPECT_EQ(m.picture(b).yScale, 1);
  }
}

// Each button answers only once it stands at home: tapped where it is just before, nothing;
// just after, it acts.
struct Gate {
  const char* name;
  Button button;
  // Milliseconds after the menu was built.
  double readyAt;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }
class SlideInGate : public MainMenuTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(SlideInGate, AButtonActsOnlyAtItsHomePosition) {
  const Gate g = GetParam();
  const double t0 = showMenu(true);
  // The margin covers the rounding to whole frames and the frame that delivers the touch. For
  // Start, 1150 can become about 1167 and the touch then arrives by about 1183, before 1200.
  until(t0, g.readyAt - 50);
  press(g.button);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(browser_.opened().empty());
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
  // No lock was taken either, so the early tap started no transition.
  EXPECT_EQ(busy, 0);
  until(t0, g.readyAt + 10);
  press(g.button);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
}

// The last argument names each instance after its Gate, so the names must be unique and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, SlideInGate,
                         ::testing::Values(Gate{"Start", Button::First, 1200},
                                           Gate{"Instructions", Button::Instructions, 1400},
                                           Gate{"OtherGames", Button::OtherGames, 1600},
                                           Gate{"Options", Button::Options, 1800},
                                           Gate{"Facebook", Button::Facebook, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, HandlersActOnlyOnABeganTouchWhileInputIsFree) {
  showMenu(false);
  const eng::Point p = onScreen(menu().picture(Button::Options));
  // Two separate cases: a full tap while the lock is held, then, after its release, an Ended phase
  // without a Began. Both must leave the menu untouched.
  InputLock held = InputLock::take();
  headless_.tap(p.x, p.y);
  held.release();
  headless_.touch(eng::Phase::Ended, p.x, p.y);
  headless_.frame();
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
}

struct Lead {
  const char* name;
  Button button;
  const char* scene;
  const char* effect;
  // The display state expected right after the tap, before the transition has finished.
  int hudstate;
  // Whether the button's normal picture is hidden when its over picture appears. Continue and
  // Options hide it, while Instructions and OtherGames keep both.
  bool pictureHidden;
  std::vector<int> music;
};
void PrintTo(const Lead& l, std::ostream* os) { *os << l.name; }
class ButtonLeads : public MainMenuTest, public ::testing::WithParamInterface<Lead> {};

TEST_P(ButtonLeads, ToItsSceneWithItsEffect) {
  const Lead d = GetParam();
  // With the story seen, the first button is Continue and leads to the scene stored in the next
  // line. The page number starts at 4 so that the later check for 1 shows that it was reset.
  userSettings[setting::kStorySeen] = true;
  userSettings[setting::kContinueScene] = "wh_townsquare2";
  currentInstructionsPage = 4;
  showMenu(false);
  MainMenu& m = menu();
  press(d.button);
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  EXPECT_TRUE(pressed(d.button));
  EXPECT_EQ(m.picture(d.button).isVisible, !d.pictureHidden);
  EXPECT_FALSE(m.lightsOn());
  EXPECT_EQ(stager_->lastScene(), d.scene);
  // The effect can be read only while the transition is under way, so this comes before the clock
  // is advanced. The menu m is likewise not read after that.
  EXPECT_EQ(effectShown(), d.effect);
  EXPECT_EQ(busy, 1);  // the transition's lock
  EXPECT_EQ(hudstate, d.hudstate);
  EXPECT_EQ(currentSongList, d.music);
  if (d.button == Button::Instructions) {
    EXPECT_EQ(currentInstructionsPage, 1);
    EXPECT_TRUE(isInstructions);
  }
  headless_.advance(2000);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(busy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonLeads,
    ::testing::Values(Lead{"Continue", Button::First, "wh_townsquare2", "fadetocolor", 5, true, {2, 3, 4}},
                      Lead{"Instructions", Button::Instructions, "instructions_page1", "fadetocolor", 1, false, {1}},
                      Lead{"OtherGames", Button::OtherGames, "othergames", "slideRight", 4, false, {1}},
                      Lead{"Options", Button::Options, "options", "slideDown", 4, true, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A game closed in a sequence that runs by itself in the menu state is continued in it so; any
// other scene is continued with the game's buttons.
TEST_F(MainMenuTest, ContinueShowsTheDisplayInTheStateItsSceneDeclares) {
  scenes().add("wh_a_sequence", [] { return std::make_unique<Destination>(); });
  // This declaration is what makes the difference: the declared scene ends with hudstate 4, the
  // plain one with 5.
  declareScene("wh_a_sequence", {.conversation = true});
  userSettings[setting::kStorySeen] = true;
  for (const auto& [scene, state] : {std::pair{"wh_a_sequence", 4}, std::pair{"wh_townsquare2", 5}}) {
    SCOPED_TRACE(scene);
    userSettings[setting::kContinueScene] = scene;
    showMenu(false);
    press(Button::First);
    EXPECT_EQ(stager_->lastScene(), scene);
    headless_.advance(2000);
    EXPECT_EQ(hudstate, state);
  }
}

TEST_F(MainMenuTest, StartZoomsIntoThePictureAndOpensTheStoryOnBlack) {
  userSettings[setting::kStorySeen] = false;
  showMenu(false);
  MainMenu& m = menu();
  // Later times count from the frame that delivered the touch. tapOn() runs one more frame for the
  // release, so the checks below see the fades already begun.
  const double at = tapOn(m.picture(Button::First));
  EXPECT_EQ(effects(), std::vector<std::string>{"sfx_button"});
  EXPECT_FALSE(m.picture(Button::First).isVisible);
  EXPECT_GT(m.overPicture(Button::First)->alpha, 0.9);  // shown, and already fading with the rest
  EXPECT_EQ(busy, 1);
  EXPECT_EQ(currentSongList, std::vector<int>{4});

  // By now the buttons, over pictures and captions have faded out completely.
  until(at, 510);
  for (Button b : kMenuButtons) {
    EXPECT_EQ(m.picture(b).alpha, 0);
    EXPECT_EQ(m.overPicture(b)->alpha, 0);
    EXPECT_EQ(m.caption(b)->alpha, 0);
  }
  for (Button b : kSocialButtons) EXPECT_EQ(m.picture(b).alpha, 0);
  // Rounding can move this stop to about 2797 at the latest, so it and the stop at 2820 enclose
  // the scene change at about 2800. The cover must be nearly black before the change and fully
  // black after it.
  until(at, 2780);
  EXPECT_TRUE(m.lightsOn());  // they flicker on through the zoom
  EXPECT_GT(m.cover().alpha, 0.9);
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
  EXPECT_EQ(busy, 1);
  until(at, 2820);
  EXPECT_EQ(m.cover().alpha, 1);
  EXPECT_FALSE(m.lightsOn());
  EXPECT_EQ(stager_->lastScene(), "wh_story");
  EXPECT_EQ(effectShown(), "fadetocolor");
  EXPECT_EQ(hudstate, 4);
  until(at, 3310);  // the zoom ends under the black, before the menu is discarded
  EXPECT_EQ(m.pictureGroup().rotation, 25);
  EXPECT_EQ(m.pictureGroup().xScale, 8);
  EXPECT_EQ(m.pictureGroup().yScale, 8);
  EXPECT_EQ(m.pictureGroup().x, 350);
  EXPECT_EQ(m.pictureGroup().y, 320);
  // Lets the transition finish, after which m is no longer read. The music set at the tap must
  // still be playing in the story.
  headless_.advance(1000);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(currentSongList, std::vector<int>{4});
}

TEST_F(MainMenuTest, StartDuringThePopInFadesTheSocialButtonsForGood) {
  const double t0 = showMenu(true);
  // Start answers from 1200 on, so at 1700 it can be tapped while the social buttons are still
  // popping in.
  until(t0, 1700);
  ASSERT_GT(menu().picture(Button::Facebook).alpha, 0);  // it has begun to pop in
  const double at = tapOn(menu().picture(Button::First));
  ASSERT_EQ(busy, 1);
  // The scales are noted just after the tap. A pop-in that was still running would change them, or
  // raise the alpha again, at one of the later times.
  std::vector<double> scales;
  for (Button b : kSocialButtons) scales.push_back(menu().picture(b).xScale);
  for (double after : {520.0, 700.0, 1300.0, 2300.0}) {
    until(at, after);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(menu().picture(kSocialButtons[i]).alpha, 0) << after;
      EXPECT_EQ(menu().picture(kSocialButtons[i]).xScale, scales[i]) << after;  // the pop-in is cancelled
    }
  }
}

TEST_F(MainMenuTest, SocialButtonsOpenTheirAddressAndLeaveTheMenuAsItIs) {
  showMenu(false);
  for (Button b : kSocialButtons) press(b);
  // A second press opens the address again, so four presses give four entries and four sounds.
  press(Button::Twitter);
  EXPECT_EQ(browser_.opened(),
            (std::vector<std::string>{"https://example.org/facebook", "https://example.org/twitter",
                                      "https://example.org/discord", "https://example.org/twitter"}));
  EXPECT_EQ(effects().size(), 4u);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(stager_->lastScene(), "mainmenu");
  EXPECT_TRUE(menu().lightsOn());

  // The game's own table has no addresses yet: the buttons answer and open nothing.
  eng::RecordingBrowser shipped;
  // Without a second argument the default link table is used. The fifth sound shows that the
  // button still answered.
  setWebBrowser(&shipped);
  press(Button::Facebook);
  EXPECT_TRUE(shipped.opened().empty());
  EXPECT_EQ(effects().size(), 5u);
}

TEST_F(MainMenuTest, LightsFlickerInHundredthsUpToThirtyUntilCleanUp) {
  const double t0 = showMenu(false);
  std::set<double> seen;
  for (int step = 1; step <= 20; ++step) {
    // 110 ms rounds up to seven frames, or about 116.7 ms, so each round samples the lights about
    // one step further on.
    until(t0, step * 117.0 - 1);  // a step lasts 110 ms, rounded up to whole frames
    for (size_t n = 1; n <= MainMenu::kLights; ++n) {
      const double a = menu().light(n).alpha;
      EXPECT_GE(a, 0.01);
      EXPECT_LE(a, 0.30);
      // The alpha must be a whole number of hundredths, and the tolerance only allows for
      // floating-point error.
      EXPECT_NEAR(a * 100, std::round(a * 100), 1e-9) << "light " << n;
      seen.insert(a);
    }
  }
  // At most 30 values are possible. More than ten different ones show that the lights really vary.
  EXPECT_GT(seen.size(), 10u);
  menu().cleanUp();
  std::vector<double> frozen;
  for (size_t n = 1; n <= MainMenu::kLights; ++n) frozen.push_back(menu().light(n).alpha);
  // Long enough for about eight more steps, so a flicker that was still running would show.
  headless_.advance(1000);
  for (size_t n = 1; n <= MainMenu::kLights; ++n) EXPECT_EQ(menu().light(n).alpha, frozen[n - 1]);
}

// On a screen the size of the design space, screen and design coordinates are the same.
constexpr wh::test::ScreenSize kDesignSized{"design-sized desktop", 960, 640, 0, 0, 0, 0};

class MainMenuHover : public FrontEndFixture {
 protected:
  void SetUp() override {
    FrontEndFixture::SetUp();
    start(kDesignSized);
  }
  MainMenu& menu() { return current<MainMenu>(); }
  // The move takes effect when the next frame runs, so each call runs one.
  void pointAt(double x, double y) {
    headless_.mouseMove(x, y);
    headless_.frame();
  }
  double over(Button b) { return menu().overPicture(b)->alpha; }
};

TEST_F(MainMenuHover, OverPictureShowsOnlyStrictlyInsideTheButton) {
  fromQVG = false;
  show("mainmenu");
  // The first button covers (20, 130) to (260, 210).
  struct Point {
    double x, y, over;
  };
  // Points exactly on an edge count as outside, and points half a unit further in count as inside.
  // The last point is away from all the buttons.
  const Point points[] = {{140, 170, 1}, {20, 170, 0},    {20.5, 170, 1}, {259.5, 170, 1}, {260, 170, 0},
                          {140, 130, 0}, {140, 130.5, 1}, {140, 210, 0},  {140, 209.5, 1}, {600, 400, 0}};
  for (const Point& p : points) {
    pointAt(p.x, p.y);
    EXPECT_EQ(over(Button::First), p.over) << p.x << ", " << p.y;
    for (Button b : {Button::Instructions, Button::OtherGames, Button::Options}) EXPECT_EQ(over(b), 0);
  }
  pointAt(160, 557);  // the middle social button, 80 x 80 about its centre
  EXPECT_EQ(menu().picture(Button::Twitter).xScale, 1.1);
  EXPECT_EQ(menu().picture(Button::Facebook).xScale, 1);
  // The pointer leaves first so that the button returns to scale 1. Its left edge is then 160 - 40
  // = 120, whereas at 1.1 it would be drawn from 116 and the same point would be inside.
  pointAt(400, 557);
  EXPECT_EQ(menu().picture(Button::Twitter).xScale, 1);
  pointAt(120, 557);  // its left edge
  EXPECT_EQ(menu().picture(Button::Twitter).xScale, 1);
}

TEST_F(MainMenuHover, NothingChangesBeforeTheSlideInIsOverOrWhileInputIsLocked) {
  const double t0 = show("mainmenu");
  // The centre of Options at home: its top edge at 425 plus half its height of 80.
  const eng::Point options{140, 425 + 40};
  until(t0, 1750);  // Options is nearly home
  // Aims at the centre of the button where it is now, so only its not being home yet can keep the
  // over picture hidden.
  pointAt(options.x, menu().picture(Button::Options).y + 40);
  EXPECT_EQ(over(Button::Options), 0);
  until(t0, 1850);
  pointAt(options.x, options.y);
  EXPECT_EQ(over(Button::Options), 1);

  // While the lock is held, leaving Options does not hide its over picture and entering the first
  // button does not show one. The same move after the release does both.
  InputLock held = InputLock::take();
  pointAt(600, 300);
  EXPECT_EQ(over(Button::Options), 1);
  pointAt(140, 170);
  EXPECT_EQ(over(Button::First), 0);
  held.release();
  pointAt(140, 170);
  EXPECT_EQ(over(Button::First), 1);
  EXPECT_EQ(over(Button::Options), 0);
}

TEST_F(MainMenuHover, MobileTracksNoPointer) {
  // start() has set the desktop flag, so it is changed here, before the menu is built.
  isDesktop = false;
  fromQVG = false;
  show("mainmenu");
  pointAt(140, 170);
  EXPECT_EQ(over(Button::First), 0);
  pointAt(160, 557);
  EXPECT_EQ(menu().picture(Button::Twitter).xScale, 1);
}

TEST_F(MainMenuHover, CleanUpEndsThePointerTracking) {
  fromQVG = false;
  show("mainmenu");
  // Tracking ends before the pointer first reaches a button, so the over picture must stay hidden.
  menu().cleanUp();
  pointAt(140, 170);
  EXPECT_EQ(over(Button::First), 0);
}

}  // namespace
