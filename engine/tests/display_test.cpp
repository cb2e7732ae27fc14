/*
 * Drives the display objects through a Headless engine, where time moves only when a test calls
 * frame or advance, so animation results are exact. The tests cover group order and coordinate
 * conversion, what destroying a subtree stops, sprite sequences, the registry that creates modules
 * by name, and text. Headless is created first in each test that makes display objects.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/headless/headless.h"

using namespace eng;

TEST(Groups, InsertOrderIndexToFrontAndReparent) {
  Headless h;
  auto a = newGroup(nullptr), b = newGroup(nullptr);
  auto r1 = newRect(a.get(), 0, 0, 1, 1), r2 = newRect(a.get(), 0, 0, 1, 1), r3 = newRect(a.get(), 0, 0, 1, 1);
  EXPECT_EQ(a->numChildren(), 3u);
  r1->toFront();
  EXPECT_EQ(a->child(2), r1);
  // r3 is already a child, so this moves it to the bottom instead of adding it twice; the count
  // stays 3 until r2 leaves.
  a->insertAt(0, r3);
  EXPECT_EQ(a->child(0), r3);
  // Inserting into another group takes the object out of its old one.
  b->insert(r2);
  EXPECT_EQ(a->numChildren(), 2u);
  EXPECT_EQ(r2->parent(), b.get());
  a->insert(a);  // a group never goes into itself
  EXPECT_EQ(a->numChildren(), 2u);
}

TEST(Groups, TransformAndReparentKeepingPlace) {
  Headless h;
  auto g = newGroup(nullptr);
  g->x = 100;
  g->y = 50;
  g->xScale = g->yScale = 2;
  g->rotation = 90;
  auto r = newRect(g.get(), 10, 0, 4, 4);
  // Scale applies first, then rotation, then position: (10, 0) doubles to (20, 0), turns by 90
  // degrees to (0, 20) and shifts by (100, 50) to (100, 70).
  const Point c = r->localToContent({0, 0});
  EXPECT_NEAR(c.x, 100, 1e-9);
  EXPECT_NEAR(c.y, 70, 1e-9);
  Point back;
  ASSERT_TRUE(r->contentToLocal(c, back));
  EXPECT_NEAR(back.x, 0, 1e-9);
  auto other = newGroup(nullptr);
  other->x = -20;
  // With true, the object keeps its place on screen, so its own position has to make up for the
  // new parent's offset of -20.
  other->insert(r, true);
  const Point after = r->localToContent({0, 0});
  EXPECT_NEAR(after.x, 100, 1e-9);
  EXPECT_NEAR(after.y, 70, 1e-9);
  g->xScale = 0;  // degenerate: conversion refuses instead of dividing by zero
  auto inside = newRect(g.get(), 0, 0, 1, 1);
  EXPECT_FALSE(inside->contentToLocal({0, 0}, back));
}

// The tweens, timer and frame listener hang on different levels below scene, so removing scene
// alone has to reach all of them. The final counts of zero show that they were dropped, not just
// silenced.
TEST(Destruction, EndsEveryTweenTimerAndListenerOfTheSubtree) {
  Headless h;
  Engine& e = h.engine();
  auto scene = newGroup(nullptr);
  auto inner = newGroup(scene.get());
  auto pic = newRect(inner.get(), 0, 0, 10, 10);
  int completions = 0, timers = 0, frames = 0;
  e.to(pic, {{Prop::X, 100}}, {.time = 500, .onComplete = [&] { ++completions; }});
  e.to(inner, {{Prop::Alpha, 0}}, {.time = 500, .delay = 100, .onComplete = [&] { ++completions; }});
  e.timer(200, [&] { ++timers; }, 0, pic);
  e.onFrame([&](double) { ++frames; }, inner);
  pic->onTouch = [&, pic](const TouchEvent&) { return pic->x > 0; };  // captures itself
  // Long enough for the first tween and the frame listener to be running, but well short of the
  // 200 ms timer and both completions.
  h.frame(3);
  scene->removeSelf();
  EXPECT_TRUE(pic->destroyed());
  EXPECT_TRUE(inner->destroyed());
  EXPECT_FALSE(pic->onTouch);  // dropping the handler breaks the self-capture
  const int framesSeen = frames;
  h.advance(1000);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(timers, 0);
  EXPECT_EQ(frames, framesSeen);
  EXPECT_EQ(e.tweenCount(), 0u);
  EXPECT_EQ(e.timerCount(), 0u);
  EXPECT_EQ(e.frameListenerCount(), 0u);
  // Inert afterwards: no tween starts on it.
  EXPECT_EQ(e.to(pic, {{Prop::X, 1}}), 0u);
}

TEST(Destruction, CompletionThatDestroysItsOwnTargetIsSafe) {
  Headless h;
  Engine& e = h.engine();
  auto g = newGroup(nullptr);
  auto a = newRect(g.get(), 0, 0, 1, 1);
  bool other = false;
  e.to(a, {{Prop::X, 1}}, {.time = 100, .onComplete = [&] { g->removeSelf(); }});
  // The first completion destroys this tween's target through its parent group.
  e.to(a, {{Prop::Y, 1}}, {.time = 100, .onComplete = [&] { other = true; }});
  h.advance(200);
  // Both had finished in the same frame; the second completion still runs (its tween ended
  // before the target went away).
  EXPECT_TRUE(other);
}

TEST(Sprites, SequencesLoopBounceAndPause) {
  Headless h;
  ImageSheet sheet{.path = "images/test_sheet.png", .frameWidth = 10, .frameHeight = 10, .numFrames = 8,
                   .sheetWidth = 48, .sheetHeight = 24};
  // Each sequence's duration is shared by its frames: 800 ms over 8 frames is 100 ms each, as is
  // 300 ms over 3. "normal" repeats, "some" plays its listed sheet frames once, and "swing" runs
  // forward and back.
  auto s = newSprite(nullptr, sheet,
                     {{"normal", 1, 8, {}, 800, 0, false},
                      {"some", 1, 1, {2, 5, 7}, 300, 1, false},
                      {"swing", 1, 3, {}, 300, 0, true}});
  s->play();
  h.advance(250);
  // 250 ms is inside the third 100 ms slot; after 800 more, 1050 less one full round of 800 is 250
  // again.
  EXPECT_EQ(s->frame(), 3);
  h.advance(800);
  EXPECT_EQ(s->frame(), 3);  // looped once
  s->pause();
  h.advance(500);
  EXPECT_EQ(s->frame(), 3);
  s->setSequence("some");
  bool ended = false;
  s->onEnded = [&] { ended = true; };
  s->play();
  h.advance(150);
  // At 150 ms the second entry of {2, 5, 7} shows. sheetFrame gives the number in the sheet, while
  // frame counts within the sequence.
  EXPECT_EQ(s->sheetFrame(), 5);
  h.advance(200);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(s->isPlaying());
  s->setSequence("swing");
  s->play();
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    seen.push_back(s->frame());
    h.advance(100);
  }
  // The turning frame 3 is shown once, not twice, so a round takes four slots and 1 follows
  // directly after 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1}));
  // Frames sit inside their 1-pixel borders, four to a row of a 48-pixel sheet.
  EXPECT_EQ(sheet.frame(1).x, 1);
  EXPECT_EQ(sheet.frame(5).x, 1);
  // A 10-pixel frame with its borders takes 12 pixels. Frame 5 starts the second row at y 12 + 1 =
  // 13, and frame 6 is one cell to the right at x 13.
  EXPECT_EQ(sheet.frame(5).y, 13);
  EXPECT_EQ(sheet.frame(6).x, 13);
}

namespace {
struct Screen {
  virtual ~Screen() = default;
  virtual std::string title() const = 0;
};
struct Library : Screen {
  std::string title() const override { return "library"; }
};
}  // namespace

TEST(Registry, CreatesOnlyWhatItsTableNames) {
  // Names must match exactly, including case, and an unknown name gives null rather than an
  // exception.
  ModuleRegistry<Screen> reg;
  reg.add("wh_library_exterior", [] { return std::make_unique<Library>(); });
  EXPECT_EQ(reg.create("wh_library_exterior")->title(), "library");
  EXPECT_EQ(reg.create("../wh_library_exterior"), nullptr);
  EXPECT_EQ(reg.create("WH_LIBRARY_EXTERIOR"), nullptr);
  EXPECT_FALSE(reg.has(""));
}

TEST(Text, ReplacingTheStringKeepsTheStyle) {
  Headless h;
  auto t = newText(nullptr, "5:00", 0, 0, {"Cochin", 24, 0, TextAlign::Center});
  // Saved before the change: the longer string must be measured again and come out wider in the
  // same font.
  const double w = t->width;
  t->setText("10:00");
  EXPECT_EQ(t->style().font, "Cochin");
  EXPECT_GT(t->width, w);
}
