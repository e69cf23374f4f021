// A physics body for the object: its transform follows the body after every step, and
// teleports when logic moves it. Colliders on the object and its children join it.
// Units: positions in world points, velocities in points/s, angles in degrees (CCW),
// angular velocity in degrees/s, mass in kg (a collider of density 1 covering one cell
// weighs 1 kg).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };

enum class ForceMode2D {
  Force,    // kg·points/s², acts over the next step
  Impulse,  // kg·points/s, changes the velocity at once by impulse / mass
};

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  // true → kinematic, false → dynamic.
  void setIsKinematic(bool kinematic);

  Vec2 velocity() const;
  void setVelocity(Vec2 pointsPerSecond);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  // The body's pose. Setting it moves the transform too (a teleport).
  Vec2 position() const;
  void setPosition(Vec2 p);
  // Continuous: turning past 360 keeps counting, and setting it (or a teleport) takes the
  // turn nearest the current angle; the transform reads it in [0, 360).
  float rotation() const;
  void setRotation(float degrees);
  // Reaches p at the end of the next step by moving there (pushing what is in the way)
  // rather than teleporting; the body's own velocity is restored afterwards.
  void movePosition(Vec2 p);

  // Added while the body is still to be made (inside a contact callback), it acts in the
  // first step of the body.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // kg·points²/s² (a force times its lever arm in points), or kg·points²/s as an impulse.
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Linear and angular damping, 1/s: velocity shrinks by 1 / (1 + step × drag) per step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  // The mass the body moves with: the one set, else what its colliders' density gives.
  float mass() const;
  // kg; 0 or less returns to the colliders' mass.
  void setMass(float kg);
  // What the colliders' density and area give, whatever mass was set.
  float autoMass() const;

  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool fixed);

  // A body takes part in the simulation while it is simulated, the component enabled
  // and its object active.
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  // Creates the body if it is missing; colliders may need it before our awake.
  b2Body* ensureBody();
  // Brings the body in line with the settings, or queues that during callbacks.
  void requestSync();
  void sync();
  // Hands the colliders on, then destroys the body.
  void release();
  void applyMass();
  bool wantsEnabled() const { return live_ && simulated_; }
  // Colliders below us that still sit on another body come over.
  void adoptColliders();
  // Around a step: forces that waited for the body, and movePosition.
  void applyPreStep(float dt);
  void finishMove();
  void waitForStep();

  PhysicsWorld* world_ = nullptr;
  PhysicsWorld::BodyLink link_;
  BodyType type_ = BodyType::Dynamic;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float massOverride_ = 0.0f;
  bool fixedRotation_ = false;
  bool simulated_ = true;
  bool inScene_ = false;  // awake ran
  bool live_ = false;     // between onEnable and onDisable
  bool syncQueued_ = false;
  bool preStepQueued_ = false;
  // Held until the body exists (made inside a contact callback, it waits for their end).
  Vec2 velocity_;
  float angularVelocity_ = 0.0f;
  Vec2 pendingForce_;
  Vec2 pendingImpulse_;
  float pendingTorque_ = 0.0f;
  float pendingAngularImpulse_ = 0.0f;
  // movePosition: the target and the velocity to give back after the step.
  Vec2 moveTarget_;
  Vec2 velocityBeforeMove_;
  bool movePending_ = false;
};

}  // namespace eng
