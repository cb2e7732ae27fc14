// Scenes built from the kit's tables: what they show, how their hotspots take touches, and
// that cleanUp() stops everything they started.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game_slots.h"
#include "shell/globals.h"
#include "shell/forwarders.h"
#include "shell/sound.h"
#include "world/kit/path.h"
#include "world/kit/puzzle.h"
#include "world/kit/steps.h"
#include "world/kit/tests/world_fixture.h"
#include "world/kit/world_scene.h"

namespace wh::test {
namespace {

using namespace kit;

// The tables name the fields of hotspots, sprite loops and image sheets: a bare list of numbers,
// in which x, y, w and h could change places unseen, does not compile.
template <class T>
concept TakesABareHotspotList = requires { T{360.0, 600.0, 480.0, 240.0, Claim::WhenActing}; };
// The list is tried inside a template because there an expression that does not compile makes the
// requires false. Written directly in a static_assert it would stop the build instead.
template <class T>
concept TakesABareSheetList = requires { T{"images/sheet.png", 10, 10, 8}; };
template <class T>
concept TakesABareLoopList = requires { T{eng::ImageSheet{}, 1200.0}; };
static_assert(!TakesABareHotspotList<Hotspot> && !TakesABareSheetList<eng::ImageSheet> && !TakesABareLoopList<SpriteLoop>);
// The refusals above would also hold if a type could not be built from a list at all. This line
// shows that a Hotspot with its fields named still compiles.
static_assert(requires { Hotspot{.w = 360, .h = 600, .x = 480, .y = 240, .claim = Claim::WhenActing}; });

// Each test gets a started engine and shows its scenes through show(), which keeps them alive
// until TearDown(). Tests then move time on with headless_ and read the scene, the slots and the
// engine's counters. Nothing here calls cleanUp() for a scene, so a test that needs it stopped has
// to do that itself.
class SceneKit : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    start();
    settle();
  }
  void TearDown() override {
    // The scenes are destroyed first, while what the base fixture set up still stands, because
    // their destructors end timers and give back input locks.
    shown_.clear();
    WorldFixture::TearDown();
  }
  // Builds a scene straight onto the stage, whose coordinates are the design space's.
  template <class S>
  S& show(std::unique_ptr<S> scene) {
    // The reference is taken before the pointer is moved into shown_. Moving a unique_ptr leaves
    // the object where it is, so the result stays valid until the scenes are cleared, even when
    // the test shows further ones.
    S& s = *scene;
    eng::engine().stage().insert(s.create());
    shown_.push_back(std::move(scene));
    return s;
  }
  WorldScene& show(SceneSpec spec) { return show(std::make_unique<WorldScene>(std::move(spec))); }
  // The result says whether the touch was claimed, not whether an action ran. The two can differ,
  // so tests that care about both count the runs in their own actions.
  bool touch(eng::Phase phase, double x, double y) { return eng::engine().dispatchTouch({phase, x, y, x, y, 0}); }

  struct Counts {
    size_t listeners, tweens, timers;
  };
  // These are totals for the whole engine, including what the fixture itself keeps running. Tests
  // therefore take one reading before they show a scene and compare later ones with it, not with
  // zero.
  static Counts counts() {
    auto& e = eng::engine();
    return {e.frameListenerCount(), e.tweenCount(), e.timerCount()};
  }

  std::vector<std::unique_ptr<Scene>> shown_;
};

// A spec with lights, clock hands and clouds but no background of its own; the background then
// follows from the name and the hour. The name has to be set before cloudMask() reads it.
SceneSpec skyScene() {
  SceneSpec s;
  s.name = "wh_testplace";
  s.lights = Lights{{{100, 100, 1}, {200, 100, 0.2}}};
  s.hands = ClockHands{700, 80, 0.15, 0.5};
  s.clouds = Clouds::town(60, 0.4, cloudMask(s.name));
  return s;
}

TEST_F(SceneKit, HourBackgroundOverlaysAndMapLocationComeFromTheStateAtBuilding) {
  gameData[2] = "7:12";
  gameData[300] = true;
  SceneSpec s = skyScene();
  // Both pictures stand at the same place under opposite conditions. The one whose condition fails
  // is still built, with alpha 0, so overlay(1) exists and the overlay indices match the table
  // whatever the state.
  s.overlays = {{"images/a.png", 100, 200, isSet(300)}, {"images/b.png", 100, 200, isNotSet(300)}};
  s.mapLocation = 40;
  WorldScene& scene = show(std::move(s));
  // The clock text 7:12 gives the 7 in the file name; the minutes play no part in it.
  EXPECT_EQ(scene.background().path, "images/wh_testplace_bg_7.jpg");
  EXPECT_EQ(scene.overlay(0).alpha, 1);
  EXPECT_EQ(scene.overlay(1).alpha, 0);
  EXPECT_EQ(scene.clouds()->mask->image, "images/wh_testplace_cloudmask.jpg");
  EXPECT_EQ(userSettings[setting::kMapLocation], 40);
  // A change of the state while the scene stands shows on the next visit only.
  gameData[300] = false;
  gameData[2] = "8:00";
  headless_.frame(10);
  EXPECT_EQ(scene.overlay(0).alpha, 1);
  EXPECT_EQ(scene.background().path, "images/wh_testplace_bg_7.jpg");
}

TEST_F(SceneKit, CloudsDriftEveryFrameUntilCleanUp) {
  const Counts before = counts();
  WorldScene& scene = show(skyScene());
  auto& first = *scene.clouds()->child(0);
  auto& second = *scene.clouds()->child(1);
  EXPECT_EQ(second.yScale, -1);
  headless_.frame(10);
  // The speed of 0.4 is a distance per frame, so ten frames add 4: the first picture goes from 480
  // to 484 and the second from -544 to -540. They stay 1024 apart, the second one mirrored top to
  // bottom.
  EXPECT_NEAR(first.x, 480 + 10 * 0.4, 1e-9);
  EXPECT_NEAR(second.x, -544 + 10 * 0.4, 1e-9);
  scene.cleanUp();
  const double x = first.x;
  headless_.frame(10);
  EXPECT_EQ(first.x, x);
  EXPECT_EQ(counts().listeners, before.listeners);
}

TEST_F(SceneKit, CloseUpCloudsUseTheirOwnPath) {
  SceneSpec s;
  s.name = "wh_closeup_test";
  s.clouds = Clouds::closeUp(cloudMask(s.name));
  WorldScene& scene = show(std::move(s));
  auto& big = *scene.clouds()->child(1);
  EXPECT_EQ(big.xScale, 2);
  EXPECT_EQ(big.yScale, -2);
  EXPECT_EQ(big.alpha, 0.6);
  // The cloud is placed just before the end of its path, so a single frame is enough to carry it
  // over. It returns to exactly -944, and its vertical scale changes sign on the way, from -2 to
  // 2.
  big.x = 2203.9;
  headless_.frame();
  EXPECT_EQ(big.x, -944);
  EXPECT_EQ(big.yScale, 2);
}

TEST_F(SceneKit, HandsShowTheClockOfTheMomentTheSceneWasBuilt) {
  struct Case {
    const char* clock;
    double hour, minute;
  } cases[] = {{"5:00", 150, 0}, {"7:30", 225, 180}, {"9:58", 299, 348}};
  for (const auto& c : cases) {
    gameData[2] = c.clock;
    SceneSpec s = skyScene();
    s.hands->shadows = HandShadows{700, 90, 0.5};
    WorldScene& scene = show(std::move(s));
    const BuiltHands& h = scene.hands();
    EXPECT_EQ(h.hour->rotation, c.hour) << c.clock;
    EXPECT_EQ(h.minute->rotation, c.minute) << c.clock;
    EXPECT_EQ(h.hourShadow->rotation, c.hour) << c.clock;
    EXPECT_EQ(h.minuteShadow->rotation, c.minute) << c.clock;
    EXPECT_EQ(h.hour->anchorY, 0.9);
    EXPECT_DOUBLE_EQ(h.minute->anchorY, 31.0 / 33);
    EXPECT_EQ(h.hour->xScale, 0.15);
    EXPECT_EQ(h.minute->alpha, 0.5);
    // At 10:45 the minute hand would stand at 270, which none of the cases has, so a hand that
    // followed the clock would be noticed.
    gameData[2] = "10:45";
    headless_.frame(3);
    EXPECT_EQ(h.minute->rotation, c.minute) << "the hands do not follow the clock";
  }
}

