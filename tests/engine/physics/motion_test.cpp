/*
 * Checks how bodies move, turn, gain mass and lose speed, and how their state is carried to and
 * from the transforms. Lengths are in points, with 62 points to the metre, angles are in degrees,
 * and a step lasts 0.02 s, so 300 points/s is 6 points a step. A step writes the body's new place
 * into the transform, and a transform moved by game logic takes its body along at the next step.
 * The last tests follow the life of a body as components and objects are added, switched off and
 * destroyed.
 */
#include <cmath>
#include <ostream>
#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::BodyType;
using eng::GameObject;
using eng::Vec2;

class PhysicsMotion : public physics_test::PhysicsFixture {};

// A speed and the distance it must give in one step of 0.02 s, so the second number is the first
// divided by 50.
struct Speed {
  float pointsPerSecond;
  float pointsPerStep;
  friend void PrintTo(const Speed& s, std::ostream* os) { *os << s.pointsPerSecond << " points/s"; }
};

class PhysicsScale : public PhysicsMotion, public ::testing::WithParamInterface<Speed> {};

// Unscaled, Box2D would cap every one of these at 2 units per step.
TEST_P(PhysicsScale, BodyCoversItsSpeedTimesTheStep) {
  GameObject* a = ball("a", {0, 0}, 10);
  rb(a).setVelocity({GetParam().pointsPerSecond, 0});
  rb(a).setAngularVelocity(90.0f);
  // Without this, damping could take a little off the spin, and the 90°/s would not give exactly
  // 1.8° in a step.
  rb(a).setAngularDrag(0.0f);
  step();
  EXPECT_NEAR(a->transform().position().x, GetParam().pointsPerStep, 1e-3f);
  EXPECT_NEAR(rb(a).position().x, GetParam().pointsPerStep, 1e-3f);
  EXPECT_NEAR(rb(a).velocity().x, GetParam().pointsPerSecond, 1e-2f);
  EXPECT_NEAR(a->transform().rotation(), 1.8f, 1e-3f);
  EXPECT_NEAR(rb(a).angularVelocity(), 90.0f, 1e-3f);
}

// In metres the fastest case moves 120 / 62 = 1.94 in a step, just under Box2D's limit of 2. From
// about 6200 points/s on, a speed would be cut and the test could not hold.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsScale, ::testing::Values(Speed{600, 12}, Speed{3000, 60}, Speed{6000, 120}));

TEST_F(PhysicsMotion, TransformsFollowBodiesAndLogicMovesAreTeleports) {
  GameObject* a = ball("a", {0, 0}, 10);
  rb(a).setVelocity({300, 0});
  rb(a).setAngularVelocity(-90.0f);
  rb(a).setAngularDrag(0.0f);
  step();
  EXPECT_NEAR(a->transform().position().x, 6.0f, 1e-3f);
  EXPECT_NEAR(a->transform().rotation(), 358.2f, 1e-2f);  // the transform reads [0, 360)
  EXPECT_NEAR(rb(a).rotation(), -1.8f, 1e-3f);            // the body keeps counting

  a->transform().setPosition({100, 100});
  step();
  // The teleport to 100 comes first and the step then adds the usual 6 points.
  EXPECT_NEAR(a->transform().position().x, 106.0f, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 100.0f, 1e-3f);
  EXPECT_NEAR(rb(a).velocity().x, 300.0f, 1e-2f);  // a teleport keeps the velocity
  // A body that took its angle from the transform's 358.2 would read 356.4 here.
  EXPECT_NEAR(rb(a).rotation(), -3.6f, 1e-3f);     // and a continuous angle

  rb(a).setPosition({-50, 0});
  rb(a).setRotation(90.0f);
  // No step lies between, so setting the body's place has to show in the transform at once.
  EXPECT_EQ(a->transform().position(), (Vec2{-50, 0}));
  EXPECT_NEAR(rb(a).position().x, -50.0f, 1e-3f);
  EXPECT_NEAR(rb(a).rotation(), 90.0f, 1e-3f);
}

TEST_F(PhysicsMotion, BodyOnAChildFollowsItsMovedParent) {
  GameObject* root = object("vehicle", {0, 0});
  GameObject* hull = object("hull", {10, 0}, &root->transform());
  hull->addComponent<eng::Rigidbody2D>()->setVelocity({300, 0});
  hull->addComponent<eng::CircleCollider2D>();
  step();
  EXPECT_NEAR(hull->transform().position().x, 16.0f, 1e-3f);
  // The parent is still at the origin, so local and world positions agree: 10 plus one step of 6.
  EXPECT_NEAR(hull->transform().localPosition().x, 16.0f, 1e-3f);
  root->transform().setPosition({0, 500});
  step();
  // The parent's move carried the hull's transform along, and the step has to notice that although
  // nobody touched the hull itself.
  EXPECT_NEAR(rb(hull).position().y, 500.0f, 1e-3f);
  EXPECT_NEAR(hull->transform().position().x, 22.0f, 1e-3f);
  EXPECT_NEAR(root->transform().position().y, 500.0f, 1e-3f);  // the parent is left alone
}

