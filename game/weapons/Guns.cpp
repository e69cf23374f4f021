/*
 * Supplies the concrete direct-fire guns. A constructor picks the reloader, spread, smoke and
 * whether the gun sits on the turret; createProjectile then plays the sound and creates the shot.
 * Targeting, timing and ownership of the shot stay in Gun, which calls createProjectile with a
 * muzzle point and angle already worked out. The twin-barrelled guns shift that point sideways and
 * keep a flag between shots to remember the next barrel.
 */
#include "game/weapons/Guns.h"

#include <cmath>

#include "game/objects/BaseObj.h"
#include "game/projectiles/Bullets.h"
#include "game/projectiles/EnergyProj.h"
#include "game/projectiles/Rockets.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/ProjectMath.h"

namespace {

using Sound = WeaponFx::Sound;
using Effect = WeaponFx::Effect;

// Bolt speeds in cells per second.
constexpr float R_PROJ_SPEED = 5.5f;
constexpr float R_PROJ_2_SPEED = 7.0f;

// Takes ownership of the given reloader; null falls back to a plain one with the stated time, so
// the result is never null.
std::unique_ptr<ReloaderContract> reloaderOr(std::unique_ptr<ReloaderContract> given, float reloadTime) {
  return given ? std::move(given) : std::make_unique<Reloader>(reloadTime);
}

// Twin barrels: moves the muzzle across the shot, +offset first, then -offset, and so on.
eng::Vec2 alternateMuzzle(float x, float y, float angle, float offset, bool& isEven) {
  // At angle 0 the sideways direction is 90 degrees, so with an offset of 0.1 cell the first shot
  // starts at y + 0.1 cell and the second at y - 0.1. The angle itself stays the same, so the two
  // paths run parallel.
  const float across = ProjectMath::toRadians(angle + 90.0f);
  const float side = isEven ? -offset : offset;
  isEven = !isEven;
  return {x + std::cos(across) * side, y + std::sin(across) * side};
}

}  // namespace

Gun50::Gun50(std::shared_ptr<BaseObj> carrier, float attackDist, std::unique_ptr<ReloaderContract> newReloader)
    : Gun(std::move(carrier), attackDist) {
  // From here on the carrier must attach topTransform, or clear isTop as a hull-mounted user does;
  // otherwise inFocused stays false.
  isTop = true;
  reloader = reloaderOr(std::move(newReloader), 1.0f);
}

BaseProj* Gun50::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_01, x, y);
  return Bullet50::create(x, y, angle);
}

Gun50_2::Gun50_2(std::shared_ptr<BaseObj> carrier, float attackDist, std::unique_ptr<ReloaderContract> newReloader)
    : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = reloaderOr(std::move(newReloader), 1.0f);
}

BaseProj* Gun50_2::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_01, x, y);
  // The flag flips on each call, even if no bullet comes back from create.
  const eng::Vec2 muzzle = alternateMuzzle(x, y, angle, offset2, isEven);
  return Bullet50::create(muzzle.x, muzzle.y, angle);
}

Gun40::Gun40(std::shared_ptr<BaseObj> carrier, float attackDist, std::unique_ptr<ReloaderContract> newReloader)
    : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = reloaderOr(std::move(newReloader), 1.0f);
}

BaseProj* Gun40::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_01, x, y);
  return Bullet40::create(x, y, angle);
}

// Leaves isTop off, so it fires at any target found without waiting for a turret.
Gun20::Gun20(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  reloader = std::make_unique<MagazineReloader>(0.25f, 1.5f, 3);
  // Up to 5 degrees to either side of the aim.
  maxDeviationAngle = 10.0f;
  // Moves the muzzle forward along the hull's heading, before the aim is worked out.
  baseOffset = 0.15f * C;
  needShootSmoke = false;
}

BaseProj* Gun20::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_02, x, y);
  return Bullet20::create(x, y, angle);
}

RocketLauncher::RocketLauncher(std::shared_ptr<BaseObj> carrier, float attackDist)
    : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(1.4f);
  // Suppresses the muzzle smoke that Gun::shoot would add.
  needShootSmoke = false;
}

BaseProj* RocketLauncher::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::ROCKET_LAUNCH, x, y);
  return Rocket01::create(x, y, angle);
}

RocketLauncher2::RocketLauncher2(std::shared_ptr<BaseObj> carrier, float attackDist)
    : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(1.6f);
}

BaseProj* RocketLauncher2::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& shotTarget) {
  WeaponFx::play(Sound::ROCKET_LAUNCH, x, y);
  Rocket02* rocket = Rocket02::create(x, y, angle);
  // Handed over here because Gun::shoot fills in the owner and direction but not a target to
  // follow.
  if (rocket != nullptr) rocket->targetToFollow = shotTarget;
  return rocket;
}

WaveGun::WaveGun(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(0.6f);
}

BaseProj* WaveGun::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_08, x, y);
  // Shown in addition to the muzzle smoke, which this gun leaves on.
  WeaponFx::show(Effect::SHOOT_EFFECT_WAVE, x, y, angle);
  return WaveProj::create(x, y, angle);
}

RGun::RGun(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(1.8f);
}

BaseProj* RGun::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_08, x, y);
  WeaponFx::show(Effect::SHOOT_EFFECT_SPARKS, x, y, angle);
  // Zero or a negative override, such as the default -1, selects the standard 5.5.
  return RProj::create(x, y, angle, overrideSpeed > 0.0f ? overrideSpeed : R_PROJ_SPEED);
}

RGun2::RGun2(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  // Two shots per burst match the two barrels, so each full burst uses both and the next one
  // starts from the first barrel again.
  reloader = std::make_unique<MagazineReloader>(0.35f, 2.0f, 2);
}

BaseProj* RGun2::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_08, x, y);
  WeaponFx::show(Effect::SHOOT_EFFECT_SPARKS, x, y, angle);
  // Sound and sparks stay at the unshifted point; the bolt alone leaves from the side barrel.
  const eng::Vec2 muzzle = alternateMuzzle(x, y, angle, offset2, isEven);
  return RProj::create(muzzle.x, muzzle.y, angle, R_PROJ_2_SPEED);
}

PlasmaGun::PlasmaGun(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(1.5f);
  // As with the plain rocket launcher, no smoke is added to the shot.
  needShootSmoke = false;
}

BaseProj* PlasmaGun::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>&) {
  WeaponFx::play(Sound::SHOOT_08, x, y);
  return PlasmaProj::create(x, y, angle);
}
