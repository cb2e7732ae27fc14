#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "options_fixture.h"
#include "shell/language.h"
#include "shell/screen.h"

using namespace wh;
using namespace wh::test;

namespace {

constexpr double kMusicY = 92;
constexpr double kEffectsY = 208;
// Where the tests take hold of a knob, right of its centre, so the drag keeps that offset.
constexpr double kGrab = 8;

struct Place {
  double x, y;
};
constexpr Place kResetArea{248, 344};
constexpr Place kLanguageArea{714, 344};
constexpr Place kCreditsArea{480, 472};
constexpr Place kCancel{480 - 202, 320 + 72};
constexpr Place kOk{480 + 204, 320 + 72};
constexpr Place kMainMenuAboveShift{480, 580};

}  // namespace

class Options : public SettingsFixture {
 protected:
  eng::Group& knob(double y) {
    for (eng::Image* k : pictures("images/slider.png"))
      if (k->parent()->y == y) return *k->parent();
    ADD_FAILURE() << "no knob at y " << y;
    return screen();
  }
  double knobHighlight(double y) {
    for (eng::Image* h : pictures("images/slider_over.png"))
      if (h->parent()->y == y) return h->alpha;
    return -1;
  }
  void grab(double y) { touchAt(eng::Phase::Began, knob(y).x + kGrab, y); }
  // Moves the held knob so that its centre comes to x.
  void moveTo(double x, double y) { touchAt(eng::Phase::Moved, x + kGrab, y); }
  void release(double y) { touchAt(eng::Phase::Ended, knob(y).x + kGrab, y); }
  void dragKnobTo(double y, double x) {
    grab(y);
    moveTo(x, y);
    release(y);
  }
  void tapAt(Place p) { SettingsFixture::tapAt(p.x, p.y); }
  void tapMainMenu() { tapAt({kMainMenuAboveShift.x, kMainMenuAboveShift.y + yShift}); }
  eng::Group& box() { return *picture("images/resetpop_bg.png").parent(); }
  eng::Shape& veil() {
    std::vector<eng::Shape*> shapes;
    collect<eng::Shape>(screen(), shapes, [](const eng::Shape& s) { return s.kind() == eng::Kind::Rect; });
    EXPECT_EQ(shapes.size(), 1u);
    return *shapes.at(0);
  }
  size_t buttonSounds() const { return starts("sfx_button").size(); }
};

TEST_F(Options, KnobsGiveWholeUnitsFromTheLeftEndAndStopAtBothEnds) {
  open("options", settingsLines("0.7", "1"));
  const struct {
    double to, knob, volume;
  } cases[] = {{300, 416, 0},   {416, 416, 0}, {416.5, 416.5, 0},           {417, 417, 1.0 / 464},
               {648, 648, 0.5}, {880, 880, 1}, {879.5, 879.5, 463.0 / 464}, {1200, 880, 1},
               {-40, 416, 0}};
  const struct {
    double y;
    int channel;
  } sliders[] = {{kMusicY, eng::kMusicChannel}, {kEffectsY, eng::kFirstEffectChannel}};
  for (const auto& s : sliders) {
    for (const auto& c : cases) {
      dragKnobTo(s.y, c.to);
      EXPECT_DOUBLE_EQ(knob(s.y).x, c.knob) << "slider " << s.y << " to " << c.to;
      EXPECT_DOUBLE_EQ(audio_->volume(s.channel), c.volume) << "slider " << s.y << " to " << c.to;
    }
  }
  // Nothing is stored while the player stays on the screen.
  EXPECT_EQ(userSettings[setting::kMusicVolume], "0.7");
  EXPECT_EQ(userSettings[setting::kEffectsVolume], "1");
  EXPECT_EQ(settingsFile().at(1), "0.7");
}

