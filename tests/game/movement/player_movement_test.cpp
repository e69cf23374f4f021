// The hull's drive: no record means no drive, speed from the hull's factors, backing up
// in non-instant mode, and sliding along a wall while touching it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/System.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/movement/PlayerMovement.h"
#include "game/movement/PlayerMovementUi.h"
#include "game/objects/BaseObj.h"
#include "game/world/ObjFactory.h"
#include "support/EngineFixture.h"

namespace {

// At the default 144 points a second, one such step moves the hull 2.88 points, the figure behind
// the distances expected below.
constexpr float kStep = 0.02f;
constexpr float kStartX = 1000.0f;
constexpr float kStartY = 2000.0f;

class PlayerMovementTest : public EngineFixture {
 protected:
  // Player.x and Player.y must be set before a test calls makeHull, because the hull takes its
  // starting place from them. The record is made here but not attached, so a test can also run a
  // hull without one.
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    PlayerMovementUi::reset();
    Instance::resetForTests();
    eng::Screen::setSize(1280, 720);
    player().x = kStartX;
    player().y = kStartY;
    record = ObjFactory::create(ObjFactory::PLAYER, kStartX, kStartY);
    record->isPlayer = true;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
    Settings::reset();
  }
  static Player& player() { return Instance::GET().player; }

  // A 50 x 40 hull heading along +x; it places itself at Player.x, Player.y.
  PlayerMovement* makeHull(bool withRecord = true) {
    // Every call overwrites hull and body, so a test that builds several hulls destroys the old
    // one and runs a step before the next. The body and collider are in place before
    // PlayerMovement is added.
    hull = scene().createObject("tank-player-01");
    body = hull->addComponent<eng::Rigidbody2D>();
    hull->addComponent<eng::BoxCollider2D>()->setSize({50.0f, 40.0f});
    PlayerMovement* m = hull->addComponent<PlayerMovement>();
    if (withRecord) m->attachBaseObj(record);
    return m;
  }
  // Frames of 1/50 s: one physics step each.
  void steps(int n) { frames(n, kStep); }
  // The axes keep their values through later frames until they are set again or the input is
  // reset.
  void holdAxes(float h, float v) {
    eng::Input::setAxis("Horizontal", h);
    eng::Input::setAxis("Vertical", v);
  }
  // Finger 0 held `distance` pixels from where it began, at `degrees`, from now on.
  void holdTouch(float degrees, float distance) {
    // With the 200 pixels used below, the finger stays between 440 and 840 across and 100 and 500
    // up, inside the 1280 x 720 screen.
    const eng::Vec2 start{640.0f, 300.0f};
    const float rad = degrees / 57.2958f;
    eng::Input::pointerDown(0, start);
    // The press gets a frame of its own, so the move that follows is measured from this start. The
    // same step places a newly made hull.
    steps(1);
    eng::Input::pointerMove(0, start + eng::Vec2{distance * std::cos(rad), distance * std::sin(rad)});
    frame(0.0f);  // reads the request without a physics step
  }
  eng::Vec2 pos() const { return body->position(); }

  // The fixture shares this record with the hull, so a test can change isDeath or slowDownEffect
  // after attaching it.
  std::shared_ptr<BaseObj> record;
  eng::GameObject* hull = nullptr;
  eng::Rigidbody2D* body = nullptr;
};

// A plain TEST without the fixture: both objects are built on the stack, with no scene or game
// object. Instant turning is on by default, so the backing and sliding tests have to switch it
// off.
TEST(PlayerMovementSettings, ANewHullAndInputStartAtRestWithTheirThresholds) {
  PlayerMovement m;
  EXPECT_EQ(PlayerMovement::VELOCITY_DEFAULT, 7200.0f);
  EXPECT_EQ(m.velocityMult, 7200.0f);
  EXPECT_EQ(m.ghostMult, 1.0f);
  EXPECT_EQ(m.rotationSpeed, 60.0f);
  EXPECT_TRUE(m.instantRotation);
  EXPECT_FALSE(m.inited);
  EXPECT_EQ(m.reqForce, 0.0f);
  EXPECT_EQ(m.reqForcePrev, 0.0f);
  EXPECT_EQ(m.reqDirection, 0.0f);
  EXPECT_EQ(m.collisionCounter, 0);
  EXPECT_EQ(m.sinceCollision, 0);
  PlayerMovementInput in;
  EXPECT_EQ(in.reqForce, 0.0f);
  EXPECT_FALSE(in.touchStarted);
  EXPECT_EQ(in.distToStartMove, 20.0f);
  EXPECT_EQ(in.topIgnoreArea, 160.0f);
  EXPECT_EQ(in.topIgnoreAreaOnSides, 260.0f);
  EXPECT_EQ(in.sides, 120.0f);
  EXPECT_EQ(in.sinceLastMotorSound, 10.0f);
  EXPECT_EQ(PlayerMovementInput::MOTOR_SOUND_MIN_INTERVAL, 10.0f);
}

