// What every record-bound flyer shares: its parts, the frame routine after it has moved,
// and hiding while its record is dead (only the pictures go; the collider stays).
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"
#include "game/weapons/WeaponModule.h"

namespace eng {
class Renderer;
class Rigidbody2D;
}  // namespace eng

class Flyer : public BaseBehaviour {
 public:
  eng::Ref<eng::Renderer> topRenderer;
  eng::Ref<eng::Rigidbody2D> rb;
  WeaponModule weapons;
  LifeIndicator lifeIndicator;

  void onDeath() override;
  void onResurrect() override;
  void update() override;
  void onDestroy() override;

 protected:
  // The kind's own steering, run only while the record lives.
  virtual void move() = 0;
  void takeParts();
  // Faces the record's heading and shows its death state.
  void finishStart();
};