// A clock other than the tower's, a light stretched sideways, and a picture that lies above the
// hands while keeping its place in the overlay table.
TEST_F(SceneKit, OwnHandsStretchedLightsAndLateOverlays) {
  gameData[2] = "6:20";
  SceneSpec s = skyScene();
  s.clouds.reset();
  // The lamps become children of the lights group in this order, and the checks below read them by
  // index. A lamp that names no rotation, tint or picture gets rotation 0, a full red channel and
  // kLightPicture.
  s.lights->lamps = {{.x = 100, .y = 100, .scale = 0.5, .xStretch = 2},
                     {.x = 200, .y = 100, .rotation = 30, .tint = {0, 1, 1}},
                     {.x = 300, .y = 80, .picture = "images/own_signlight.png"}};
  s.hands = ClockHands{.x = 300, .y = 200, .hourPicture = "images/own_hourhand.png",
                       .minutePicture = "images/own_minutehand.png", .hourPivot = 0.8, .minutePivot = 0.7};
  s.overlays = {{.picture = "images/front.png", .late = true}, {.picture = "images/behind.png"}};
  WorldScene& scene = show(std::move(s));
  const auto& light = scene.lights()->child(0);
  // The stretch multiplies the horizontal scale only: 0.5 times 2 gives 1 across, while the height
  // keeps 0.5.
  EXPECT_EQ(light->xScale, 1);
  EXPECT_EQ(light->yScale, 0.5);
  EXPECT_EQ(light->rotation, 0);
  EXPECT_EQ(light->tint.r, 1) << "untinted";
  const auto& glow = scene.lights()->child(1);
  EXPECT_EQ(glow->rotation, 30);
  EXPECT_EQ(glow->tint.r, 0);
  EXPECT_EQ(glow->tint.g, 1);
  EXPECT_EQ(glow->tint.b, 1);
  // A sign's light has a picture of its own among the lamps and flickers with them.
  auto picture = [](const eng::ObjectPtr& o) { return dynamic_cast<const eng::Image&>(*o).path; };
  EXPECT_EQ(picture(light), kLightPicture);
  EXPECT_EQ(picture(scene.lights()->child(2)), "images/own_signlight.png");
  EXPECT_EQ(scene.lights()->child(2)->blend, eng::BlendMode::Add);
  const BuiltHands& h = scene.hands();
  EXPECT_EQ(h.hour->path, "images/own_hourhand.png");
  EXPECT_EQ(h.minute->path, "images/own_minutehand.png");
  EXPECT_EQ(h.hour->anchorY, 0.8);
  EXPECT_EQ(h.minute->anchorY, 0.7);
  // At 6:20 the minute hand stands at 20 times 6 degrees. Own pictures and pivots do not change
  // how the angle is found.
  EXPECT_EQ(h.minute->rotation, 120);
  EXPECT_EQ(scene.overlay(0).path, "images/front.png");
  EXPECT_EQ(scene.overlay(1).path, "images/behind.png");
  const auto& children = scene.group().children();
  // Finds a piece in the scene's child list. A later child is drawn above an earlier one, so
  // comparing the two iterators tells which lies on top. The late picture keeps index 0 in the
  // overlays but comes after the hands here.
  auto at = [&](const eng::DisplayObject& o) {
    return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &o; });
  };
  EXPECT_LT(at(scene.overlay(1)), at(*h.minute));
  EXPECT_GT(at(scene.overlay(0)), at(*h.minute));
}

TEST_F(SceneKit, LightsFlickerInsideTheirRangeUntilCleanUp) {
  struct Case {
    const char* what;
    Lights lights;
  } cases[] = {
      {"lamps", Lights{{{100, 100, 1}, {300, 100, 0.5}, {500, 100, 0.2}}}},
      {"candles", Lights{{{100, 100, 1}, {300, 100, 1}}, "images/wh_candlering_flame.png", 0.8, kCandleFlicker}},
      {"projector", projectorLight(480, 200, 1, eng::BlendMode::Normal)},
  };
  for (const auto& c : cases) {
    // The reading is taken anew for each case. The scenes of earlier cases stay on the stage, but
    // they have been cleaned up and no longer add tweens.
    const Counts before = counts();
    SceneSpec s;
    s.name = "wh_testroom";
    s.lights = c.lights;
    WorldScene& scene = show(std::move(s));
    const auto& lights = scene.lights();
    EXPECT_EQ(lights->child(0)->alpha, c.lights.alpha) << c.what;
    EXPECT_EQ(lights->child(0)->blend, c.lights.blend) << c.what;
    // The starting alpha comes from the table and need not lie in the flicker range. The range is
    // checked only once this time has passed.
    headless_.advance(110);
    std::set<double> seen;
    for (int frame = 0; frame < 300; ++frame) {
      headless_.frame();
      for (const auto& light : lights->children()) {
        // The range is given in percent and alpha runs from 0 to 1, hence the division. The small
        // margin allows for rounding in the tween's arithmetic.
        EXPECT_GE(light->alpha, c.lights.range.lo / 100.0 - 1e-9) << c.what;
        EXPECT_LE(light->alpha, c.lights.range.hi / 100.0 + 1e-9) << c.what;
        seen.insert(light->alpha);
      }
    }
    // Lights frozen at one value inside the range would pass both limits above. More than ten
    // different values over 300 frames show that they really move.
    EXPECT_GT(seen.size(), 10u) << c.what << ": the lights keep changing";
    scene.cleanUp();
    const double a = lights->child(0)->alpha;
    headless_.advance(500);
    EXPECT_EQ(lights->child(0)->alpha, a) << c.what;
    EXPECT_EQ(counts().tweens, before.tweens) << c.what;
  }
}

// Lights whose condition does not hold at the build stay dark until the scene starts them; a
// sprite keeps the scale and the perspective its table gives it.
TEST_F(SceneKit, LightsWaitForTheirConditionAndSpritesKeepTheirPerspective) {
  bool running = false;
  SceneSpec s;
  s.name = "wh_testroom";
  s.lights = projectorLight(480, 200, 1, eng::BlendMode::Normal);
  // The condition reads the local variable through a reference, so it sees the value of the moment
  // it is asked. The variable must outlive both scenes' building, as it does here.
  s.lights->flickers = [&running] { return running; };
  const eng::Corners skew{.y1 = 10, .y3 = 5, .y4 = -20};
  // The sheet is played only on request because playsFromStart is false. Only three corner offsets
  // are named, and those left out are 0, as the check on x1 shows.
  s.sprites = {{.sheet = {.path = "images/wh_imagesheet_filmreels.png", .frameWidth = 254, .frameHeight = 126,
                          .numFrames = 36, .sheetWidth = 2048, .sheetHeight = 640},
                .time = 1200,
                .playsFromStart = false,
                .xScale = 0.3,
                .yScale = 0.5,
                .corners = skew}};
  WorldScene& dark = show(std::move(s));
  headless_.advance(1000);
  EXPECT_EQ(dark.lights()->child(0)->alpha, 0) << "no flicker while the condition does not hold";
  const auto& reel = *dark.sprites().at(0);
  EXPECT_FALSE(reel.isPlaying());
  EXPECT_EQ(reel.xScale, 0.3);
  EXPECT_EQ(reel.yScale, 0.5);
  EXPECT_EQ(reel.corners.y1, 10);
  EXPECT_EQ(reel.corners.y3, 5);
  EXPECT_EQ(reel.corners.y4, -20);
  EXPECT_EQ(reel.corners.x1, 0);

  running = true;
  SceneSpec lit;
  lit.name = "wh_testroom";
  lit.lights = projectorLight(480, 200, 1, eng::BlendMode::Normal);
  lit.lights->flickers = [&running] { return running; };
  WorldScene& on = show(std::move(lit));
  headless_.advance(1000);
  // The projector's light at full flicker does not go below 0.8, while the first scene's light
  // stood at 0 after the same 1000 ms. The two specs differ in nothing but the value of running
  // when they were built.
  EXPECT_GE(on.lights()->child(0)->alpha, 0.8 - 1e-9) << "flickering once the condition holds";
}

// A scene's own pieces stand where its table puts them, between the table's layers and below
// the hotspots; a stretched lamp keeps its two scales.
TEST_F(SceneKit, OwnPiecesStandWhereTheTablePutsThem) {
  class Figure : public WorldScene {
   public:
    using WorldScene::WorldScene;
    // The group holds the rectangle, so this plain pointer stays good as long as the scene's group
    // does. It exists only to let the test compare it with the child at that index.
    eng::DisplayObject* own = nullptr;

   protected:
    void buildOwn(eng::Group& g) override { own = eng::newRect(&g, 0, 0, 10, 10).get(); }
  };
  SceneSpec s;
  s.name = "wh_testroom";
  s.overlays = {{"images/a.png", 100, 200}};
  s.lights = Lights{{{100, 100, 2, 1}, {300, 100, 0.5}}};
  s.layers = {Layer::Overlays, Layer::Own, Layer::Lights};
  s.hotspots = {{.w = 100, .h = 100, .x = 50, .y = 50, .claim = Claim::Never, .action = {}}};
  auto& scene = show(std::make_unique<Figure>(std::move(s)));
  auto& g = scene.group();
  // The later lines read children by index, so a wrong count has to end the test here. The
  // background comes first and the hotspot last, although the layer list names neither.
  ASSERT_EQ(g.numChildren(), 5);  // background, overlay, own piece, lights, hotspot
  EXPECT_EQ(g.child(2).get(), scene.own);
  EXPECT_EQ(g.child(3), scene.lights());
  EXPECT_EQ(scene.lights()->child(0)->xScale, 2);
  EXPECT_EQ(scene.lights()->child(0)->yScale, 1);
  // A lamp given one scale uses it in both directions, while the first lamp's two numbers set
  // width and height apart.
  EXPECT_EQ(scene.lights()->child(1)->yScale, 0.5);
}

