// Mines that pop up a gun and fire once: the gun mine, the player's placed turret and
// the rocket mine. After the shot the opened gun fades, then the mine is dead.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/areas/MineLook.h"
#include "game/world/Cell.h"

class BaseProj;

namespace eng {
class Renderer;
}

class MapMineGun : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  // Pushable scenery standing on the record's spot dies and goes back to its origin.
  static void removeMovableDecor(const BaseObj& baseObj);

  float distToSee = 3.5f * C;
  float waitTimer = 0.0f;
  float distToShoot = 2.0f * C;
  int32_t projSrcAlliance = Alliance::ATTACK_ALL;
  float gunOffset = 0.4f * C;
  float gunTimeToGoneMax = 1.2f;
  float gunTimeToFade = 0.5f;
  float gunTimeToGone = 0.0f;
  float checkInterval = 0.2f;
  float timeSinceCheckShoot = 0.0f;
  MineLook look;
  eng::Ref<eng::Renderer> spriteRendererGun;
  // The opened gun's object, turned to aim.
  eng::ObjRef gunTransform;
  eng::Color colorGun{};

  virtual void onStart() {}
  virtual bool needAttack(const BaseObj& another) const;
  virtual BaseProj* createBaseProj(float bulletStartX, float bulletStartY, float angle);

  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;

 protected:
  // The child holding the opened gun.
  virtual const char* openedName() const { return "map-mine-gun-opened"; }
  virtual void checkNearestToShoot();
  // Opens the gun towards (x, y) and fires one projectile from gunOffset ahead.
  BaseProj* shootAt(float x, float y);
};

class MapMineGunPlayer : public MapMineGun {
 public:
  void onStart() override;
  bool needAttack(const BaseObj& another) const override;
  BaseProj* createBaseProj(float bulletStartX, float bulletStartY, float angle) override;
};

// Opens once and fires a rocket at everything in range at the same time.
class MapMineRocket : public MapMineGun {
 public:
  MapMineRocket();

  bool needAttack(const BaseObj& another) const override;
  BaseProj* createBaseProj(float bulletStartX, float bulletStartY, float angle) override;

 protected:
  const char* openedName() const override { return "map-mine-rocket-opened"; }
  void checkNearestToShoot() override;
};