TEST_F(PhysicsMotion, MassComesFromDensityAndAreaUnlessSet) {
  GameObject* a = box("a", {0, 0}, {62, 124}, true, BodyType::Dynamic);
  // The box is 62 by 124 points, which is 1 m by 2 m, so density 3 gives 6 kg.
  collider(a).setDensity(3.0f);
  EXPECT_NEAR(rb(a).mass(), 6.0f, 1e-3f);  // 2 m² at 3 kg/m²
  rb(a).setMass(1.5f);
  EXPECT_NEAR(rb(a).mass(), 1.5f, 1e-4f);
  // The computed mass stays available while a set mass overrides it.
  EXPECT_NEAR(rb(a).autoMass(), 6.0f, 1e-3f);
  // An impulse changes the velocity at once, without a step: 30 / 1.5 = 20.
  rb(a).addForce({30, 0}, eng::ForceMode2D::Impulse);
  EXPECT_NEAR(rb(a).velocity().x, 20.0f, 1e-3f);  // impulse / mass
  // Zero is not a mass but the way back to the one computed from the colliders.
  rb(a).setMass(0.0f);
  EXPECT_NEAR(rb(a).mass(), 6.0f, 1e-3f);
}

TEST_F(PhysicsMotion, ForceAccelerates) {
  GameObject* a = ball("a", {0, 0}, 31);
  float m = rb(a).mass();
  rb(a).addForce({m * 500.0f, 0});  // 500 points/s² for one step
  step();
  // 500 points/s² over 0.02 s is 10 points/s, whatever the mass, because the force was multiplied
  // by it.
  EXPECT_NEAR(rb(a).velocity().x, 10.0f, 1e-3f);
  step();
  EXPECT_NEAR(rb(a).velocity().x, 10.0f, 1e-3f);  // a force lasts one step
  rb(a).addTorque(1000.0f, eng::ForceMode2D::Impulse);
  EXPECT_GT(rb(a).angularVelocity(), 0.0f);
}

TEST_F(PhysicsMotion, DragSlowsAPushedBody) {
  GameObject* free = ball("free", {0, 0}, 10);
  // Placed 500 points away so that the two balls cannot touch and disturb each other's speed.
  GameObject* damped = ball("damped", {0, 500}, 10);
  rb(free).setAngularDrag(0.0f);
  rb(damped).setDrag(5.0f);
  rb(damped).setAngularDrag(5.0f);
  for (GameObject* o : {free, damped}) {
    // An impulse of mass times 600 starts both balls at 600 points/s.
    rb(o).addForce({rb(o).mass() * 600.0f, 0}, eng::ForceMode2D::Impulse);
    rb(o).setAngularVelocity(180.0f);
  }
  step(50);
  EXPECT_NEAR(rb(free).velocity().x, 600.0f, 1e-2f);
  EXPECT_NEAR(rb(free).angularVelocity(), 180.0f, 1e-2f);
  // Box2D's damping: v ← v / (1 + dt · drag) per step.
  float expected = 600.0f / std::pow(1.0f + kStep * 5.0f, 50.0f);
  // With drag 5 each step divides the speed by 1.1. Over 50 steps that is a factor of about 117,
  // which leaves about 5.1 of the 600 points/s.
  EXPECT_NEAR(rb(damped).velocity().x, expected, 0.05f);
  EXPECT_LT(rb(damped).angularVelocity(), 5.0f);
  EXPECT_LT(damped->transform().position().x, free->transform().position().x / 2);
}

TEST_F(PhysicsMotion, MovePositionArrivesAndPushesWithoutKeepingTheSpeed) {
  GameObject* mover = box("mover", {0, 0}, {20, 20}, true, BodyType::Kinematic);
  GameObject* crate = ball("crate", {30, 0}, 10);
  // Unlike setPosition(), this takes effect during the next step, as a movement that can push
  // others. The mover's right edge goes from 10 to 30, and the crate begins at 20.
  rb(mover).movePosition({20, 0});
  step();
  EXPECT_NEAR(mover->transform().position().x, 20.0f, 1e-3f);
  // The speed needed to arrive in one step must not remain, or the mover would travel on in the
  // two steps that follow.
  EXPECT_EQ(rb(mover).velocity(), (Vec2{}));
  step(2);
  EXPECT_GT(crate->transform().position().x, 30.0f);  // pushed on the way
  EXPECT_NEAR(mover->transform().position().x, 20.0f, 1e-3f);
}

