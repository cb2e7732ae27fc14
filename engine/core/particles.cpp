/*
 * Simulates particles on the CPU, frame by frame. start() arms an emitter and registers it with
 * the current engine; update() then moves the living particles, drops the finished ones, creates
 * the births that are due and derives alpha and colour from age. Births take all their chance from
 * the emitter's own random_, so the order of draws in emit() is part of what a seed reproduces.
 */
#include "engine/core/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace eng {

namespace {
constexpr double kDegToRad = M_PI / 180.0;

// Keys must be sorted by rising `at`. With keys (0, 1) and (0.5, 0), a moment of 0.25 gives a
// fraction of 0.5 and so the value 0.5. Past the first key, two keys at the same moment make a
// jump, and the later one counts from that moment on.
template <class Key, class Value, class Get, class Mix>
Value keyed(const std::vector<Key>& keys, double at, Value none, Get get, Mix mix) {
  if (keys.empty()) return none;
  if (at <= keys.front().at) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (at < keys[i].at) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const double span = b.at - a.at;
      return mix(get(a), get(b), span > 0 ? (at - a.at) / span : 1.0);
    }
  }
  return get(keys.back());
}
}  // namespace

double lifeValue(const std::vector<LifeKey>& keys, double at) {
  return keyed(keys, at, 1.0, [](const LifeKey& k) { return k.value; },
               [](double a, double b, double f) { return a + (b - a) * f; });
}

Color lifeColor(const std::vector<LifeColor>& keys, double at) {
  return keyed(keys, at, Color{}, [](const LifeColor& k) { return k.color; },
               [](Color a, Color b, double f) {
                 return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
               });
}

ParticleEmitter::ParticleEmitter(ParticleSettings s, uint64_t seed)
    : DisplayObject(Kind::Emitter), settings(std::move(s)), random_(seed) {}

// Calling it again restarts the duration and drops the owed fraction but keeps the living
// particles. With an engine present the emitter must already be owned by a shared_ptr, or
// shared_from_this() throws.
void ParticleEmitter::start() {
  if (destroyed()) return;
  emitting_ = true;
  emittingFor_ = 0;
  owed_ = 0;
  if (Engine::hasCurrent())
    Engine::current().trackEmitter(std::static_pointer_cast<ParticleEmitter>(shared_from_this()));
}

void ParticleEmitter::stop() { emitting_ = false; }

// The variation is the full width: 100 with a variation of 40 gives 80 up to just under 120. A
// number is drawn even when the variation is 0, so changing one does not shift later draws.
double ParticleEmitter::vary(double value, double variation) {
  return value + (random_.unit() - 0.5) * variation;
}

void ParticleEmitter::emit(double ageMs) {
  const ParticleSettings& s = settings;
  Particle p;
  double ox = 0, oy = 0;
  // The square root evens out the density: a draw of 0.25 lands at half the radius, a circle
  // holding a quarter of the area.
  if (s.emitRadius > 0) {
    // Uniform over the disc.
    const double r = s.emitRadius * std::sqrt(random_.unit());
    const double a = random_.unit() * 2 * M_PI;
    ox = r * std::cos(a);
    oy = r * std::sin(a);
  }
  p.x = x + ox;
  p.y = y + oy;
  const double dir = vary(s.direction, s.spread) + (s.useEmitterRotation ? rotation : 0);
  const double speed = std::max(0.0, vary(s.speed, s.speedVariation));
  p.vx = speed * std::cos(dir * kDegToRad);
  p.vy = speed * std::sin(dir * kDegToRad);
  // The floor of 1 ms keeps update() from dividing by zero when it turns age into a fraction of
  // life.
  p.life = std::max(1.0, vary(s.life, s.lifeVariation));
  p.scale = std::max(0.0, vary(s.scale, s.scaleVariation));
  p.scaleSpeed = s.scaleSpeed;
  p.rotation = vary(s.rotation, s.rotationVariation);
  p.spin = vary(s.spin, s.spinVariation);
  p.image = s.images.size() > 1 ? size_t(random_.range(0, int(s.images.size()) - 1)) : 0;
  particles_.push_back(p);
  // Born part-way through this frame: it has already lived the rest of it.
  if (ageMs > 0) {
    Particle& born = particles_.back();
    born.x += born.vx * ageMs / 1000;
    born.y += born.vy * ageMs / 1000;
    born.age = ageMs;
  }
}

