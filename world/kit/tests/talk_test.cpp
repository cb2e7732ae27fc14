// The conversation component, played through the scene manager and the heads-up display.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/scene_traits.h"
#include "shell/screen.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/kit/talk.h"
#include "world/kit/tests/world_fixture.h"
#include "world/kit/world_scene.h"

namespace wh::test {
namespace {

using namespace kit;

// Names from the scene manager's list of conversation close-ups, with stand-in tables.
constexpr const char* kFiveLines = "wh_closeup_artgalleryowner2";
constexpr const char* kOneLine = "wh_closeup_artgalleryowner1";
// This talk names the second one as its destination, so the pair covers a conversation that leads
// straight into another without a place in between.
constexpr const char* kFirstOfTwo = "wh_closeup_detective1";
constexpr const char* kSecondOfTwo = "wh_closeup_detective2";

// A test starts in the town square with the display in its game state (hudstate 5) and four talks
// registered. Some tests register kOneLine again with a table of their own, and the later
// registration is the one that then gets built.
class Talks : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    start();
    addTalk(kFiveLines, [] {
      // The first number of a line is the text row that banner() reports while the line shows, and
      // the actions beside it run with that line. The write sets slot 172 to 3, but not until the
      // press that ends the last line.
      return TalkSpec{.background = "images/wh_closeup_artgalleryowner_bg.jpg",
                      .lines = {{42, {loop("wh_sfx_crowd", 0.4)}}, {43}, {44}, {45}, {46}},
                      .writes = {{172, 3}},
                      .destination = "wh_townsquare1"};
    });
    addTalk(kOneLine, [] {
      return TalkSpec{.background = "images/wh_closeup_artgalleryowner_bg.jpg",
                      .lines = {{39}},
                      .writes = {{172, 2}},
                      .destination = "wh_townsquare1"};
    });
    addTalk(kFirstOfTwo, [] {
      return TalkSpec{.background = "images/wh_closeup_detective_bg.jpg",
                      .lines = {{280}},
                      .writes = {{340, 2}},
                      .destination = kSecondOfTwo};
    });
    addTalk(kSecondOfTwo, [] {
      return TalkSpec{.background = "images/wh_closeup_detective_bg.jpg",
                      .lines = {{282}, {283}},
                      .writes = {{340, 3}},
                      .destination = "wh_townsquare1"};
    });
    go("wh_townsquare1");
    hud_->changeHUDtoGame();
    settle();
  }
  // Brings the display to its menu state (hudstate 4) first, as a talk expects to be entered, then
  // asks for the scene. The one frame is enough to build the talk and show its first line, but the
  // entering transition is still running, so call incoming() before using talk().
  void open(const char* talk) {
    hud_->changeHUDfromGameToMenu();
    stager_->changeScene(talk, "zoomAndFade", 300, 200);
    headless_.frame();
  }
  // The cast is to a reference, so a current scene that is not a Talk throws std::bad_cast instead
  // of handing the test a null object.
  Talk& talk() { return dynamic_cast<Talk&>(*stager_->currentScene()); }
  Talk& incoming() {
    // The talk is the current scene once its entering transition has ended (after 1000 ms).
    headless_.advance(1000);
    return talk();
  }
};

