/*
 * Runs particle emitters in a headless engine and reads their particle lists after a known stretch
 * of virtual time. Expected counts come from the rate times the elapsed time, capped by the
 * particles' life. An emitter stays idle until it is started, and after a stop its living
 * particles play out their time. Several tests begin with one shared set of settings and change
 * the fields they are about; the last test checks that a snapshot takes its canvas down with it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/headless/headless.h"

using namespace eng;

namespace {
ParticleSettings steady() {
  ParticleSettings s;
  s.images = {"images/a.png", "images/b.png"};
  s.rate = 30;
  s.life = 500;
  s.speed = 60;
  return s;
}
}  // namespace

TEST(Particles, NothingUntilStartedThenAtTheirRateForTheirLife) {
  Headless h;
  auto e = newEmitter(nullptr, steady());
  h.advance(1000);
  EXPECT_TRUE(e->particles().empty());
  e->start();
  h.advance(200);
  EXPECT_NEAR(double(e->particles().size()), 6, 1);
  h.advance(1000);
  // Half a second of life at 30 a second: about 15 alive at any moment.
  EXPECT_NEAR(double(e->particles().size()), 15, 1);
  for (const Particle& p : e->particles()) EXPECT_LT(p.age, 500);
  e->stop();
  // After 300 ms the particles born in the last 200 ms before the stop are still under their 500
  // ms life; after 600 ms even the youngest is past it.
  h.advance(300);
  EXPECT_FALSE(e->particles().empty());  // the living ones go on
  h.advance(300);
  EXPECT_TRUE(e->particles().empty());
  EXPECT_FALSE(e->active());
}

TEST(Particles, SameSeedSameParticlesAndTheGameSequenceIsLeftAlone) {
  auto run = [](uint64_t seed) {
    Headless h({.seed = seed});
    ParticleSettings s = steady();
    // The spread and variations give the seed something to act on; without them two seeds could
    // produce equal particles.
    s.spread = 360;
    s.speedVariation = 40;
    s.scaleVariation = 0.5;
    auto e = newEmitter(nullptr, s);
    const uint64_t afterCreate = h.engine().random().next();
    e->start();
    h.advance(300);
    return std::make_tuple(e->particles().front().x, e->particles().back().vy, e->particles().back().image,
                           afterCreate, h.engine().random().next());
  };
  const auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(std::get<0>(a), std::get<0>(c));
  // Emitting draws nothing from the game's own random source.
  Headless h({.seed = 7});
  // Takes the place of the one draw that creating an emitter uses: in run(7) that draw comes
  // first, so afterCreate is the second number of the seed's sequence.
  h.engine().random().next();
  const uint64_t second = h.engine().random().next();
  EXPECT_EQ(std::get<3>(a), second);
}

TEST(Particles, BornWhereTheEmitterIsThenLeftBehindInTheParentsSpace) {
  Headless h;
  auto g = newGroup(nullptr);
  g->x = 100;
  ParticleSettings s = steady();
  // With no speed, x shows the birth place alone, and 60 a second gives one birth per frame, hence
  // the exact counts. The expected x is 10, not 110, because the group's own offset is not part of
  // a particle's position.
  s.speed = 0;
  s.rate = 60;
  auto e = newEmitter(g.get(), s);
  e->x = 10;
  e->start();
  h.frame();
  ASSERT_EQ(e->particles().size(), 1u);
  e->x = 50;  // moving the emitter leaves the first particle where it was born
  h.frame();
  ASSERT_EQ(e->particles().size(), 2u);
  EXPECT_DOUBLE_EQ(e->particles()[0].x, 10);
  EXPECT_DOUBLE_EQ(e->particles()[1].x, 50);
}

TEST(Particles, MotionGravitySlowingAndLifeKeys) {
  Headless h;
  ParticleSettings s;
  s.images = {"images/a.png"};
  s.rate = 60;
  s.duration = 1000.0 / 60;  // a single particle
  s.life = 1000;
  s.direction = 0;
  s.speed = 120;
  s.acceleration = -60;
  s.gravity = {0, 100};
  // Keys are placed by fraction of life: 500 ms of 1000 is 0.5, where alpha reaches 1 and the
  // colour is half-way to black.
  s.alpha = {{0, 0}, {0.5, 1}, {1, 0.5}};
  s.color = {{0, {1, 1, 1}}, {1, {0, 0, 0}}};
  s.alignToMotion = true;
  auto e = newEmitter(nullptr, s);
  e->start();
  h.advance(500);
  ASSERT_EQ(e->particles().size(), 1u);
  const Particle& p = e->particles()[0];
  EXPECT_GT(p.x, 30);
  EXPECT_LT(p.vx, 120);   // slowed along its path
  EXPECT_GT(p.vy, 0);     // falling
  EXPECT_GT(p.rotation, 0);  // turned down along its motion
  EXPECT_NEAR(p.alpha, 1, 0.05);
  EXPECT_NEAR(p.color.r, 0.5, 0.05);
  EXPECT_FALSE(e->isEmitting());  // its duration is over
  // 0.75 lies midway between the keys at 0.5 and 1, so the value is midway between 1 and 0.5. Past
  // the last key its value holds, and an empty list gives 1.
  EXPECT_DOUBLE_EQ(lifeValue(s.alpha, 0.75), 0.75);
  EXPECT_DOUBLE_EQ(lifeValue(s.alpha, 2), 0.5);
  EXPECT_DOUBLE_EQ(lifeValue({}, 0.3), 1);
}

TEST(Particles, RemovedOffscreenRemoveAllAndDestroyedEmitters) {
  Headless h({.screenWidth = 100, .screenHeight = 100});
  ParticleSettings s = steady();
  // 3000 a second is 50 per frame, so a particle born at x = 50 reaches the right edge of the
  // 100-wide screen in one frame.
  s.speed = 3000;
  s.direction = 0;
  s.life = 5000;
  s.removeOffscreen = true;
  auto e = newEmitter(nullptr, s);
  e->x = e->y = 50;
  e->start();
  h.advance(500);
  EXPECT_LE(e->particles().size(), 2u);  // they leave the screen almost at once
  e->settings.removeOffscreen = false;
  h.advance(500);
  // 500 ms at 30 a second adds about 15, and the 5000 ms life removes none of them.
  EXPECT_GT(e->particles().size(), 10u);
  e->removeAll();
  EXPECT_TRUE(e->particles().empty());
  h.advance(100);
  EXPECT_FALSE(e->particles().empty());  // still emitting
  e->removeSelf();
  const size_t left = e->particles().size();
  h.advance(100);
  EXPECT_EQ(e->particles().size(), left);  // a destroyed emitter no longer moves
  e->start();
  EXPECT_FALSE(e->isEmitting());
}

TEST(Snapshots, TheCanvasGoesWithTheSnapshot) {
  Headless h;
  auto snap = newSnapshot(nullptr, 10, 10);
  auto stamp = newRect(&snap->canvas(), 0, 0, 2, 2);
  snap->removeSelf();
  EXPECT_TRUE(stamp->destroyed());
  EXPECT_FALSE(h.engine().pictures().saveSnapshot(*snap, "/tmp/never.png"));  // no renderer here
}
