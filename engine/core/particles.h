#pragma once
// A particle emitter: a display object that sends out small pictures which move, turn, grow,
// fade and change colour over their life. The simulation lives here, in the core, so that it
// runs the same headless; the renderer only draws the particles.
//
// The emitter's own position (and, if asked, its rotation) says where and in which direction
// particles are born. Once born, a particle lives in the space of the emitter's parent: moving
// the emitter afterwards leaves a trail instead of dragging the particles along. The parent's
// transform and alpha, and the emitter's own alpha, tint and mask, apply to every particle.
//
// Units: positions in the parent's space, times in ms, speeds in units per second,
// accelerations in units per second squared, angles in degrees (0 points along +x, -90 up,
// positive clockwise as everywhere on screen).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/random.h"

namespace eng {

// A value at a moment of a particle's life (0 at its birth, 1 at its end); between keys values
// change linearly, before the first and after the last they hold.
struct LifeKey {
  double at = 0;
  double value = 1;
};
struct LifeColor {
  double at = 0;
  Color color;
};

struct ParticleSettings {
  std::vector<std::string> images;  // one is picked at random for each particle
  double width = 16, height = 16;   // drawn size at scale 1
  BlendMode blend = BlendMode::Normal;

  double rate = 10;          // particles a second while emitting
  double duration = 0;       // ms of emitting after start(); 0: until stop()
  size_t maxParticles = 1000;  // emitting pauses while this many live

  double life = 1000, lifeVariation = 0;  // ms; the variation is the width of a range around it
  double emitRadius = 0;     // born anywhere on a disc of this radius around the emitter

  double direction = -90;    // of the start velocity
  double spread = 0;         // width of the range of directions around it (360: every way)
  bool useEmitterRotation = false;  // turn the direction by the emitter's rotation
  double speed = 100, speedVariation = 0;
  double acceleration = 0;   // along the motion; a negative one slows down to a stop, never back
  Point gravity;             // added to the velocity every second

  double scale = 1, scaleVariation = 0;
  double scaleSpeed = 0;     // change of scale a second (never below 0)
  double rotation = 0, rotationVariation = 0;
  double spin = 0, spinVariation = 0;  // degrees a second
  bool alignToMotion = false;          // the picture's x axis follows the velocity

  std::vector<LifeKey> alpha{{0, 1}};
  std::vector<LifeColor> color{{0, {1, 1, 1}}};

  bool removeOffscreen = false;  // a particle that leaves the screen dies at once
};

struct Particle {
  double x = 0, y = 0;    // in the emitter's parent's space
  double vx = 0, vy = 0;
  double age = 0, life = 1;  // ms
  double scale = 1, scaleSpeed = 0;
  double rotation = 0, spin = 0;
  size_t image = 0;       // index into the settings' images
  double alpha = 1;       // from the alpha keys at its age
  Color color;            // from the colour keys at its age
};

class ParticleEmitter : public DisplayObject {
 public:
  // The emitter draws its random numbers from its own generator, so that particles never shift
  // the game's random sequence; newEmitter seeds it from the engine's.
  ParticleEmitter(ParticleSettings settings, uint64_t seed);

  ParticleSettings settings;  // may be changed at any time; applies to particles born later

  // Begins emitting, and moving the particles every frame from now on.
  void start();
  // Stops emitting; living particles go on to the end of their life.
  void stop();
  // Drops every particle at once.
  void removeAll() { particles_.clear(); }
  bool isEmitting() const { return emitting_ && !destroyed(); }
  // Whether the engine still needs to advance it: emitting or with particles alive.
  bool active() const { return !destroyed() && (emitting_ || !particles_.empty()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Particles take no touches.
  bool hitsLocal(Point) const override { return false; }

  // Advances by dtMs; the engine calls it every frame once the emitter has started.
  void update(double dtMs);

 private:
  void emit(double ageMs);
  bool offscreen(const Particle& p) const;
  double vary(double value, double variation);

  std::vector<Particle> particles_;
  Random random_;
  bool emitting_ = false;
  double emittingFor_ = 0;  // ms since start()
  double owed_ = 0;         // fraction of a particle carried over to the next frame
};

// A value of keyed life values at a moment of life (0..1).
double lifeValue(const std::vector<LifeKey>& keys, double at);
Color lifeColor(const std::vector<LifeColor>& keys, double at);

// An emitter that waits for start().
std::shared_ptr<ParticleEmitter> newEmitter(Group* parent, ParticleSettings settings);

}  // namespace eng