// Two hotspots over the same point: which act, and whether the touch is claimed.
TEST_F(SceneKit, ClaimModesOverOverlappingHotspots) {
  // The second hotspot in the table lies above the first and is asked first. The lower one always
  // acts when reached and so claims the touch. In the second row, for example, the upper one runs
  // and returns false, the touch goes on, the lower one runs, and the result is claimed.
  struct Case {
    const char* what;
    Claim upper;
    bool upperActs;
    eng::Phase phase;
    int lock;
    bool upperRan, lowerRan, claimed;
  } cases[] = {
      {"a consuming hotspot that acts keeps the touch", Claim::WhenActing, true, eng::Phase::Began, 0, true, false, true},
      {"a consuming hotspot with nothing to do lets it through", Claim::WhenActing, false, eng::Phase::Began, 0, true, true, true},
      {"a falling-through hotspot acts and lets it through", Claim::Never, true, eng::Phase::Began, 0, true, true, true},
      {"a claiming hotspot keeps the touch although it did nothing", Claim::Always, false, eng::Phase::Began, 0, true, false, true},
      {"a claiming hotspot keeps a moved touch too", Claim::Always, true, eng::Phase::Moved, 0, false, false, true},
      {"other hotspots ignore a moved touch", Claim::WhenActing, true, eng::Phase::Moved, 0, false, false, false},
      {"with input locked nothing acts or claims", Claim::Always, true, eng::Phase::Began, 1, false, false, false},
      {"a hotspot claiming what begins keeps it although it did nothing", Claim::EveryBegan, false, eng::Phase::Began, 0, true, false, true},
      {"a hotspot claiming what begins lets a moved touch through", Claim::EveryBegan, true, eng::Phase::Moved, 0, false, false, false},
      {"a hotspot claiming what begins lets an ended touch through", Claim::EveryBegan, true, eng::Phase::Ended, 0, false, false, false},
      {"a hotspot claiming what begins claims nothing while input is held", Claim::EveryBegan, true, eng::Phase::Began, 1, false, false, false},
  };
  for (const auto& c : cases) {
    int upperRan = 0, lowerRan = 0;
    SceneSpec s;
    s.name = "wh_testroom";
    s.background = Background::fixed("images/wh_testroom_bg.jpg");
    s.hotspots = {
        {.w = 400, .h = 400, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = [&](WorldScene&, const Hotspot&) { return ++lowerRan > 0; }},
        {.w = 200, .h = 200, .x = 300, .y = 300, .claim = c.upper,
         .action = [&, acts = c.upperActs](WorldScene&, const Hotspot&) {
           ++upperRan;
           return acts;
         }},
    };
    WorldScene& scene = show(std::move(s));
    // Without a lock in the case this is an empty InputLock, and releasing it below changes
    // nothing. A taken one is given back before the next case, which would otherwise start with
    // input locked.
    InputLock held = c.lock ? InputLock::take() : InputLock();
    EXPECT_EQ(touch(c.phase, 300, 300), c.claimed) << c.what;
    // Comparing with exactly 1 also catches an action that runs twice for one touch.
    EXPECT_EQ(upperRan == 1, c.upperRan) << c.what;
    EXPECT_EQ(lowerRan == 1, c.lowerRan) << c.what;
    held.release();
    // The actions hold references to counters that end with this pass, and the next case touches
    // the same point. The group has to leave the stage now, although shown_ keeps the scene object
    // until the end.
    scene.group().removeSelf();
  }
}

TEST_F(SceneKit, HotspotShapes) {
  // The box around 300, 300 reaches 100 to each side and 50 up and down, so 395, 345 is inside the
  // rectangle. For the ellipse 0.95 squared plus 0.9 squared is about 1.71, more than 1, so the
  // point is outside. Raising the top-right corner from 400, 200 to 400, 150 puts the upper edge
  // at 151.25 for x 395, so 160 lies below it and inside.
  struct Case {
    const char* what;
    Hotspot spot;
    eng::Point point;
    bool hits;
  } cases[] = {
      {"rectangle corner", {.w = 200, .h = 100, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr}, {395, 345}, true},
      {"ellipse leaves its box's corners out", {.w = 200, .h = 100, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr, .rotation = 0, .ellipse = true}, {395, 345}, false},
      {"ellipse centre", {.w = 200, .h = 100, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr, .rotation = 0, .ellipse = true}, {300, 300}, true},
      {"turned rectangle reaches along its turn", {.w = 200, .h = 20, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr, .rotation = 90}, {300, 390}, true},
      {"turned rectangle leaves its unturned ends", {.w = 200, .h = 20, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr, .rotation = 90}, {390, 300}, false},
      {"quad with its top-left corner moved in", {.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr, .rotation = 0, .ellipse = false, .corners = {.x1 = 100, .y1 = 100}},
       {205, 205}, false},
      {"quad with its top-right corner raised", {.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing, .action = nullptr, .rotation = 0, .ellipse = false, .corners = {.y4 = -50}},
       {395, 160}, true},
  };
  for (const auto& c : cases) {
    SceneSpec s;
    s.name = "wh_testroom";
    s.background = Background::fixed("images/wh_testroom_bg.jpg");
    bool hit = false;
    Hotspot spot = c.spot;
    // The table leaves the action null and each case gets this one on a copy of its hotspot. The
    // assignment's value is returned, so the action reports that it acted.
    spot.action = [&](WorldScene&, const Hotspot&) { return hit = true; };
    s.hotspots = {spot};
    WorldScene& scene = show(std::move(s));
    touch(eng::Phase::Began, c.point.x, c.point.y);
    EXPECT_EQ(hit, c.hits) << c.what;
    scene.group().removeSelf();
  }
}

// A picture that is its own hotspot takes touches where it stands at the touch: turned about an
// off-centre pivot, mirrored, and only while input is free.
TEST_F(SceneKit, APictureThatIsItsOwnHotspotTakesTouchesWhereItStandsNow) {
  struct Case {
    const char* what;
    double rotation, xScale;
    eng::Point point;
    int lock;
    bool acts;
    bool hits, claimed;
  } cases[] = {
      {"along its handle", 0, 1, {450, 300}, 0, true, true, true},
      {"beside it", 0, 1, {300, 450}, 0, true, false, false},
      {"turned a quarter, along the turned handle", 90, 1, {300, 450}, 0, true, true, true},
      {"turned a quarter, where the handle was", 90, 1, {450, 300}, 0, true, false, false},
      {"mirrored, to the left of its pivot", 0, -1, {150, 300}, 0, true, true, true},
      {"mirrored, not to the right", 0, -1, {450, 300}, 0, true, false, false},
      {"with input locked", 0, 1, {450, 300}, 1, true, false, false},
      {"a touch it does nothing with passes", 0, 1, {450, 300}, 0, false, true, false},
  };
  for (const auto& c : cases) {
    auto picture = eng::newRect(&eng::engine().stage(), 300, 300, 200, 20);
    // With the pivot a tenth of the way along, the 200 wide bar runs from 280 to 480 across and
    // from 290 to 310 down. Turned a quarter it reaches down to 480, so 300, 450 hits. Mirrored it
    // runs from 120 to 320, so 150 hits and 450 misses.
    picture->anchorX = 0.1;
    picture->rotation = c.rotation;
    picture->xScale = c.xScale;
    bool hit = false;
    // The action's result decides about the claim only. In the last case it runs, so hit is true,
    // but returns false and the touch passes unclaimed.
    touchPicture(*picture, Claim::WhenActing, [&hit, acts = c.acts] {
      hit = true;
      return acts;
    });
    InputLock held = c.lock ? InputLock::take() : InputLock();
    EXPECT_EQ(touch(eng::Phase::Began, c.point.x, c.point.y), c.claimed) << c.what;
    EXPECT_EQ(hit, c.hits) << c.what;
    held.release();
    // The action writes to a local of this pass, so the picture must be gone before the next one.
    picture->removeSelf();
  }
}

