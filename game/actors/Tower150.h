// A fixed gun emplacement painted into the world: no movement, no tracks; it runs its
// weapons and turns its turret (child "top") toward the first turret weapon's target.
// Each kind differs only in the weapon it is given when its record is attached.
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/WeaponModule.h"

namespace eng {
class Collider2D;
class Renderer;
class Rigidbody2D;
}  // namespace eng

class Tower150 : public BaseBehaviour {
 public:
  eng::ObjRef top;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Ref<eng::Collider2D> collider2d;
  eng::Ref<eng::Renderer> topRenderer;
  eng::Ref<eng::Renderer> bottomRenderer;
  WeaponModule weapons;
  LifeIndicator lifeIndicator;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;
  virtual void setupWeapon();

  void start() override;
  void update() override;
  void onDestroy() override;

 protected:
  // Degrees the turret starts at: a random whole angle below 360.
  virtual float startTopAngle() const;
};
