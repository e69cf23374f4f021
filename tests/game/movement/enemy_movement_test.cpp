#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/TargetSearcher.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/movement/BossMovement.h"
#include "game/movement/CircleMovement.h"
#include "game/movement/FollowEnemyMovement2.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
constexpr float REGION_START = 3 * Region::POINTS_IN_REGION;

// Angle in degrees from (fromX, fromY) to p, in [0, 360).
float angleTo(float fromX, float fromY, float px, float py) {
  float a = std::atan2(py - fromY, px - fromX) * ProjectMath::DEGREES_IN_RADIAN;
  return a < 0 ? a + 360.0f : a;
}
// How far b lies counter-clockwise of a, in [0, 360).
float ccwFrom(float a, float b) { return std::fmod(b - a + 720.0f, 360.0f); }

class EnemyMovementTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    TargetSearcher::resetForTests();
    Instance::GET().gameData.regions.add(std::make_shared<Region>(3, 3));
    frame();  // the frame time the cycles below read
  }
  void TearDown() override {
    Instance::resetForTests();
    TargetSearcher::resetForTests();
    EngineFixture::TearDown();
  }

  std::shared_ptr<BaseObj> record(std::string_view kind, float x, float y) {
    auto obj = ObjFactory::create(kind, x, y);
    obj->updateBaseChunk();
    return obj;
  }
  static void nearest(const std::vector<std::shared_ptr<BaseObj>>& objs) {
    NearestCache& cache = Instance::GET().gameData.nearestInteractable;
    cache.prepareToFill();
    for (const auto& obj : objs) cache.add(obj);
    cache.endFill();
  }
  static int cyclesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
};

// An enemy tank with a body, driven by FollowEnemyMovement2 cycled by hand.
class FollowTest : public EnemyMovementTest {
 protected:
  void SetUp() override {
    EnemyMovementTest::SetUp();
    start(REGION_START + 20 * C, REGION_START + 20 * C);
  }
  void start(float x, float y) {
    tank = record(ObjFactory::TANK_02, x, y);
    go = scene().createObject("tank");
    go->transform().setPosition({x, y});
    body = go->addComponent<eng::Rigidbody2D>();
    move = std::make_unique<FollowEnemyMovement2>();
    move->initBase(tank);
    move->initBody(body, go->transform());
  }
  // Runs the next target check now.
  void checkNow() {
    move->sinceTargetCheck = move->targetCheckInterval;
    move->cycle();
  }
  XY aim() const { return XY::create(move->navigator.targetX, move->navigator.targetY); }
  // The stand-off point: stop distance short of the target on the line to the tank.
  XY standOff(const BaseObj& target) const {
    const float d = ProjectMath::getDistance(tank->x, tank->y, target.x, target.y);
    const float k = move->enemyStopDistance / d;
    return XY::create(target.x + (tank->x - target.x) * k, target.y + (tank->y - target.y) * k);
  }
  void expectAim(const XY& p) const {
    EXPECT_NEAR(aim().x, p.x, 0.01f);
    EXPECT_NEAR(aim().y, p.y, 0.01f);
  }

  std::shared_ptr<BaseObj> tank;
  eng::GameObject* go = nullptr;
  eng::Rigidbody2D* body = nullptr;
  std::unique_ptr<FollowEnemyMovement2> move;
};

TEST_F(FollowTest, DoesNothingWithoutABody) {
  FollowEnemyMovement2 bare;
  bare.initBase(tank);
  bare.cycle();
  EXPECT_FLOAT_EQ(bare.sinceTargetCheck, 0.0f);
  EXPECT_GE(bare.targetCheckInterval, 0.8f);
  EXPECT_LT(bare.targetCheckInterval, 1.3f);
}

TEST_F(FollowTest, KeepsATargetUpToFollowDistanceThenGivesItUp) {
  ASSERT_FLOAT_EQ(move->followDist, move->agrDist + C);
  auto target = record(ObjFactory::TANK_01, tank->x + move->agrDist - 10, tank->y);
  auto other = record(ObjFactory::TANK_01, tank->x - 2 * C, tank->y);
  nearest({target});
  checkNow();
  ASSERT_EQ(move->lastTargetObj, target);
  expectAim(standOff(*target));

  // Beyond aggression range but within follow distance, with another hostile first in
  // the list and closer: still the same target.
  nearest({other, target});
  target->updatePosition(tank->x + move->agrDist + 0.5f * C, tank->y);
  checkNow();
  EXPECT_EQ(move->lastTargetObj, target);
  expectAim(standOff(*target));

  nearest({target});
  target->updatePosition(tank->x + move->followDist + 1, tank->y);
  checkNow();
  EXPECT_EQ(move->lastTargetObj, nullptr);
  expectAim(move->nearOriginXY);
  EXPECT_NEAR(ProjectMath::getDistance(tank->originX, tank->originY, aim().x, aim().y), 1.6f * C, 0.01f);

  // A dead target is given up at once.
  target->updatePosition(tank->x + 2 * C, tank->y);
  checkNow();
  ASSERT_EQ(move->lastTargetObj, target);
  target->isDeath = true;
  checkNow();
  EXPECT_EQ(move->lastTargetObj, nullptr);
}

