// Projectiles that differ only in their numbers and in what they show: one row of
// ProjKind each, applied when the engine starts the object (after the weapon has set
// direction, owner and ground point).
#pragma once

#include "engine/core/Handle.h"
#include "game/projectiles/BaseProj.h"
#include "game/weapons/WeaponFx.h"

namespace eng {
class Renderer;
class ParticleSystem;
}  // namespace eng

// Laid on the ground where a shell hits or lands.
enum class ProjScreen { NONE, SMOKE, TOXIC };

// Rows are written with designated initialisers; what a row leaves out keeps these.
struct ProjKind {
  static constexpr float KEEP_SPEED = -1.0f;

  float damage = 0.0f;
  // Direct-hit and splash damage when the shooter is the player's vehicle; < 0: as damage.
  float damageFromPlayer = -1.0f;
  // Cells per second; KEEP_SPEED leaves the speed its caller set.
  float speed = 0.0f;
  // Cells.
  float splashDist = 0.0f;
  // Cells; 0 leaves the distance the weapon set (high-arc shells fly to their point).
  float maxDist = 0.0f;
  // maxDist is counted on top of WeaponRange::MEDIUM.
  bool maxDistPastMedium = false;
  // Cells; 0 keeps the default.
  float distToHit = 0.0f;
  // Seconds; 0 keeps the default.
  float lifeTimeSec = 0.0f;
  // Seconds the stopped object lingers so its trail can fade; 0: destroyed at once.
  float afterHitLifeTime = 0.0f;
  // Child holding the trail's particles, or nullptr.
  const char* trail = nullptr;
  bool hitSound = false;
  WeaponFx::Effect hitEffect = WeaponFx::Effect::NONE;
  WeaponFx::Effect endEffect = WeaponFx::Effect::NONE;
  // The end effect sits where the projectile is, not a little further along the flight.
  bool endEffectAtPosition = false;
  bool endSound = false;
  ProjScreen screen = ProjScreen::NONE;
  // Slow-down given to a record hit directly; 0 seconds: none.
  float slowDown = 1.0f;
  float slowDownTime = 0.0f;

  // Rows that differ from another in one number.
  constexpr ProjKind withSpeed(float value) const {
    ProjKind k = *this;
    k.speed = value;
    return k;
  }
  constexpr ProjKind withScreen(ProjScreen value) const {
    ProjKind k = *this;
    k.screen = value;
    return k;
  }
};

class KindProj : public BaseProj {
 public:
  explicit KindProj(const ProjKind& kind) : kind(kind) {}

  float afterHitLifeTime = 0.0f;
  eng::Ref<eng::Renderer> render;
  eng::Ref<eng::ParticleSystem> particles;

  void start() override;
  void onUpdate() override;
  void onMaxDistReached() override;
  void onHit(eng::Vec2 pos, BaseObj& target) override;

 protected:
  // Cells per second at start; members with a speed their creator chooses override it.
  virtual float startSpeed() const { return kind.speed; }
  // Flying ends: lingering kinds stop and fade out, the others go at once.
  void finish();
  void stop();
  // The hit point moved 0.12 cells on along the flight, where impact effects appear.
  eng::Vec2 effectPoint(eng::Vec2 pos) const;
  void layScreen(eng::Vec2 at) const;

  const ProjKind& kind;
};
