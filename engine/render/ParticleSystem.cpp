/*
 * Emits particles, moves them and works out their look from their age. update passes frame time to
 * simulate, which ages and removes old particles before adding new ones through emit. play and
 * stop switch emission on and off, while particles already out keep moving in simulate either way.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// Each system gets its own sequence so runs are repeatable.
uint32_t nextSeed() {
  static std::atomic<uint32_t> counter{0x9E3779B9u};
  // The | 1u keeps the seed from being zero, a state the xorshift in random01 could never leave.
  return counter.fetch_add(0x6D2B79F5u) | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem() : Renderer(Kind::Particles), rng_(nextSeed()) {}

float ParticleSystem::random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and below 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::play() {
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  emit(burst);
}

void ParticleSystem::stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  Vec2 origin = worldSpace ? t.position() : Vec2{};
  float baseAngle = t.rotation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float angle = baseAngle + (random01() - 0.5f) * spread;
    float speed = startSpeed * (1.0f - speedVariation * random01());
    p.velocity = Vec2{1.0f, 0.0f}.rotated(angle) * speed;
    p.position = origin;
    // The square root spreads points evenly over the disc; a plain random radius would crowd them
    // near the centre.
    if (emitRadius > 0.0f) p.position += Vec2{std::sqrt(random01()) * emitRadius, 0.0f}.rotated(random01() * 360.0f);
    // The floor keeps age / lifetime in sizeAt and colorAt from dividing by zero.
    p.lifetime = std::max(lifetime, 1e-3f);
    p.rotation = baseAngle + startRotation;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    float step = dt;
    while (emitting_ && step > 0.0f) {
      // Splits the step where a cycle ends: with duration 1, cycleTime_ 0.9 and dt 0.25, a looping
      // system runs 0.1, emits the burst, then runs 0.15. Without the floor, a looping system of
      // duration 0 would never use up the step.
      float left = std::max(duration, 1e-3f) - cycleTime_;
      float part = std::min(step, left);
      cycleTime_ += part;
      step -= part;
      emitDebt_ += rate * part;
      // The fraction carries over: rate 10 over 0.25 s owes 2.5, so two are emitted and 0.5 stays
      // owed.
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      emit(n);
      if (cycleTime_ >= std::max(duration, 1e-3f)) {
        if (looping) {
          cycleTime_ = 0.0f;
          emit(burst);
        } else {
          emitting_ = false;
        }
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::update() { simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
  return worldSpace ? p.position : transform().position() + p.position;
}

float ParticleSystem::sizeAt(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::colorAt(const Particle& p) const {
  Color c = Color::lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
  Color tint = color();
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

Rect ParticleSystem::worldBounds() const {
  Vec2 at = transform().position();
  Vec2 lo = at, hi = at;
  for (const Particle& p : particles_) {
    Vec2 w = worldPosition(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  // A square of side 8 reaches about 5.66 from its centre at the corners; 0.75 * 8 = 6 covers that
  // at any rotation.
  float r = std::max(startSize, endSize) * 0.75f;
  return {lo.x - r, lo.y - r, hi.x - lo.x + 2 * r, hi.y - lo.y + 2 * r};
}

}  // namespace eng
