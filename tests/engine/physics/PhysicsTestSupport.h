// Shared by the physics tests: a fixture that builds bodies in one call and a component
// that writes every contact callback into a journal.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace physics_test {

// Being inline, this is a single journal for all sources of the test binary that include this
// header.
inline std::vector<std::string> journal;

// Journal lines read "<self>:<event>:<other object>"; collisions keep their data.
class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

  void onCollisionEnter2D(const eng::Collision2D& c) override { note("enter", c); }
  void onCollisionStay2D(const eng::Collision2D& c) override { note("stay", c); }
  void onCollisionExit2D(const eng::Collision2D& c) override { note("exit", c); }
  void onTriggerEnter2D(eng::Collider2D& other) override { noteTrigger("tenter", other); }
  void onTriggerStay2D(eng::Collider2D& other) override { noteTrigger("tstay", other); }
  void onTriggerExit2D(eng::Collider2D& other) override { noteTrigger("texit", other); }

  // A copy of what the callback received. The contacts go into a vector of their own, so a test
  // can read them after the step. The pointers own nothing and are good only while those objects
  // live.
  struct Seen {
    std::string event;
    eng::Collider2D* collider;
    eng::Collider2D* otherCollider;
    eng::Rigidbody2D* rigidbody;
    eng::Rigidbody2D* otherRigidbody;
    eng::Vec2 relativeVelocity;
    std::vector<eng::ContactPoint2D> contacts;
  };
  std::vector<Seen> seen;

 private:
  void note(const char* event, const eng::Collision2D& c) {
    // c.gameObject is the object that was hit, so when ball "a" meets "b" its recorder writes
    // "a:enter:b".
    journal.push_back(tag_ + ":" + event + ":" + c.gameObject->name);
    seen.push_back({event,
                    c.collider,
                    c.otherCollider,
                    c.rigidbody,
                    c.otherRigidbody,
                    c.relativeVelocity,
                    {c.contacts.begin(), c.contacts.end()}});
  }
  // A trigger callback brings only the other collider, so it leaves a journal line and no entry in
  // seen.
  void noteTrigger(const char* event, eng::Collider2D& other) {
    journal.push_back(tag_ + ":" + event + ":" + other.gameObject().name);
  }

  std::string tag_;
};

// Compares whole lines, so count("a:stay:b") is the number of stay callbacks a received for b.
inline size_t count(const std::string& line) {
  return static_cast<size_t>(std::count(journal.begin(), journal.end(), line));
}

class PhysicsFixture : public EngineFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    EngineFixture::SetUp();
    // Runs after the base SetUp so that each test begins with an empty journal.
    journal.clear();
  }

  eng::PhysicsWorld& world() { return eng::PhysicsWorld::of(scene()); }
  // Steps the physics world directly instead of running a frame, so the number of steps is exact:
  // step(50) is 50 * 0.02 = 1 second.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world().fixedStep(kStep);
  }

  eng::GameObject* object(const std::string& name, eng::Vec2 at, eng::Transform* parent = nullptr) {
    eng::GameObject* o = scene().createObject(name, parent);
    // Set after the parent is in place and through setPosition, so "at" is a world position for
    // child objects too.
    o->transform().setPosition(at);
    return o;
  }
  // An object with a recorder, a body of the given type (none for a bare collider) and a circle.
  eng::GameObject* ball(const std::string& name, eng::Vec2 at, float radius, bool withBody = true,
                        eng::BodyType type = eng::BodyType::Dynamic) {
    eng::GameObject* o = object(name, at);
    o->addComponent<Recorder>(name);
    if (withBody) o->addComponent<eng::Rigidbody2D>()->setBodyType(type);
    o->addComponent<eng::CircleCollider2D>()->setRadius(radius);
    return o;
  }
  // Unlike ball, this adds no body unless asked, and the body is then static by default. A plain
  // box is a bare collider.
  eng::GameObject* box(const std::string& name, eng::Vec2 at, eng::Vec2 size, bool withBody = false,
                       eng::BodyType type = eng::BodyType::Static) {
    eng::GameObject* o = object(name, at);
    o->addComponent<Recorder>(name);
    if (withBody) o->addComponent<eng::Rigidbody2D>()->setBodyType(type);
    o->addComponent<eng::BoxCollider2D>()->setSize(size);
    return o;
  }
  // These helpers dereference the lookup unchecked, so the component must exist: rb() needs an
  // object built with a body. collider() asks for the base type and so serves circles and boxes
  // alike.
  static eng::Rigidbody2D& rb(eng::GameObject* o) { return *o->getComponent<eng::Rigidbody2D>(); }
  static eng::Collider2D& collider(eng::GameObject* o) { return *o->getComponent<eng::Collider2D>(); }
  static Recorder& recorder(eng::GameObject* o) { return *o->getComponent<Recorder>(); }
};

}  // namespace physics_test
