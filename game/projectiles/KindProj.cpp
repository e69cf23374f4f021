/*
 * Turns a ProjKind row into a projectile's behaviour. start copies the numbers into the object,
 * converting cells to world units with C. Flight ends in onHit or onMaxDistReached, which show the
 * effects and call finish; that either destroys the object or stops it, and onUpdate then counts
 * down its lingering time.
 */
#include "game/projectiles/KindProj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/WeaponRange.h"

void KindProj::start() {
  const bool fromPlayer = damageOwnerObj && damageOwnerObj->isPlayer;
  // A negative damageFromPlayer means the row makes no difference between shooters; 0 would count
  // as a real value.
  damage = fromPlayer && kind.damageFromPlayer >= 0.0f ? kind.damageFromPlayer : kind.damage;
  // Only KEEP_SPEED is skipped, so a row speed of 0, as the mine has, really sets 0.
  if (const float s = startSpeed(); s != ProjKind::KEEP_SPEED) speed = s * C;
  splashDist = kind.splashDist * C;
  // A row with 0.5 and maxDistPastMedium gives half a cell more than WeaponRange::MEDIUM().
  if (kind.maxDist > 0.0f) maxDist = kind.maxDist * C + (kind.maxDistPastMedium ? WeaponRange::MEDIUM() : 0.0f);
  if (kind.distToHit > 0.0f) distToHit = kind.distToHit * C;
  if (kind.lifeTimeSec > 0.0f) lifeTimeSec = kind.lifeTimeSec;
  afterHitLifeTime = kind.afterHitLifeTime;
  render = gameObject().getComponent<eng::Renderer>();
  if (kind.trail != nullptr)
    if (eng::GameObject* trail = gameObject().findChild(kind.trail))
      particles = trail->getComponent<eng::ParticleSystem>();
}

void KindProj::onUpdate() {
  // Does nothing during flight. The second test also stops the countdown from asking for
  // destruction twice.
  if (isActive || afterHitLifeTime <= 0.0f) return;
  afterHitLifeTime -= eng::Time::deltaTime();
  if (afterHitLifeTime <= 0.0f) eng::destroy(&gameObject());
}

void KindProj::onHit(eng::Vec2 pos, BaseObj& target) {
  if (kind.slowDownTime > 0.0f) {
    target.slowDownEffect = kind.slowDown;
    target.slowDownEffectRemains = kind.slowDownTime;
  }
  if (kind.hitSound) WeaponFx::play(WeaponFx::Sound::DESTROY_01, pos.x, pos.y);
  const eng::Vec2 fx = effectPoint(pos);
  WeaponFx::show(kind.hitEffect, fx.x, fx.y);
  layScreen(pos);
  finish();
}

void KindProj::onMaxDistReached() {
  const eng::Vec2 pos = transform().position();
  splashIfNeeded(nullptr);
  const eng::Vec2 fx = kind.endEffectAtPosition ? pos : effectPoint(pos);
  WeaponFx::show(kind.endEffect, fx.x, fx.y);
  layScreen(pos);
  if (kind.endSound) WeaponFx::play(WeaponFx::Sound::DESTROY_01, pos.x, pos.y);
  finish();
}

void KindProj::finish() {
  // Tests the row, not the object's own afterHitLifeTime, which is the running countdown.
  if (kind.afterHitLifeTime > 0.0f) {
    stop();
  } else {
    isActive = false;
    eng::destroy(&gameObject());
  }
}

void KindProj::stop() {
  isActive = false;
  if (eng::Renderer* r = render.get()) r->setEnabled(false);
  if (eng::ParticleSystem* p = particles.get()) p->stop();
}

// cos and sin are the projectile's direction values, not the math functions: with 1 and 0 the
// point moves 0.12 cells along x.
eng::Vec2 KindProj::effectPoint(eng::Vec2 pos) const { return pos + eng::Vec2{cos, sin} * (0.12f * C); }

void KindProj::layScreen(eng::Vec2 at) const {
  if (kind.screen == ProjScreen::SMOKE) WeaponFx::get().placeSmoke(at.x, at.y);
  if (kind.screen == ProjScreen::TOXIC) WeaponFx::get().placeToxicScreen(at.x, at.y);
}