TEST_F(FollowTest, AggressionAndFollowReachByEdition) {
  // Aggression: the large weapon reach plus half a cell (5.1 + 0.5 in levels, 4.1 + 0.5
  // in the open world); a chased target is kept up to one cell more.
  for (bool levels : {true, false}) {
    SCOPED_TRACE(levels ? "levels" : "open world");
    BuildConfig::IS_LEVELS = levels;
    start(REGION_START + 20 * C, REGION_START + 20 * C);
    const float agr = (levels ? 5.6f : 4.6f) * C;
    EXPECT_NEAR(move->agrDist, agr, 1e-3f);
    EXPECT_NEAR(move->followDist, agr + C, 1e-3f);
    auto target = record(ObjFactory::TANK_01, tank->x + agr + 0.05f * C, tank->y);
    nearest({target});
    checkNow();
    EXPECT_EQ(move->lastTargetObj, nullptr) << "just beyond aggression range";
    target->updatePosition(tank->x, tank->y - agr + 0.05f * C);
    checkNow();
    ASSERT_EQ(move->lastTargetObj, target) << "just inside";
    expectAim(XY::create(tank->x, target->y + 1.5f * C));
    target->updatePosition(tank->x, tank->y - agr - C + 0.05f * C);
    checkNow();
    EXPECT_EQ(move->lastTargetObj, target) << "just inside follow distance";
    target->updatePosition(tank->x, tank->y - agr - C - 0.05f * C);
    checkNow();
    EXPECT_EQ(move->lastTargetObj, nullptr) << "just beyond follow distance";
  }
  BuildConfig::reset();
}

// The patrol point: 1.6 cells from the origin, 120 to 240 degrees round from where the
// mover stands, so the patrol crosses the origin. Measured with atan2: the span is the
// same whichever way angles are counted.
TEST_F(FollowTest, PatrolPointsLieAcrossTheOriginFromTheMover) {
  for (auto [dx, dy] : {std::pair{2.0f, 0.0f}, {-1.0f, 1.5f}}) {
    SCOPED_TRACE(dx);
    tank->updatePosition(tank->originX + dx * C, tank->originY + dy * C);
    const double mover = std::atan2(dy, dx) * 180.0 / M_PI;
    double least = 360.0, most = 0.0;
    for (int i = 0; i < 300; ++i) {
      move->updateOriginRandom();
      const float px = move->nearOriginXY.x - tank->originX, py = move->nearOriginXY.y - tank->originY;
      ASSERT_NEAR(std::hypot(px, py), 1.6f * C, 0.01f);
      const double round = std::fmod(std::atan2(py, px) * 180.0 / M_PI - mover + 720.0, 360.0);
      least = std::min(least, round);
      most = std::max(most, round);
    }
    EXPECT_GE(least, 119.9);
    EXPECT_LE(most, 240.1);
    EXPECT_LT(least, 126.0);
    EXPECT_GT(most, 234.0);
  }
}

TEST_F(FollowTest, StopsShortOfItsTargetOnTheLineBetweenThem) {
  for (float stop : {1.5f * C, 0.0f}) {
    SCOPED_TRACE(stop);
    start(REGION_START + 20 * C, REGION_START + 20 * C);
    move->enemyStopDistance = stop;
    auto target = record(ObjFactory::TANK_01, tank->x + 1.8f * C, tank->y + 2.4f * C);  // 3 cells off
    nearest({target});
    checkNow();
    ASSERT_EQ(move->lastTargetObj, target);
    expectAim(XY::create(target->x - 0.6f * stop, target->y - 0.8f * stop));
  }
}

