// The weapons of one carrier, cycled together once per frame; the turret weapons are
// also listed apart so the carrier can aim its turrets at their targets.
#pragma once

#include <memory>
#include <vector>

#include "game/weapons/AbsWeapon.h"

namespace eng {
class Transform;
}

class WeaponModule {
 public:
  void clean();
  // Nothing for a null weapon (a number the factory gives none for).
  void add(std::unique_ptr<AbsWeapon> weapon);
  void cycle() { cycle(1.0f); }
  // Frame time x mult to every weapon; the player's vehicle passes its time factor.
  void cycle(float mult);

  AbsWeapon* getTop() const { return getTop(0); }
  // Null past the end.
  AbsWeapon* getTop(size_t index) const;
  std::shared_ptr<BaseObj> getTargetOfTopWeapon() const { return getTargetOfTopWeapon(0); }
  std::shared_ptr<BaseObj> getTargetOfTopWeapon(size_t index) const;
  void attachTopTransform(eng::Transform& transform) { attachTopTransform(0, transform); }
  void attachTopTransform(size_t index, eng::Transform& transform);

  std::vector<std::unique_ptr<AbsWeapon>> weapons;
  std::vector<AbsWeapon*> top;
};
