/*
 * Calls a bombing run on the first suitable record in reach. update() advances the reload and a
 * search timer, and once both are ready checkNearestToShoot() looks for a target. shoot() then
 * restarts the reload, draws a random direction and sends a plane along it with three shells, each
 * set up by createBullet() with its own ground target. All positions derive from one aim point,
 * which is fixed at the moment of firing.
 */
#include "game/areas/MapMineAirStrike.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/actors/air/FlyOver.h"
#include "game/objects/BaseObj.h"
#include "game/projectiles/BulletShells.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"

namespace {

constexpr float C = MapMineAirStrike::C;
// The reloader starts this far along, so the first strike can come a second after start.
constexpr float kFirstReloadProgress = 4.0f;
constexpr float kLead = 1.5f * C;
constexpr float kRunLength = 9.0f * C;
constexpr float kBombSpacing = 1.5f * C;
// Cells per second.
constexpr float kShellSpeed = 7.0f;

}  // namespace

MapMineAirStrike::MapMineAirStrike() { reloader.setReloadProgressTime(kFirstReloadProgress); }

void MapMineAirStrike::start() {
  // Starts up to 0.16 s into the 0.2 s interval, which spreads the searches of several points over
  // different frames.
  timeSinceCheckShoot = checkInterval * 0.8f * ProjectUtils::nextFloat(Instance::GET().random);
}

void MapMineAirStrike::update() {
  if (!baseObj) return;
  const float dt = eng::Time::deltaTime();
  reloader.cycle(dt);
  timeSinceCheckShoot += dt;
  // The search timer is not reset during a reload, so it is normally overdue when the reload ends
  // and the search follows at once. If no target is found, the reload stays ready and the search
  // repeats at each interval.
  if (timeSinceCheckShoot <= checkInterval || !reloader.isReloaded()) return;
  timeSinceCheckShoot = 0.0f;
  checkNearestToShoot();
}

// Any side that is not neutral qualifies, but in the levels edition only the player does.
bool MapMineAirStrike::needAttack(const BaseObj& another) const {
  return another.alliance != Alliance::DEFAULT && (another.isPlayer || !BuildConfig::IS_LEVELS);
}

void MapMineAirStrike::checkNearestToShoot() {
  Instance& in = Instance::GET();
  // In a levels scene the strikes end with the last remaining enemy.
  if (in.gameData.isLvlsGameScene() && in.player.enemiesOnLlvRemains <= 0) return;
  for (const auto& another : in.gameData.nearestInteractable.get()) {
    if (!needAttack(*another) || another->isDeath) continue;
    if (std::fabs(another->x - baseObj->x) >= distToShoot) continue;
    if (ProjectMath::getDistance(another->x, another->y, baseObj->x, baseObj->y) >= distToShoot) continue;
    // Takes the first match in cache order, which need not be the closest record.
    shoot(*another);
    return;
  }
}

void MapMineAirStrike::shoot(const BaseObj& target) {
  reloader.onShoot();
  // Aim ahead of a moving target, along its own heading.
  const float heading = ProjectMath::toRadians(target.rotation);
  // The lead is a fixed 1.5 cells and does not depend on speed, so a standing target is aimed
  // ahead of too.
  const float aimX = target.x + kLead * std::cos(heading);
  const float aimY = target.y + kLead * std::sin(heading);
  const float d = ProjectUtils::nextFloat(Instance::GET().random) * 360.0f;
  const float cos = std::cos(ProjectMath::toRadians(d));
  const float sin = std::sin(ProjectMath::toRadians(d));
  // The run starts 9 cells before the aim point. With d at 0 that is aimX - 9 cells at the same y,
  // and the flight goes along +x.
  const float startX = aimX - kRunLength * cos;
  const float startY = aimY - kRunLength * sin;
  AirplaneAirforce::create(startX, startY, d);
  const float sx = kBombSpacing * cos;
  const float sy = kBombSpacing * sin;
  // Start and target shift together, so all three shells fly the same 9 cells. With d at 0 they
  // land at aimX - 1.5 cells, aimX and aimX + 1.5 cells, and the delays 0, 0.5 and 1 grow in that
  // order.
  createBullet(startX, startY, d, cos, sin, kRunLength, aimX, aimY, 0.5f);
  createBullet(startX - sx, startY - sy, d, cos, sin, kRunLength, aimX - sx, aimY - sy, 0.0f);
  createBullet(startX + sx, startY + sy, d, cos, sin, kRunLength, aimX + sx, aimY + sy, 1.0f);
}

// flyDist has to equal the distance from start to target, and cos and sin have to belong to angle:
// the shell gets them as given and nothing here recomputes them.
void MapMineAirStrike::createBullet(float startX, float startY, float angle, float cos, float sin, float flyDist,
                                    float targetX, float targetY, float delay) {
  Bullet150AirForce* shell = Bullet150AirForce::createBullet150AirForce(startX, startY, angle);
  if (shell == nullptr) return;
  shell->delay = delay;
  shell->speed = kShellSpeed * C;
  shell->cos = cos;
  shell->sin = sin;
  shell->isHighFly = true;
  shell->hasGroundTarget = true;
  shell->groundTarget = eng::Vec2{targetX, targetY};
  shell->distToGroundTargetAtStart = flyDist;
  shell->maxDist = flyDist;
  shell->srcAlliance = Alliance::ATTACK_ALL;
  shell->scaleAtStart = shell->transform().localScale().x;
}