// Times count from the building of the talk, and incoming() has already used 1000 ms of them. The
// button is still hidden at 3400 ms and fully shown at 4000 ms.
TEST_F(Talks, LinesAndButtonFollowTheirTimeline) {
  open(kFiveLines);
  EXPECT_EQ(banner(), 42);
  Talk& t = incoming();
  EXPECT_EQ(t.button().alpha, 0);
  EXPECT_EQ(t.button().y, 570 + yShift);
  EXPECT_EQ(t.caption().text(), "(Continue)");
  EXPECT_EQ(t.caption().x, t.button().x + t.button().width / 2 + 5);
  headless_.advance(2400);  // 3400 ms after building
  EXPECT_EQ(t.button().alpha, 0);
  headless_.advance(600);
  EXPECT_EQ(t.button().alpha, 1);

  // Nearly opaque is not enough.
  t.button().alpha = 0.8;
  tapDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.line(), 1);
  t.button().alpha = 0.81;
  // The began phase is sent alone to show that the talk moves on when the finger goes down. The
  // button gives way to its pressed picture at once, and the ended phase that follows adds no
  // second step and no second button sound.
  touchDesign(eng::Phase::Began, t.button().x, t.button().y);
  headless_.frame();
  EXPECT_EQ(t.line(), 2);
  EXPECT_EQ(t.button().alpha, 0);
  EXPECT_EQ(t.pressedButton().alpha, 1);
  touchDesign(eng::Phase::Ended, t.button().x, t.button().y);
  headless_.frame();
  EXPECT_EQ(starts("sfx_button"), 1);

  // Two steps bracket the 2000 ms delay of a following line: at about 1900 ms after the press the
  // banner is empty, and at about 2050 ms row 43 is up.
  headless_.advance(1900);
  EXPECT_EQ(banner(), 0) << "the line was released and the next one waits 2000 ms";
  headless_.advance(150);
  EXPECT_EQ(banner(), 43);
  EXPECT_EQ(t.pressedButton().alpha, 0);
  tapDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.line(), 2) << "the button is still away";
  // About 4050 ms have now passed since the press, so the button has had time for the line's delay
  // and its own fade-in.
  headless_.advance(2000);
  EXPECT_EQ(t.button().alpha, 1);
  EXPECT_EQ(t.caption().alpha, 0) << "English shows no caption";

  for (int line = 3; line <= 5; ++line) {
    pressContinue();
    EXPECT_EQ(t.line(), line);
  }
  EXPECT_EQ(gameData[172], 1);
  pressContinue();
  EXPECT_EQ(gameData[172], 3);
  // The write must reach the saved file in the same press, not just memory, so the new value 3 is
  // looked for as a line of its own.
  EXPECT_NE(file("gamedata.txt").find("\n3\n"), std::string::npos);
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(scene(), "wh_townsquare1");
  EXPECT_TRUE(current_loops_playing.empty()) << "the loop the talk started ends with it";
}

// A press is accepted before the fade-in is complete, so the press has to end that fade. Otherwise
// the running fade would bring the button back to full while the next line is still waiting, and a
// second tap could skip it.
TEST_F(Talks, APressWhileTheButtonFadesInKeepsItAwayUntilTheNextLineIsDue) {
  open(kFiveLines);
  Talk& t = incoming();
  // With the 1000 ms from incoming() this is 3930 ms after building, when the button is already
  // above kPressAbove but not yet at 1. The two assertions stop the test if the timeline moves and
  // this window is missed.
  headless_.advance(2930);  // in the last tenth of the fade-in
  ASSERT_GT(t.button().alpha, kPressAbove);
  ASSERT_LT(t.button().alpha, 1);
  tapDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.line(), 2);
  // This passes 4000 ms after building, the moment at which the interrupted fade-in would have
  // finished, so an alpha of 0 shows that it is gone.
  headless_.advance(200);
  EXPECT_EQ(t.button().alpha, 0) << "the fade-in ended with the press";
  tapDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.line(), 2) << "a second tap cannot skip the line that is still to come";
  headless_.advance(3800);  // the line's delay and the fade after the press
  EXPECT_EQ(t.button().alpha, 1);
  EXPECT_EQ(banner(), 43);
}

TEST_F(Talks, CaptionFadesWithTheButtonOutsideEnglish) {
  // The language and the word must be set before open(), because the talk is built there and the
  // caption takes its text, put in brackets, from uitext[2].
  userSettings[setting::kLanguage] = "de";
  uitext[2] = "Weiter";
  open(kFiveLines);
  Talk& t = incoming();
  EXPECT_EQ(t.caption().text(), "(Weiter)");
  headless_.advance(3100);
  EXPECT_EQ(t.caption().alpha, 1);
  pressContinue();
  // The caption has gone by 520 ms after the press and is back by about 4020 ms, in step with the
  // button. In English it stays at 0 throughout.
  headless_.advance(520);
  EXPECT_EQ(t.caption().alpha, 0);
  headless_.advance(3500);
  EXPECT_EQ(t.caption().alpha, 1);
}

