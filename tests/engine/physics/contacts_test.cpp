/*
 * Drives bodies into each other and checks which contact callbacks reach the components on both
 * sides. Recorder components add entries such as "a:enter:b" (receiver, event, other side) to a
 * shared journal and keep the details of collisions in their own seen list. A typical test brings
 * a ball to rest against a wall, clears the journal, changes one thing, steps the world and counts
 * the entries that follow. The later tests change the world from inside a callback, put the
 * collider on a child object and stop time.
 */
#include <functional>
#include <ostream>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::BodyType;
using eng::GameObject;
using eng::Vec2;
using physics_test::count;
using physics_test::journal;
using physics_test::Recorder;

class PhysicsContacts : public physics_test::PhysicsFixture {
 protected:
  // A ball driven into a bare static wall (left face at x = 30) until it rests against it.
  void restAgainstWall() {
    // The ball's right edge starts at 20 and the wall's face is at 30. At 300 points/s and 0.02 s
    // a step the ball covers 6 points a step, so it touches after about two steps, and the limit
    // of 20 is only reached when no contact is reported.
    a_ = ball("a", {0, 0}, 20);
    b_ = box("b", {50, 0}, {40, 40});
    rb(a_).setVelocity({300, 0});
    for (int i = 0; i < 20 && count("a:enter:b") == 0; ++i) step();
    ASSERT_EQ(count("a:enter:b"), 1u);
    step(3);
  }

  // Both are set by restAgainstWall() and stay null in tests that do not call it.
  GameObject* a_ = nullptr;
  GameObject* b_ = nullptr;
};

TEST_F(PhysicsContacts, CollisionEntersStaysEveryStepAndExitsOnBothSides) {
  restAgainstWall();
  EXPECT_EQ(count("b:enter:a"), 1u);
  journal.clear();
  step(5);
  EXPECT_EQ(count("a:stay:b"), 5u);
  EXPECT_EQ(count("b:stay:a"), 5u);
  // Five stays on each of two sides make ten, so the total leaves no room for a repeated enter or
  // a stray exit.
  EXPECT_EQ(journal.size(), 10u);

  // The seen list is separate from the journal, so its first entry is still the enter, although
  // the journal was cleared.
  const Recorder::Seen& enter = recorder(a_).seen.front();
  // In a collision, collider and rigidbody belong to the side that was met, while otherCollider
  // and otherRigidbody are the receiver's own.
  EXPECT_EQ(enter.collider, &collider(b_));
  EXPECT_EQ(enter.otherCollider, &collider(a_));
  EXPECT_EQ(enter.rigidbody, nullptr);  // a bare collider
  EXPECT_EQ(enter.otherRigidbody, &rb(a_));
  EXPECT_NEAR(enter.relativeVelocity.x, -300.0f, 1.0f);  // the wall's velocity minus a's, as they met
  ASSERT_FALSE(enter.contacts.empty());
  EXPECT_NEAR(enter.contacts[0].point.x, 30.0f, 2.0f);
  EXPECT_NEAR(enter.contacts[0].normal.x, -1.0f, 1e-3f);  // from the wall towards a
  const Recorder::Seen& wallSide = recorder(b_).seen.front();
  EXPECT_EQ(wallSide.collider, &collider(a_));
  EXPECT_EQ(wallSide.rigidbody, &rb(a_));
  EXPECT_NEAR(wallSide.contacts[0].normal.x, 1.0f, 1e-3f);

  a_->transform().setPosition({-300, 0});  // logic teleports it away
  journal.clear();
  step(3);
  EXPECT_EQ(count("a:exit:b"), 1u);
  EXPECT_EQ(count("b:exit:a"), 1u);
  EXPECT_EQ(journal.size(), 2u);
  // Once the two are apart there are no touching points left to report.
  EXPECT_TRUE(recorder(a_).seen.back().contacts.empty());
}

TEST_F(PhysicsContacts, TriggerAreaSeesAUnitPassThrough) {
  GameObject* unit = ball("unit", {0, 0}, 10);
  GameObject* area = box("area", {60, 0}, {40, 40});
  collider(area).setIsTrigger(true);
  rb(unit).setVelocity({600, 0});
  // The area covers x from 40 to 80, so a unit of radius 10 overlaps it while its centre is
  // between 30 and 90. At 12 points a step that lasts about five steps, enough for more than two
  // stays, and 20 steps carry the unit to 240, well past the exit.
  step(20);
  EXPECT_EQ(count("unit:tenter:area"), 1u);
  EXPECT_EQ(count("area:tenter:unit"), 1u);
  EXPECT_GT(count("unit:tstay:area"), 2u);
  EXPECT_EQ(count("unit:tstay:area"), count("area:tstay:unit"));
  EXPECT_EQ(count("unit:texit:area"), 1u);
  EXPECT_EQ(count("area:texit:unit"), 1u);
  EXPECT_TRUE(recorder(unit).seen.empty());           // no collision callbacks
  EXPECT_NEAR(rb(unit).velocity().x, 600.0f, 1e-3f);  // and no push
}

