/*
 * Fits each tower kind with its weapon: a setupWeapon override builds a gun around the tower's
 * baseObj with a range and, for some kinds, its own reloader, then hands ownership to the weapons
 * module. The station towers also choose a starting turret angle that depends on the scene.
 */
#include "game/actors/Towers.h"

#include <memory>

#include "engine/core/Transform.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/Guns.h"
#include "game/weapons/Reloader.h"
#include "game/weapons/WeaponRange.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"

void Tower2::setupWeapon() { weapons.add(std::make_unique<RGun2>(baseObj, WeaponRange::LARGE())); }

void Tower50::setupWeapon() {
  weapons.add(std::make_unique<Gun50>(baseObj, WeaponRange::MEDIUM(), std::make_unique<Reloader>(1.2f)));
}

void Tower50_2::setupWeapon() {
  weapons.add(
      std::make_unique<Gun50_2>(baseObj, WeaponRange::MEDIUM(), std::make_unique<MagazineReloader>(0.3f, 1.1f, 2)));
}

void Tower50_3::setupWeapon() {
  weapons.add(std::make_unique<Gun50>(baseObj, WeaponRange::MEDIUM(), std::make_unique<Reloader>(1.2f)));
}

void TowerRocket::setupWeapon() { weapons.add(std::make_unique<RocketLauncher2>(baseObj, WeaponRange::MEDIUM_PLUS())); }

void TowerBunker1::setupWeapon() {
  auto gun =
      std::make_unique<Gun40>(baseObj, WeaponRange::MEDIUM_PLUS(), std::make_unique<MagazineReloader>(0.25f, 1.5f, 3));
  // Set before the move below, since gun is empty once add has taken it.
  gun->isTop = false;
  weapons.add(std::move(gun));
}

void TowerStation::setupWeapon() { weapons.add(std::make_unique<Gun50>(baseObj, WeaponRange::MEDIUM_PLUS())); }

float TowerStation::startTopAngle() const {
  Instance& in = Instance::GET();
  // The outward look belongs to the levels menu scene; in other scenes Tower150 picks the angle.
  if (!in.gameData.isLvlsMenuScene()) return Tower150::startTopAngle();
  const eng::Vec2 p = transform().position();
  const Player& player = in.player;
  const float away =
      ProjectMath::calcAngleByDiffDegree(p.x - player.playerLevelsMenuStartX, p.y - player.playerLevelsMenuStartY);
  // The random turn can carry the angle past a full circle, so it is normalized again.
  return ProjectMath::normalize(away + static_cast<float>(in.random.range(-20, 20)));
}

void TowerStation2::setupWeapon() { weapons.add(std::make_unique<Gun50_2>(baseObj, WeaponRange::MEDIUM_PLUS())); }