TEST_F(Talks, DesktopHoverShowsThePressedPictureOnlyOverAFullyShownButton) {
  open(kFiveLines);
  Talk& t = incoming();
  // This is 3600 ms after building, inside the fade-in. The pointer is then placed on the middle
  // of the button, so its alpha is the one reason for the pressed picture to stay hidden.
  headless_.advance(2600);  // fading in
  ASSERT_GT(t.button().alpha, 0);
  ASSERT_LT(t.button().alpha, 1);
  pointerAtDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.pressedButton().alpha, 0);
  headless_.advance(500);
  pointerAtDesign(t.button().x + 10, t.button().y);
  EXPECT_EQ(t.pressedButton().alpha, 1);
  // The comparison with half the width is strict: a pointer exactly on the right edge counts as
  // outside and hides the pressed picture again.
  pointerAtDesign(t.button().x + t.button().width / 2, t.button().y);
  EXPECT_EQ(t.pressedButton().alpha, 0) << "the edge is outside";
  // The pointer has just left the button and the button is still fully shown, so without the
  // removal of the listener the next move would show the pressed picture again.
  t.cleanUp();
  pointerAtDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.pressedButton().alpha, 0) << "cleanUp() removed the listener";
}

TEST_F(Talks, OnAPhoneThePointerNeverShowsThePressedPicture) {
  // Set before open() so that the talk is built for a phone. Hovering then does nothing, while the
  // pressed picture still serves as the answer to a touch.
  isDesktop = false;
  open(kFiveLines);
  Talk& t = incoming();
  headless_.advance(4000);  // the button fully shown
  ASSERT_EQ(t.button().alpha, 1);
  pointerAtDesign(t.button().x, t.button().y);
  EXPECT_EQ(t.pressedButton().alpha, 0);
  pressContinue();
  EXPECT_GT(t.pressedButton().alpha, 0.9) << "a press still shows it";
}

TEST_F(Talks, OneLineTalkEndsAtTheFirstPress) {
  open(kOneLine);
  Talk& t = incoming();
  // The first line is also the last here, so this single press writes slot 172 and starts the
  // change of scene. The talk object is still alive during the fade, which lets the test read its
  // pressed picture.
  pressContinue();
  EXPECT_EQ(gameData[172], 2);
  EXPECT_EQ(t.pressedButton().alpha, 1) << "the pressed picture stays during the fade";
  EXPECT_EQ(banner(), 0) << "the change of scene took the line away";
  settle();
  EXPECT_EQ(scene(), "wh_townsquare1");
}

// A picture waiting out of place drops in on an eased curve, its sound a moment after the press.
TEST_F(Talks, ALineCanPlaceAPictureDropItInAndPlayASoundLater) {
  // Picture 0 is the background and the listed pictures count from 1, so the sand dollar is
  // picture 1. It is put at 216 with the first line, and the second line moves it to 316 over 1000
  // ms after a wait of 500 ms.
  addTalk("wh_closeup_sally3", [] {
    return TalkSpec{.background = "images/wh_closeup_artgalleryowner_bg.jpg",
                    .pictures = {"images/wh_closeup_sanddollartray_sanddollar.png"},
                    .lines = {{39, {placeAt(1, 480, 216)}},
                              {40, {moveTo(1, 480, 316, 1000, 500, eng::ease::outBounce), soundAfter("wh_sfx_place_sanddollar", 500)}}},
                    .destination = "wh_townsquare1"};
  });
  open("wh_closeup_sally3");
  Talk& t = incoming();
  EXPECT_EQ(t.picture(1).y, 216);
  pressContinue();
  // The actions of a line start counting at the press, not when its text appears 2000 ms later. At
  // 400 ms both the sound and the move are still in their 500 ms wait.
  headless_.advance(400);
  EXPECT_EQ(starts("wh_sfx_place_sanddollar"), 0);
  EXPECT_EQ(t.picture(1).y, 216);
  // Now 1000 ms after the press, the move is 500 ms into its 1000. A bounce-out curve gives about
  // 0.77 at its half, so the picture is near 293, well past the 276 asked for below, where a
  // linear move would be at 266.
  headless_.advance(600);
  EXPECT_EQ(starts("wh_sfx_place_sanddollar"), 1);
  // Half-way through a bounce-out curve the picture has already fallen most of the way.
  EXPECT_GT(t.picture(1).y, 216 + 0.6 * 100);
  // The move ends 1500 ms after the press, and this brings the clock to 1600 ms.
  headless_.advance(600);
  EXPECT_EQ(t.picture(1).y, 316);
}