TEST_F(Options, ADragFollowsTheFingerWhereverItGoesAndAStillTouchChangesNothing) {
  // A scaled screen, so touches are converted into the design space.
  open("options", settingsLines("0.7", "1"), kTablet);
  ASSERT_GT(yShift, 0);
  grab(kMusicY);
  EXPECT_EQ(knobHighlight(kMusicY), 1);
  EXPECT_DOUBLE_EQ(audio_->volume(eng::kMusicChannel), 0.7);  // taking hold moves nothing
  const struct {
    double x, y, knob;
  } moves[] = {
      {480.5, 472, 480.5},           // down over the Credits area
      {532.5, 900, 532.5},           // below the screen
      {-300, 300, 416},              // far off to the left
      {2000, 580 + yShift, 880},     // far off to the right, at the main-menu button's height
      {700.5, 580 + yShift, 700.5},  // onto the main-menu button
  };
  for (const auto& m : moves) {
    moveTo(m.x, m.y);
    EXPECT_NEAR(knob(kMusicY).x, m.knob, 1e-9) << m.x << ", " << m.y;
    EXPECT_EQ(knob(kMusicY).y, kMusicY);
    EXPECT_DOUBLE_EQ(audio_->volume(eng::kMusicChannel), std::floor(m.knob - 416) / 464) << m.x << ", " << m.y;
  }
  touchAt(eng::Phase::Ended, 700.5 + kGrab, 580 + yShift);  // let go over the main-menu button
  EXPECT_EQ(knobHighlight(kMusicY), 0);
  EXPECT_EQ(buttonSounds(), 0u);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(game_->stager().lastScene(), "options");

  // The next touch elsewhere is not the knob's any more.
  touchAt(eng::Phase::Began, 600, 400);
  touchAt(eng::Phase::Moved, 500, 400);
  touchAt(eng::Phase::Ended, 500, 400);
  EXPECT_NEAR(knob(kMusicY).x, 700.5, 1e-9);

  tapAt({knob(kEffectsY).x - kGrab, kEffectsY});
  EXPECT_EQ(knob(kEffectsY).x, 880);
  EXPECT_EQ(audio_->volume(eng::kFirstEffectChannel), 1);
  EXPECT_EQ(knobHighlight(kEffectsY), 0);
}

TEST_F(Options, MusicPlaysTheNewVolumeWhileDraggingButAnEffectStartedMeanwhileKeepsTheStoredOne) {
  open("options", settingsLines("0.7", "0.8"));
  grab(kMusicY);
  moveTo(532, kMusicY);
  EXPECT_DOUBLE_EQ(audio_->volume(eng::kMusicChannel), 116.0 / 464);
  release(kMusicY);

  grab(kEffectsY);
  moveTo(648, kEffectsY);
  EXPECT_DOUBLE_EQ(audio_->volume(eng::kFirstEffectChannel), 0.5);
  playSFX("sfx_other");
  headless_.frame();
  const auto started = starts("sfx_other");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_DOUBLE_EQ(audio_->volume(started[0].channel), 0.8);
  release(kEffectsY);
  EXPECT_EQ(userSettings[setting::kEffectsVolume], "0.8");
}

TEST_F(Options, EveryExitStoresBothVolumesAndSetsEveryChannel) {
  const struct {
    const char* scene;
    Place place;
    bool belowShift;  // stands near the bottom edge
    const char* pressedLook;
    double pressedAlpha;
    bool (*effectBegun)(const eng::Group& incoming);
  } exits[] = {
      {"mainmenu", kMainMenuAboveShift, true, "images/mainmenu_btn_over.png", 1,
       [](const eng::Group& g) { return g.y == -726; }},  // slideUp
      {"selectlanguage", kLanguageArea, false, "images/btn_over.png", 0.4,
       [](const eng::Group& g) { return g.x == 1440; }},  // slideRight
      {"credits2", kCreditsArea, false, "images/btn_over.png", 0.4,
       [](const eng::Group& g) { return g.alpha == 0; }},  // fade
  };
  for (const auto& exit : exits) {
    SCOPED_TRACE(exit.scene);
    open("options", settingsLines("0.7", "1", "fr"), kTablet);
    dragKnobTo(kMusicY, 532.5);    // 116 / 464
    dragKnobTo(kEffectsY, 764.5);  // 348 / 464
    audio_->clearLog();
    const Place at{exit.place.x, exit.place.y + (exit.belowShift ? yShift : 0)};
    tapAt(at);

    // The button sound comes first, at the effects volume stored until now.
    const auto& log = audio_->log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].kind, eng::AudioEvent::Kind::Start);
    EXPECT_EQ(log[0].sound, "sfx_button");
    EXPECT_EQ(log[1].kind, eng::AudioEvent::Kind::Volume);
    EXPECT_EQ(log[1].volume, 1);

    EXPECT_EQ(pictureAt(exit.pressedLook, at.x, at.y).alpha, exit.pressedAlpha);
    EXPECT_EQ(game_->stager().lastScene(), exit.scene);
    EXPECT_TRUE(exit.effectBegun(*game_->stager().nextView));
    EXPECT_DOUBLE_EQ(userSettings[setting::kMusicVolume].number(), 0.25);
    EXPECT_DOUBLE_EQ(userSettings[setting::kEffectsVolume].number(), 0.75);
    const auto lines = settingsFile();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "0.25");
    EXPECT_EQ(lines[2], "0.75");
    EXPECT_EQ(audio_->volume(eng::kMusicChannel), 0.25);
    for (int c = eng::kFirstEffectChannel; c <= audio_->channelCount(); ++c)
      EXPECT_EQ(audio_->volume(c), 0.75) << "channel " << c;
    headless_.advance(1500);
    EXPECT_EQ(busy, 0);
  }
}

