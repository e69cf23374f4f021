// A simple emitter: a rate and a burst per cycle, particles that fly straight out at a
// start speed within a spread around the emitter's right axis, growing or shrinking and
// changing colour over their life. Simulated in update on scaled frame time, or on
// unscaled time when asked. The renderer colour multiplies every particle.
//
// Template settings (defaults in brackets):
//   "duration" (1 s), "looping" (true), "playOnAwake" (true), "rate" (10 per s),
//   "burst" (0, at the start of every cycle), "lifetime" (1 s), "startSpeed" (60 points/s),
//   "speedVariation" (0; up to this share is taken off each start speed at random),
//   "spread" (360 degrees), "emitRadius" (0 points), "startSize", "endSize" (8 points),
//   "startColor", "endColor" (white), "startRotation" (0 degrees, added to the emitter's),
//   "maxParticles" (500), "unscaledTime" (false), "worldSpace" (true: particles stay where
//   they were emitted; false: they move with the emitter), "particleShape" ("circle" or
//   "square"), "color", "sortingLayer", "sortingOrder".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

enum class ParticleShape { Circle, Square };

struct Particle {
  Vec2 position{};  // world, or relative to the emitter when not in world space
  Vec2 velocity{};
  float age = 0.0f;
  float lifetime = 1.0f;
  float rotation = 0.0f;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;
  float rate = 10.0f;
  int burst = 0;
  float lifetime = 1.0f;
  float startSpeed = 60.0f;
  float speedVariation = 0.0f;
  float spread = 360.0f;
  float emitRadius = 0.0f;
  float startSize = 8.0f;
  float endSize = 8.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  float startRotation = 0.0f;
  int maxParticles = 500;
  bool unscaledTime = false;
  bool worldSpace = true;
  ParticleShape particleShape = ParticleShape::Circle;

  // Starts a new cycle (with its burst); particles already out keep flying.
  void play();
  // No new particles; those out live their life.
  void stop();
  void clear() { particles_.clear(); }
  void emit(int count);

  // From play until stopped, or until a non-looping run has ended and its last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or particles still out.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  Vec2 worldPosition(const Particle& p) const;
  float sizeAt(const Particle& p) const;
  Color colorAt(const Particle& p) const;

  // One step of dt seconds (update calls it with the frame time).
  void simulate(float dt);

  void awake() override;
  void update() override;
  Rect worldBounds() const override;

 private:
  float random01();

  std::vector<Particle> particles_;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  uint32_t rng_;
};

}  // namespace eng
