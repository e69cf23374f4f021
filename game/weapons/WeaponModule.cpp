/*
 * Keeps two lists in step: weapons owns the objects, while top points at those flagged isTop, in
 * the order added, so a turret index skips every other weapon.
 */
#include "game/weapons/WeaponModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"

void WeaponModule::clean() {
  // Cleared first, so top never points at a destroyed weapon.
  top.clear();
  weapons.clear();
}

void WeaponModule::add(std::unique_ptr<AbsWeapon> weapon) {
  if (!weapon) return;
  // The raw pointer is taken before the move below empties weapon.
  if (weapon->isTop) top.push_back(weapon.get());
  weapons.push_back(std::move(weapon));
}

void WeaponModule::cycle(float mult) {
  const float dt = eng::Time::deltaTime() * mult;
  for (const auto& weapon : weapons) weapon->cycle(dt);
}

AbsWeapon* WeaponModule::getTop(size_t index) const { return index < top.size() ? top[index] : nullptr; }

std::shared_ptr<BaseObj> WeaponModule::getTargetOfTopWeapon(size_t index) const {
  return index < top.size() ? top[index]->getTarget() : nullptr;
}

void WeaponModule::attachTopTransform(size_t index, eng::Transform& transform) {
  if (index < top.size()) top[index]->topTransform = &transform.gameObject();
}
