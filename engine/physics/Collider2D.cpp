/*
 * Turns collider settings into Box2D fixtures and keeps the two in agreement. Setters and the
 * enable hooks record what changed and call requestSync, which runs sync at once or queues it
 * while the world cannot be edited. sync detaches, attaches or updates the material in place,
 * whichever the flags call for. On attach, the subclass describes its outline to a ShapeSink,
 * which creates fixtures on the nearest Rigidbody2D's body or on a static body owned by the
 * collider.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

// Box2D welds points closer than this and asserts when fewer than three remain, or
// when the outline has (almost) no area: we check first.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr size_t kMaxPieceVertices = b2_maxPolygonVertices;

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line.
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace formula; the absolute value makes the winding irrelevant.
float area(std::span<const b2Vec2> polygon) {
  float twice = 0.0f;
  for (size_t i = 0; i < polygon.size(); ++i) twice += b2Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return 0.5f * std::abs(twice);
}

// Counter-clockwise, without near-duplicate or collinear points (monotone chain).
std::vector<b2Vec2> convexHull(const std::vector<b2Vec2>& points) {
  std::vector<b2Vec2> unique;
  for (b2Vec2 p : points) {
    if (!p.IsValid()) continue;
    bool near = std::any_of(unique.begin(), unique.end(),
                            [&](b2Vec2 q) { return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance; });
    if (!near) unique.push_back(p);
  }
  if (unique.size() < 3) return {};
  std::sort(unique.begin(), unique.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Room for the lower and upper chains together, before popped points are overwritten.
  std::vector<b2Vec2> hull(2 * unique.size());
  size_t k = 0;
  for (b2Vec2 p : unique) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Walks back for the upper chain. The bound in lower keeps this pass from popping points of the
  // finished lower chain.
  for (size_t i = unique.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i - 1]) <= 0.0f) --k;
    hull[k++] = unique[i - 1];
  }
  // The last point repeats the first. Collinear input ends up with two points here, which
  // polygon() rejects.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

// Turns a collider's outline, given in its object's local space, into fixtures on the
// body: through the object's transform (lossy scale included) into the frame of the
// body's object, in metres.
class ShapeSink {
 public:
  // Keeps references to the collider, its transform and the output list, so a sink must not
  // outlive the attach call that builds it.
  ShapeSink(const Collider2D& collider, const Transform& body, b2Body* box2dBody, std::vector<b2Fixture*>& out)
      : collider_(collider),
        own_(collider.transform()),
        bodyPosition_(body.position()),
        bodyRotation_(body.rotation()),
        body_(box2dBody),
        out_(out) {}

  void circle(Vec2 center, float radius) {
    Vec2 s = own_.lossyScale();
    // A circle cannot become an ellipse, so the larger axis wins: radius 10 at scale (2, -3) gives
    // 30.
    float scaled = radius * std::max(std::abs(s.x), std::abs(s.y));
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    if (!(scaled > 0.0f)) {
      warnEmpty();
      return;
    }
    b2CircleShape shape;
    shape.m_p = toMeters<b2Vec2>(toBody(center));
    shape.m_radius = toMeters(scaled);
    add(shape);
  }

  void polygon(std::span<const Vec2> points) {
    // Points are transformed before the hull is built, because a mirroring scale reverses their
    // winding and the hull restores it.
    std::vector<b2Vec2> inBody;
    inBody.reserve(points.size());
    for (Vec2 p : points) inBody.push_back(toMeters<b2Vec2>(toBody(p)));
    std::vector<b2Vec2> hull = convexHull(inBody);
    if (hull.size() < 3 || area(hull) < kMinArea) {
      warnEmpty();
      return;
    }
    // Box2D takes at most eight vertices: fan larger hulls into pieces around vertex 0.
    for (size_t start = 1; start + 1 < hull.size(); start += kMaxPieceVertices - 2) {
      std::vector<b2Vec2> piece{hull[0]};
      // Neighbouring pieces share an edge. A hull of 10 gives vertices 0 to 7, then start moves
      // from 1 to 7 and the second piece is 0, 7, 8, 9.
      size_t end = std::min(hull.size(), start + kMaxPieceVertices - 1);
      piece.insert(piece.end(), hull.begin() + static_cast<std::ptrdiff_t>(start),
                   hull.begin() + static_cast<std::ptrdiff_t>(end));
      // A sliver piece could trip Box2D's checks even though the whole hull is large enough.
      if (area(piece) < kMinArea) continue;
      b2PolygonShape shape;
      shape.Set(piece.data(), static_cast<int32>(piece.size()));
      add(shape);
    }
  }

 private:
  // Only position and rotation of the body are undone. Box2D bodies have no scale, so the scale
  // must stay in the shape itself.
  Vec2 toBody(Vec2 local) const { return (own_.localToWorld(local) - bodyPosition_).rotated(-bodyRotation_); }

  void add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = collider_.density();
    def.friction = collider_.friction();
    def.restitution = collider_.restitution();
    def.isSensor = collider_.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    // CreateFixture clones the shape, so the callers can pass one from the stack.
    out_.push_back(body_->CreateFixture(&def));
  }

  void warnEmpty() const {
    Log::warning("Collider on \"" + own_.gameObject().name + "\" has no area and collides with nothing");
  }

  const Collider2D& collider_;
  const Transform& own_;
  Vec2 bodyPosition_;
  float bodyRotation_;
  b2Body* body_;
  std::vector<b2Fixture*>& out_;
};

Collider2D::~Collider2D() = default;

void Collider2D::onEnable() {
  live_ = true;
  requestSync();
}

void Collider2D::onDisable() {
  live_ = false;
  requestSync();
}

void Collider2D::onDestroy() {
  // attached_ implies world_ is set, since attaching only happens through requestSync.
  if (!attached_) return;
  // Immediate even inside callbacks: the component's memory goes with it.
  PhysicsWorld::Op op(*world_);
  detach();
}

void Collider2D::shapeChanged() {
  // Geometry and the sensor flag take effect by rebuilding the fixtures, which ends current
  // contacts. Material changes avoid that.
  shapeDirty_ = true;
  requestSync();
}

void Collider2D::materialChanged() {
  materialDirty_ = true;
  requestSync();
}

void Collider2D::requestSync() {
  // Before the first enable there is nothing to update; attach reads the current settings later.
  if (!live_ && !attached_) return;
  if (!world_) world_ = &PhysicsWorld::of(scene());
  if (world_->deferring()) {
    world_->defer(*this);
    return;
  }
  // Holds back exit callbacks until sync has finished, so they don't run on a half-updated
  // collider.
  PhysicsWorld::Op op(*world_);
  sync();
}

void Collider2D::sync() {
  // Also catches a collider whose nearest Rigidbody2D has changed, for instance after
  // re-parenting.
  if (attached_ && (!live_ || shapeDirty_ || gameObject().getComponentInParent<Rigidbody2D>() != attachedRigidbody()))
    detach();
  if (live_ && !attached_)
    attach();
  else if (attached_ && materialDirty_)
    applyMaterial();
  // Cleared on every path, because attach has already copied the current material into the new
  // fixtures.
  materialDirty_ = false;
}

void Collider2D::attach() {
  Rigidbody2D* rb = gameObject().getComponentInParent<Rigidbody2D>();
  b2Body* body = nullptr;
  if (rb) {
    body = rb->ensureBody();
  } else {
    // createBody reads the pose through link.object, so it is set first.
    ownLink_.object = &gameObject();
    ownLink_.rigidbody = nullptr;
    body = world_->createBody(ownLink_, true);
  }
  ShapeSink sink(*this, rb ? rb->transform() : transform(), body, fixtures_);
  describe(sink);
  if (rb)
    rb->applyMass();
  else if (fixtures_.empty())
    world_->destroyBody(ownLink_);
  // Set even when the outline produced no fixtures, so that a later sync does not take the
  // collider for an unattached one.
  attached_ = true;
  shapeDirty_ = false;
}

void Collider2D::detach() {
  if (!attached_) return;
  attached_ = false;
  if (ownLink_.body) {
    world_->destroyBody(ownLink_);  // takes the fixtures along
    fixtures_.clear();
    return;
  }
  if (fixtures_.empty()) return;
  // The rigidbody is found through the first fixture, so it must be looked up before the list is
  // cleared.
  Rigidbody2D* rb = attachedRigidbody();
  b2Body* body = fixtures_.front()->GetBody();
  for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
  if (rb) rb->applyMass();
}

void Collider2D::applyMaterial() {
  if (fixtures_.empty()) return;
  for (b2Fixture* f : fixtures_) {
    // SetDensity alone does not update the body's mass, hence the applyMass call at the end.
    f->SetDensity(density_);
    f->SetFriction(friction_);
    f->SetRestitution(restitution_);
  }
  // Contacts mix the two materials once; make them mix again.
  b2Body* body = fixtures_.front()->GetBody();
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // The body's list also holds contacts of other colliders on the same body; those keep their
    // values.
    if (PhysicsWorld::colliderOf(c->GetFixtureA()) != this && PhysicsWorld::colliderOf(c->GetFixtureB()) != this)
      continue;
    c->ResetFriction();
    c->ResetRestitution();
  }
  if (Rigidbody2D* rb = attachedRigidbody()) rb->applyMass();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return fixtures_.empty() ? nullptr : PhysicsWorld::linkOf(fixtures_.front()->GetBody())->rigidbody;
}

void Collider2D::setIsTrigger(bool trigger) {
  // An unchanged value must not rebuild the fixtures and end contacts for nothing.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider2D::setDensity(float density) {
  // The argument order makes NaN come out as 0, like a negative value.
  density_ = std::max(0.0f, density);
  materialChanged();
}

void Collider2D::setFriction(float friction) {
  friction_ = std::max(0.0f, friction);
  materialChanged();
}

void Collider2D::setRestitution(float restitution) {
  restitution_ = std::max(0.0f, restitution);
  materialChanged();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider2D::refreshShape() { shapeChanged(); }

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::describe(ShapeSink& sink) const { sink.circle(offset(), radius_); }

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::setAngle(float degrees) {
  angle_ = degrees;
  shapeChanged();
}

void BoxCollider2D::describe(ShapeSink& sink) const {
  // Corners turn before the offset is added, so the box spins about its own centre. At 90 degrees
  // and size (4, 2), the corner (-2, -1) goes to (1, -2).
  Vec2 h = size_ * 0.5f;
  const Vec2 corners[4] = {offset() + Vec2{-h.x, -h.y}.rotated(angle_), offset() + Vec2{h.x, -h.y}.rotated(angle_),
                           offset() + Vec2{h.x, h.y}.rotated(angle_), offset() + Vec2{-h.x, h.y}.rotated(angle_)};
  sink.polygon(corners);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void PolygonCollider2D::describe(ShapeSink& sink) const {
  std::vector<Vec2> moved;
  moved.reserve(points_.size());
  for (Vec2 p : points_) moved.push_back(p + offset());
  sink.polygon(moved);
}

}  // namespace eng
