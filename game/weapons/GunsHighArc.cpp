/*
 * Provides the turret guns whose shells are lobbed at a fixed ground point. Each createProjectile
 * plays the shared effects, creates its own kind of shell and passes it to aimHighArc, which
 * copies the target's current position. A target that moves on is therefore not followed.
 */
#include "game/weapons/GunsHighArc.h"

#include "game/objects/BaseObj.h"
#include "game/projectiles/BulletShells.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"

namespace {

using Sound = WeaponFx::Sound;
using Effect = WeaponFx::Effect;

constexpr float TOXIC_RELOAD = 2.6f;
// The first toxic shot comes 0.9 to 2.6 s after the gun is made.
constexpr float TOXIC_FIRST_SHOT_SPREAD = 1.7f;

void shotEffects(float x, float y, float angle) {
  WeaponFx::play(Sound::SHOOT_09, x, y);
  WeaponFx::show(Effect::SHOOT_EFFECT_02, x, y, angle);
}

}  // namespace

Gun150::Gun150(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(2.0f);
  // Set from the build, not per gun, so other editions limit this gun to ground targets.
  targetSearcher.canSearchFlying = BuildConfig::IS_LEVELS;
}

BaseProj* Gun150::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& shotTarget) {
  shotEffects(x, y, angle);
  Bullet150* shell = Bullet150::create(x, y, angle);
  // Skipped when no shell was created. The target itself needs no check, since Gun::cycle shoots
  // only when it has one.
  if (shell != nullptr) aimHighArc(*shell, x, y, *shotTarget);
  return shell;
}

GunSmoke::GunSmoke(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  reloader = std::make_unique<Reloader>(2.5f);
}

BaseProj* GunSmoke::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& shotTarget) {
  shotEffects(x, y, angle);
  BulletSmoke* shell = BulletSmoke::create(x, y, angle);
  if (shell != nullptr) aimHighArc(*shell, x, y, *shotTarget);
  return shell;
}

GunToxic::GunToxic(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  isTop = true;
  auto first = std::make_unique<Reloader>(TOXIC_RELOAD);
  // Starts the reload partway: a draw of 0.5 counts 0.85 s as done and leaves 1.75 s to wait.
  // Toxic guns made together thus don't open fire in unison; later reloads take the full time.
  first->setReloadProgressTime(Instance::GET().random.nextFloat() * TOXIC_FIRST_SHOT_SPREAD);
  reloader = std::move(first);
}

BaseProj* GunToxic::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& shotTarget) {
  shotEffects(x, y, angle);
  BulletToxic* shell = BulletToxic::create(x, y, angle);
  // The arc is set before returning, and Gun::shoot then adds the owner and direction.
  if (shell != nullptr) aimHighArc(*shell, x, y, *shotTarget);
  return shell;
}
