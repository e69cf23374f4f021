#include "game/movement/PlayerMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"

namespace {

constexpr float kGhostMult = 5.0f;
// Beyond this the hull backs up instead of turning round (non-instant mode).
constexpr float kReverseAngle = 120.0f;
// Within this the instant mode still turns smoothly; beyond it the hull snaps.
constexpr float kInstantSmoothAngle = 20.0f;

}  // namespace

void PlayerMovement::awake() {
  rb2d = gameObject().getComponent<eng::Rigidbody2D>();
  if (Settings::isGhost) ghostMult = kGhostMult;
}

void PlayerMovement::update() {
  if (inited) {
    Player& p = Instance::GET().player;
    const eng::Transform& t = transform();
    p.x = t.position().x;
    p.y = t.position().y;
    p.angle = t.rotation();
  }
  input.cycle();
  reqForce = input.reqForce;
  reqDirection = input.reqDirection;
}

void PlayerMovement::fixedUpdate() {
  eng::Rigidbody2D* rb = rb2d.get();
  if (!rb) return;
  if (!inited) {
    inited = true;
    const Player& p = Instance::GET().player;
    rb->setPosition({p.x, p.y});
  }
  if (!baseObj || baseObj->isDeath || reqForce <= 0.0f) {
    if (reqForcePrev > 0.0f && instantRotation) rb->setAngularVelocity(0.0f);
  } else {
    drive(*rb);
  }
  reqForcePrev = reqForce;
  ++sinceCollision;
}

void PlayerMovement::drive(eng::Rigidbody2D& rb) {
  const float rot = rb.rotation();
  const float target = ProjectMath::fromRadians(reqDirection);
  float diff = ProjectMath::getClosestRotationToTarget(rot, target);
  float sign = 1.0f;
  bool reverse = false;
  if (!instantRotation) {
    if (std::fabs(diff) >= kReverseAngle) {
      diff = ProjectMath::getClosestRotationToTarget(rot, target + 180.0f);
      sign = -1.0f;
      reverse = true;
    }
    rb.setAngularVelocity(rb.angularVelocity() + ProjectMath::limit(reqForce * diff, -rotationSpeed, rotationSpeed));
  } else if (std::fabs(diff) <= kInstantSmoothAngle) {
    rb.setAngularVelocity(diff * rotationSpeed);
  } else {
    rb.setAngularVelocity(0.0f);
    rb.setRotation(target);
  }

  // In contact, and for two steps after, drive where asked rather than where the hull
  // points: the hull then slides along a wall instead of pushing into it.
  float heading;
  if (collisionCounter < 1 && sinceCollision > 1)
    heading = ProjectMath::toRadians(rot);
  else
    heading = reverse ? ProjectMath::toRadians(ProjectMath::normalize(target + 180.0f)) : reqDirection;

  // The player's time factor over the world's scale keeps the real speed in slow motion.
  const TimeController& time = Instance::GET().timeController;
  const float speed = velocityMult * ghostMult * eng::Time::fixedDeltaTime() * baseObj->slowDownEffect *
                      time.playerScaleFinal / time.scaleCurrent;
  const float v = reqForce * sign * speed;
  rb.setVelocity({v * std::cos(heading), v * std::sin(heading)});
}

void PlayerMovement::onCollisionEnter2D(const eng::Collision2D&) { ++collisionCounter; }

void PlayerMovement::onCollisionExit2D(const eng::Collision2D&) {
  if (collisionCounter > 0 && --collisionCounter == 0) sinceCollision = 0;
}

void PlayerMovement::onDestroy() { input.clear(); }
