/*
 * Makes a shot a sound, an explosion, a beam line and an immediate hit on the target that was
 * passed in, with no check here of what stands between.
 */
#include "game/weapons/LaserGun.h"

#include <cmath>

#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/projectiles/LaserLine.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/ProjectMath.h"

namespace {

// The beam ends this far short of the target's centre, on its near side.
constexpr float BEAM_SHORT_OF_TARGET = 0.25f * Gun::C;

}  // namespace

LaserGun::LaserGun(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  // Three shots 0.3 s apart, then 1.5 s without a shot fills the magazine again; the same pause
  // also refills one that is only partly used.
  reloader = std::make_unique<MagazineReloader>(0.3f, 1.5f, 3);
}

void LaserGun::createLaserBeam(float damage, float x, float y, float angle, BaseObj& target, int32_t damageOwner) {
  WeaponFx::play(WeaponFx::Sound::LASER, x, y);
  WeaponFx::play(WeaponFx::Sound::DESTROY_01, target.x, target.y);
  const float a = ProjectMath::toRadians(angle);
  // Steps back along the shot angle: at angle 0 the end lies 0.25 C left of the target's centre.
  const float endX = target.x - std::cos(a) * BEAM_SHORT_OF_TARGET;
  const float endY = target.y - std::sin(a) * BEAM_SHORT_OF_TARGET;
  WeaponFx::show(WeaponFx::Effect::EXPLOSION_03_LASER, endX, endY);
  LaserLine::create(x, y, angle, endX, endY);
  HitController::hit(damage, target, damageOwner);
}

BaseProj* LaserGun::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& shotTarget) {
  createLaserBeam(damage, x, y, angle, *shotTarget, DamageOwner::from(baseObj.get()));
  return nullptr;
}