TEST_F(PhysicsMotion, FixedRotationBodyDoesNotTurnWhenHitOffCentre) {
  GameObject* fixed = box("fixed", {0, 0}, {20, 20}, true, BodyType::Dynamic);
  GameObject* free = box("free", {0, 300}, {20, 20}, true, BodyType::Dynamic);
  rb(fixed).setFixedRotation(true);
  // Each box gets the same hit from the left, 8 points above its centre. That is still within the
  // half height of 10, but far enough off to turn a body that is free to turn.
  for (float y : {0.0f, 300.0f}) rb(ball("shot" + std::to_string(int(y)), {-40, y + 8}, 10)).setVelocity({300, 0});
  step(10);
  EXPECT_NEAR(rb(fixed).rotation(), 0.0f, 1e-4f);
  // The free box is the control: it shows that the hit does cause a turn, so the zero above means
  // something.
  EXPECT_GT(std::abs(rb(free).rotation()), 1.0f);
  EXPECT_GT(fixed->transform().position().x, 0.0f);  // still pushed
}

TEST_F(PhysicsMotion, BodiesComeAndGoWithTheirComponentsAndObjects) {
  GameObject* crate = box("crate", {0, 0}, {20, 20});
  EXPECT_EQ(world().bodyCount(), 1u);  // a bare collider's static body
  EXPECT_EQ(collider(crate).attachedRigidbody(), nullptr);

  auto* body = crate->addComponent<eng::Rigidbody2D>();
  EXPECT_EQ(collider(crate).attachedRigidbody(), body);
  // The new body replaces the collider's static one instead of being added to it.
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_GT(body->mass(), 0.0f);

  eng::destroy(body);
  scene().flushDestroyed();
  EXPECT_EQ(collider(crate).attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bodyCount(), 1u);
  // The collider has changed bodies twice by now and must still be found where it was.
  EXPECT_EQ(world().overlapPoint({5, 5}), &collider(crate));

  crate->setActive(false);
  EXPECT_EQ(world().bodyCount(), 0u);
  EXPECT_EQ(world().overlapPoint({5, 5}), nullptr);
  crate->setActive(true);
  EXPECT_EQ(world().overlapPoint({5, 5}), &collider(crate));

  eng::destroy(crate);
  scene().flushDestroyed();
  EXPECT_EQ(world().bodyCount(), 0u);
}

// A template may list the collider first: it makes the body before the Rigidbody2D
// wakes. If the object is switched off before then, that body still goes with it.
TEST_F(PhysicsMotion, BodyMadeBeforeItsAwakeGoesWithItsComponent) {
  struct SwitchOff : eng::Component {
    void awake() override { gameObject().setActive(false); }
  };
  GameObject* o = nullptr;
  {
    // While the batch lives, awake calls are held back, so all three components are on the object
    // before the first of them wakes.
    eng::Scene::AwakeBatch batch(scene());
    o = object("early", {0, 0});
    o->addComponent<eng::CircleCollider2D>();
    o->addComponent<SwitchOff>();
    o->addComponent<eng::Rigidbody2D>();
  }
  EXPECT_EQ(world().bodyCount(), 1u);
  eng::destroy(o);
  scene().flushDestroyed();
  EXPECT_EQ(world().bodyCount(), 0u);
  // A step would run into anything the removed body had left behind in the world.
  step();
}

TEST_F(PhysicsMotion, ChildColliderSitsOnTheAncestorBodyAtItsOffsetAndScale) {
  GameObject* tank = object("tank", {100, 0});
  tank->transform().setRotation(90.0f);
  auto* body = tank->addComponent<eng::Rigidbody2D>();
  GameObject* hull = object("hull", {0, 0}, &tank->transform());
  hull->transform().setLocalPosition({40, 0});
  hull->transform().setLocalScale({2, 2});
  auto* circle = hull->addComponent<eng::CircleCollider2D>();
  circle->setRadius(5);
  EXPECT_EQ(world().bodyCount(), 1u);
  EXPECT_EQ(circle->attachedRigidbody(), body);
  // Local (40, 0) under a 90° parent is world (100, 40); the radius doubles.
  EXPECT_EQ(world().overlapPoint({100, 49}), circle);
  // The circle's top is at 40 + 10 = 50, so 49 is inside and 52 outside. With the unscaled radius
  // it would end at 45.
  EXPECT_EQ(world().overlapPoint({100, 52}), nullptr);
  // Mass uses the scaled radius too: 10 points is 10 / 62 m, and π r² at density 1 gives about
  // 0.082 kg.
  EXPECT_NEAR(body->mass(), 3.14159f * (10.0f / 62.0f) * (10.0f / 62.0f), 1e-4f);

  tank->transform().setRotation(180.0f);  // logic turns the vehicle
  step();
  // At 180° the local (40, 0) points to the left of the tank: 100 - 40 = 60.
  EXPECT_EQ(world().overlapPoint({60, 0}), circle);  // the shape went round with the body
  EXPECT_EQ(world().overlapPoint({100, 40}), nullptr);
}

}  // namespace