TEST_F(FollowTest, RegionEdgeMakesTargetsIgnoredForThreeSeconds) {
  EXPECT_TRUE(FollowEnemyMovement2::isNearRegionEdge(REGION_START + 2.9f * C, REGION_START + 20 * C));
  EXPECT_FALSE(FollowEnemyMovement2::isNearRegionEdge(REGION_START + 3.1f * C, REGION_START + 46.9f * C));
  EXPECT_TRUE(FollowEnemyMovement2::isNearRegionEdge(REGION_START + 20 * C, REGION_START + 47.1f * C));

  for (bool bounded : {true, false}) {
    SCOPED_TRACE(bounded);
    const float edgeX = REGION_START + 2 * C;
    start(edgeX, REGION_START + 20 * C);
    move->isRegionBounded = bounded;
    auto target = record(ObjFactory::TANK_01, edgeX + 3 * C, tank->y);
    nearest({target});
    checkNow();
    ASSERT_EQ(move->lastTargetObj, target);
    if (!bounded) {
      expectAim(standOff(*target));  // placed drones chase right up to the edge
      continue;
    }
    EXPECT_FLOAT_EQ(move->edgeDetectedTimer, 3.0f);
    expectAim(move->nearOriginXY);

    // Back inside: the checks keep heading home until the timer has run out.
    tank->updatePosition(edgeX + C, tank->y);
    for (int i = 0; i < cyclesFor(2.9f); ++i) {
      move->cycle();
      expectAim(move->nearOriginXY);
    }
    for (int i = 0; i < cyclesFor(1.5f); ++i) move->cycle();
    EXPECT_LE(move->edgeDetectedTimer, 0.0f);
    expectAim(standOff(*target));
  }
}

TEST_F(FollowTest, WandersAcrossItsOriginWithoutAHostile) {
  nearest({});
  checkNow();
  // Standing on the origin: the first point lies 120 to 240 degrees round from east.
  const XY first = move->nearOriginXY;
  EXPECT_NEAR(ProjectMath::getDistance(tank->originX, tank->originY, first.x, first.y), 1.6f * C, 0.01f);
  const float a1 = angleTo(tank->originX, tank->originY, first.x, first.y);
  EXPECT_GE(a1, 120.0f);
  EXPECT_LE(a1, 240.0f);
  expectAim(first);

  // Arrived: the next point is drawn at the next check, across the origin.
  tank->updatePosition(first.x + 0.2f * C, first.y - 0.2f * C);
  checkNow();
  const XY second = move->nearOriginXY;
  ASSERT_FALSE(second.isSame(&first));
  const float round = ccwFrom(angleTo(tank->originX, tank->originY, tank->x, tank->y),
                              angleTo(tank->originX, tank->originY, second.x, second.y));
  EXPECT_GE(round, 120.0f);
  EXPECT_LE(round, 240.0f);

  // Never arriving: a new point after 5 s, not before.
  tank->updatePosition(tank->originX, tank->originY + 0.5f * C);
  ASSERT_FALSE(move->needUpdateOriginRandom());
  int changedAt = 0;
  for (int i = 1; i <= cyclesFor(7.0f) && !changedAt; ++i) {
    move->cycle();
    if (!move->nearOriginXY.isSame(&second)) changedAt = i;
  }
  EXPECT_GE(changedAt, cyclesFor(5.0f));
  EXPECT_LE(changedAt, cyclesFor(5.0f + move->targetCheckInterval) + 1);
}

TEST_F(FollowTest, DronesSweepRoundTheFarSideOfTheirTarget) {
  move->moveRandomNearTarget = true;
  auto target = record(ObjFactory::TANK_01, tank->x + 3 * C, tank->y + C);
  nearest({target});
  std::vector<XY> points;
  for (int i = 0; i < cyclesFor(4.0f); ++i) {
    const XY before = move->nearTargetXY;
    const XY tankAt = XY::create(tank->x, tank->y);
    move->sinceTargetCheck = 0.0f;  // no target check: only the per-frame redraws
    if (i == 0)
      checkNow();
    else
      move->cycle();
    if (move->nearTargetXY.isSame(&before)) continue;
    points.push_back(move->nearTargetXY);
    const XY p = move->nearTargetXY;
    EXPECT_NEAR(ProjectMath::getDistance(target->x, target->y, p.x, p.y), 1.5f * C, 0.01f);
    // On the half of the circle facing away from the drone.
    const float away =
        ccwFrom(angleTo(target->x, target->y, tankAt.x, tankAt.y), angleTo(target->x, target->y, p.x, p.y));
    EXPECT_GE(away, 90.0f - 0.01f);
    EXPECT_LE(away, 270.0f + 0.01f);
    expectAim(p);
  }
  // Redrawn every 0.75 s while the drone stays put.
  EXPECT_GE(points.size(), 5u);
  EXPECT_LE(points.size(), 6u);
}

// A boss behaviour as the actors have it: move, then write the pose back to the record.
class BossDriver : public BaseBehaviour {
 public:
  BossMovement movement;
  void update() override {
    movement.cycle();
    notifyBaseObjPosition(transform());
  }
};

