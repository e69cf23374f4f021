// The life every tank shares: a hull body steered by FollowEnemyMovement2, a turret
// turning toward the top weapon's target, the kind's weapons, track marks and a life bar. A
// dead record's tank is hidden and does nothing until the record comes back.
#pragma once

#include "engine/core/Handle.h"
#include "game/actors/tanks/TankKinds.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/WeaponModule.h"
#include "game/movement/FollowEnemyMovement2.h"
#include "game/presentation/Tracks.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace eng

class Tank05 : public BaseBehaviour {
 public:
  Tank05();
  explicit Tank05(const TankKind& kind);

  const TankKind& kind;
  // Absent on turretless tanks.
  eng::ObjRef top;
  // The object carrying body, collider and hull renderer: the root, or the kind's hull child.
  eng::ObjRef bottom;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Ref<eng::Collider2D> collider2d;
  WeaponModule weapons;
  FollowEnemyMovement2 movement;
  TracksController tracks;
  LifeIndicator lifeIndicator;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;
  // The object is ready: the kind's speed and settings.
  virtual void onStarted();
  virtual void setupWeapon();

  void start() override;
  void update() override;
  void onDestroy() override;

 protected:
  void setVisible(bool visible);
  // Attackers that hit by touching: no stand-off distance, quicker target checks.
  void driveIntoTarget();
};