TEST_F(Talks, TalkToTalkKeepsTheMenuState) {
  open(kFirstOfTwo);
  incoming();
  // This press ends the first talk and writes slot 340, but the display stays in its menu state
  // because the destination is a conversation too. Going to the game state here would make it
  // change back and forth between two talks.
  pressContinue();
  EXPECT_EQ(scene(), kSecondOfTwo);
  EXPECT_EQ(hudstate, 4);
  EXPECT_EQ(gameData[340], 2);
  // Lets the second talk finish its entering transition. It has two lines, so the first press
  // below moves to row 283 and the second one writes 3 and leaves for the town square.
  headless_.advance(1000);
  pressContinue();
  pressContinue();
  EXPECT_EQ(hudstate, 5);
  EXPECT_EQ(gameData[340], 3);
  EXPECT_EQ(scene(), "wh_townsquare1");
}

// What the destination declared when it was registered decides, not whether its name is in the
// scene manager's list.
TEST_F(Talks, ATalkKeepsTheMenuStateForADestinationThatDeclaresItselfAConversation) {
  scenes().add("wh_callthepolice", [] { return std::make_unique<Counted>(); });
  // The scene is a plain Counted, not a Talk, so the declaration is what makes it a conversation.
  // The other two destinations in the cases are not declared here and bring the display to its
  // game state.
  declareScene("wh_callthepolice", {.conversation = true});
  struct Case {
    const char* destination;
    int hudAfter;
  };
  for (const Case& c : {Case{"wh_callthepolice", 4}, Case{"wh_closeup_cook1", 5}, Case{"wh_townsquare2", 5}}) {
    // The destination is captured by value because the maker is kept and run later, when open()
    // builds the talk.
    addTalk(kOneLine, [d = c.destination] {
      return TalkSpec{.lines = {{39}}, .writes = {{172, 2}}, .destination = d};
    });
    // Each round may end with the display in either state, so the place and the game state are
    // restored before the next talk opens.
    go("wh_townsquare1");
    hud_->changeHUDtoGame();
    settle();
    open(kOneLine);
    incoming();
    pressContinue();
    settle();
    EXPECT_EQ(scene(), c.destination);
    EXPECT_EQ(hudstate, c.hudAfter) << c.destination;
  }
}

// A picture brought back to the top of the stack stays under the continue button, which still
// takes the press.
TEST_F(Talks, APictureRaisedToTheTopStaysUnderTheButton) {
  addTalk(kOneLine, [] {
    return TalkSpec{.background = "images/wh_closeup_artgalleryowner_bg.jpg",
                    .pictures = {"images/wh_closeup_sanddollartray_bg.jpg"},
                    .lines = {{39}, {40, {setAlpha(0, 0), toTop(0), fade(0, 1, 500)}}},
                    .destination = "wh_townsquare1"};
  });
  open(kOneLine);
  Talk& t = incoming();
  pressContinue();
  const auto& kids = t.group().children();
  // Gives the position, among the direct children of the talk's group, of the branch that holds
  // the object; a later child is drawn above an earlier one. It climbs through the parents, so the
  // object must lie inside the group, or the walk would run past the root.
  const auto at = [&](const eng::DisplayObject& o) {
    const auto* top = &o;
    while (top->parent() != &t.group()) top = top->parent();
    return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == top; }) - kids.begin();
  };
  EXPECT_LT(at(t.picture(0)), at(t.button()));
  // Both pictures share one layer, so raising one changes the order within that layer and cannot
  // lift it above the button, which lies in a later branch.
  ASSERT_EQ(t.picture(0).parent(), t.picture(1).parent());
  EXPECT_EQ(t.picture(0).parent()->child(1).get(), &t.picture(0)) << "the background is now above the tray";
  headless_.advance(600);
  EXPECT_EQ(t.picture(0).alpha, 1);
  pressContinue();
  settle();
  EXPECT_EQ(scene(), "wh_townsquare1");
}

