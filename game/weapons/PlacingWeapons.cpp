/*
 * Puts mines, turrets and drones into the world while a target is near. Each cycle advances the
 * reloader and the searcher, takes the target found, and places one object if the reload is done,
 * a target exists and the carrier is not in smoke. The mine layers reload by distance driven, the
 * drone launchers by time. Subclasses override shoot or placeDrone to change what is placed, so
 * these conditions stay in the two cycle methods.
 */
#include "game/weapons/PlacingWeapons.h"

#include <cmath>

#include "game/areas/SetMarkers.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/projectiles/MineProj.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/presentation/Sounds.h"
#include "game/world/ObjFactory.h"

namespace {

constexpr int32_t SEARCH_SKIP_CYCLES = 12;

// The placed record, filed in the chunk of its position and with its engine object.
void bringIntoWorld(BaseObj& obj) {
  obj.updateBaseChunk();
  obj.getOrCreate();
}

}  // namespace

TargetSearcher MinesWeapon::createTargetSearcher(int32_t alliance, float attackDist) {
  TargetSearcher searcher(alliance, attackDist);
  searcher.canSearchFlying = false;
  searcher.setSkipCyclesOptimisation(SEARCH_SKIP_CYCLES);
  return searcher;
}

// The carrier is copied, not moved: the order in which arguments are evaluated is unspecified, and
// a move could empty the pointer before carrier->alliance is read.
MinesWeapon::MinesWeapon(std::shared_ptr<BaseObj> carrier, float attackDist)
    : MinesWeapon(carrier, createTargetSearcher(carrier->alliance, attackDist), createReloader()) {}

MinesWeapon::MinesWeapon(std::shared_ptr<BaseObj> carrier, TargetSearcher searcher, DistanceReloader newReloader)
    : AbsWeapon(std::move(carrier)), reloader(newReloader), targetSearcher(std::move(searcher)) {
  // Measuring starts at the carrier's position. From the default (0, 0), the first cycle would
  // count the whole way from the origin as road driven.
  reloader.reset(baseObj->x, baseObj->y);
}

void MinesWeapon::cycle(float) {
  reloader.cycle(baseObj->x, baseObj->y);
  targetSearcher.cycle(baseObj->x, baseObj->y);
  target = targetSearcher.getTarget();
  // The distance is reset only after a placement, so it keeps adding up without a target, and a
  // carrier that has driven far enough places at once when one appears.
  if (reloader.isReloaded() && target && !baseObj->isInSmoke()) {
    shoot(*target);
    reloader.reset(baseObj->x, baseObj->y);
  }
}

void MinesWeapon::shoot(const BaseObj& shotTarget) {
  // The cosine and sine are not scaled, so the mine lies one world unit from the carrier's centre,
  // towards the target.
  const float a = ProjectMath::calcAngleByDiff(shotTarget.x - baseObj->x, shotTarget.y - baseObj->y);
  const float x = baseObj->x + std::cos(a);
  const float y = baseObj->y + std::sin(a);
  if (MineProj* mine = MineProj::create(x, y)) {
    mine->srcAlliance = baseObj->alliance;
    mine->damageOwner = DamageOwner::from(baseObj.get());
    mine->damageOwnerObj = baseObj;
  }
  MineSetEffect::create(x, y);
  MineSetSound::createIfNeeded(x, y);
}

TargetSearcher MinesWeapon2::createTargetSearcher(int32_t alliance, float attackDist) {
  TargetSearcher searcher(alliance, std::make_unique<AttackDist2>(attackDist, WeaponRange::PLAYER_SHOOTING_MINE()));
  searcher.setSkipCyclesOptimisation(SEARCH_SKIP_CYCLES);
  return searcher;
}

// Both static calls find this class's own versions, which hide those of the base: the road is 2 C
// here, not 1.5 C.
MinesWeapon2::MinesWeapon2(std::shared_ptr<BaseObj> carrier, float attackDist)
    : MinesWeapon(carrier, createTargetSearcher(carrier->alliance, attackDist), createReloader()) {}