bool ParticleEmitter::offscreen(const Particle& p) const {
  if (!Engine::hasCurrent()) return false;
  const Engine& e = Engine::current();
  // The determinant's root is the parent's mean scale: at double size it is 4, so a 16-unit
  // picture at scale 1 gets a margin of 32.
  const Affine toScreen = parent() ? parent()->contentTransform() : Affine{};
  const Point sp = toScreen.apply({p.x, p.y});
  // Allow for the picture's own size so that it leaves the screen wholly before it dies.
  const double reach = std::max(settings.width, settings.height) * p.scale *
                       std::sqrt(std::abs(toScreen.determinant()));
  return sp.x < -reach || sp.y < -reach || sp.x > e.screenWidth() + reach ||
         sp.y > e.screenHeight() + reach;
}

void ParticleEmitter::update(double dtMs) {
  if (destroyed()) return;
  const ParticleSettings& s = settings;
  const double dt = dtMs / 1000;
  for (Particle& p : particles_) {
    p.age += dtMs;
    p.vx += s.gravity.x * dt;
    p.vy += s.gravity.y * dt;
    // Scaling both components keeps the heading. At speed 50, an acceleration of -100 over one
    // second clamps the factor to 0, so the particle stops instead of reversing.
    if (s.acceleration != 0) {
      const double speed = std::hypot(p.vx, p.vy);
      if (speed > 0) {
        const double k = std::max(0.0, speed + s.acceleration * dt) / speed;
        p.vx *= k;
        p.vy *= k;
      }
    }
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.scale = std::max(0.0, p.scale + p.scaleSpeed * dt);
    p.rotation += p.spin * dt;
  }
  // Removal comes before the births, so that freed places count against maxParticles in this same
  // frame.
  std::erase_if(particles_, [&](const Particle& p) {
    return p.age >= p.life || (s.removeOffscreen && offscreen(p));
  });

  if (emitting_) {
    double span = dtMs;
    // The last frame emits only for what is left: with a duration of 100, 90 elapsed and a 16 ms
    // frame, span is 10.
    if (s.duration > 0 && emittingFor_ + dtMs >= s.duration) {
      span = std::max(0.0, s.duration - emittingFor_);
      emitting_ = false;
    }
    emittingFor_ += dtMs;
    owed_ += std::max(0.0, s.rate) * span / 1000;
    // The small addition absorbs rounding, so a sum just short of a whole particle is not held
    // back a frame.
    const int due = int(std::floor(owed_ + 1e-9));
    owed_ -= due;
    // With a span of 16 and two due, the ages are 8 and 0. Births cut off by the limit are lost,
    // since owed_ has already been reduced.
    for (int i = 0; i < due; ++i) {
      if (particles_.size() >= s.maxParticles) break;
      // Spread this frame's births evenly over it.
      emit(span * (due - i - 1) / std::max(1, due));
    }
  }

  for (Particle& p : particles_) {
    const double at = std::clamp(p.age / p.life, 0.0, 1.0);
    p.alpha = std::clamp(lifeValue(s.alpha, at), 0.0, 1.0);
    p.color = lifeColor(s.color, at);
    if (s.alignToMotion && (p.vx != 0 || p.vy != 0)) p.rotation = std::atan2(p.vy, p.vx) / kDegToRad;
  }
}

std::shared_ptr<ParticleEmitter> newEmitter(Group* parent, ParticleSettings settings) {
  Engine& e = Engine::current();
  for (const auto& image : settings.images) e.assets().imageSize(image);  // records a missing one
  auto em = std::make_shared<ParticleEmitter>(std::move(settings), e.random().next());
  Group* g = parent ? parent : &e.stage();
  g->insert(em);
  return em;
}

}  // namespace eng