// One hull goes through three stages: no record, a dead record, then the same record alive. The
// request reaches Player.reqForce even without a record; only the driving is held back.
TEST_F(PlayerMovementTest, WithoutALiveRecordTheHullIsPlacedButDoesNotDrive) {
  PlayerMovement* m = makeHull(false);
  holdAxes(1, 0);
  steps(10);
  EXPECT_TRUE(m->inited);
  EXPECT_NEAR(pos().x, kStartX, 1e-3f);
  EXPECT_NEAR(player().x, kStartX, 1e-3f);
  EXPECT_FLOAT_EQ(player().reqForce, 1.0f);

  record->isDeath = true;
  m->attachBaseObj(record);
  steps(10);
  EXPECT_NEAR(pos().x, kStartX, 1e-3f);

  record->isDeath = false;
  steps(10);
  // Ten steps at 144 points a second come to 28.8 points, so 20 leaves room for a slow start.
  EXPECT_GT(pos().x, kStartX + 20.0f);
  EXPECT_NEAR(player().x, pos().x, 1e-3f);
  EXPECT_NEAR(player().y, pos().y, 1e-3f);
}

TEST_F(PlayerMovementTest, SpeedIsVelocityTimesStepTimesTheHullsFactors) {
  struct Case {
    const char* name;
    float velocityMult;
    bool ghost;
    float slowDown;
    float pointsPerSecond;
  };
  // Speed is velocityMult times the 0.02 s step: 7200 gives 144 and 6480 gives 129.6. A ghost goes
  // five times as fast, 720, and a slowdown of 0.5 turns 8280's 165.6 into 82.8.
  const Case cases[] = {
      {"default hull", 7200, false, 1, 144},
      {"slower hull", 6480, false, 1, 129.6f},
      {"ghost", 7200, true, 1, 720},
      {"slowed down", 8280, false, 0.5f, 82.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All hulls share the fixture's record and the global setting, so both factors are written in
    // each pass, even when they are neutral.
    Settings::isGhost = c.ghost;
    record->slowDownEffect = c.slowDown;
    PlayerMovement* m = makeHull();
    m->setVelocity(c.velocityMult);
    holdAxes(0, 1);
    steps(1);  // places the hull
    // Player.x and Player.y follow the hull, so each case starts where the last one ended.
    // Measuring from here keeps that out of the result.
    const eng::Vec2 from = pos();
    steps(20);
    // The tolerance is half a step's travel, for example 1.44 points against 2.88, so a single
    // lost or extra step fails the case.
    EXPECT_NEAR(pos().y - from.y, c.pointsPerSecond * 20 * kStep, c.pointsPerSecond * 0.01f);
    EXPECT_NEAR(pos().x, from.x, 0.5f);
    EXPECT_NEAR(player().angle, 90.0f, 1e-3f);
    eng::destroy(hull);
    holdAxes(0, 0);
    steps(1);
  }
}

TEST_F(PlayerMovementTest, InstantTurningEasesWithinTwentyDegreesAndSnapsBeyond) {
  // The hull starts at heading 0, so the request is also the error. The values lie half a degree
  // on either side of the limit, in both directions, and 90 is far beyond it.
  for (float request : {19.5f, -19.5f, 20.5f, -20.5f, 90.0f}) {
    SCOPED_TRACE(request);
    PlayerMovement* m = makeHull();
    ASSERT_TRUE(m->instantRotation);
    holdTouch(request, 200);
    steps(1);
    if (std::fabs(request) < 20.0f) {
      // Eased: 60 times the error, per second.
      EXPECT_NEAR(body->angularVelocity(), request * 60.0f, 0.01f * 60.0f * std::fabs(request));  // less the damping
    } else {
      EXPECT_EQ(body->angularVelocity(), 0.0f);
      EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(body->rotation(), request), 0.0f, 0.01f) << "snapped";
    }
    eng::destroy(hull);
    eng::Input::pointerUp(0, {640.0f, 300.0f});
    steps(1);
  }
}

