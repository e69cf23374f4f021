// The enemy drones and the airship: flyers steered by FollowEnemyMovement2, firing from
// the hull, with no turret and no tracks. A dead record's flyer is hidden and inert.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/actors/ActorWeapons.h"
#include "game/combat/BaseBehaviour.h"
#include "game/combat/LifeIndicator.h"
#include "game/combat/WeaponModule.h"
#include "game/movement/FollowEnemyMovement2.h"

namespace eng {
class Renderer;
class Rigidbody2D;
}  // namespace eng

struct FlyerKind {
  std::string_view behaviour;
  std::span<const ActorWeapon> weapons;
  float speed;
  float rotationSpeed;
  // Circles its target at random points instead of keeping a stand-off point.
  bool moveRandomNearTarget;
};

class Drone01 : public BaseBehaviour {
 public:
  Drone01();
  explicit Drone01(const FlyerKind& kind);

  // The row of a behaviour name; the Drone01 row for a name not in the table.
  static const FlyerKind& kindOf(std::string_view behaviour);

  const FlyerKind& kind;
  eng::Ref<eng::Renderer> topRenderer;
  eng::Ref<eng::Rigidbody2D> rb;
  WeaponModule weapons;
  FollowEnemyMovement2 movement;
  LifeIndicator lifeIndicator;

  void onBaseAttached() override;
  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;
  void onDestroy() override;
};

class Drone02 final : public Drone01 {
 public:
  Drone02() : Drone01(kindOf("Drone02")) {}
};

class Airship01 final : public Drone01 {
 public:
  Airship01() : Drone01(kindOf("Airship01")) {}
};