// The last press plays the talk's ending before it leaves, and leaves with the talk's effect.
TEST_F(Talks, TheLastPressPlaysTheEndingAndLeavesWithTheTalksEffect) {
  addTalk(kOneLine, [] {
    return TalkSpec{.lines = {{39}},
                    .destination = "wh_townsquare1",
                    .ending = {sound("wh_sfx_slam_mansiondoor"), stopLoop("wh_sfx_waves2")},
                    .effect = "fadetocolor"};
  });
  // This loop is started before the talk and not by one of its lines, so the talk's ending has to
  // stop it by name.
  playLoopingSFX("wh_sfx_waves2", 0.1);
  open(kOneLine);
  incoming();
  EXPECT_EQ(starts("wh_sfx_slam_mansiondoor"), 0);
  pressContinue();
  EXPECT_EQ(starts("wh_sfx_slam_mansiondoor"), 1);
  EXPECT_TRUE(current_loops_playing.empty());
  EXPECT_EQ(stager_->effectView->numChildren(), 1u) << "the black veil of \"fadetocolor\" rises";
  settle();
  EXPECT_EQ(scene(), "wh_townsquare1");
}

// A talk is owed when its hand-over's record slot is set and the stage slot is still below the
// value the talk would write. With slot 267 set and stage 2 the talk that writes 3 is owed; at
// stage 3 it has been heard. When both talks are owed, at stage 2, the earlier one comes first.
TEST_F(Talks, AHandOverWhoseTalkWasNotHeardOwesTheTalk) {
  addTalk("wh_closeup_tailor3", [] {
    return TalkSpec{.lines = {{78}, {148}}, .writes = {{265, 3}}, .destination = "wh_tailor_interior",
                    .handOver = HandOver{267, 265}};
  });
  addTalk("wh_closeup_tailor4", [] {
    return TalkSpec{.lines = {{158}}, .writes = {{265, 4}}, .destination = "wh_tailor_interior",
                    .handOver = HandOver{268, 265}};
  });
  struct Case {
    bool needleGiven, flagGiven;
    int stage;
    const char* owed;
  } cases[] = {
      {false, false, 2, nullptr},
      {true, false, 2, "wh_closeup_tailor3"},
      {true, false, 3, nullptr},
      {true, true, 3, "wh_closeup_tailor4"},
      {true, true, 2, "wh_closeup_tailor3"},
      {true, true, 4, nullptr},
  };
  for (const auto& c : cases) {
    gameData[267] = c.needleGiven;
    gameData[268] = c.flagGiven;
    gameData[265] = c.stage;
    const auto owed = interruptedTalk(265);
    EXPECT_EQ(owed.value_or(""), std::string(c.owed ? c.owed : "")) << c.needleGiven << c.flagGiven << c.stage;
    // No hand-over names slot 289, so it owes nothing whatever the other slots hold.
    EXPECT_FALSE(interruptedTalk(289).has_value());
  }
}