TEST_F(PlayerMovementTest, NonInstantTurningBacksUpWhenTheRequestIsBehind) {
  struct Case {
    float requestDegrees;
    float sign;         // along the heading: 1 forwards, -1 backwards
    float angularSign;  // 1 counter-clockwise
  };
  // Backing up turns the tail, which starts at 180: to reach 150 it goes clockwise by 30, to reach
  // -150 counter-clockwise by 30. At 110 the hull still drives forwards, so the change lies
  // between 110 and 150.
  for (const Case c : {Case{150, -1, -1}, Case{-150, -1, 1}, Case{90, 1, 1}, Case{110, 1, 1}}) {
    SCOPED_TRACE(c.requestDegrees);
    PlayerMovement* m = makeHull();
    m->instantRotation = false;
    holdTouch(c.requestDegrees, 200);
    ASSERT_FLOAT_EQ(m->reqForce, 1.0f);
    // The first steps drive where asked, backing up or not; from the third on, along the heading.
    const eng::Vec2 start = pos();
    steps(1);
    const eng::Vec2 first = pos() - start;
    // The remainder folds the difference into -180 to 180, so angles on either side of the half
    // turn still compare as close.
    EXPECT_NEAR(std::remainder(std::atan2(first.y, first.x) * 57.2958f - c.requestDegrees, 360.0f), 0.0f, 0.5f);
    steps(2);
    const eng::Vec2 from = pos();
    // The rotation is read before the step, since the hull moves along the heading it had when the
    // step began.
    const float rot = body->rotation();
    steps(1);
    const float heading = rot / 57.2958f;
    const eng::Vec2 moved = pos() - from;
    // The dot product with the heading gives the signed travel: about 2.88 points forwards, -2.88
    // when backing.
    const float along = moved.x * std::cos(heading) + moved.y * std::sin(heading);
    EXPECT_NEAR(along, c.sign * 144 * kStep, 0.05f);
    EXPECT_GT(body->angularVelocity() * c.angularSign, 0.0f);
    // The tail (backing) or the nose turns towards the request.
    const float facing = c.sign > 0 ? body->rotation() : body->rotation() + 180;
    // At heading 0 the nose began at 0 and the tail at 180, so for 150 the tail's error must drop
    // below 30 and for 90 the nose's below 90.
    const float before = c.sign > 0 ? 0.0f : 180.0f;
    EXPECT_LT(std::fabs(std::remainder(facing - c.requestDegrees, 360.0f)),
              std::fabs(std::remainder(before - c.requestDegrees, 360.0f)));
    eng::destroy(hull);
    eng::Input::reset();
    steps(1);
  }
}

TEST_F(PlayerMovementTest, SlidesAlongAWallWhileTouchingIt) {
  // The hull cannot turn, so off the wall it drives only along +x; the request is at 60°.
  auto drive = [this](bool withWall) {
    // The previous drive carried Player.x and Player.y along with its hull, so both runs are put
    // back to the same start.
    player().x = kStartX;
    player().y = kStartY;
    PlayerMovement* m = makeHull();
    m->instantRotation = false;
    m->rotationSpeed = 0.0f;
    eng::GameObject* wall = nullptr;
    if (withWall) {
      wall = scene().createObject("wall");
      // The wall's near face is at +30 and the hull's front at +25, hence the gap of 5. It reaches
      // 1000 points up and down, so 40 steps of 2.88 cannot carry the hull past its end.
      wall->transform().setPosition({kStartX + 40.0f, kStartY});
      wall->addComponent<eng::BoxCollider2D>()->setSize({20.0f, 2000.0f});
    }
    holdTouch(60, 200);
    steps(40);
    const eng::Vec2 travelled = pos() - eng::Vec2{kStartX, kStartY};
    // Read while the wall still stands, because destroying it brings the counter back to 0.
    const int contacts = m->collisionCounter;
    if (wall) {
      eng::destroy(wall);
      steps(2);
      EXPECT_EQ(m->collisionCounter, 0) << "the contact ends with the wall";
    }
    eng::destroy(hull);
    eng::Input::reset();
    steps(1);
    return std::make_pair(travelled, contacts);
  };

  const auto [free, freeContacts] = drive(false);
  EXPECT_EQ(freeContacts, 0);
  // Forty steps cover 115.2 points, but the first two go at 60° and give only half their length to
  // x, which leaves about 112.
  EXPECT_GT(free.x, 100.0f);
  // Only the first two steps go where asked.
  EXPECT_LT(free.y, 2 * 144 * kStep);

  const auto [along, wallContacts] = drive(true);
  EXPECT_EQ(wallContacts, 1);
  EXPECT_LT(along.x, 16.0f);  // the wall's face is 5 points from the hull's
  // Half of what the upward share of the request would give over 40 steps: about 50 of 99.8
  // points. Without sliding, y would stay below the 5.76 allowed in the free run.
  EXPECT_GT(along.y, 0.5f * 40 * 144 * kStep * std::sin(60 / 57.2958f));
}

}  // namespace