// A scene that starts one of everything the kit can run.
// A scene's own pieces go where its table puts Layer::Own: here between the overlays and the
// lights, below the hotspots.
class OwnPieces : public WorldScene {
 public:
  OwnPieces() : WorldScene(spec()) {}
  // The spec is made in a static function because it is the argument of the base class constructor
  // and is needed before this object's own members exist.
  static SceneSpec spec() {
    SceneSpec s = skyScene();
    s.overlays = {{"images/a.png", 100, 200}};
    s.layers = {Layer::Overlays, Layer::Own, Layer::Lights};
    s.hotspots = {{.w = 100, .h = 100, .x = 50, .y = 50, .claim = Claim::WhenActing, .action = showText(7)}};
    return s;
  }
  std::shared_ptr<eng::Image> piece;

 protected:
  // This override is reached only after the constructor has finished: called from the base
  // constructor it would not be chosen, and piece would not exist yet to take the picture.
  void buildOwn(eng::Group& group) override { piece = eng::newImage(&group, "images/sign.png", 300, 300); }
};

TEST_F(SceneKit, OwnPiecesAreBuiltAtTheirPlaceAmongTheLayers) {
  auto& scene = show(std::make_unique<OwnPieces>());
  const auto& kids = scene.group().children();
  auto at = [&](const eng::DisplayObject* o) {
    for (size_t i = 0; i < kids.size(); ++i)
      if (kids[i].get() == o) return int(i);
    return -1;
  };
  ASSERT_NE(scene.piece, nullptr);
  // The neighbours must follow each other directly, so anything built between overlay, own piece
  // and lights fails the test. The hotspot must be the very last child, above everything a layer
  // draws.
  EXPECT_EQ(at(scene.piece.get()), at(&scene.overlay(0)) + 1);
  EXPECT_EQ(at(scene.lights().get()), at(scene.piece.get()) + 1);
  EXPECT_EQ(at(&scene.hotspot(0)), int(kids.size()) - 1);
}

TEST_F(SceneKit, AMaskedGroupLiesUnderItsMaskCentredOnTheDesignSpace) {
  eng::Group parent;
  auto g = maskedGroup(parent, "images/wh_testplace_stripmask.jpg");
  ASSERT_EQ(parent.numChildren(), 1u);
  ASSERT_TRUE(g->mask.has_value());
  EXPECT_EQ(g->mask->image, "images/wh_testplace_stripmask.jpg");
  // Half of the 960 by 640 design space in each direction.
  EXPECT_EQ(g->mask->x, 480);
  EXPECT_EQ(g->mask->y, 320);
}

// A table's police beacon: drawn between the overlays and the clouds, shown at its alpha and
// sweeping only while its condition holds, and still once the scene is cleaned up.
TEST_F(SceneKit, ABeaconShowsAndSweepsOnlyWhileItsConditionHolds) {
  for (const bool police : {false, true}) {
    SCOPED_TRACE(police);
    gameData[405] = police;
    SceneSpec s = skyScene();
    s.overlays = {{"images/wh_testplace_copcar.jpg", 666, 354, isSet(405)}};
    s.beacon = PoliceBeacon{{.x = 670, .y = 395, .scale = 0.5, .x0 = 0, .distance = 200}, isSet(405)};
    WorldScene& scene = show(std::move(s));
    const auto& beacon = scene.beacon();
    // The beacon is built even when its condition fails, only with alpha 0. The test ends here if
    // there is none, since the lines below follow the pointer.
    ASSERT_TRUE(beacon);
    const auto& kids = scene.group().children();
    const auto at = [&](const eng::DisplayObject* o) {
      return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == o; }) - kids.begin();
    };
    EXPECT_LT(at(&scene.overlay(0)), at(beacon.get()));
    EXPECT_LT(at(beacon.get()), at(scene.clouds().get()));
    EXPECT_EQ(beacon->x, 670);
    EXPECT_EQ(beacon->xScale, 0.5);
    EXPECT_EQ(beacon->alpha, police ? 0.5 : 0);
    headless_.advance(300);
    // The comparison with police covers both passes at once: with the condition the picture must
    // have left 0 after 300 ms, without it the picture must still be there.
    EXPECT_EQ(beacon->child(1)->x != 0, police) << "the second picture sweeps towards +200";
    EXPECT_EQ(beacon->child(0)->xScale != 1, police) << "the first mirrors";
    scene.cleanUp();
    const double x = beacon->child(1)->x;
    headless_.advance(1500);
    EXPECT_EQ(beacon->child(1)->x, x);
  }
}

// Starts a shake, a beacon, two timers, a held input lock, a pointer listener and a sound loop as
// it arrives, on top of the sky scene's own clouds, lights and a sprite. The tests use it to see
// what cleanUp() stops, what runs on, and what the scene's destruction ends.
class Busy : public WorldScene {
 public:
  Busy() : WorldScene(spec()) {}
  static SceneSpec spec() {
    SceneSpec s = skyScene();
    s.sprites = {{.sheet = {.path = "images/wh_imagesheet_water.jpg", .frameWidth = 100, .frameHeight = 50, .numFrames = 8, .border = 1, .sheetWidth = 420, .sheetHeight = 110}, .time = 800}};
    return s;
  }
  std::function<void()> stopShake;
  // The timers write these through the scene's own pointer, so a timer that fired after the scene
  // was destroyed would write into freed memory.
  int timedSteps = 0, heldSteps = 0;

 protected:
  void arrive() override {
    stopShake = growingShake(*this, groupPtr(), 0.1);
    auto beacon = buildBeacon(group(), {854, 320, 0.2, 0, 150});
    // Takes the same numbers as the building call above, so the sweep runs over the stretch the
    // pieces were built for.
    startBeacon(*this, beacon, {854, 320, 0.2, 0, 150});
    later(5000, [this] { ++timedSteps; });
    // Each of these two adds one timer of 5000 ms, which makes the two the test counts. This one
    // also takes an input lock, and that is the single lock seen in busy.
    holdInput(5000, [this] { ++heldSteps; });
    onPointer([](const eng::MouseEvent&) {});
    ownLoop("wh_sfx_water1", 0.2);
  }
};

// cleanUp() stops whatever keeps running; the timed steps run to their ends, and the one that
// holds input keeps holding it until then.
TEST_F(SceneKit, CleanUpStopsEverythingRunningAndLeavesTimedStepsToTheirEnd) {
  const Counts before = counts();
  Busy& scene = show(std::make_unique<Busy>());
  headless_.frame(5);
  EXPECT_GT(counts().listeners, before.listeners);
  EXPECT_GT(counts().tweens, before.tweens);
  EXPECT_EQ(counts().timers, before.timers + 2);
  EXPECT_EQ(busy, 1);
  EXPECT_TRUE(scene.sprites().at(0)->isPlaying());
  ASSERT_EQ(current_loops_playing.size(), 1u);

  scene.cleanUp();
  EXPECT_EQ(counts().listeners, before.listeners);
  EXPECT_EQ(counts().tweens, before.tweens);
  EXPECT_FALSE(scene.sprites().at(0)->isPlaying());
  EXPECT_TRUE(current_loops_playing.empty());
  EXPECT_EQ(scene.group().x, 0);
  EXPECT_EQ(scene.group().y, 0);
  EXPECT_EQ(counts().timers, before.timers + 2) << "timers are not cancelled";
  EXPECT_EQ(busy, 1) << "the held step keeps input locked";
  scene.cleanUp();  // a second call finds nothing to do
  EXPECT_EQ(busy, 1);

  // Some frames have already passed since the timers began, so another 5000 ms goes beyond the end
  // of both.
  headless_.advance(5000);
  EXPECT_EQ(scene.timedSteps, 1);
  EXPECT_EQ(scene.heldSteps, 1);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(counts().timers, before.timers);
  EXPECT_EQ(counts().listeners, before.listeners);
  EXPECT_EQ(counts().tweens, before.tweens);
}

// The scene's timers are bound to its group: discarding the scene ends them silently, and a held
// step gives its lock back.
TEST_F(SceneKit, DiscardingTheSceneEndsItsTimers) {
  const Counts before = counts();
  // Kept in a local pointer and not given to show(), because the test has to destroy the scene
  // halfway.
  auto owned = std::make_unique<Busy>();
  Busy& scene = *owned;
  eng::engine().stage().insert(scene.create());
  headless_.frame();
  scene.cleanUp();
  int ran = 0;
  // Started after cleanUp(), this timer shows that even one begun on a stopped scene is tied to it
  // and ends with it.
  scene.later(100, [&ran] { ++ran; });
  owned.reset();  // the scene's own 5000 ms step would write into it: the sanitizer watches
  // The lock of the held step is back as soon as the scene is gone, without waiting for any frame
  // or for the step's 5000 ms.
  EXPECT_EQ(busy, 0);
  headless_.advance(6000);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(counts().timers, before.timers);
}