TEST_F(Options, ResetBoxButtonsActOnlyOnceTheBoxHasFullyOpened) {
  open("options", settingsLines("0.7", "1"));
  eng::Group& b = box();
  eng::Image& cancelLight = pictureAt("images/btn2_over.png", -202, 72);
  eng::Image& okLight = pictureAt("images/btn2_over.png", 204, 72);

  // Hidden, neither the box nor its buttons take a touch.
  tapAt(kOk);
  tapAt(kCancel);
  EXPECT_EQ(buttonSounds(), 0u);

  tapAt(kResetArea);
  EXPECT_EQ(buttonSounds(), 1u);
  EXPECT_EQ(busy, 1);
  // Opening: nothing answers, the Reset Game area included.
  for (int i = 0; i < 3; ++i) {
    headless_.advance(400);
    EXPECT_NE(b.xScale, 1);
    tapAt(kOk);
    tapAt(kCancel);
    tapAt(kResetArea);
    EXPECT_EQ(buttonSounds(), 1u);
    EXPECT_TRUE(userSettings[setting::kStorySeen].truthy());
  }
  headless_.advance(400);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(b.xScale, 1);
  EXPECT_EQ(b.alpha, 1);
  EXPECT_DOUBLE_EQ(veil().alpha, 0.7);

  // Open: the veil keeps the touches outside the box, the box picture those on it.
  tapMainMenu();
  dragKnobTo(kMusicY, 500);
  tapAt(kResetArea);
  EXPECT_EQ(game_->stager().lastScene(), "options");
  EXPECT_DOUBLE_EQ(knob(kMusicY).x, 416 + 464 * 0.7);
  EXPECT_EQ(buttonSounds(), 1u);

  // Input free, but the box not at full scale: its buttons still wait.
  b.xScale = b.yScale = 0.99;
  tapAt(kOk);
  EXPECT_EQ(buttonSounds(), 1u);
  b.xScale = b.yScale = 1;

  tapAt(kCancel);
  EXPECT_EQ(buttonSounds(), 2u);
  EXPECT_EQ(cancelLight.alpha, 0.4);
  EXPECT_EQ(busy, 1);
  tapAt(kResetArea);  // closing: ignored
  headless_.advance(200);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(b.alpha, 0);
  EXPECT_EQ(b.xScale, 0.8);
  EXPECT_EQ(veil().alpha, 0);
  EXPECT_EQ(buttonSounds(), 2u);
  EXPECT_TRUE(userSettings[setting::kStorySeen].truthy());

  // It opens again with both highlights dark, and Ok resets the game.
  tapAt(kResetArea);
  EXPECT_EQ(cancelLight.alpha, 0);
  headless_.advance(1600);
  tapAt(kOk);
  EXPECT_EQ(okLight.alpha, 0.4);
  EXPECT_FALSE(userSettings[setting::kStorySeen].truthy());
  headless_.advance(200);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(b.alpha, 0);
  EXPECT_EQ(game_->stager().lastScene(), "options");
}