// A talk held with one person that ends by moving another person's stage on is owed by the
// person it was held with: the other person's hotspot never opens it.
TEST_F(Talks, AnOwedTalkBelongsToThePersonItWasHeldWith) {
  // The hand-over separates two roles: stageSlot 272 tells whether the talk was heard, and askedBy
  // 265 tells whose hotspot opens it. Without askedBy, as in the talks above, the stage slot plays
  // both roles.
  addTalk("wh_closeup_tailor6", [] {
    return TalkSpec{.lines = {{161}}, .writes = {{265, 8}, {272, 6}}, .destination = "wh_tailor_interior",
                    .handOver = HandOver{.recordSlot = 270, .stageSlot = 272, .askedBy = 265}};
  });
  struct Case {
    bool given;
    int otherStage;
    bool owed;
  } cases[] = {{false, 5, false}, {true, 5, true}, {true, 6, false}};
  for (const auto& c : cases) {
    gameData[270] = c.given;
    // The asking person's stage already has the value this talk writes. The talk is still owed in
    // the second case, which shows that slot 272, at 5 and below 6, decides.
    gameData[265] = 8;
    gameData[272] = c.otherStage;
    EXPECT_EQ(interruptedTalk(265).value_or(""), c.owed ? "wh_closeup_tailor6" : "") << c.given << c.otherStage;
    EXPECT_FALSE(interruptedTalk(272).has_value()) << "the other person owes nothing";
  }
  // The list of ways does not depend on the state: the last case left slot 272 at 6, so nothing is
  // owed now, and the talk is still listed as an exit.
  const auto exits = withOwedTalks(265);
  EXPECT_TRUE(std::any_of(exits.begin(), exits.end(), [](const Exit& e) { return e.destination == "wh_closeup_tailor6"; }));
  const auto others = withOwedTalks(272);
  EXPECT_TRUE(std::none_of(others.begin(), others.end(), [](const Exit& e) { return e.destination == "wh_closeup_tailor6"; }));
}

// The tailor's talk that the needle's hand-over (slot 267) owes, and his shop, which `dress`
// gives its ways.
void addShopOwingATalk(std::function<void(SceneSpec&)> dress) {
  addTalk("wh_closeup_tailor3", [] {
    return TalkSpec{.lines = {{78}}, .writes = {{265, 3}}, .destination = "wh_tailor_interior",
                    .handOver = HandOver{267, 265}};
  });
  scenes().add("wh_tailor_interior", [dress] {
    SceneSpec s;
    s.name = "wh_tailor_interior";
    s.background = Background::fixed("images/wh_tailor_interior_bg1.jpg");
    dress(s);
    return std::make_unique<WorldScene>(s);
  });
}

// A place opens the talk that a hand-over still owes, and nothing when none is owed.
TEST_F(Talks, APlaceOpensTheTalkAHandOverStillOwes) {
  addShopOwingATalk([](SceneSpec& s) { s.exits = withOwedTalks(265); });
  go("wh_tailor_interior");
  settle();
  auto& place = dynamic_cast<WorldScene&>(*stager_->currentScene());
  // Stage 2 alone is not enough while slot 267 is unset. The slots are changed after the shop was
  // built, so openOwedTalk() has to read them at the moment of the call.
  gameData[265] = 2;
  EXPECT_FALSE(place.openOwedTalk(265));
  headless_.frame();
  EXPECT_EQ(stager_->lastScene(), "wh_tailor_interior");
  EXPECT_EQ(hudstate, 5);
  gameData[267] = true;
  EXPECT_TRUE(place.openOwedTalk(265));
  headless_.frame();
  EXPECT_EQ(stager_->lastScene(), "wh_closeup_tailor3");
  EXPECT_EQ(hudstate, 4);
}

// A person who answers by state: a talk still owed comes first; then the first choice whose
// condition holds, a talk (the display to its menu state), a close-up (the game state stays), a
// text; nothing once no choice holds, and the touch goes on. The place lists every way once.
TEST_F(Talks, AHotspotAnswersByStateWithTheFirstChoiceThatHolds) {
  addShopOwingATalk([](SceneSpec& s) {
    // Order decides between choices that overlap. At stage 2 with slot 300 set, both the close-up
    // and the text hold, so the narrower condition must stand before the wider one.
    s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = firstChoice({owedTalk(265),
                                          {stageIs(265, 1), zoomToTalk(kOneLine)},
                                          {allOf({stageIs(265, 2), isSet(300)}), zoom("wh_closeup_clock")},
                                          {stageIs(265, 2), showText(148)}})}};
  });
  struct Case {
    const char* name;
    int stage;
    bool given, open;
    const char* leadsTo;  // nullptr: stays
    int hud, banner;  // a talk shows its first line
  } cases[] = {
      {"the first talk", 1, false, false, kOneLine, 4, 39},
      {"the close-up while the flag holds", 2, false, true, "wh_closeup_clock", 5, 0},
      {"the text otherwise", 2, false, false, nullptr, 5, 148},
      {"the owed talk before all", 2, true, true, "wh_closeup_tailor3", 4, 78},
      {"nothing at a stage no choice names", 3, false, true, nullptr, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hud_->changeHUDtoGame();
    go("wh_tailor_interior");
    auto& place = dynamic_cast<WorldScene&>(*stager_->currentScene());
    // The ways are read before the case's slots are set and must be complete anyway, since they
    // describe every choice and not just the one that holds now.
    const auto ways = place.ways();
    for (const char* way : {"wh_closeup_tailor3", kOneLine, "wh_closeup_clock"})
      EXPECT_EQ(std::count(ways.begin(), ways.end(), way), 1) << way;
    gameData[265] = c.stage;
    gameData[267] = c.given;
    gameData[300] = c.open;
    tapDesign(300, 300);
    EXPECT_EQ(scene(), c.leadsTo ? c.leadsTo : "wh_tailor_interior");
    EXPECT_EQ(hudstate, c.hud);
    EXPECT_EQ(banner(), c.banner);
    settle();
    go("wh_townsquare1");
  }
}