// A scene discarded by a completion in the frame where one of its own tweens also ends (a scene
// change finishing as a repeating chain steps on) does not hear from that tween any more.
TEST_F(SceneKit, ATweenEndingAsTheSceneIsDiscardedDoesNotCallBack) {
  auto owned = std::make_unique<Busy>();
  Busy& scene = *owned;
  eng::engine().stage().insert(scene.create());
  auto change = eng::newRect(&eng::engine().stage(), 0, 0, 10, 10);
  // Begun before the scene's own tween and with the same length, so both end in one frame and this
  // completion can destroy the scene before the other would report. The rectangle belongs to the
  // stage, not to the scene, and so outlives it.
  eng::engine().to(change, {{eng::Prop::X, 5}}, {.time = 100, .onComplete = [&owned] { owned.reset(); }});
  int calls = 0;
  scene.tween(scene.groupPtr(), {{eng::Prop::Alpha, 0.5}}, {.time = 100, .onComplete = [&calls] { ++calls; }});
  headless_.advance(200);
  // Shows that the completion did run; without it the zero calls below would prove nothing.
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(calls, 0);
  change->removeSelf();
}

// A sound that follows a walk outlives the scene that asked for it.
TEST_F(SceneKit, AWalksLaterSoundOutlivesTheScene) {
  SceneSpec s;
  s.name = "wh_testroom";
  s.hotspots = {bottomStrip(walk("wh_townsquare1", "wh_sfx_openclosedoornobell", {},
                                 LaterSound{"wh_sfx_footsteps_stone", 1000}))};
  show(std::move(s));
  EXPECT_TRUE(touch(eng::Phase::Began, 480, 610));
  EXPECT_EQ(starts("wh_sfx_openclosedoornobell"), 1);
  shown_.clear();  // the scene is gone before the footsteps
  // The sound is due 1000 ms after the touch. It must still be missing at 980 and have started
  // once by 1020, which leaves a margin of 20 ms either way for the length of a frame.
  headless_.advance(980);
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 0);
  headless_.advance(40);
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 1);
}

TEST_F(SceneKit, GrowingShakeEndsWithTheSceneBackInPlace) {
  Busy& scene = show(std::make_unique<Busy>());
  double widest = 0;
  for (int i = 0; i < 179; ++i) {
    headless_.frame();
    // Keeps the largest throw in either direction over all frames so far. It has to end above 4.0,
    // which shows growth, and may not pass 4.6.
    widest = std::max({widest, std::abs(scene.group().x), std::abs(scene.group().y)});
  }
  EXPECT_LE(widest, 4.6 + 1e-9);
  EXPECT_GT(widest, 4.0);
  scene.stopShake();
  EXPECT_EQ(scene.group().x, 0);
  EXPECT_EQ(scene.group().y, 0);
  // After the stop the group stands at exactly 0, and further frames must not move it. That would
  // fail if the shake's listener were still at work, since cleanUp() has not been called yet.
  headless_.frame(3);
  EXPECT_EQ(scene.group().x, 0);
  scene.cleanUp();
}

TEST_F(SceneKit, DecayingShakeEndsByItselfAfterASecond) {
  const Counts before = counts();
  SceneSpec s;
  s.name = "wh_testroom";
  WorldScene& scene = show(std::move(s));
  decayingShake(scene, scene.groupPtr());
  // The shake costs exactly one frame listener. It has to remove that itself once its second is
  // over, as nothing here calls cleanUp().
  EXPECT_EQ(counts().listeners, before.listeners + 1);
  headless_.advance(1000);
  headless_.frame();
  EXPECT_EQ(counts().listeners, before.listeners);
  EXPECT_EQ(scene.group().x, 0);
}

// A timed step holds input from its start to its first `done`; a second `done` frees nothing.
TEST_F(SceneKit, AHeldStepFreesInputOnceAtItsEnd) {
  SceneSpec s;
  s.name = "wh_testroom";
  WorldScene& room = show(std::move(s));
  InputLock other = InputLock::take();  // held by someone else meanwhile
  std::function<void()> finish;
  room.holdWhile([&](std::function<void()> done) { finish = std::move(done); });
  // The lock is counted and not a mere switch: one for the other holder and one for the step. A
  // second call of finish that counted down again would take the other holder's lock, so it must
  // change nothing.
  EXPECT_EQ(busy, 2);
  finish();
  EXPECT_EQ(busy, 1);
  finish();
  EXPECT_EQ(busy, 1) << "the other holder's lock stays";
  other.release();
}

// A text asked for on the way out of a scene survives the change of scene that follows it.
TEST_F(SceneKit, ATextForTheArrivalShowsAfterTheChangeOfScene) {
  scenes().add("wh_testroom", [] {
    SceneSpec s;
    s.name = "wh_testroom";
    return std::make_unique<WorldScene>(std::move(s));
  });
  // The room is entered first, so that the change after the text is asked for really leaves a
  // scene.
  stager_->changeScene("wh_testroom");
  settle();
  popTextAfterChange(132);
  stager_->changeScene("wh_townsquare1", "fade");
  // Nothing shows while the change is only under way. The text comes up within the next 20 ms.
  EXPECT_EQ(banner(), 0);
  headless_.advance(20);
  EXPECT_EQ(banner(), 132);
}

// A steady shake throws the group by its amplitude, never further, until it is stopped.
TEST_F(SceneKit, SteadyShakeKeepsItsAmplitudeUntilStopped) {
  SceneSpec s;
  s.name = "wh_testroom";
  WorldScene& scene = show(std::move(s));
  auto stop = steadyShake(scene, scene.groupPtr(), 2);
  bool moved = false;
  for (int i = 0; i < 300; ++i) {
    headless_.frame();
    for (double v : {scene.group().x, scene.group().y}) {
      // Each direction is either at rest or at exactly 2 to one side; values in between are not
      // allowed.
      EXPECT_TRUE(v == 0 || std::abs(v) == 2) << v;
      moved = moved || v != 0;
    }
  }
  // A shake that did nothing would satisfy the loop, since 0 is accepted there, so at least one
  // throw is required.
  EXPECT_TRUE(moved);
  stop();
  EXPECT_EQ(scene.group().x, 0);
  EXPECT_EQ(scene.group().y, 0);
  headless_.frame(3);
  EXPECT_EQ(scene.group().x, 0);
}

// A pulse rises, falls after its hold and starts again, pass after pass, until cleanUp().
TEST_F(SceneKit, APulseRepeatsUntilCleanUp) {
  SceneSpec s;
  s.name = "wh_testroom";
  WorldScene& scene = show(std::move(s));
  auto glow = eng::newImage(&scene.group(), "images/wh_testroom_glow.png", 100, 100);
  glow->alpha = 0;
  const double t0 = now();
  // One pass lasts 1000 ms: 300 up, then 700 down beginning at 300. Halfway up, at 150, alpha is
  // 0.25; halfway down, at 300 + 350 = 650, it is 0.25 again.
  startPulse(scene, glow, {.high = 0.5, .upMs = 300, .low = 0, .downMs = 700, .downAfterMs = 300});
  auto at = [&](double ms) {
    // Time is counted from the start and not from the last reading, so the rounding to whole
    // frames does not add up over the passes.
    until(t0, ms);
    return glow->alpha;
  };
  for (int pass = 0; pass < 3; ++pass) {
    const double p = pass * 1000;
    EXPECT_NEAR(at(p + 150), 0.25, 0.03) << "rising, pass " << pass;
    EXPECT_NEAR(at(p + 300), 0.5, 0.03) << "up, pass " << pass;
    EXPECT_NEAR(at(p + 650), 0.25, 0.03) << "falling, pass " << pass;
    EXPECT_NEAR(at(p + 990), 0, 0.03) << "down, pass " << pass;
  }
  scene.cleanUp();
  const double left = glow->alpha;
  headless_.advance(1000);
  EXPECT_EQ(glow->alpha, left);
}

class Revealing : public WorldScene {
 public:
  Revealing() : WorldScene(spec()) {}
  static SceneSpec spec() {
    SceneSpec s;
    s.name = "wh_testplace";
    s.overlays = {{"images/wh_testplace_door.png", 400, 300, isNotSet(301)}};
    s.mapLocation = 40;
    return s;
  }
  // Static because each visit builds a new scene object, while the count has to run across visits.
  // Every test that uses it sets it back to 0 first.
  static inline int played = 0;

