// The circling aircraft: CircleMovement round a point west of the record's origin and a
// homing rocket launcher fired from the hull. AIRPLANE_01 is an ally, AIRPLANE_02 an enemy;
// the record's alliance decides whom it attacks.
#pragma once

#include "engine/core/Handle.h"
#include "game/combat/BaseBehaviour.h"
#include "game/combat/LifeIndicator.h"
#include "game/combat/WeaponModule.h"
#include "game/movement/CircleMovement.h"

namespace eng {
class Renderer;
class Rigidbody2D;
}  // namespace eng

class Airplane01 : public BaseBehaviour {
 public:
  eng::Ref<eng::Renderer> topRenderer;
  eng::Ref<eng::Rigidbody2D> rb;
  WeaponModule weapons;
  CircleMovement movement;
  LifeIndicator lifeIndicator;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;
  void onDestroy() override;
};

class Airplane02 final : public Airplane01 {};