// A hand-over names the talk that follows it once: a person's item step, an item close-up and a
// solved puzzle each declare that talk as their way, hold input for its wait, then open it with
// "fade" and the display in its menu state.
TEST_F(Talks, AHandOverDeclaresTheTalkItLeadsOnToAndOpensItAfterItsWait) {
  // The same name and wait of 700 ms are handed to all three kinds of hand-over, so one set of
  // expectations fits them all.
  const TalkAfter next{kOneLine, 700};
  int given = 0;
  addShopOwingATalk([&given, next](SceneSpec& s) {
    // An empty hand gets the text, and row 58 runs the step. The step's own action counts the call
    // and takes the item out of the inventory; the talk comes from the wrapper around it.
    s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = useItem(showText(148), {handOverThenTalk(
                                                         58,
                                                         [&given](WorldScene&, const Hotspot&) {
                                                           ++given;
                                                           updateInventory(invName(58), 0);
                                                         },
                                                         next)})}};
  });
  scenes().add("wh_closeup_testitem", [next] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = "wh_closeup_testitem",
                                                     .background = "images/wh_closeup_testitem_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_testitem_taken.jpg",
                                                     .takenSlot = 320,
                                                     .itemRow = 12,
                                                     .textRow = 40,
                                                     .talkAfter = next}));
  });
  scenes().add("wh_closeup_testpuzzle", [next] {
    SceneSpec s;
    s.name = "wh_closeup_testpuzzle";
    s.background = Background::fixed("images/wh_closeup_testpuzzle_bg.jpg");
    // The move sets part 1 to 1, which is kept in slot 302, the puzzle's first slot. That is the
    // value the solved condition asks for, so this one tap solves the puzzle when check() runs.
    s.hotspots = {wholePicture(Claim::WhenActing, puzzleMove([](PuzzleCloseUp& p, const Hotspot&) {
                                 p.beginMove();
                                 p.setPart(1, 1);
                                 p.check();
                               }))};
    return std::make_unique<PuzzleCloseUp>(
        s, Puzzle{.firstSlot = 302, .parts = 1, .solved = stageIs(302, 1), .checksAfterBuild = false,
                  .solve = {.flag = 303, .advancesClock = false, .talkAfter = next}});
  });
  struct Case {
    const char* place;
    std::function<void()> act;
  } cases[] = {
      {"wh_tailor_interior",
       [this, &given] {
         // The item must be in the inventory and settled before it can be selected. The count is
         // read right after the tap, so the hand-over itself does not wait the 700 ms; the talk
         // does.
         updateInventory(58);
         settle();
         select(58);
         tapDesign(300, 300);
         EXPECT_EQ(given, 1);
       }},
      {"wh_closeup_testitem", [this] { tapDesign(480, 320); }},
      {"wh_closeup_testpuzzle", [this] { tapDesign(480, 320); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    // Slots 302, 303 and 320 are cleared before the place is built, so that the puzzle starts
    // unsolved and the item starts untaken.
    gameData[302] = 0;
    gameData[303] = false;
    gameData[320] = false;
    hud_->changeHUDtoGame();
    go(c.place);
    const auto exits = dynamic_cast<WorldScene&>(*stager_->currentScene()).exits();
    EXPECT_EQ(std::count_if(exits.begin(), exits.end(),
                            [](const Exit& e) { return e.destination == kOneLine && e.effect == "fade"; }),
              1);
    c.act();
    EXPECT_EQ(busy, 1) << "input is held for the wait";
    // The two steps stand on either side of the wait: at 650 ms the place is still current, and at
    // 750 ms the talk has taken over.
    headless_.advance(650);
    EXPECT_EQ(scene(), c.place);
    headless_.advance(100);
    EXPECT_EQ(scene(), kOneLine);
    EXPECT_EQ(hudstate, 4);
    settle();
    go("wh_townsquare1");
  }
}

// A person who answers an empty hand with an action of its own (a talk) and takes an item: the
// action's way and the step's are both declared; a wrong item gets the "no effect" text; the
// touch is the person's whatever is selected.
TEST_F(Talks, APersonWhoTakesAnItemAnswersAnEmptyHandWithAnAction) {
  int taken = 0;
  addShopOwingATalk([&taken](SceneSpec& s) {
    s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = useItem(zoomToTalk(kFiveLines),
                                     {{58, [&taken](WorldScene&, const Hotspot&) { ++taken; }, {changeExit("wh_closeup_clock")}}})}};
  });
  // Both items are given once for all rounds. The step does not use up row 58, and row 22 is the
  // wrong item.
  for (int row : {22, 58}) updateInventory(row);
  struct Case {
    int selected;  // 0: nothing
    const char* leadsTo;
    int banner, taken;
  } cases[] = {{0, kFiveLines, 42, 0}, {22, "wh_tailor_interior", 1, 0}, {58, "wh_tailor_interior", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    taken = 0;
    hud_->changeHUDtoGame();
    go("wh_tailor_interior");
    const auto ways = dynamic_cast<WorldScene&>(*stager_->currentScene()).ways();
    for (const char* way : {kFiveLines, "wh_closeup_clock"}) EXPECT_EQ(std::count(ways.begin(), ways.end(), way), 1) << way;
    if (c.selected != 0) select(c.selected);
    tapDesign(300, 300);
    // Long enough for the talk opened by the empty hand to become the current scene. The text for
    // the wrong item, row 1, must still be showing at this point.
    headless_.advance(2100);
    EXPECT_EQ(scene(), c.leadsTo);
    EXPECT_EQ(banner(), c.banner);
    EXPECT_EQ(taken, c.taken);
    settle();
    go("wh_townsquare1");
  }
}