 protected:
  void arrive() override {
    revealOnEntry(300, 301, [this](std::function<void()> done) {
      ++played;
      // The tween needs a shared pointer and overlay() returns a reference, hence
      // shared_from_this(). Passing done as the completion keeps input held until the door has
      // faded.
      tween(overlay(0).shared_from_this(), {{eng::Prop::Alpha, 0}}, {.time = 500, .onComplete = done});
    });
  }
};

TEST_F(SceneKit, RevealOnEntryPlaysOnceWithInputHeld) {
  Revealing::played = 0;
  gameData[300] = true;
  show(std::make_unique<Revealing>());
  // The flag for having seen the reveal is set and saved on entry, a second before anything plays,
  // so leaving early does not bring it back.
  EXPECT_TRUE(gameData[301].truthy());
  EXPECT_NE(file("gamedata.txt").find("true"), std::string::npos);
  EXPECT_EQ(busy, 1);
  headless_.advance(980);
  EXPECT_EQ(Revealing::played, 0);
  // The reveal waits 1000 ms, then fades for 500. With 520 ms more the fade is over and input is
  // free, and 20 ms of that is room for the last frame.
  headless_.advance(20);
  EXPECT_EQ(Revealing::played, 1);
  EXPECT_EQ(busy, 1);
  headless_.advance(520);
  EXPECT_EQ(busy, 0);
  show(std::make_unique<Revealing>());
  headless_.advance(2000);
  EXPECT_EQ(Revealing::played, 1) << "shown once";
  EXPECT_EQ(busy, 0);
}

// The picture a scene builds before its reveal: still shut on the visit that plays it, as it
// stands after it only on the visits that follow, and shut while nothing is solved.
class BuildsAfterReveal : public Revealing {
 public:
  static inline bool builtOpen = false;

 protected:
  // Building comes before arrive(), which sets slot 301. On the visit that plays the reveal the
  // flag is therefore still unset here, and the scene builds its door shut.
  void buildOwn(eng::Group&) override { builtOpen = revealPlayed(300, 301); }
};

TEST_F(SceneKit, RevealPlayedHoldsOnlyOnVisitsAfterTheReveal) {
  Revealing::played = 0;
  // With slot 300 unset the entry does not mark the reveal as seen either, so the next visit can
  // still play it.
  show(std::make_unique<BuildsAfterReveal>());
  EXPECT_FALSE(BuildsAfterReveal::builtOpen) << "nothing solved";
  gameData[300] = true;
  show(std::make_unique<BuildsAfterReveal>());
  EXPECT_FALSE(BuildsAfterReveal::builtOpen) << "the visit that plays the reveal";
  headless_.advance(1600);
  EXPECT_EQ(Revealing::played, 1);
  show(std::make_unique<BuildsAfterReveal>());
  EXPECT_TRUE(BuildsAfterReveal::builtOpen) << "a later visit";
}

// A sequence on the first visit alone, kept by one flag.
class FirstVisit : public WorldScene {
 public:
  FirstVisit() : WorldScene(spec()) {}
  static SceneSpec spec() {
    SceneSpec s;
    s.name = "wh_testplace";
    s.overlays = {{"images/wh_testplace_door.png", 400, 300}};
    return s;
  }
  static inline int played = 0;

 protected:
  void arrive() override {
    // Unlike the reveal above, this depends on one slot alone: it plays if 301 is not set and sets
    // it. The overlay has no condition, so it is there on each visit.
    onFirstVisit(301, [this](std::function<void()> done) {
      ++played;
      tween(overlay(0).shared_from_this(), {{eng::Prop::Alpha, 0}}, {.time = 500, .onComplete = done});
    });
  }
};

TEST_F(SceneKit, AFirstVisitSequenceSavesItsFlagAndPlaysOnceWithInputHeld) {
  FirstVisit::played = 0;
  gameData[301] = false;
  show(std::make_unique<FirstVisit>());
  EXPECT_TRUE(gameData[301].truthy()) << "saved before it plays, so a restart does not replay it";
  EXPECT_NE(file("gamedata.txt").find("true"), std::string::npos);
  EXPECT_EQ(busy, 1);
  headless_.advance(1000);
  // The same waiting time as a reveal: the sequence starts at 1000 ms and its 500 ms fade frees
  // input by 1520.
  EXPECT_EQ(FirstVisit::played, 1);
  EXPECT_EQ(busy, 1);
  headless_.advance(520);
  EXPECT_EQ(busy, 0);
  show(std::make_unique<FirstVisit>());
  headless_.advance(2000);
  EXPECT_EQ(FirstVisit::played, 1);
  EXPECT_EQ(busy, 0);
}

TEST_F(SceneKit, APathMovesItsFollowersTogetherAndEndsWithItsLastMove) {
  auto& scene = show(SceneSpec{.name = "wh_testplace"});
  auto left = eng::newImage(&scene.group(), "images/wh_testplace_door.png", 100, 200);
  auto right = eng::newImage(&scene.group(), "images/wh_testplace_door.png", 500, 200);
  // Each move gives an offset from the resting place and a time, and offsets are not added up. The
  // left picture goes from 100, 200 to 100, 160, then to 200, 160 and ends at 200, 300, after 200
  // + 400 + 400 = 1000 ms.
  const std::vector<PathMove> moves = {{0, -40, 200}, {100, -40, 400}, {100, 100, 400}};
  EXPECT_EQ(pathTime(moves), 1000);
  double endedAt = -1;
  const double t0 = now();
  // The true marks the right picture as mirrored: its horizontal offset is subtracted, so it goes
  // from 500 to 400 while the left one goes from 100 to 200. Both share the vertical offsets.
  followPath(scene, {{left, {100, 200}}, {right, {500, 200}, true}}, moves, eng::ease::inOutQuad,
             [&] { endedAt = now() - t0; });
  headless_.advance(200);
  EXPECT_NEAR(left->y, 160, 0.5);
  EXPECT_NEAR(right->y, 160, 0.5);
  headless_.advance(400);
  EXPECT_NEAR(left->x, 200, 0.5) << "offsets from its own resting place";
  EXPECT_NEAR(right->x, 400, 0.5) << "the mirrored one goes the other way";
  headless_.advance(450);
  EXPECT_NEAR(endedAt, 1000, 20);
  EXPECT_EQ(left->y, 300);
  EXPECT_EQ(right->y, 300);

  // Cleaned up midway, the path stops where it is and never ends.
  left->x = 100, left->y = 200;
  bool ended = false;
  followPath(scene, {{left, {100, 200}}}, moves, eng::ease::linear, [&] { ended = true; });
  // This is 100 ms into the second move of 400, so the picture is about a quarter of the way
  // across, near 125, when the scene is cleaned up.
  headless_.advance(300);
  scene.cleanUp();
  const double x = left->x;
  headless_.advance(2000);
  EXPECT_FALSE(ended);
  EXPECT_EQ(left->x, x);
}

// This class hides the kit's Puzzle by its name in the rest of the file, so the kit's table type
// has to be written kit::Puzzle below.
class Puzzle : public WorldScene {
 public:
  Puzzle() : WorldScene(spec()) {}
  static SceneSpec spec() {
    SceneSpec s;
    s.name = "wh_closeup_testpuzzle";
    return s;
  }
  static inline int solved = 0;

 protected:
  void arrive() override {
    // The three arguments are the condition for having the clue, the condition for the solved
    // state, and the step that plays when both hold. That step keeps input until it calls done,
    // here 500 ms later.
    checkPuzzleAfterBuild(isSet(310), stageIs(311, 4), [this](std::function<void()> done) {
      ++solved;
      later(500, done);
    });
  }
};

TEST_F(SceneKit, PuzzleChecksItsStoredStateAfterBuildingWithInputHeld) {
  struct Case {
    bool clue;
    int state;
    bool solves;
  } cases[] = {{true, 4, true}, {false, 4, false}, {true, 3, false}};
  for (const auto& c : cases) {
    Puzzle::solved = 0;
    gameData[310] = c.clue;
    gameData[311] = c.state;
    show(std::make_unique<Puzzle>());
    // Input is held from the start in all three cases, also where the check will find nothing. The
    // check falls between 1080 and 1100 ms; unsolved, it frees input at once, and solved, only
    // after the step's further 500 ms.
    EXPECT_EQ(busy, 1);
    headless_.advance(1080);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(Puzzle::solved, 0);
    headless_.advance(20);
    EXPECT_EQ(Puzzle::solved, c.solves ? 1 : 0);
    EXPECT_EQ(busy, c.solves ? 1 : 0);
    headless_.advance(600);
    EXPECT_EQ(busy, 0);
  }
}

