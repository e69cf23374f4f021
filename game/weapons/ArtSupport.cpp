/*
 * Specialises the shared gun cycle for shells that fall from a fixed offset beside the target
 * instead of leaving the carrier. The inherited shoot asks for the start point, works out the
 * angle from there and then calls createProjectile.
 */
#include "game/weapons/ArtSupport.h"

#include "game/objects/BaseObj.h"
#include "game/projectiles/BulletShells.h"
#include "game/weapons/WeaponFx.h"

ArtSupport::ArtSupport(std::shared_ptr<BaseObj> carrier, float attackDist) : Gun(std::move(carrier), attackDist) {
  reloader = std::make_unique<MagazineReloader>(0.5f, 2.5f, 2);
  targetSearcher.canSearchFlying = false;
  maxDeviationAngle = 8.0f;
  // Any offset would push the shell away from its fixed starting point.
  gunOffset = 0.0f;
}

ArtSupport& ArtSupport::setReloader(std::unique_ptr<ReloaderContract> newReloader) {
  // Null keeps the current reloader, so cycle always has one to call.
  if (newReloader) reloader = std::move(newReloader);
  return *this;
}

BaseProj* ArtSupport::createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& shotTarget) {
  WeaponFx::get().artSetEffect(shotTarget->x, shotTarget->y, baseObj->alliance == Alliance::PLAYER);
  Bullet150ArtSupport* shell = Bullet150ArtSupport::create(x, y, angle);
  if (shell != nullptr) aimHighArc(*shell, x, y, *shotTarget);
  return shell;
}

float ArtSupport::getProjStartX(const BaseObj& shotTarget) const { return shotTarget.x + FALL_FROM_X * C; }
float ArtSupport::getProjStartY(const BaseObj& shotTarget) const { return shotTarget.y + FALL_FROM_Y * C; }
