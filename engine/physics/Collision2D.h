// What a collision callback is told about a contact. Everything here points into the
// physics world and is valid only for the duration of the callback.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;   // world points
  Vec2 normal;  // unit, from the other collider towards this one
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // this side's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body; nullptr for a bare collider
  Rigidbody2D* otherRigidbody = nullptr;  // this side's body
  GameObject* gameObject = nullptr;       // the object holding the other collider
  // Velocity of the other body minus this one, points/s; taken as the contact began
  // for an enter, at the end of the step otherwise.
  Vec2 relativeVelocity;
  // Empty on exit.
  std::span<const ContactPoint2D> contacts;
};

}  // namespace eng