// One way to end a resting contact. The scene is passed along for the endings that have to flush a
// destruction.
struct Ending {
  const char* name;
  std::function<void(GameObject& self, eng::Scene& scene)> end;
  bool selfHearsExit;  // the removed side's own components still get told
  // GoogleTest finds this function by its name and argument types and prints the case name instead
  // of the raw bytes of the struct.
  friend void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }
};

class PhysicsContactEndings : public PhysicsContacts, public ::testing::WithParamInterface<Ending> {};

TEST_P(PhysicsContactEndings, OtherSideHearsOneExitAndNothingAfter) {
  restAgainstWall();
  journal.clear();
  GetParam().end(*a_, scene());
  // Several steps rather than one, so that a second exit or a late stay or enter would show up in
  // the counts.
  step(3);
  EXPECT_EQ(count("b:exit:a"), 1u);
  // When only a component goes or changes, the Recorder on the object is still there to hear the
  // exit. When the whole object is switched off or destroyed, its Recorder goes with it.
  EXPECT_EQ(count("a:exit:b"), GetParam().selfHearsExit ? 1u : 0u);
  EXPECT_EQ(count("b:stay:a"), 0u);
  EXPECT_EQ(count("b:enter:a"), 0u);
}

const Ending kEndings[] = {
    {"ColliderDisabled", [](GameObject& o, eng::Scene&) { o.getComponent<eng::Collider2D>()->setEnabled(false); },
     true},
    {"BodyDisabled", [](GameObject& o, eng::Scene&) { o.getComponent<eng::Rigidbody2D>()->setEnabled(false); }, true},
    {"BodyNotSimulated", [](GameObject& o, eng::Scene&) { o.getComponent<eng::Rigidbody2D>()->setSimulated(false); },
     true},
    // Static against static never touches.
    {"BodyMadeStatic",
     [](GameObject& o, eng::Scene&) { o.getComponent<eng::Rigidbody2D>()->setBodyType(BodyType::Static); }, true},
    {"ObjectDeactivated", [](GameObject& o, eng::Scene&) { o.setActive(false); }, false},
    {"ObjectDestroyed",
     [](GameObject& o, eng::Scene& scene) {
       // destroy() only schedules the removal. The flush carries it out here instead of at the end
       // of a frame.
       eng::destroy(&o);
       scene.flushDestroyed();
     },
     false},
    {"ColliderDestroyed",
     [](GameObject& o, eng::Scene& scene) {
       eng::destroy(o.getComponent<eng::Collider2D>());
       scene.flushDestroyed();
     },
     true},
    {"BodyDestroyed",  // the collider falls back to a static body of its own
     [](GameObject& o, eng::Scene& scene) {
       eng::destroy(o.getComponent<eng::Rigidbody2D>());
       scene.flushDestroyed();
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContactEndings, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, ExitOfADestroyedObjectStillShowsItsCollider) {
  restAgainstWall();
  struct Inspector : eng::Component {
    void onCollisionExit2D(const eng::Collision2D& c) override {
      // The name is copied during the callback because the object no longer exists when the test
      // looks at it.
      name = c.gameObject->name;
      sawBody = c.rigidbody != nullptr;
    }
    std::string name;
    bool sawBody = false;
  };
  auto* inspector = b_->addComponent<Inspector>();
  eng::destroy(a_);
  // No step runs between the destruction and the checks, so the exit has to arrive by the end of
  // this flush.
  scene().flushDestroyed();
  EXPECT_EQ(inspector->name, "a");
  EXPECT_TRUE(inspector->sawBody);
}

TEST_F(PhysicsContacts, BecomingATriggerSwapsTheKindOfContact) {
  restAgainstWall();
  journal.clear();
  // The overlap itself does not change, but within one step the old contact must end as a
  // collision and begin again as a trigger.
  collider(a_).setIsTrigger(true);
  step();
  EXPECT_EQ(count("b:exit:a"), 1u);
  EXPECT_EQ(count("b:tenter:a"), 1u);
}

// A component that reshapes the world from inside its contact callback.
class Wrecker : public eng::Component {
 public:
  void onCollisionEnter2D(const eng::Collision2D& c) override {
    // Only the first contact does the damage, so there is a single debris object to find and
    // count.
    if (done) return;
    done = true;
    GameObject* debris = scene().createObject("debris");
    debris->transform().setPosition({0, 200});
    debris->addComponent<eng::Rigidbody2D>()->setVelocity({0, 600});
    debris->addComponent<eng::CircleCollider2D>()->setRadius(5);
    // The world cannot make the body while callbacks run, so the impulse has to be kept until the
    // body exists.
    debris->getComponent<eng::Rigidbody2D>()->addForce({0, 10}, eng::ForceMode2D::Impulse);
    c.collider->setEnabled(false);
    // The world holds still until every callback of the step has run.
    otherStillThere = eng::PhysicsWorld::of(scene()).overlapPoint(c.gameObject->transform().position()) == c.collider;
    auto* own = gameObject().getComponent<eng::Rigidbody2D>();
    own->setBodyType(BodyType::Kinematic);
    own->setPosition({-100, -100});
    eng::destroy(c.gameObject);
  }
  bool done = false;
  bool otherStillThere = false;
};

TEST_F(PhysicsContacts, CallbacksMayCreateDestroyAndChangeBodies) {
  GameObject* a = ball("a", {0, 0}, 20);
  auto* wrecker = a->addComponent<Wrecker>();
  GameObject* b = ball("b", {60, 0}, 20);
  eng::ObjRef bRef = b;
  rb(a).setVelocity({600, 0});
  // Whole frames rather than bare steps, because the scheduled destruction of b is carried out at
  // the end of a frame.
  for (int i = 0; i < 10 && count("a:enter:b") == 0; ++i) frame(kStep);
  ASSERT_EQ(count("a:enter:b"), 1u);
  EXPECT_TRUE(wrecker->otherStillThere);
  // The disabled collider's exit arrives once the step's callbacks are done; b, already
  // on its way out, is told nothing more.
  EXPECT_EQ(count("a:exit:b"), 1u);
  EXPECT_EQ(count("b:exit:a"), 0u);
  EXPECT_FALSE(bRef);  // destroyed at the end of that frame
  EXPECT_EQ(rb(a).bodyType(), BodyType::Kinematic);
  EXPECT_NEAR(rb(a).position().x, -100.0f, 1e-3f);

  GameObject* debris = scene().find("debris");
  ASSERT_NE(debris, nullptr);
  // The bodies of a and the debris remain; the one of b is gone.
  EXPECT_EQ(world().bodyCount(), 2u);
  // The radius of 5 points is 5 / 62 m, which at density 1 gives about 0.0204 kg. The impulse of
  // 10 therefore adds about 489 points/s, and the debris moves about 21.8 points in the next step.
  float mass = rb(debris).mass();
  Vec2 before = debris->transform().position();
  frame(kStep);
  // 600 points/s plus the impulse that waited for the body.
  float speed = 600.0f + 10.0f / mass;
  EXPECT_NEAR(rb(debris).velocity().y, speed, 0.5f);
  EXPECT_NEAR(debris->transform().position().y - before.y, speed * kStep, 0.05f);
}

TEST_F(PhysicsContacts, ChildColliderReportsToItsObjectAndTheBodysObject) {
  GameObject* tank = object("tank", {0, 0});
  tank->addComponent<Recorder>("tank");
  tank->addComponent<eng::Rigidbody2D>()->setVelocity({300, 0});
  // The tank has the body but no collider, and the hull has the collider but no body, so the two
  // roles can be told apart.
  GameObject* hull = object("hull", {0, 0}, &tank->transform());
  hull->addComponent<Recorder>("hull");
  hull->addComponent<eng::CircleCollider2D>()->setRadius(20);
  box("wall", {50, 0}, {40, 40});
  step(10);
  EXPECT_EQ(count("hull:enter:wall"), 1u);
  EXPECT_EQ(count("tank:enter:wall"), 1u);
  EXPECT_EQ(count("wall:enter:hull"), 1u);  // named after the collider's object
  EXPECT_EQ(recorder(tank).seen.front().otherCollider, hull->getComponent<eng::Collider2D>());
}

TEST_F(PhysicsContacts, StepsUnderTimeScaleZeroRunNoPhysics) {
  restAgainstWall();
  // Set before time stops, so a step that still ran would visibly move the ball away from the
  // wall.
  rb(a_).setVelocity({-300, 0});
  Vec2 at = a_->transform().position();
  eng::Time::setTimeScale(0.0f);
  journal.clear();
  frames(10, kStep);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(a_->transform().position(), at);
  // The time scale is global, so it is put back for the rest of this test and for the tests after
  // it.
  eng::Time::setTimeScale(1.0f);
  frames(3, kStep);
  EXPECT_LT(a_->transform().position().x, at.x);
  EXPECT_EQ(count("a:exit:b"), 1u);
}

}  // namespace