// A talk with a class of its own is built by that class and still owes its talk after a
// hand-over.
TEST_F(Talks, ATalkWithItsOwnClassKeepsItsHandOver) {
  // Adds no behaviour, so its type is all that sets it apart from a plain talk. The inherited
  // constructor lets the maker below pass the spec straight on.
  struct Darker : Talk {
    using Talk::Talk;
  };
  addTalk(
      "wh_closeup_tailor5",
      [] {
        return TalkSpec{.lines = {{161}}, .writes = {{265, 5}}, .destination = "wh_townsquare1",
                        .handOver = HandOver{269, 265}};
      },
      [](TalkSpec s) { return std::make_unique<Darker>(std::move(s)); });
  gameData[269] = true;
  gameData[265] = 4;
  EXPECT_EQ(interruptedTalk(265).value_or(""), "wh_closeup_tailor5");
  open("wh_closeup_tailor5");
  // A cast of the address gives null for a plain Talk, so a wrong class fails the expectation
  // instead of throwing.
  EXPECT_NE(dynamic_cast<Darker*>(&incoming()), nullptr);
  // The talk has one line, so this press writes 5 into slot 265. The stage is then no longer below
  // the written value, and the debt is settled although slot 269 stays set.
  pressContinue();
  EXPECT_EQ(gameData[265], 5);
  EXPECT_FALSE(interruptedTalk(265).has_value());
}

}  // namespace
}  // namespace wh::test
