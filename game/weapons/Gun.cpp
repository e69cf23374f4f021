/*
 * Drives the common firing sequence that concrete guns plug into. Each cycle advances the
 * reloader, refreshes the target and, when all conditions hold, calls shoot and then tells the
 * reloader. Shoot works out the muzzle and direction, lets the subclass create the projectile, and
 * stamps it with its owner and flight direction.
 */
#include "game/weapons/Gun.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/objects/BaseObj.h"
#include "game/projectiles/BaseProj.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"

namespace {

constexpr int32_t SEARCH_SKIP_CYCLES = 12;

}  // namespace

Gun::Gun(std::shared_ptr<BaseObj> carrier, float attackDist)
    : AbsWeapon(std::move(carrier)),
      reloader(std::make_unique<Reloader>(1.0f)),
      targetSearcher(baseObj->alliance, attackDist) {
  targetSearcher.setSkipCyclesOptimisation(SEARCH_SKIP_CYCLES);
}

void Gun::cycle(float deltaTime) {
  // Runs with or without a target, so a gun can be loaded by the time one appears.
  reloader->cycle(deltaTime);
  targetSearcher.cycle(baseObj->x + xCorrectionForTargetSearch, baseObj->y + yCorrectionForTargetSearch);
  target = targetSearcher.getTarget();
  if (reloader->isReloaded() && target && inFocused() && !baseObj->isInSmoke()) {
    shoot(target);
    reloader->onShoot();
  }
}

bool Gun::inFocused() const {
  if (!target) return false;
  if (!isTop) return true;
  const eng::GameObject* top = topTransform.get();
  // A turret weapon without its turret object never fires.
  if (top == nullptr) return false;
  const float desired = ProjectMath::calcAngleByDiffDegree(target->x - baseObj->x, target->y - baseObj->y);
  // Assuming a turret at 355 degrees and a target at 3, the shortest turn is 8 and the gun may
  // fire; exactly 10 is refused.
  return std::fabs(ProjectMath::getClosestRotationToTarget(top->transform().rotation(), desired)) < FOCUS_ANGLE;
}

void Gun::shoot(const std::shared_ptr<BaseObj>& shotTarget) {
  float x = getProjStartX(*shotTarget);
  float y = getProjStartY(*shotTarget);
  if (baseOffset != 0.0f) {
    const float heading = ProjectMath::toRadians(baseObj->rotation);
    x += std::cos(heading) * baseOffset;
    y += std::sin(heading) * baseOffset;
  }
  // Measured after the hull offset, so the shot still points at the target from the shifted
  // muzzle.
  float a = ProjectMath::calcAngleByDiff(shotTarget->x - x, shotTarget->y - y);
  // A width of 8 gives -4 to +4 degrees around the aim.
  if (maxDeviationAngle != 0.0f)
    a += ProjectMath::toRadians(maxDeviationAngle * (Instance::GET().random.nextFloat() - 0.5f));
  const float cosA = std::cos(a);
  const float sinA = std::sin(a);
  x += cosA * gunOffset;
  y += sinA * gunOffset;
  const float angle = ProjectMath::fromRadians(a);

  // Null is a valid answer and skips just the stamping; the reload and muzzle smoke still follow.
  if (BaseProj* p = createProjectile(x, y, angle, shotTarget)) {
    p->srcAlliance = baseObj->alliance;
    p->damageOwner = DamageOwner::from(baseObj.get());
    p->damageOwnerObj = baseObj;
    p->cos = cosA;
    p->sin = sinA;
  }
  if (needShootSmoke && Settings::isSecondaryParticlesEnabled())
    WeaponFx::show(WeaponFx::Effect::SHOOT_EFFECT_01, x, y, angle);
}

float Gun::getProjStartX(const BaseObj&) const { return baseObj->x; }
float Gun::getProjStartY(const BaseObj&) const { return baseObj->y; }

void Gun::aimHighArc(BaseProj& proj, float x, float y, const BaseObj& target) {
  proj.isHighFly = true;
  proj.hasGroundTarget = true;
  proj.groundTarget = eng::Vec2{target.x, target.y};
  proj.distToGroundTargetAtStart = ProjectMath::getDistance(x, y, target.x, target.y);
  proj.maxDist = proj.distToGroundTargetAtStart;
  // Read from the transform, so this must run before the flight starts changing the scale.
  proj.scaleAtStart = proj.transform().localScale().x;
}