TEST_F(EnemyMovementTest, BossTurnsInPlaceTheShortWayThenDrivesStraight) {
  struct Case {
    float heading;    // of the destination, a quarter turn off east either way
    float after4_4s;  // 20 degrees per second
    float side;       // +1 north, -1 south
  };
  const Case cases[] = {{90.0f, 88.0f, 1.0f}, {270.0f, 272.0f, -1.0f}};
  float x = REGION_START + 20 * C;
  const float y = REGION_START + 20 * C;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    auto boss = record(ObjFactory::BOSS_01, x, y);
    auto* go = scene().createObject("boss");
    go->transform().setPosition({x, y});
    auto* driver = go->addComponent<BossDriver>();
    driver->attach(boss);
    driver->movement.initBase(boss);
    driver->movement.initBody(go->transform());
    driver->movement.target = XY::create(x, y + c.side * 4 * C);
    driver->movement.directionToTarget.update(c.heading);

    frames(cyclesFor(4.4f));
    EXPECT_FLOAT_EQ(boss->x, x);
    EXPECT_FLOAT_EQ(boss->y, y);
    EXPECT_NEAR(ProjectMath::normalize(boss->rotation), c.after4_4s, 0.1f) << "read back from the record";

    frames(cyclesFor(0.2f));
    EXPECT_FLOAT_EQ(ProjectMath::normalize(boss->rotation), c.heading);
    const float movedFrom = boss->y;
    EXPECT_GT((movedFrom - y) * c.side, 0.0f);
    frames(60);
    EXPECT_NEAR((boss->y - movedFrom) * c.side, 0.8f * C, 0.1f);  // 0.8 cells a second
    EXPECT_NEAR(boss->x, x, 0.01f);
    eng::destroy(go);
    x += 10 * C;
  }
}

TEST_F(EnemyMovementTest, BossPicksADestinationOnItsCircleAndANewOneAfterThirtySeconds) {
  const float x = REGION_START + 20 * C;
  const float y = REGION_START + 20 * C;
  auto boss = record(ObjFactory::BOSS_01, x, y);
  auto* go = scene().createObject("boss");
  go->transform().setPosition({x, y});
  BossMovement m;
  m.initBase(boss);
  m.initBody(go->transform());
  m.speedPerSecond = 0.0f;  // stuck: it never arrives

  std::vector<std::pair<int, XY>> draws;
  for (int i = 1; i <= cyclesFor(61.0f); ++i) {
    const XY before = m.target;
    m.cycle();
    if (!m.target.isSame(&before)) draws.emplace_back(i, m.target);
  }
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_LE(draws[0].first, 10) << "the first check draws at once";
  for (size_t k = 1; k < draws.size(); ++k) {
    const int gap = draws[k].first - draws[k - 1].first;
    EXPECT_GT(gap, cyclesFor(30.0f));
    EXPECT_LE(gap, cyclesFor(30.15f) + 1);
  }
  float prevAngle = 0.0f;  // from the boss standing on its origin
  for (auto& [cycle, p] : draws) {
    EXPECT_NEAR(ProjectMath::getDistance(x, y, p.x, p.y), 4 * C, 0.01f);
    const float a = angleTo(x, y, p.x, p.y);
    EXPECT_GE(ccwFrom(prevAngle, a), 120.0f - 0.01f);
    EXPECT_LE(ccwFrom(prevAngle, a), 240.0f + 0.01f);
    prevAngle = a;
  }
  // The way to the newest destination, from where the boss stands.
  EXPECT_NEAR(m.directionToTarget.angle, angleTo(x, y, draws.back().second.x, draws.back().second.y), 0.01f);
}

TEST_F(EnemyMovementTest, AircraftCirclesEveryNineSeconds) {
  const float x = REGION_START + 20 * C;
  const float y = REGION_START + 20 * C;
  auto plane = record(ObjFactory::AIRPLANE_02, x, y);
  auto* go = scene().createObject("plane");
  go->transform().setPosition({x, y});
  CircleMovement m;
  m.initBase(plane);
  m.initBody(go->transform());
  EXPECT_FLOAT_EQ(m.angle, 0.0f);

  for (int i = 0; i < cyclesFor(2.25f); ++i) m.cycle();
  eng::Vec2 p = go->transform().position();
  EXPECT_NEAR(p.x, x - 3 * C, 0.1f);
  EXPECT_NEAR(p.y, y + 3 * C, 0.1f);
  EXPECT_NEAR(go->transform().rotation(), 180.0f, 0.05f) << "nose along the way";

  for (int i = 0; i < cyclesFor(9.0f - 2.25f); ++i) m.cycle();
  p = go->transform().position();
  EXPECT_NEAR(p.x, x, 0.1f);
  EXPECT_NEAR(p.y, y, 0.1f);

  // Attached away from its origin: it starts from where it is on the circle.
  plane->updatePosition(x - 3 * C, y + 3 * C);
  CircleMovement late;
  late.initBase(plane);
  EXPECT_NEAR(late.angle, 90.0f, 0.01f);
}

}  // namespace
