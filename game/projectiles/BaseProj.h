// Behaviour of a projectile: a short-lived engine object that is no world record. It
// flies straight, homes on a followed record or arcs to a ground point, tests the
// nearest cache for hostile records and applies the direct hit and the splash.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/world/Cell.h"

class BaseObj;
class PrefabCache;

class BaseProj : public eng::Component {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  // Set by the weapon right after creation, before start.
  int32_t srcAlliance = 0;
  int32_t damageOwner = 0;
  std::shared_ptr<BaseObj> damageOwnerObj;
  float cos = 1.0f;
  float sin = 0.0f;
  std::shared_ptr<BaseObj> targetToFollow;
  float followRotationSpeed = 0.0f;
  bool isHighFly = false;
  bool hasGroundTarget = false;
  float distToGroundTargetAtStart = 0.0f;
  float distToGroundTarget = 0.0f;
  eng::Vec2 groundTarget{};
  float scaleAtStart = 0.0f;
  float maxDist = 5.0f * C;
  float speed = 0.0f;
  float damage = 0.0f;
  // 0: no splash.
  float splashDist = 0.0f;
  float lifeTimeSec = 5.0f;
  float distToHit = 0.4f * C;
  bool isActive = true;
  bool stopAfterHit = true;
  bool skipMovement = false;
  float traveledDist = 0.0f;

  virtual void onUpdate() {}
  virtual bool needDamage(const BaseObj&) const { return true; }
  virtual void onMaxDistReached();
  virtual void onHit(eng::Vec2 pos, BaseObj& target) = 0;

  void update() override;
  void movementAndHitting();

  // Splash around the projectile with its own numbers; ignored is spared (the record
  // hit directly), or nobody when null.
  void splashIfNeeded(const BaseObj* ignored);
  // (1 - d / splashDist) x damage to every hostile living record strictly within splashDist.
  static void splashDamage(float splashDist, int32_t srcAlliance, float x, float y, float damage,
                           const BaseObj* ignored, int32_t damageOwner);

 protected:
  // The member's object from its template at (x, y) turned by angle; null when the
  // template or the scene is missing.
  template <class T>
  static T* spawn(PrefabCache& cache, float x, float y, float angle) {
    eng::GameObject* object = instantiateFrom(cache, x, y, angle);
    return object != nullptr ? object->getComponent<T>() : nullptr;
  }

 private:
  static eng::GameObject* instantiateFrom(PrefabCache& cache, float x, float y, float angle);
  void updateHighFlyScale();
  void hitTest();
};