void MinesWeapon2::shoot(const BaseObj&) {
  const float x = baseObj->x;
  const float y = baseObj->y;
  // Runs before the new turret exists; afterwards the new one could be found at distance 0 and
  // removed too.
  cleanAnotherNearestMines(x, y);
  std::shared_ptr<BaseObj> turret = ObjFactory::create(ObjFactory::MAP_MINE_GUN_PLAYER, x, y);
  if (turret) {
    turret->removeOnDeath = true;
    turret->lifeTimeRemains = TURRET_LIFETIME;
    bringIntoWorld(*turret);
  }
  MineSetEffect2::create(x, y);
  MineSetSound::createIfNeeded(x, y);
}

void MinesWeapon2::cleanAnotherNearestMines(float mineStartX, float mineStartY) {
  // Copied: a removal re-files records while we walk.
  const auto nearby = Instance::GET().gameData.nearestInteractable.get();
  for (const auto& obj : nearby) {
    if (!obj || obj->type != ObjFactory::MAP_MINE_GUN_PLAYER) continue;
    // A cheap test first: the distance is never less than its x part, so no turret in range is
    // lost. One 0.4 C away on both axes passes here but is kept, as its distance is about 0.57 C.
    if (std::fabs(obj->x - mineStartX) >= REPLACE_DIST) continue;
    if (ProjectMath::getDistance(obj->x, obj->y, mineStartX, mineStartY) >= REPLACE_DIST) continue;
    HitController::makeDeath(*obj);
    HitController::removeOnDeathIfNeeded(*obj);
  }
}

// The base takes the carrier by move and is built first, so the searcher must read the alliance
// from baseObj.
PlacedDroneWeapon::PlacedDroneWeapon(std::shared_ptr<BaseObj> carrier, float attackDist)
    : AbsWeapon(std::move(carrier)), targetSearcher(baseObj->alliance, attackDist) {
  targetSearcher.setSkipCyclesOptimisation(SEARCH_SKIP_CYCLES);
}

void PlacedDroneWeapon::cycle(float deltaTime) {
  reloader.cycle(deltaTime);
  targetSearcher.cycle(baseObj->x, baseObj->y);
  target = targetSearcher.getTarget();
  if (reloader.isReloaded() && target && !baseObj->isInSmoke()) {
    placeDrone(*target);
    reloader.onShoot();
  }
}

std::shared_ptr<BaseObj> PlacedDroneWeapon::placeDrone(const BaseObj& shotTarget) {
  return place(ObjFactory::PLACED_DRONE_PLAYER, shotTarget, START_DIST);
}

std::shared_ptr<BaseObj> PlacedDroneWeapon::place(std::string_view kind, const BaseObj& shotTarget, float startDist) {
  const float a = ProjectMath::calcAngleByDiff(shotTarget.x - baseObj->x, shotTarget.y - baseObj->y);
  // The target's position reaches the drone only through this call; the start point is set
  // afterwards.
  std::shared_ptr<BaseObj> drone = ObjFactory::create(kind, shotTarget.x, shotTarget.y);
  if (drone) {
    drone->x = baseObj->x + startDist * std::cos(a);
    drone->y = baseObj->y + startDist * std::sin(a);
    drone->removeOnDeath = true;
    drone->rotation = drone->originRotation = ProjectMath::fromRadians(a);
    drone->lifeTimeRemains = DRONE_LIFETIME;
    // Must follow the change of x and y, because the chunk is chosen from the position at this
    // moment.
    bringIntoWorld(*drone);
  }
  MineSetSound::createIfNeeded(baseObj->x, baseObj->y);
  return drone;
}

std::shared_ptr<BaseObj> PlacedDroneDemoWeapon::placeDrone(const BaseObj& shotTarget) {
  return place(ObjFactory::PLACED_DRONE_PLAYER_D, shotTarget, 0.0f);
}
