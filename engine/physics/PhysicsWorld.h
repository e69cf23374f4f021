// The scene's 2-D physics: a gravity-free Box2D world, stepped once per fixed step.
// A step pushes transforms that logic moved into their bodies, simulates, writes body
// poses back to the transforms, then delivers contacts as enter / stay (every step while
// touching) / exit to the components of both objects: those on the collider's object
// and, if different, on its rigidbody's object, when enabled and on an active object
// that is not being destroyed. A pair counts as a trigger when either collider is one.
//
// Body changes asked for inside contact callbacks (creating, enabling, teleporting,
// retyping bodies and colliders) take effect once all callbacks of that step are done.
// Removing a collider or a body (disable, deactivate, destroy) delivers the exits of its
// contacts right away, while both colliders still exist.
//
// Box2D works in metres; the API speaks world points, kPointsPerMeter to a metre, so a
// cell of the grid is about a metre and Box2D's per-step motion cap (2 m) is 124 points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Units.h"

class b2Body;
class b2Fixture;
class b2World;

namespace eng {

class Collider2D;
class Rigidbody2D;

enum class TriggerFilter { Any, SolidOnly, TriggersOnly };

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;             // world points
  Vec2 normal;            // unit, out of the hit surface
  float fraction = 0.0f;  // along the ray, 0 at its start, 1 at its end
  float distance = 0.0f;  // points from the start
};

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  static PhysicsWorld& of(Scene& scene) { return scene.system<PhysicsWorld>(); }

  void fixedStep(float dt) override;

  // Queries see enabled colliders only. A ray starting inside a collider does not hit it.
  Collider2D* overlapPoint(Vec2 point, TriggerFilter filter = TriggerFilter::Any) const;
  // Replaces out's contents; returns their number. Each collider is listed once.
  size_t overlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out,
                       TriggerFilter filter = TriggerFilter::Any) const;
  std::optional<RaycastHit2D> raycast(Vec2 from, Vec2 to, TriggerFilter filter = TriggerFilter::Any) const;

  // Bodies in the world, the implicit static ones of bare colliders included.
  size_t bodyCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct State;
  class Listener;

  // What a Box2D body points back to: the object whose transform it follows and, unless
  // it is the implicit static body of a bare collider, its Rigidbody2D.
  struct BodyLink {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    uint32_t syncedVersion = 0;  // transform version the body last agreed with
    Vec2 syncedPosition;         // pose last written to or read from the transform
    float syncedAngle = 0.0f;    // radians
  };

  // Brackets a change by a component; exits it caused are delivered when the outermost
  // one ends, so callbacks never run while our own bookkeeping is half done.
  class Op {
   public:
    explicit Op(PhysicsWorld& world);
    ~Op();
    Op(const Op&) = delete;
    Op& operator=(const Op&) = delete;

   private:
    PhysicsWorld& world_;
  };

  static Collider2D* colliderOf(const b2Fixture* fixture);
  static BodyLink* linkOf(const b2Body* body);

  // True while contact callbacks of a step run: structural changes must wait.
  bool deferring() const;
  void defer(Rigidbody2D& body);
  void defer(Collider2D& collider);
  // A static body at the link's object; the owner sets its type.
  b2Body* createBody(BodyLink& link, bool enabled);
  void destroyBody(BodyLink& link);
  // Moves the body to its object's transform.
  void teleport(BodyLink& link);
  // The body has a move or a force waiting for the next step.
  void requestPreStep(Rigidbody2D& body);

  void beforeStep(float dt);
  void afterStep();
  void writeBackPoses();
  void deliverStep();
  void applyDeferred();
  void deliverEnded();

  std::unique_ptr<State> s_;
};

}  // namespace eng
