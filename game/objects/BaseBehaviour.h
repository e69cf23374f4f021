// The behaviour on an engine object that serves one record: it writes the object's
// position back into the record, turns turrets, and turns death-state changes into
// onDeath / onResurrect.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BaseObj;
class StrongIndicator;

namespace eng {
class Rigidbody2D;
enum class BodyType;
}  // namespace eng

class BaseBehaviour : public eng::Component {
 public:
  BaseBehaviour();
  ~BaseBehaviour() override;

  std::shared_ptr<BaseObj> baseObj;
  float prevXInRegionChecked = 0.0f;
  float prevYInRegionChecked = 0.0f;
  std::array<bool, 3> topWasAtBaseAngle{};
  bool wasDeath = false;
  std::unique_ptr<StrongIndicator> strongIndicator;

  virtual void onBeforeDeathByExternalDamage() {}
  virtual void onBaseAttached() {}
  virtual void onDeath() {}
  virtual void onResurrect() {}

  void attach(std::shared_ptr<BaseObj> record);
  static BaseBehaviour* tryGetBaseFromCollision(const eng::Collision2D& collision);
  static BaseBehaviour* tryGetBaseFromCollider(const eng::Collider2D& collider);

  void onUpdate1();
  void onDestroy1();
  void checkDeathState();
  void limitPositionByRegion(eng::Transform& transform, eng::Rigidbody2D* rb, eng::BodyType defaultType);
  void notifyBaseObjPosition(const eng::Transform& transform);
  void moveTransformToXY(eng::Transform& transform);
  void updateTopAngle(const BaseObj* target, eng::Transform& top, const eng::Transform& bottom);
  void updateTopAngle(const BaseObj* target, eng::Transform& top, const eng::Transform& bottom, float mult,
                      float noTargetAdditionalAngle, int index);

  // The engine destroys the object: release the record's link and the strong mark.
  void onDestroy() override;
};