TEST_F(Options, OkStartsANewGameButKeepsTheVolumesAndTheLanguage) {
  scenes().add("wh_townsquare1", [] { return std::make_unique<Counted>(); });
  open("options", settingsLines("0.3", "0.6", "de", "wh_townsquare1"));
  ASSERT_EQ(userSettings[setting::kContinueScene], "wh_townsquare1");
  inv = {invName(33), invName(66)};
  gameData[2] = "7:15";
  dragKnobTo(kMusicY, 532);  // a working volume of 116 / 464 = 0.25

  tapAt(kResetArea);
  headless_.advance(1600);
  tapAt(kOk);
  headless_.advance(300);
  EXPECT_FALSE(userSettings[setting::kStorySeen].truthy());
  EXPECT_EQ(userSettings[setting::kContinueScene], "wh_library_exterior");
  EXPECT_EQ(userSettings[setting::kMusicVolume], "0.3");
  EXPECT_EQ(userSettings[setting::kEffectsVolume], "0.6");
  EXPECT_EQ(userSettings[setting::kLanguage], "de");
  EXPECT_EQ(myFont, fontFor("de"));
  EXPECT_EQ(inv, (std::vector<std::string>{invName(1), invName(87), invName(49)}));
  EXPECT_EQ(gameData[2], "5:00");
  EXPECT_EQ(game_->stager().lastScene(), "options");

  // The volumes set on the screen are the ones the main menu exit keeps.
  tapMainMenu();
  const auto lines = settingsFile();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "false");
  EXPECT_EQ(lines[1], "0.25");
  EXPECT_EQ(lines[2], "0.6");
  EXPECT_EQ(lines[3], "wh_library_exterior");
  EXPECT_EQ(lines[4], "de");
}

TEST_F(Options, TextsFollowTheLanguage) {
  for (const char* code : {"en", "fr", "ar"}) {
    SCOPED_TRACE(code);
    open("options", settingsLines("0.7", "1", code));
    const bool english = std::string(code) == "en";
    const double size = english ? 34 : 28;

    EXPECT_EQ(pictures("images/options_block.jpg").size(), english ? 0u : 1u);
    for (int row : {12, 14}) {
      eng::Text* volumeLabel = text(ui(row));
      ASSERT_EQ(volumeLabel != nullptr, !english) << "row " << row;
      if (!volumeLabel) continue;
      EXPECT_EQ(volumeLabel->x, 324);
      EXPECT_EQ(volumeLabel->anchorX, 1);
      EXPECT_EQ(volumeLabel->style().align, eng::TextAlign::Right);
      EXPECT_EQ(volumeLabel->style().wrapWidth, 300);
    }
    eng::Text* caption = text("(" + ui(15) + ")");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->isVisible, !english);
    // The caption begins just right of the main-menu button (428 wide, centred on 480).
    EXPECT_EQ(caption->x, 480 + 214 + 5);
    EXPECT_EQ(caption->y, 560 + yShift);

    // The button labels and the box show in every language; only the box title is larger.
    for (int row : {6, 7, 8, 16, 17}) {
      const auto all = texts();
      EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const eng::Text* t) { return t->text() == ui(row); }))
          << "row " << row;
    }
    int titles = 0;
    for (eng::Text* t : texts()) {
      EXPECT_EQ(t->style().font, fontFor(code)) << t->text();
      const bool boxTitle = t->text() == ui(6) && t->parent() == &box();
      titles += boxTitle;
      EXPECT_EQ(t->style().size, boxTitle ? 48 : size) << t->text();
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(texts().size(), english ? 7u : 9u);
  }
}

// On desktop the pointer shows the over pictures of the main menu, the credits and the other-games
// screen only: on these screens a pointer resting on any button changes no picture.
class PointerOver : public SettingsFixture {};

TEST_F(PointerOver, TheSettingsScreensAndTheInstructionsShowNoOverPictureOnDesktop) {
  for (const char* scene : {"options", "selectlanguage", "instructions_page1"}) {
    SCOPED_TRACE(scene);
    open(scene);
    ASSERT_TRUE(isDesktop);
    ASSERT_NE(game_->pointer(), nullptr);
    std::vector<eng::Image*> all;
    collect<eng::Image>(screen(), all, [](const eng::Image&) { return true; });
    std::vector<std::pair<eng::Image*, double>> over;
    for (eng::Image* i : all)
      if (i->path.find("_over") != std::string::npos) over.emplace_back(i, i->alpha);
    if (std::string_view(scene) != "instructions_page1") {
      ASSERT_FALSE(over.empty());
    }
    for (eng::Image* target : all) {
      const eng::Point p = target->localToContent({target->left() + target->width / 2, target->top() + target->height / 2});
      headless_.mouseMove(p.x, p.y);
      headless_.frame();
      EXPECT_EQ(game_->pointer()->x, p.x) << "the game's pointer follows";
      for (const auto& [picture, alpha] : over) EXPECT_EQ(picture->alpha, alpha) << picture->path << " under " << target->path;
    }
  }
}
