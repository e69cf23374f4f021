// The drill on a rammer's nose: its own object that follows the carrier, spins while
// the carrier lives and hurts the hostile records its trigger overlaps, one of them per
// damage interval.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/CosSin.h"
#include "game/core/PrefabCache.h"
#include "game/world/Cell.h"

class BaseObj;

namespace eng {
class Collider2D;
class ParticleSystem;
class Renderer;
class Rigidbody2D;
}  // namespace eng

class WeaponDrillBehaviour : public eng::Component {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  // Degrees per second of the spinning sprite.
  static constexpr float SPIN_SPEED = 720.0f;
  // Seconds without an enemy touch after which the sparks and the sound stop.
  static constexpr float TOUCH_TIMEOUT = 0.2f;
  static PrefabCache prefab;

  // The drill at the carrier's position, bound to the carrier's current engine object;
  // null without a record, a scene or the template.
  static WeaponDrillBehaviour* create(std::shared_ptr<BaseObj> baseObj);

  void update() override;
  // Contacts arrive after the physics step, so hitting (and killing) here is safe.
  void onTriggerStay2D(eng::Collider2D& other) override;

  std::shared_ptr<BaseObj> baseObj;
  // The engine object the drill was made for; a new object for the record gets its own drill.
  eng::ObjRef carrierObj;
  float offset = 0.45f * C;
  float dps = 24.0f;
  CosSin cosSin;
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Ref<eng::Collider2D> collider2d;
  eng::ObjRef rendererObj;
  eng::Ref<eng::Renderer> sr;
  eng::Ref<eng::ParticleSystem> particles;
  eng::ObjRef lastDrillSound;
  float damageInterval = 0.5f;
  float sinceLastDamage = 999.0f;
  float sinceLastTouchEnemy = 999.0f;

 private:
  void findParts();
  void hide();
  void show();
  void updateTouchEffects();
  void followCarrier();
};