TEST_F(SceneKit, ItemCloseUpHandsOverItsItemOnce) {
  gameData[2] = "6:10";
  // A function makes the spec afresh for each visit, since show() consumes it.
  auto spec = [] {
    return itemCloseUp({.name = "wh_closeup_testitem",
                        .background = "images/wh_closeup_testitem_bg.jpg",
                        .takenPicture = "images/wh_closeup_testitem_taken.jpg",
                        .takenSlot = 320,
                        .itemRow = 12,
                        .textRow = 40});
  };
  WorldScene& scene = show(spec());
  EXPECT_EQ(scene.overlay(0).alpha, 0);
  // A moved touch neither takes the item nor is claimed, so the first touch that begins still
  // finds the item there.
  EXPECT_FALSE(touch(eng::Phase::Moved, 480, 320));
  EXPECT_TRUE(touch(eng::Phase::Began, 480, 320));
  EXPECT_TRUE(gameData[320].truthy());
  EXPECT_NE(gameData[2], "6:10") << "the clock moves on";
  EXPECT_EQ(inv.back(), invName(12));
  // Here the taken picture appears at once, through the action itself. On the later visit below it
  // is slot 320 that makes the picture show from the start.
  EXPECT_EQ(scene.overlay(0).alpha, 1);
  EXPECT_EQ(banner(), 40);
  EXPECT_EQ(starts("sfx_takeitem"), 1);
  const size_t items = inv.size();
  EXPECT_FALSE(touch(eng::Phase::Began, 480, 320)) << "a second tap does nothing";
  EXPECT_EQ(inv.size(), items);
  WorldScene& again = show(spec());
  EXPECT_EQ(again.overlay(0).alpha, 1);
}

TEST_F(SceneKit, ItemUseDecidesByTheSelectedItem) {
  for (int row : {22, 58}) updateInventory(row);
  settle();
  int ownText = 0, stepRan = 0;
  SceneSpec s;
  s.name = "wh_testroom";
  s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                 .action = useItem({[&](WorldScene&, const Hotspot&) { ++ownText; },
                          {{58, [&](WorldScene&, const Hotspot&) { ++stepRan; }}}})}};
  show(std::move(s));
  touch(eng::Phase::Began, 300, 300);
  EXPECT_EQ(ownText, 1);
  select(22);
  touch(eng::Phase::Began, 300, 300);
  EXPECT_EQ(banner(), 1) << "a wrong item";
  EXPECT_EQ(stepRan, 0);
  select(58);
  touch(eng::Phase::Began, 300, 300);
  EXPECT_EQ(stepRan, 1);
}

// A person's stage is read as a whole number: a fraction is the stage below it, a text the
// number it holds, anything else (a slot never written holds false) stage 0.
TEST_F(SceneKit, AStageIsReadAsAWholeNumber) {
  struct Case {
    Value stored;
    int stage;
  } cases[] = {{2, 2}, {2.5, 2}, {"2", 2}, {Value(), 0}, {"two", 0}, {-0.5, 0}};
  // The value -0.5 gives stage 0, so the fraction is cut off towards zero; rounding down would
  // give -1. Each stored value is asked about stages 0 and 2, so every case has one answer that
  // must be true and one that must be false.
  for (const auto& c : cases) {
    gameData[300] = c.stored;
    for (int stage : {0, 2}) EXPECT_EQ(atStage(300, stage)(), stage == c.stage) << c.stored.text() << " at " << stage;
  }
}

// An answered action takes the touch whatever comes of it; the same action unanswered lets a
// touch it did nothing with go on to the hotspot below.
TEST_F(SceneKit, AnAnsweredActionTakesTheTouchWhateverComesOfIt) {
  for (bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    int below = 0;
    // With slot 300 false this does nothing and returns false, which would let the touch through.
    const Action nothing = onlyWhile(isSet(300), showText(148));
    gameData[300] = false;
    SceneSpec s;
    s.name = "wh_testroom";
    s.hotspots = {{.w = 400, .h = 400, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = [&below](WorldScene&, const Hotspot&) { return ++below > 0; }},
                  {.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = answer ? answered(nothing) : nothing}};
    show(std::move(s));
    // Claimed in both passes, but by different hotspots: unanswered, the lower one acts and
    // claims; answered, the upper one does. Only the count below tells them apart.
    EXPECT_TRUE(touch(eng::Phase::Began, 300, 300));
    EXPECT_EQ(below, answer ? 0 : 1);
  }
}

// A walk heard only while its condition holds: the same way, listed once, with or without its sound.
TEST_F(SceneKit, AWalksSoundCanDependOnTheStateAndTheWayDoesNot) {
  for (const bool heard : {false, true}) {
    SCOPED_TRACE(heard);
    gameData[300] = heard;
    SceneSpec s;
    s.name = "wh_testroom";
    s.hotspots = {bottomStrip(leave(soundOnlyWhile(isSet(300), walkExit("wh_townsquare1", "wh_sfx_footsteps_stone"))))};
    WorldScene& room = show(std::move(s));
    EXPECT_EQ(room.ways(), (std::vector<std::string>{"wh_townsquare1"}));
    // Starts are counted over the whole test, so the pass compares with the count just before its
    // touch.
    const int before = starts("wh_sfx_footsteps_stone");
    EXPECT_TRUE(touch(eng::Phase::Began, 480, 610));
    EXPECT_EQ(stager_->lastScene(), "wh_townsquare1");
    EXPECT_EQ(starts("wh_sfx_footsteps_stone") - before, heard ? 1 : 0);
    settle();
    // Moves the stage to another scene, so that the next pass cannot find its expected last scene
    // left over from this one.
    stager_->changeScene("wh_library_exterior");
    settle();
  }
}

// A door's two ways: walking in while the condition holds, its close-up while it does not; the
// scene lists both.
TEST_F(SceneKit, EitherWayTakesTheWayItsConditionChoosesAndListsBoth) {
  struct Case {
    bool open;
    const char* leadsTo;
    int footsteps;
  } cases[] = {{true, "wh_townsquare1", 1}, {false, "wh_closeup_clock", 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.leadsTo);
    gameData[300] = k.open;
    SceneSpec s;
    s.name = "wh_testroom";
    s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = eitherWay(isSet(300), walkExit("wh_townsquare1", "wh_sfx_footsteps_stone"),
                             closeUpExit("wh_closeup_clock"))}};
    WorldScene& room = show(std::move(s));
    // The list is the same in both states, first the way for the condition holding, then the
    // other. Only the touch depends on slot 300.
    EXPECT_EQ(room.ways(), (std::vector<std::string>{"wh_townsquare1", "wh_closeup_clock"}));
    const int before = starts("wh_sfx_footsteps_stone");
    EXPECT_TRUE(touch(eng::Phase::Began, 300, 300));
    EXPECT_EQ(stager_->lastScene(), k.leadsTo);
    // The sound belongs to the walk alone, so the way to the close-up must not start it.
    EXPECT_EQ(starts("wh_sfx_footsteps_stone") - before, k.footsteps);
    settle();
    stager_->changeScene("wh_library_exterior");
    settle();
  }
}

// The usual door: through once its flag is set, its lock's close-up until then; both listed.
TEST_F(SceneKit, DoorOrCloseUpWalksThroughOnlyOnceOpen) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open);
    gameData[300] = open;
    SceneSpec s;
    s.name = "wh_testroom";
    // This form takes the slot number itself and the bare name of the close-up, where eitherWay
    // takes a condition and two exits.
    s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = doorOrCloseUp(300, walkExit("wh_townsquare1", "wh_sfx_footsteps_stone"), "wh_closeup_clock")}};
    WorldScene& room = show(std::move(s));
    EXPECT_EQ(room.ways(), (std::vector<std::string>{"wh_townsquare1", "wh_closeup_clock"}));
    EXPECT_TRUE(touch(eng::Phase::Began, 300, 300));
    EXPECT_EQ(stager_->lastScene(), open ? "wh_townsquare1" : "wh_closeup_clock");
    settle();
    stager_->changeScene("wh_library_exterior");
    settle();
  }
}

// Several ways by the state: the first whose condition holds, none once every one is over; the
// scene lists them all.
TEST_F(SceneKit, FirstWayTakesTheFirstWayWhoseConditionHolds) {
  struct Case {
    bool solved, taken;
    // Order decides between the ways: while 300 is unset the first is taken even if 301 is set, as
    // in the last case. With both set no condition holds, and the touch stays unclaimed.
    const char* leadsTo;  // nullptr: the touch does nothing and goes on
  } cases[] = {{false, false, "wh_closeup_clock"}, {true, false, "wh_townsquare1"}, {true, true, nullptr},
               {false, true, "wh_closeup_clock"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.solved << k.taken);
    gameData[300] = k.solved;
    gameData[301] = k.taken;
    SceneSpec s;
    s.name = "wh_testroom";
    s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                   .action = firstWay({{isNotSet(300), closeUpExit("wh_closeup_clock")},
                                       {isNotSet(301), walkExit("wh_townsquare1", "wh_sfx_footsteps_stone")}})}};
    WorldScene& room = show(std::move(s));
    EXPECT_EQ(room.ways(), (std::vector<std::string>{"wh_closeup_clock", "wh_townsquare1"}));
    // Done before the touch, so that the case without a way has a known scene to stay on.
    stager_->changeScene("wh_library_exterior");
    settle();
    EXPECT_EQ(touch(eng::Phase::Began, 300, 300), k.leadsTo != nullptr);
    EXPECT_EQ(stager_->lastScene(), k.leadsTo ? k.leadsTo : "wh_library_exterior");
    settle();
    stager_->changeScene("wh_library_exterior");
    settle();
  }
}

