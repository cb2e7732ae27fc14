/*
 * Checks which object a touch reaches, first by testing points against shapes and then through the
 * engine's dispatch. Objects are asked from the topmost down and their group after them, until a
 * handler returns true and so claims the touch. An object that takes the focus keeps receiving the
 * later phases wherever the finger goes. The screen listener hears what nobody claimed. Most
 * checks read a log of handler names, which shows both who was asked and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/headless/headless.h"

using namespace eng;

namespace {
// The handlers keep a pointer to this Recorder, so it must outlive their use. Logging only Began
// makes a tap, which also sends an end, count once.
struct Recorder {
  std::string log;
  TouchHandler handler(const std::string& name, bool claim) {
    return [this, name, claim](const TouchEvent& e) {
      if (e.phase == Phase::Began) log += name + ";";
      return claim;
    };
  }
};
}  // namespace

TEST(HitShapes, EachShapeHitsInsideOnly) {
  Headless h;
  // Positions are centres: this box spans x 80 to 120 and y 90 to 110, and a point right on the
  // edge still hits.
  auto box = newRect(nullptr, 100, 100, 40, 20);
  auto turned = newRect(nullptr, 300, 100, 100, 10);
  // The quarter turn makes it span y 50 to 150 but only x 295 to 305, so (300, 140) hits and (340,
  // 100) misses.
  turned->rotation = 90;
  auto oval = newCircle(nullptr, 500, 100, 20);
  // (535, 117) is inside the bounding box but outside the curve: (35 / 40)^2 + (17 / 20)^2 is
  // about 1.49, above 1.
  oval->xScale = 2;  // a 80 x 40 ellipse
  auto quad = newRect(nullptr, 700, 100, 100, 100);
  // The right edge now runs from (700, 50) to (750, 150). At y = 55 it is at x = 702.5, so 745
  // misses; at y = 145 it is at 747.5, so 745 hits.
  quad->corners.x4 = -50;  // top-right corner pulled in: a slanted right edge
  struct Case {
    const char* what;
    DisplayObject* obj;
    Point p;
    bool hit;
  } cases[] = {
      {"box centre", box.get(), {100, 100}, true},      {"box edge", box.get(), {120, 110}, true},
      {"box outside", box.get(), {121, 100}, false},    {"turned along", turned.get(), {300, 140}, true},
      {"turned across", turned.get(), {340, 100}, false}, {"ellipse wide", oval.get(), {535, 100}, true},
      {"ellipse corner", oval.get(), {535, 117}, false},  {"quad left", quad.get(), {660, 60}, true},
      {"quad cut corner", quad.get(), {745, 55}, false},  {"quad low right", quad.get(), {745, 145}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Point local;
    ASSERT_TRUE(c.obj->contentToLocal(c.p, local));
    EXPECT_EQ(c.obj->hitsLocal(local), c.hit);
  }
}

TEST(TouchDispatch, TopmostFirstUntilClaimed) {
  Headless h;
  Recorder r;
  auto g = newGroup(nullptr);
  auto low = newRect(g.get(), 100, 100, 100, 100);
  auto mid = newRect(g.get(), 100, 100, 100, 100);
  auto top = newRect(g.get(), 100, 100, 100, 100);
  low->onTouch = r.handler("low", true);
  mid->onTouch = r.handler("mid", true);
  top->onTouch = r.handler("top", false);  // lets it fall through
  g->onTouch = r.handler("group", true);
  h.tap(100, 100);
  EXPECT_EQ(r.log, "top;mid;");
  r.log.clear();
  mid->removeSelf();
  h.tap(100, 100);
  EXPECT_EQ(r.log, "top;low;");
  r.log.clear();
  low->onTouch = r.handler("low", false);
  h.tap(100, 100);
  EXPECT_EQ(r.log, "top;low;group;");  // the group answers after its children
}

TEST(TouchDispatch, HiddenAndTransparentTakeNoTouchesUnlessHitTestable) {
  // An object's own isHitTestable overrides its alpha of 0 or its being hidden, but does not reach
  // up: a group with alpha 0 and no such mark shuts out even a hit-testable child.
  const struct {
    const char* what;
    bool groupVisible;
    double groupAlpha;
    bool groupHitTestable;
    double objAlpha;
    bool objHitTestable;
    bool expectHit;
  } cases[] = {
      {"plain", true, 1, false, 1, false, true},
      {"object alpha 0", true, 1, false, 0, false, false},
      {"hotspot: alpha 0, hit-testable", true, 1, false, 0, true, true},
      {"hotspot inside alpha-0 group", true, 0, false, 0, true, false},
      {"inside hidden group", false, 1, false, 1, false, false},
      {"hidden group marked hit-testable", false, 1, true, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so that no rectangle of an earlier case lies under the same
    // point.
    Headless h;
    Recorder r;
    auto g = newGroup(nullptr);
    g->isVisible = c.groupVisible;
    g->alpha = c.groupAlpha;
    g->isHitTestable = c.groupHitTestable;
    auto o = newRect(g.get(), 50, 50, 20, 20);
    o->alpha = c.objAlpha;
    o->isHitTestable = c.objHitTestable;
    o->onTouch = r.handler("o", true);
    h.tap(50, 50);
    EXPECT_EQ(r.log == "o;", c.expectHit);
  }
}

TEST(TouchDispatch, FocusKeepsTheDragAndScreenListenerGetsTheRest) {
  Headless h;
  Engine& e = h.engine();
  auto knob = newRect(nullptr, 100, 100, 20, 20);
  int moves = 0, ended = 0, screen = 0;
  knob->onTouch = [&](const TouchEvent& ev) {
    // Without the focus the moves below, all at y = 400, would miss the knob and go to the screen
    // listener.
    if (ev.phase == Phase::Began) e.setFocus(knob);
    if (ev.phase == Phase::Moved) ++moves;
    if (ev.phase == Phase::Ended) ++ended;
    return true;
  };
  e.onScreenTouch([&](const TouchEvent&) {
    ++screen;
    return false;
  });
  h.touch(Phase::Began, 100, 100);
  h.frame();
  for (int i = 1; i <= 5; ++i) {
    h.touch(Phase::Moved, 100 + i * 100, 400);  // far off the knob
    h.frame();
  }
  h.touch(Phase::Ended, 700, 400);
  h.frame();
  EXPECT_EQ(moves, 5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(screen, 0);
  h.tap(900, 600);  // nobody there, and the focus is gone
  // A tap is two events, Began and Ended, and the listener claims neither.
  EXPECT_EQ(screen, 2);
}

TEST(TouchDispatch, HandlerThatDestroysObjectsBelowIsSafe) {
  Headless h;
  auto g = newGroup(nullptr);
  auto below = newRect(g.get(), 10, 10, 30, 30);
  auto above = newRect(g.get(), 10, 10, 30, 30);
  bool belowRan = false;
  below->onTouch = [&](const TouchEvent&) { return belowRan = true; };
  above->onTouch = [&](const TouchEvent&) {
    g->removeSelf();  // takes both, and the handler running now
    return false;
  };
  // The handler above returns false, so the touch would go on to the object below; dispatch has to
  // notice that it was destroyed in the meantime.
  h.tap(10, 10);
  EXPECT_FALSE(belowRan);
  EXPECT_TRUE(above->destroyed());
}
