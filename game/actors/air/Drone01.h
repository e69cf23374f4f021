// The enemy drones and the airship: flyers steered by FollowEnemyMovement2, firing from
// the hull, with no turret and no tracks. A dead record's flyer is hidden and inert.
#pragma once

#include <span>
#include <string_view>

#include "game/actors/ActorWeapons.h"
#include "game/actors/air/Flyer.h"
#include "game/movement/FollowEnemyMovement2.h"

struct FlyerKind {
  std::string_view behaviour;
  std::span<const ActorWeapon> weapons;
  float speed;
  float rotationSpeed;
  // Circles its target at random points instead of keeping a stand-off point.
  bool moveRandomNearTarget;
};

class Drone01 : public Flyer {
 public:
  Drone01();
  explicit Drone01(const FlyerKind& kind);

  // The row of a behaviour name; the Drone01 row for a name not in the table.
  static const FlyerKind& kindOf(std::string_view behaviour);

  const FlyerKind& kind;
  FollowEnemyMovement2 movement;

  void onBaseAttached() override;
  void start() override;

 protected:
  void move() override { movement.cycle(); }
};

class Drone02 final : public Drone01 {
 public:
  Drone02() : Drone01(kindOf("Drone02")) {}
};

class Airship01 final : public Drone01 {
 public:
  Airship01() : Drone01(kindOf("Airship01")) {}
};
