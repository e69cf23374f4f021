// Drives the player's hull: every physics step it turns the body towards the requested
// direction at a limited rate and pushes it along its heading (backwards when the request
// points behind it, in non-instant mode), sliding along whatever it touches. Every frame
// it reads the input and mirrors the hull's pose into Player.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/movement/PlayerMovementInput.h"

class BaseObj;

namespace eng {
class Rigidbody2D;
}

class PlayerMovement : public eng::Component {
 public:
  static constexpr float VELOCITY_DEFAULT = 7200.0f;

  float velocityMult = VELOCITY_DEFAULT;
  float ghostMult = 1.0f;
  float rotationSpeed = 60.0f;
  int32_t collisionCounter = 0;
  int32_t sinceCollision = 0;
  bool inited = false;
  bool instantRotation = true;
  PlayerMovementInput input;
  float reqForce = 0.0f;
  float reqForcePrev = 0.0f;
  float reqDirection = 0.0f;
  eng::Ref<eng::Rigidbody2D> rb2d;
  // Handed over by the vehicle; until then the hull does not drive.
  std::shared_ptr<BaseObj> baseObj;

  void attachBaseObj(std::shared_ptr<BaseObj> record) { baseObj = std::move(record); }
  float getVelocity() const { return velocityMult; }
  void setVelocity(float newVelocity) { velocityMult = newVelocity; }

  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter2D(const eng::Collision2D& collision) override;
  void onCollisionExit2D(const eng::Collision2D& collision) override;
  void onDestroy() override;

 private:
  void drive(eng::Rigidbody2D& rb);
};
