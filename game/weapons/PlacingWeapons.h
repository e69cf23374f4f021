// Weapons that put something into the world instead of firing: the mine layers (a mine
// or a player gun turret every stretch of road while a target is near) and the
// launchers of attack and demolition drones (one placed record per reload).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/weapons/AbsWeapon.h"
#include "game/weapons/Reloader.h"
#include "game/combat/TargetSearcher.h"
#include "game/world/Cell.h"

class MinesWeapon : public AbsWeapon {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float ROAD_TO_RELOAD = 1.5f * C;

  MinesWeapon(std::shared_ptr<BaseObj> baseObj, float attackDist);

  std::shared_ptr<BaseObj> getTarget() const override { return target; }
  void cycle(float deltaTime) override;
  virtual void shoot(const BaseObj& target);

  static TargetSearcher createTargetSearcher(int32_t alliance, float attackDist);
  static DistanceReloader createReloader() { return DistanceReloader(ROAD_TO_RELOAD); }

  DistanceReloader reloader;
  TargetSearcher targetSearcher;
  std::shared_ptr<BaseObj> target;

 protected:
  // Members bring their own searcher and stretch of road (a constructor cannot ask a
  // member's overrides).
  MinesWeapon(std::shared_ptr<BaseObj> baseObj, TargetSearcher searcher, DistanceReloader newReloader);
};

// Lays the player's gun turrets, which live 20 s; a new one replaces any within half a cell.
class MinesWeapon2 : public MinesWeapon {
 public:
  static constexpr float ROAD_TO_RELOAD = 2.0f * C;
  static constexpr float TURRET_LIFETIME = 20.0f;
  static constexpr float REPLACE_DIST = 0.51f * C;

  MinesWeapon2(std::shared_ptr<BaseObj> baseObj, float attackDist);

  void shoot(const BaseObj& target) override;
  static void cleanAnotherNearestMines(float mineStartX, float mineStartY);

  static TargetSearcher createTargetSearcher(int32_t alliance, float attackDist);
  static DistanceReloader createReloader() { return DistanceReloader(ROAD_TO_RELOAD); }
};

// Launches an attack drone that flies out to where the target stood and lives 7 s.
class PlacedDroneWeapon : public AbsWeapon {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float RELOAD = 3.0f;
  static constexpr float DRONE_LIFETIME = 7.0f;
  static constexpr float START_DIST = 0.75f * C;

  PlacedDroneWeapon(std::shared_ptr<BaseObj> baseObj, float attackDist);

  std::shared_ptr<BaseObj> getTarget() const override { return target; }
  void cycle(float deltaTime) override;
  // The placed record, filed and with its engine object.
  virtual std::shared_ptr<BaseObj> placeDrone(const BaseObj& target);

  Reloader reloader{RELOAD};
  TargetSearcher targetSearcher;
  std::shared_ptr<BaseObj> target;

 protected:
  std::shared_ptr<BaseObj> place(std::string_view kind, const BaseObj& target, float startDist);
};

// Launches a demolition drone from the carrier's own position.
class PlacedDroneDemoWeapon : public PlacedDroneWeapon {
 public:
  using PlacedDroneWeapon::PlacedDroneWeapon;
  std::shared_ptr<BaseObj> placeDrone(const BaseObj& target) override;
};
