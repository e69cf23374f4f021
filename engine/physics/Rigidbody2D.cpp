/*
 * Keeps one Box2D body in line with the component's settings. Setters that change type, pose, mass
 * or enabled state store their value and call requestSync, which runs sync at once or, during
 * contact callbacks, queues it with the world. Velocity and damping go straight to an existing
 * body. ensureBody builds a missing body from the stored values. Forces without a body and moves
 * wait for applyPreStep, and finishMove ends a move after the step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

// The order must follow BodyType. A plain cast would not do: Box2D counts static 0, kinematic 1,
// dynamic 2, while Dynamic is 0 here.
constexpr b2BodyType kBox2dType[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};  // by BodyType

b2BodyType box2dType(BodyType type) { return kBox2dType[static_cast<int>(type)]; }

// Torque and angular impulse carry two lengths.
constexpr float kPointsPerMeterSquared = kPointsPerMeter * kPointsPerMeter;

}  // namespace

// A body made for a collider before our awake outlives us if awake never came (then
// neither does onDestroy): it must not point at freed memory.
Rigidbody2D::~Rigidbody2D() { release(); }

void Rigidbody2D::awake() {
  inScene_ = true;
  requestSync();
}

void Rigidbody2D::onEnable() {
  live_ = true;
  requestSync();
}

void Rigidbody2D::onDisable() {
  live_ = false;
  requestSync();
}

void Rigidbody2D::onDestroy() { release(); }

void Rigidbody2D::release() {
  if (!link_.body) return;
  // Immediate even inside callbacks: the component's memory goes with it.
  PhysicsWorld::Op op(*world_);
  // Collected first, so that no collider is detached while the fixture list is being walked. A
  // collider with several fixtures is listed once.
  std::vector<Ref<Collider2D>> riders;
  for (b2Fixture* f = link_.body->GetFixtureList(); f; f = f->GetNext()) {
    Ref<Collider2D> c = PhysicsWorld::colliderOf(f);
    if (std::find(riders.begin(), riders.end(), c) == riders.end()) riders.push_back(c);
  }
  for (const Ref<Collider2D>& ref : riders)
    if (Collider2D* c = ref.get()) c->detach();
  world_->destroyBody(link_);
  // Colliders that stay find another body, or make their own static one.
  for (const Ref<Collider2D>& ref : riders)
    if (Collider2D* c = ref.get(); c && !c->gameObject().isDestroying()) c->requestSync();
}

b2Body* Rigidbody2D::ensureBody() {
  if (link_.body) return link_.body;
  if (!world_) world_ = &PhysicsWorld::of(scene());
  link_.object = &gameObject();
  link_.rigidbody = this;
  // Made disabled, since a collider may ask for the body before awake; sync enables it once
  // wantsEnabled holds.
  b2Body* body = world_->createBody(link_, false);
  // The type comes before the velocities because createBody makes a static body, and Box2D ignores
  // a velocity set on one. Fixed rotation also precedes them, as changing it zeroes the spin.
  body->SetType(box2dType(type_));
  body->SetLinearDamping(drag_);
  body->SetAngularDamping(angularDrag_);
  body->SetFixedRotation(fixedRotation_);
  body->SetLinearVelocity(toMeters<b2Vec2>(velocity_));
  body->SetAngularVelocity(angularVelocity_ / kDegreesPerRadian);
  adoptColliders();
  return body;
}

void Rigidbody2D::adoptColliders() {
  std::vector<Collider2D*> found;
  gameObject().getComponentsInChildren<Collider2D>(found, true);
  std::vector<Ref<Collider2D>> refs(found.begin(), found.end());
  for (const Ref<Collider2D>& ref : refs) {
    Collider2D* c = ref.get();
    if (!c || !c->attached_ || c->attachedRigidbody() == this) continue;
    // A collider whose lookup leads to a different rigidbody, such as one on a child with its own,
    // stays there.
    if (c->gameObject().getComponentInParent<Rigidbody2D>() != this) continue;
    c->detach();
    c->attach();
  }
}

void Rigidbody2D::requestSync() {
  if (!inScene_ && !link_.body) return;  // settings before awake are taken when the body is made
  if (!world_) world_ = &PhysicsWorld::of(scene());
  if (world_->deferring()) {
    world_->defer(*this);
    return;
  }
  // Disabling or retyping a body ends its contacts; the Op holds their exit callbacks back until
  // sync has finished.
  PhysicsWorld::Op op(*world_);
  sync();
}

void Rigidbody2D::sync() {
  b2Body* body = ensureBody();
  if (body->GetType() != box2dType(type_)) body->SetType(box2dType(type_));
  if (body->IsFixedRotation() != fixedRotation_) body->SetFixedRotation(fixedRotation_);
  // A differing version means the transform moved since the two last agreed. The body is moved
  // before it is enabled, so its fixtures enter the broad phase at the new pose.
  if (link_.syncedVersion != transform().version()) world_->teleport(link_);
  if (body->IsEnabled() != wantsEnabled()) body->SetEnabled(wantsEnabled());
  // Last, because Box2D recomputes the mass from the fixtures when type or fixed rotation changes,
  // which would drop a mass set by hand.
  applyMass();
}

void Rigidbody2D::applyMass() {
  b2Body* body = link_.body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Back to the fixtures' own mass first, which is all that is needed when no mass is set. With
  // fixtures of 2 kg and a mass of 6, the inertia below is multiplied by 3.
  body->ResetMassData();
  if (massOverride_ <= 0.0f) return;
  b2MassData data;
  body->GetMassData(&data);
  // Scale the inertia with the mass so the shape's spread is kept.
  data.I *= data.mass > 0.0f ? massOverride_ / data.mass : 0.0f;
  data.mass = massOverride_;
  body->SetMassData(&data);
}

void Rigidbody2D::setBodyType(BodyType type) {
  type_ = type;
  requestSync();
}

void Rigidbody2D::setIsKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

Vec2 Rigidbody2D::velocity() const { return link_.body ? toPoints(link_.body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 pointsPerSecond) {
  velocity_ = pointsPerSecond;
  if (link_.body) link_.body->SetLinearVelocity(toMeters<b2Vec2>(pointsPerSecond));
}

float Rigidbody2D::angularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * kDegreesPerRadian : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

Vec2 Rigidbody2D::position() const { return link_.body ? toPoints(link_.body->GetPosition()) : transform().position(); }

// Moves the transform only; sync then sees the new version and teleports the body. Inside a
// contact callback that waits, so position() still gives an existing body's old place until the
// callbacks are done.
void Rigidbody2D::setPosition(Vec2 p) {
  transform().setPosition(p);
  requestSync();
}

float Rigidbody2D::rotation() const {
  return link_.body ? link_.body->GetAngle() * kDegreesPerRadian : transform().rotation();
}

void Rigidbody2D::setRotation(float degrees) {
  transform().setRotation(normalizedDegrees(degrees));
  requestSync();
}

void Rigidbody2D::movePosition(Vec2 p) {
  moveTarget_ = p;
  movePending_ = true;
  waitForStep();
}

void Rigidbody2D::waitForStep() {
  if (!world_) world_ = &PhysicsWorld::of(scene());
  world_->requestPreStep(*this);
}

// Needs an existing body and a dt above zero. The held amounts are cleared once applied, so they
// act in one step only.
void Rigidbody2D::applyPreStep(float dt) {
  b2Body* body = link_.body;
  if (pendingForce_ != Vec2{}) body->ApplyForceToCenter(toMeters<b2Vec2>(pendingForce_), true);
  if (pendingImpulse_ != Vec2{}) body->ApplyLinearImpulseToCenter(toMeters<b2Vec2>(pendingImpulse_), true);
  if (pendingTorque_ != 0.0f) body->ApplyTorque(pendingTorque_ / kPointsPerMeterSquared, true);
  if (pendingAngularImpulse_ != 0.0f) body->ApplyAngularImpulse(pendingAngularImpulse_ / kPointsPerMeterSquared, true);
  pendingForce_ = pendingImpulse_ = {};
  pendingTorque_ = pendingAngularImpulse_ = 0.0f;
  if (!movePending_) return;
  // Read after the impulses above, so the velocity given back includes them. The move then covers
  // its distance in one step: 31 points at a dt of 0.02 give 1550 points/s, or 25 m/s.
  velocityBeforeMove_ = velocity();
  body->SetLinearVelocity(toMeters<b2Vec2>((moveTarget_ - position()) / dt));
  body->SetAwake(true);
}

void Rigidbody2D::finishMove() {
  if (!movePending_) return;
  movePending_ = false;
  link_.body->SetLinearVelocity(toMeters<b2Vec2>(velocityBeforeMove_));
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (b2Body* body = link_.body) {
    if (mode == ForceMode2D::Force)
      body->ApplyForceToCenter(toMeters<b2Vec2>(force), true);
    else
      body->ApplyLinearImpulseToCenter(toMeters<b2Vec2>(force), true);
    return;
  }
  (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
  waitForStep();
}

// Both lengths in a torque are converted, so the divisor is 62 × 62 = 3844 and a torque of 7688
// reaches Box2D as 2 N·m.
void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (b2Body* body = link_.body) {
    if (mode == ForceMode2D::Force)
      body->ApplyTorque(torque / kPointsPerMeterSquared, true);
    else
      body->ApplyAngularImpulse(torque / kPointsPerMeterSquared, true);
    return;
  }
  (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
  waitForStep();
}

void Rigidbody2D::setDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  if (link_.body) link_.body->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (link_.body) link_.body->SetAngularDamping(angularDrag_);
}

// Box2D reports 0 kg for static and kinematic bodies, so for those the set mass or the colliders'
// sum is returned.
float Rigidbody2D::mass() const {
  if (link_.body && link_.body->GetType() == b2_dynamicBody) return link_.body->GetMass();
  return massOverride_ > 0.0f ? massOverride_ : autoMass();
}

void Rigidbody2D::setMass(float kg) {
  massOverride_ = std::max(0.0f, kg);
  requestSync();
}

float Rigidbody2D::autoMass() const {
  float sum = 0.0f;
  if (!link_.body) return sum;
  for (const b2Fixture* f = link_.body->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData data;
    f->GetMassData(&data);
    sum += data.mass;
  }
  return sum;
}

void Rigidbody2D::setFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  requestSync();
}

void Rigidbody2D::setSimulated(bool simulated) {
  simulated_ = simulated;
  requestSync();
}

bool Rigidbody2D::isSleeping() const { return link_.body && !link_.body->IsAwake(); }

// Box2D zeroes the velocities and gathered forces of a body put to sleep, so wakeUp does not
// resume its motion.
void Rigidbody2D::sleep() {
  if (link_.body) link_.body->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
  if (link_.body) link_.body->SetAwake(true);
}

}  // namespace eng