// Whether a way leads anywhere is the scene table's to say: the same hotspot walks once the
// scene is there.
TEST_F(SceneKit, WaysToScenesNotBuiltYetDoNothing) {
  // The scene table only grows: each run of the test asks for a place of its own.
  static int runs = 0;
  const std::string place = "wh_notyet_" + std::to_string(++runs);
  // The loop is named in the walk as one to stop. As long as the walk does not happen, it has to
  // play on.
  playLoopingSFX("wh_sfx_clock", 0.2);
  SceneSpec s;
  s.name = "wh_testroom";
  s.lights = Lights{{{100, 100, 1}}};
  s.hotspots = {{.w = 200, .h = 200, .x = 300, .y = 300, .claim = Claim::WhenActing,
                 .action = walk(place, "wh_sfx_footsteps_stone", {{"wh_sfx_clock"}})}};
  WorldScene& room = show(std::move(s));
  EXPECT_FALSE(touch(eng::Phase::Began, 300, 300));
  EXPECT_TRUE(room.running());
  EXPECT_EQ(current_loops_playing.size(), 1u);
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 0);

  // The room and its hotspot stay as they were built, so the touch below succeeds only if the
  // scene table is asked at the time of the touch.
  scenes().add(place, [] { return std::make_unique<Counted>(); });
  // Nor does a way out while a timed step holds input: cleanUp() must not run then.
  InputLock held = InputLock::take();
  // Both ways out are refused before they touch anything: the room runs on, the loop still plays
  // and no footsteps start.
  EXPECT_FALSE(room.leaveTo(place, "fade"));
  EXPECT_FALSE(room.walkTo(place, "wh_sfx_footsteps_stone", {{"wh_sfx_clock"}}));
  EXPECT_TRUE(room.running());
  EXPECT_EQ(current_loops_playing.size(), 1u);
  held.release();
  EXPECT_TRUE(touch(eng::Phase::Began, 300, 300));
  EXPECT_FALSE(room.running());
  EXPECT_EQ(starts("wh_sfx_footsteps_stone"), 1);
  settle();
  EXPECT_EQ(scene(), place);
  EXPECT_TRUE(current_loops_playing.empty());
}


// A scene taken down in the middle of a timed step gives the step's input lock back, whatever
// kind of step it was: none of them may leave input locked for good.
class Stepping : public PuzzleCloseUp {
 public:
  using Step = std::function<void(Stepping&)>;
  // The step is any function of the scene, which lets one class serve all cases of the table. The
  // puzzle table goes to the base class, for the cases in which the check after building is the
  // step. Two base members are made public below, because the table's functions call them from
  // outside.
  Stepping(Step step, kit::Puzzle puzzle) : PuzzleCloseUp(spec(), std::move(puzzle)), step_(std::move(step)) {}
  static SceneSpec spec() {
    SceneSpec s;
    s.name = "wh_closeup_teststeps";
    s.overlays = {{"images/wh_testplace_door.png", 400, 300}};
    return s;
  }
  using WorldScene::checkPuzzleAfterBuild;
  using WorldScene::revealOnEntry;

 protected:
  void arrive() override {
    // The cases about the puzzle's own check pass no step, and calling an empty std::function
    // would throw.
    if (step_) step_(*this);
  }

 private:
  Step step_;
};

struct StepCase {
  const char* what;
  Stepping::Step step;
  bool checksAfterBuild = false;
  // The time at which the scene is destroyed. It must fall inside the step: 300 suits the waits
  // and fades of 2000 ms, and cases that start later give their own.
  double cutAfterMs = 300;
};

TEST_F(SceneKit, ASceneTakenDownMidStepGivesItsInputLockBack) {
  // Makes a step whose done is handed to a fade of 2000 ms. Destroying the scene midway means that
  // done is never called, so the lock has to come back some other way.
  const auto fadeThenDone = [](Stepping& s) {
    return [&s](std::function<void()> done) {
      s.tween(s.overlay(0).shared_from_this(), {{eng::Prop::Alpha, 0}}, {.time = 2000, .onComplete = done});
    };
  };
  // The cut times follow the waits: a reveal plays from 1000 ms, so 300 catches it waiting and
  // 1500 in its fade. A check after building falls near 1100 ms, so 500 comes before it and 1300
  // within the 1000 ms wait for the way back.
  const StepCase cases[] = {
      {"a held wait", [](Stepping& s) { s.holdInput(2000, [] {}); }},
      {"a step whose timer carries its done",
       [](Stepping& s) { s.holdWhile([&s](std::function<void()> done) { s.later(2000, done); }); }},
      {"a step whose tween carries its done", [&](Stepping& s) { s.holdWhile(fadeThenDone(s)); }},
      {"a tween that carries the lock",
       [](Stepping& s) {
         s.tween(s.overlay(0).shared_from_this(), {{eng::Prop::Alpha, 0}}, {.time = 2000, .onComplete = releaser(s.lockInput())});
       }},
      {"a reveal waiting to play", [&](Stepping& s) { s.revealOnEntry(300, 301, fadeThenDone(s)); }},
      {"a reveal playing", [&](Stepping& s) { s.revealOnEntry(300, 301, fadeThenDone(s)); }, false, 1500},
      {"a move of the puzzle before its check", [](Stepping& s) { s.beginMove(); }},
      {"the check after building, before it", {}, true, 500},
      {"the wait back after a solve", {}, true, 1300},
      {"the wait before a talk after a hand-over", [](Stepping& s) { s.handOverToTalk("wh_closeup_testtalk"); }},
  };
  for (const auto& c : cases) {
    // Written anew for each case because the steps change these slots. A reveal sets 301, and left
    // set it would keep the next reveal from starting.
    gameData[300] = true;
    gameData[301] = false;
    gameData[302] = 1;
    gameData[303] = false;
    kit::Puzzle puzzle{.firstSlot = 302, .parts = 1, .solved = stageIs(302, 1), .checksAfterBuild = c.checksAfterBuild,
                  .solve = {.flag = 303, .advancesClock = false, .returnTo = "wh_testplace", .returnAfterMs = 1000}};
    auto scene = std::make_unique<Stepping>(c.step, std::move(puzzle));
    eng::engine().stage().insert(scene->create());
    headless_.advance(c.cutAfterMs);
    // Makes sure the cut comes in the middle of the step. With nothing held at this point the
    // check for 0 below would pass without testing anything.
    EXPECT_GT(busy, 0) << c.what << ": the step is under way";
    scene.reset();
    headless_.frame();
    EXPECT_EQ(busy, 0) << c.what;
    // Runs past the end of the longest step. A timer or tween left over from the destroyed scene
    // would fire in this time and could disturb the count.
    headless_.advance(3000);
    EXPECT_EQ(busy, 0) << c.what << ": nothing gives back later what is no longer held";
  }
}

// The harpoon's three parts bring 6 p.m. only before six and only once all three are taken.
TEST_F(SceneKit, TheWholeHarpoonBringsSixOClockOnlyBeforeSix) {
  struct Case {
    const char* clock;
    bool middle, hook, base;
    const char* after;
  } cases[] = {
      {"5:40", true, true, true, "6:00"},  {"5:40", false, true, true, "5:40"}, {"5:40", true, false, true, "5:40"},
      {"5:40", true, true, false, "5:40"}, {"6:10", true, true, true, "6:10"},  {"8:00", true, true, true, "8:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    gameData[slot::kClock] = c.clock;
    gameData[slot::kHarpoonMiddleTaken] = c.middle;
    gameData[slot::kHarpoonHookTaken] = c.hook;
    gameData[slot::kHarpoonBaseTaken] = c.base;
    // The result must say whether the clock moved. One side is made a std::string so that the
    // texts are compared; two plain char pointers would be compared by address. Each of the three
    // parts is missing in one case, and times already past six stay as they are.
    EXPECT_EQ(harpoonBringsSix(), std::string(c.after) != c.clock);
    EXPECT_EQ(gameData[slot::kClock].text(), c.after);
  }
}

}  // namespace
}  // namespace wh::test
