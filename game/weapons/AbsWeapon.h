// A weapon: a plain object owned by the behaviour of its carrier (the player's vehicle,
// a tank, a tower, a boss, a drone), cycled once per frame through its WeaponModule.
#pragma once

#include <memory>

#include "engine/core/Handle.h"

class BaseObj;

class AbsWeapon {
 public:
  explicit AbsWeapon(std::shared_ptr<BaseObj> baseObj) : baseObj(std::move(baseObj)) {}
  virtual ~AbsWeapon() = default;
  AbsWeapon(const AbsWeapon&) = delete;
  AbsWeapon& operator=(const AbsWeapon&) = delete;

  virtual std::shared_ptr<BaseObj> getTarget() const { return nullptr; }
  virtual void cycle(float deltaTime) = 0;

  // Sits on the turret and aims with it.
  bool isTop = false;
  // The turret object, whose transform the carrier turns; attached by the carrier.
  eng::ObjRef topTransform;
  std::shared_ptr<BaseObj> baseObj;
};

// A fitted module whose effect the vehicle applies itself, or a weapon not built yet.
class WeaponStub : public AbsWeapon {
 public:
  using AbsWeapon::AbsWeapon;
  void cycle(float) override {}
};
