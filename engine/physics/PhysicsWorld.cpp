/*
 * Owns the Box2D world and connects it to transforms and component callbacks. A fixed step moves
 * bodies whose transforms changed, simulates, writes the new poses back, delivers callbacks and
 * finally applies queued edits. The contact listener only records: touching colliders are kept as
 * pairs, finished ones go to an ended list, and callbacks run later from those records. While
 * Box2D is locked or callbacks are being delivered, edits to bodies and colliders are queued.
 * Outside a step, an Op scope groups edits and delivers the resulting exits when the outermost one
 * closes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Identifies two colliders regardless of order, provided it is built by keyOf.
struct PairKey {
  const Collider2D* low;
  const Collider2D* high;
  bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    size_t a = std::hash<const void*>()(k.low);
    return a ^ (std::hash<const void*>()(k.high) + 0x9e3779b9u + (a << 6) + (a >> 2));
  }
};

PairKey keyOf(const Collider2D* x, const Collider2D* y) {
  // std::less gives a total order even for unrelated pointers, which the plain operator does not
  // promise.
  return std::less<const Collider2D*>()(x, y) ? PairKey{x, y} : PairKey{y, x};
}

// Two colliders touching through one or more of their fixtures.
struct Pair {
  // The raw pointers identify the pair and rebuild its key; delivery goes through the refs, which
  // can tell that a component is gone.
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Ref<Collider2D> refA, refB;
  Ref<Rigidbody2D> bodyA, bodyB;
  bool trigger = false;
  bool announced = false;  // enter delivered
  Vec2 relativeVelocity;   // b's minus a's, as they met
  // Not empty while the pair is listed, because EndContact removes the pair along with its last
  // contact.
  std::vector<b2Contact*> contacts;
};

// Snapshot of a pair whose last contact has ended. It holds refs and no contacts, since the
// colliders may be gone by the time it is delivered.
struct Ended {
  Ref<Collider2D> a, b;
  Ref<Rigidbody2D> bodyA, bodyB;
  bool trigger = false;
  bool announced = false;
  Vec2 relativeVelocity;
};

enum class Phase { Enter, Stay, Exit };

Collider2D* ownerOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Velocity of the body's centre of mass; spin at the contact point is not included.
Vec2 velocityOf(const b2Fixture* f) { return toPoints(f->GetBody()->GetLinearVelocity()); }

// b's velocity minus a's, through one of their contacts (whose fixture A may be either side).
Vec2 relativeVelocity(const Collider2D* a, const b2Contact* c) {
  const b2Fixture* fa = c->GetFixtureA();
  const b2Fixture* fb = c->GetFixtureB();
  if (ownerOf(fa) != a) std::swap(fa, fb);
  return velocityOf(fb) - velocityOf(fa);
}

bool passes(const b2Fixture* f, TriggerFilter filter) {
  switch (filter) {
    case TriggerFilter::Any: return true;
    case TriggerFilter::SolidOnly: return !f->IsSensor();
    case TriggerFilter::TriggersOnly: return f->IsSensor();
  }
  return true;
}

// The hooks of one side, per phase.
void collisionHook(Component& c, Phase phase, const Collision2D& collision) {
  switch (phase) {
    case Phase::Enter: c.onCollisionEnter2D(collision); break;
    case Phase::Stay: c.onCollisionStay2D(collision); break;
    case Phase::Exit: c.onCollisionExit2D(collision); break;
  }
}

void triggerHook(Component& c, Phase phase, Collider2D& other) {
  switch (phase) {
    case Phase::Enter: c.onTriggerEnter2D(other); break;
    case Phase::Stay: c.onTriggerStay2D(other); break;
    case Phase::Exit: c.onTriggerExit2D(other); break;
  }
}

// Calls f on every receiving component of one side: those on the collider's object and,
// if different, on its body's object. Stops when the other collider goes away.
template <class F>
void forReceivers(const Ref<Collider2D>& self, const Ref<Rigidbody2D>& selfBody, const Ref<Collider2D>& other, F&& f) {
  Collider2D* own = self.get();
  if (!own) return;
  ObjRef objects[2] = {&own->gameObject(), nullptr};
  // The body's object is added only when it differs from the collider's, so no component is called
  // twice.
  if (Rigidbody2D* rb = selfBody.get(); rb && &rb->gameObject() != &own->gameObject()) objects[1] = &rb->gameObject();
  for (const ObjRef& ref : objects) {
    // Refs and the component count are read again for each call, because a callback may destroy an
    // object or change its component list.
    for (size_t i = 0;; ++i) {
      GameObject* object = ref.get();
      Collider2D* o = other.get();
      if (!object || !o || object->isDestroying() || i >= object->components().size()) break;
      Component& c = *object->components()[i];
      if (c.isActiveAndEnabled()) f(c, *o);
    }
  }
}

}  // namespace

// Box2D calls this during a step and also when a touching fixture or body is destroyed, so it only
// records and never runs component code.
class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(State& state) : s_(state) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  State& s_;
};

struct PhysicsWorld::State {
  // Gravity is zero in this world.
  State() : world(b2Vec2(0.0f, 0.0f)), listener(*this) { world.SetContactListener(&listener); }

  b2World world;
  Listener listener;
  // Densely packed, in no stable order. index maps each key to its position here, so the two must
  // change together.
  std::vector<Pair> pairs;
  std::unordered_map<PairKey, size_t, PairKeyHash> index;
  std::vector<Ended> ended;
  std::vector<Ref<Rigidbody2D>> deferredBodies;
  std::vector<Ref<Collider2D>> deferredColliders;
  std::vector<Ref<Rigidbody2D>> preStep;
  // Number of open Op scopes; they may nest.
  int opDepth = 0;
  bool delivering = false;
};

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  PairKey key = keyOf(a, b);
  // The size before insertion is the slot a new pair will take. Further contacts between the same
  // colliders, such as the pieces of a split polygon, find the existing entry.
  auto [it, fresh] = s_.index.try_emplace(key, s_.pairs.size());
  if (fresh) {
    Pair& p = s_.pairs.emplace_back();
    p.a = a;
    p.b = b;
    p.refA = a;
    p.refB = b;
    p.bodyA = linkOf(fa->GetBody())->rigidbody;
    p.bodyB = linkOf(fb->GetBody())->rigidbody;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    // Stored now because the solver changes the velocities before the enter callback runs.
    p.relativeVelocity = relativeVelocity(a, contact);
  }
  s_.pairs[it->second].contacts.push_back(contact);
}

void PhysicsWorld::Listener::EndContact(b2Contact* contact) {
  auto it = s_.index.find(keyOf(colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB())));
  if (it == s_.index.end()) return;
  size_t at = it->second;
  Pair& p = s_.pairs[at];
  std::erase(p.contacts, contact);
  // The colliders still touch through another fixture, so the pair has not ended.
  if (!p.contacts.empty()) return;
  // Copied out before the slot is overwritten below.
  s_.ended.push_back({p.refA, p.refB, p.bodyA, p.bodyB, p.trigger, p.announced, relativeVelocity(p.a, contact)});
  s_.index.erase(it);
  if (at != s_.pairs.size() - 1) {
    // Fills the gap with the last pair: removing slot 0 of three moves pair 2 into slot 0 and
    // points its index entry there.
    s_.pairs[at] = std::move(s_.pairs.back());
    s_.index[keyOf(s_.pairs[at].a, s_.pairs[at].b)] = at;
  }
  s_.pairs.pop_back();
}

PhysicsWorld::PhysicsWorld(Scene&) : s_(std::make_unique<State>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Collider2D* PhysicsWorld::colliderOf(const b2Fixture* fixture) { return ownerOf(fixture); }

PhysicsWorld::BodyLink* PhysicsWorld::linkOf(const b2Body* body) {
  return reinterpret_cast<BodyLink*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

PhysicsWorld::Op::Op(PhysicsWorld& world) : world_(world) { ++world_.s_->opDepth; }

PhysicsWorld::Op::~Op() {
  // During delivery nothing is sent from here; exits recorded meanwhile go out when applyDeferred
  // closes its own Op.
  if (--world_.s_->opDepth == 0 && !world_.s_->delivering) world_.deliverEnded();
}

// Box2D refuses edits while locked. During delivery they wait so that the contacts being reported
// are not changed by a sync midway.
bool PhysicsWorld::deferring() const { return s_->delivering || s_->world.IsLocked(); }

void PhysicsWorld::defer(Rigidbody2D& body) {
  // The flag keeps a body from being queued twice, however many settings a callback changes.
  if (body.syncQueued_) return;
  body.syncQueued_ = true;
  s_->deferredBodies.emplace_back(&body);
}

void PhysicsWorld::defer(Collider2D& collider) {
  if (collider.syncQueued_) return;
  collider.syncQueued_ = true;
  s_->deferredColliders.emplace_back(&collider);
}

void PhysicsWorld::requestPreStep(Rigidbody2D& body) {
  if (body.preStepQueued_) return;
  body.preStepQueued_ = true;
  s_->preStep.emplace_back(&body);
}

// Creates a static body at the object's world pose. The body stores the link's address, so the
// link must stay in place until destroyBody.
b2Body* PhysicsWorld::createBody(BodyLink& link, bool enabled) {
  const Transform& t = link.object->transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = toMeters<b2Vec2>(t.position());
  def.angle = t.rotation() / kDegreesPerRadian;
  def.enabled = enabled;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
  link.body = s_->world.CreateBody(&def);
  // Recording the pose as synced keeps the next step from treating the fresh body as moved.
  link.syncedVersion = t.version();
  link.syncedPosition = t.position();
  link.syncedAngle = def.angle;
  return link.body;
}

void PhysicsWorld::destroyBody(BodyLink& link) {
  if (!link.body) return;
  // Ends the body's contacts through the listener and frees its fixtures, so pointers to them are
  // dead afterwards.
  s_->world.DestroyBody(link.body);
  link.body = nullptr;
}

void PhysicsWorld::teleport(BodyLink& link) {
  const Transform& t = link.object->transform();
  Vec2 p = t.position();
  // Keep the body's angle continuous: take the turn of the new angle nearest to it.
  float current = link.body->GetAngle();
  // From 350 degrees to a transform at 10, the remainder is +20 and the body goes to 370, not back
  // by 340.
  float angle = current + std::remainder(t.rotation() / kDegreesPerRadian - current, 2.0f * b2_pi);
  link.body->SetTransform(toMeters<b2Vec2>(p), angle);
  // SetTransform does not wake a sleeping body, which would then not react at its new place.
  if (link.body->GetType() != b2_staticBody) link.body->SetAwake(true);
  link.syncedVersion = t.version();
  link.syncedPosition = p;
  link.syncedAngle = angle;
}

void PhysicsWorld::fixedStep(float dt) {
  // Rejects NaN as well as zero and negative steps.
  if (!(dt > 0.0f)) return;
  beforeStep(dt);
  s_->world.Step(dt, kVelocityIterations, kPositionIterations);
  afterStep();
  // Runs ahead of the callbacks, so they see transforms that match the simulated poses.
  writeBackPoses();
  deliverStep();
  applyDeferred();
}

void PhysicsWorld::beforeStep(float dt) {
  for (b2Body* body = s_->world.GetBodyList(); body; body = body->GetNext()) {
    BodyLink& link = *linkOf(body);
    // Versions are compared for inequality only. The count includes ancestors, so moving a parent
    // object also carries the body along.
    if (link.object->transform().version() != link.syncedVersion) teleport(link);
  }
  // Follows the teleports, so this work starts from poses that are up to date.
  for (const Ref<Rigidbody2D>& ref : s_->preStep)
    if (Rigidbody2D* rb = ref.get(); rb && rb->link_.body) rb->applyPreStep(dt);
}

void PhysicsWorld::afterStep() {
  std::erase_if(s_->preStep, [](const Ref<Rigidbody2D>& ref) {
    Rigidbody2D* rb = ref.get();
    if (!rb) return true;
    if (!rb->link_.body) return false;  // its body is still to come
    rb->finishMove();
    // Lets requestPreStep queue the body again for the next step.
    rb->preStepQueued_ = false;
    return true;
  });
}

void PhysicsWorld::writeBackPoses() {
  for (b2Body* body = s_->world.GetBodyList(); body; body = body->GetNext()) {
    // Static, disabled and sleeping bodies were not moved by the step, so their transforms stay
    // untouched.
    if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
    BodyLink& link = *linkOf(body);
    Vec2 p = toPoints(body->GetPosition());
    float angle = body->GetAngle();
    if (p == link.syncedPosition && angle == link.syncedAngle) continue;
    Transform& t = link.object->transform();
    t.setPosition(p);
    // The body's angle grows past a full turn, so the transform gets a normalized value while the
    // link keeps the raw one.
    t.setRotation(normalizedDegrees(angle * kDegreesPerRadian));
    // Read after both setters, which raise the version themselves; otherwise the next step would
    // take this write for a move by game logic.
    link.syncedVersion = t.version();
    link.syncedPosition = p;
    link.syncedAngle = angle;
  }
}

namespace {

// Contact points as one side sees them: normals from the other collider towards it.
void contactPointsFor(const Collider2D* self, const std::vector<b2Contact*>& contacts,
                      std::vector<ContactPoint2D>& out) {
  out.clear();
  for (b2Contact* c : contacts) {
    // Sensor contacts carry no manifold points.
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // Box2D's normal runs from fixture A to fixture B.
    Vec2 normal{wm.normal.x, wm.normal.y};
    // When self is fixture A the normal points away from it, so it is flipped.
    if (ownerOf(c->GetFixtureA()) == self) normal = -normal;
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) out.push_back({toPoints(wm.points[i]), normal});
  }
}

// What a single delivery needs, whether the pair is live or already ended. contacts stays null for
// an ended pair, which leaves its point list empty.
struct Touch {
  Ref<Collider2D> a, b;
  Ref<Rigidbody2D> bodyA, bodyB;
  bool trigger = false;
  Vec2 relativeVelocity;                              // b's minus a's
  const std::vector<b2Contact*>* contacts = nullptr;  // live contacts, for enter and stay
};

// Reports one phase to both sides, a first and then b. The second side sees the same event with
// the roles swapped and the velocity negated.
void deliver(const Touch& t, Phase phase) {
  struct Side {
    const Ref<Collider2D>& self;
    const Ref<Rigidbody2D>& selfBody;
    const Ref<Collider2D>& other;
    const Ref<Rigidbody2D>& otherBody;
    Vec2 relativeVelocity;
    std::vector<ContactPoint2D> points;
  };
  Side sides[2] = {{t.a, t.bodyA, t.b, t.bodyB, t.relativeVelocity, {}},
                   {t.b, t.bodyB, t.a, t.bodyA, -t.relativeVelocity, {}}};
  // Both sides' points first: a callback may end the contact and free Box2D's record.
  if (!t.trigger && t.contacts)
    for (Side& side : sides) contactPointsFor(side.self.get(), *t.contacts, side.points);
  for (const Side& side : sides) {
    // Triggers receive just the other collider, with no points or velocity.
    if (t.trigger) {
      forReceivers(side.self, side.selfBody, side.other,
                   [&](Component& c, Collider2D& o) { triggerHook(c, phase, o); });
      continue;
    }
    forReceivers(side.self, side.selfBody, side.other, [&](Component& c, Collider2D& o) {
      Collision2D collision;
      collision.collider = &o;
      collision.otherCollider = side.self.get();
      collision.rigidbody = side.otherBody.get();
      collision.otherRigidbody = side.selfBody.get();
      collision.gameObject = &o.gameObject();
      collision.relativeVelocity = side.relativeVelocity;
      // The span refers to this side's local vector, which ends with this function.
      collision.contacts = side.points;
      collisionHook(c, phase, collision);
    });
  }
}

}  // namespace

void PhysicsWorld::deliverEnded() {
  while (!s_->ended.empty()) {
    std::vector<Ended> batch;
    // Callbacks may end further contacts. Swapping the list out keeps the iteration valid, and the
    // outer loop picks up the additions.
    batch.swap(s_->ended);
    for (const Ended& e : batch) {
      Touch t{e.a, e.b, e.bodyA, e.bodyB, e.trigger, e.relativeVelocity, nullptr};
      // Began and ended within one step: it still happened.
      if (!e.announced) deliver(t, Phase::Enter);
      deliver(t, Phase::Exit);
    }
  }
}

void PhysicsWorld::deliverStep() {
  s_->delivering = true;
  // Exits go first, so a pair that parted and met again in one step gets its exit before the new
  // enter.
  deliverEnded();
  struct Due {
    PairKey key;
    Phase phase;
  };
  // Keys and phases are fixed before any callback runs, because positions in pairs can shift while
  // callbacks end contacts.
  std::vector<Due> due;
  due.reserve(s_->pairs.size());
  for (Pair& p : s_->pairs) {
    due.push_back({keyOf(p.a, p.b), p.announced ? Phase::Stay : Phase::Enter});
    p.announced = true;
  }
  for (const Due& d : due) {
    auto it = s_->index.find(d.key);
    // An earlier callback ended this pair; its exit is already recorded in ended.
    if (it == s_->index.end()) continue;
    const Pair& p = s_->pairs[it->second];
    // A stay reports the velocity after this step, an enter the one stored when the pair met.
    Vec2 relative = d.phase == Phase::Stay ? relativeVelocity(p.a, p.contacts.front()) : p.relativeVelocity;
    // The pair lives in a vector a callback may reshuffle: hand over copies.
    std::vector<b2Contact*> contacts = p.contacts;
    Touch t{p.refA, p.refB, p.bodyA, p.bodyB, p.trigger, relative, &contacts};
    deliver(t, d.phase);
  }
  s_->delivering = false;
}

void PhysicsWorld::applyDeferred() {
  // Delivery is over, so closing this scope sends the exits caused by callbacks and by the edits
  // below.
  Op op(*this);
  std::vector<Ref<Rigidbody2D>> bodies;
  // Swapped out, so anything queued while these run lands in a fresh list instead of the one being
  // walked.
  bodies.swap(s_->deferredBodies);
  std::vector<Ref<Collider2D>> colliders;
  colliders.swap(s_->deferredColliders);
  for (const Ref<Rigidbody2D>& ref : bodies)
    if (Rigidbody2D* rb = ref.get()) {
      // Cleared before sync so that the body can be queued again.
      rb->syncQueued_ = false;
      rb->sync();
    }
  // Runs after the bodies, so colliders attach to bodies that already have their queued changes.
  for (const Ref<Collider2D>& ref : colliders)
    if (Collider2D* c = ref.get()) {
      c->syncQueued_ = false;
      c->sync();
    }
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, TriggerFilter filter) const {
  struct Query final : b2QueryCallback {
    b2Vec2 p;
    TriggerFilter filter;
    Collider2D* hit = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      // The tree query only compares bounding boxes, so TestPoint makes the exact check. Returning
      // true continues the search and false ends it.
      if (!passes(f, filter) || !f->TestPoint(p)) return true;
      hit = colliderOf(f);
      // The first match wins, so with overlapping colliders the choice is not by depth or
      // distance.
      return false;
    }
  } q;
  q.p = toMeters<b2Vec2>(point);
  q.filter = filter;
  b2AABB box;
  box.lowerBound = q.p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = q.p + b2Vec2(b2_epsilon, b2_epsilon);
  s_->world.QueryAABB(&q, box);
  return q.hit;
}

size_t PhysicsWorld::overlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                   TriggerFilter filter) const {
  out.clear();
  // A negative or NaN radius finds nothing, but out has still been cleared. Radius 0 is accepted.
  if (!(radius >= 0.0f)) return 0;
  struct Query final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    TriggerFilter filter;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      if (!passes(f, filter)) return true;
      Collider2D* c = colliderOf(f);
      // A collider made of several fixtures is reported once.
      if (std::find(out->begin(), out->end(), c) != out->end()) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out->push_back(c);
      return true;
    }
  } q;
  q.circle.m_radius = toMeters(radius);
  q.at.Set(toMeters<b2Vec2>(center), 0.0f);
  q.filter = filter;
  q.out = &out;
  b2AABB box;
  q.circle.ComputeAABB(&box, q.at, 0);
  s_->world.QueryAABB(&q, box);
  return out.size();
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 from, Vec2 to, TriggerFilter filter) const {
  b2Vec2 a = toMeters<b2Vec2>(from);
  b2Vec2 b = toMeters<b2Vec2>(to);
  // Box2D asserts on a ray of no length.
  if (!((b - a).LengthSquared() > 0.0f)) return std::nullopt;
  struct Query final : b2RayCastCallback {
    TriggerFilter filter;
    std::optional<RaycastHit2D> hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      // A result of -1 tells Box2D to ignore this fixture and continue with the ray unchanged.
      if (!passes(f, filter)) return -1.0f;
      hit = RaycastHit2D{colliderOf(f), toPoints(point), {normal.x, normal.y}, fraction, 0.0f};
      // Cuts the ray at this hit, so later reports can only be nearer and the last one stored is
      // the closest.
      return fraction;
    }
  } q;
  q.filter = filter;
  s_->world.RayCast(&q, a, b);
  // Computed from the fraction to stay in points: 0.25 of a 200 point ray is 50.
  if (q.hit) q.hit->distance = q.hit->fraction * Vec2::distance(from, to);
  return q.hit;
}

// Includes the static bodies made for colliders without a Rigidbody2D.
size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(s_->world.GetBodyCount()); }

}  // namespace eng
