#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/movement/Navigator.h"
#include "game/movement/NextStepCalculator.h"
#include "game/movement/RoughCollisionCheck.h"
#include "game/movement/StandingDetector.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

// A grid around a point in the middle of a real region, with stones as obstacles.
class NavTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Instance::resetForTests();
    Instance::GET().gameData.regions.add(std::make_shared<Region>(3, 3));
  }
  void TearDown() override {
    Instance::resetForTests();
    EngineFixture::TearDown();
  }

  static constexpr float ORIGIN = 3 * Region::POINTS_IN_REGION + 20 * C;
  static XY at(int dx, int dy) { return XY::create(ORIGIN + dx * C, ORIGIN + dy * C); }
  std::shared_ptr<BaseObj> block(int dx, int dy) {
    XY p = at(dx, dy);
    auto stone = ObjFactory::create(ObjFactory::STONE, p.x, p.y);
    stone->updateBaseChunk();
    stones.push_back(stone);
    return stone;
  }
  static void expectCell(const XY& got, int dx, int dy) {
    XY want = at(dx, dy);
    EXPECT_FLOAT_EQ(got.x, want.x) << "want dx " << dx;
    EXPECT_FLOAT_EQ(got.y, want.y) << "want dy " << dy;
  }

  std::vector<std::shared_ptr<BaseObj>> stones;
};

TEST_F(NavTest, OnlyLiveImmovableRecordsOfTheChunkBlock) {
  auto stone = block(0, 0);
  ASSERT_TRUE(stone->shouldCheckRoutingCollision);
  const XY p = at(0, 0);
  EXPECT_TRUE(RoughCollisionCheck::hasCollisionSimple(p.x, p.y));
  EXPECT_TRUE(RoughCollisionCheck::hasCollisionSimple(p.x + 0.79f * C, p.y + 0.79f * C));
  // The stone sits on a chunk's lower edge; a point in the chunk below is not tested against it.
  EXPECT_FALSE(RoughCollisionCheck::hasCollisionSimple(p.x, p.y - 0.79f * C));
  EXPECT_FALSE(RoughCollisionCheck::hasCollisionSimple(p.x + 0.81f * C, p.y));
  EXPECT_FALSE(RoughCollisionCheck::hasCollisionSimple(p.x + C, p.y));

  stone->isDeath = true;
  EXPECT_FALSE(RoughCollisionCheck::hasCollisionSimple(p.x, p.y));
  stone->isDeath = false;
  stone->shouldCheckRoutingCollision = false;  // a mover
  EXPECT_FALSE(RoughCollisionCheck::hasCollisionSimple(p.x, p.y));

  // Nothing is loaded beyond region (3, 3): free.
  EXPECT_FALSE(RoughCollisionCheck::hasCollisionSimple(100.0f, 100.0f));
}

TEST_F(NavTest, StepTable) {
  struct Case {
    const char* name;
    int targetDx, targetDy;  // relative to the start (0, 0)
    std::vector<std::pair<int, int>> blocked;
    int nextDx, nextDy;
  };
  // (4, 7) lies at about 60 degrees, (7, -1) at about 352.
  const std::vector<Case> cases = {
      {"60: open, north-east", 4, 7, {}, 1, 1},
      {"60: east blocked, no corner cutting, north", 4, 7, {{1, 0}}, 0, 1},
      {"60: north blocked, neither north-east nor north, east", 4, 7, {{0, 1}}, 1, 0},
      {"60: north-east blocked, north", 4, 7, {{1, 1}}, 0, 1},
      {"0: east blocked, north first", 7, 0, {{1, 0}}, 0, 1},
      {"0: east and north blocked, south", 7, 0, {{1, 0}, {0, 1}}, 0, -1},
      {"0: boxed in, straight back untested", 7, 0, {{1, 0}, {0, 1}, {0, -1}, {-1, 0}}, -1, 0},
      {"352: east blocked, clockwise first", 7, -1, {{1, 0}}, 0, -1},
      {"352: open, east", 7, -1, {}, 1, 0},
      // Headings round to the nearest eighth of a turn: 22.5 degrees is half-way.
      {"21.8: open, east", 5, 2, {}, 1, 0},
      {"22.6: open, north-east", 12, 5, {}, 1, 1},
      {"67.4: open, north-east", 5, 12, {}, 1, 1},
      {"68.2: open, north", 2, 5, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance::resetForTests();
    Instance::GET().gameData.regions.add(std::make_shared<Region>(3, 3));
    stones.clear();
    for (auto [dx, dy] : c.blocked) block(dx, dy);
    NextStepCalculator calc;
    calc.calculate(at(0, 0), at(c.targetDx, c.targetDy), false);
    expectCell(calc.getNext(), c.nextDx, c.nextDy);
  }
}

TEST_F(NavTest, NoStepBackToTheCellJustLeftWhileTheTargetStays) {
  NextStepCalculator calc;
  const XY target = at(-3, 1);
  calc.calculate(at(0, 0), target, false);
  expectCell(calc.getNext(), -1, 0);
  // Pushed one cell east; the way back west is denied, so the step turns off the axis
  // (clockwise of west first, as the target lies clockwise of it).
  calc.calculate(at(1, 0), target, false);
  expectCell(calc.deniedCell, 0, 0);
  expectCell(calc.getNext(), 1, 1);
  // Flying movers ignore obstacles but not the denied point.
  block(1, 1);
  calc.prevStartCell = at(0, 0);
  calc.calculate(at(1, 0), target, true);
  expectCell(calc.getNext(), 1, 1);

  // A new target lifts the denial.
  calc.calculate(at(1, 0), at(-4, 0), false);
  EXPECT_FLOAT_EQ(calc.deniedCell.x, NextStepCalculator::NO_CELL);
  expectCell(calc.getNext(), 0, 0);
}

TEST(NavPush, FactorFallsWithTheTurningError) {
  const std::vector<std::pair<float, float>> bands = {{0, 1},      {50, 1},     {50.5f, 0.6f}, {90, 0.6f},
                                                      {100, 0.4f}, {120, 0.4f}, {121, 0.2f},   {180, 0.2f}};
  for (auto [turn, factor] : bands) EXPECT_FLOAT_EQ(Navigator::pushFactor(turn), factor) << turn;
}

// A mover standing on the start point with a body; cycles are run by hand so nothing
// moves unless the test moves the record.
class NavigatorTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    const XY p = at(0, 0);
    mover = ObjFactory::create(ObjFactory::TANK_02, p.x, p.y);
    mover->updateBaseChunk();
    go = scene().createObject("mover");
    go->transform().setPosition({p.x, p.y});
    body = go->addComponent<eng::Rigidbody2D>();
    frame();
    nav.baseObj = mover;
    nav.setBody(body, go->transform());
    ASSERT_TRUE(nav.isInited());
  }
  void placeAt(float x, float y) { mover->updatePosition(x, y); }
  // Velocity added by one cycle.
  eng::Vec2 pushOfOneCycle() {
    body->setVelocity({});
    nav.cycle();
    return body->velocity();
  }
  static float dt() { return 1.0f / 60.0f; }

  std::shared_ptr<BaseObj> mover;
  eng::GameObject* go = nullptr;
  eng::Rigidbody2D* body = nullptr;
  Navigator nav;
};

TEST_F(NavigatorTest, ArrivedMoverAppliesNoForce) {
  const XY p = at(0, 0);
  nav.setTargetXY(p.x + 0.1f * C, p.y + 0.1f * C);
  EXPECT_EQ(pushOfOneCycle(), eng::Vec2{});
  EXPECT_FLOAT_EQ(body->angularVelocity(), 0.0f);
}

TEST_F(NavigatorTest, ArrivalIsWithinAFifthOfACellOnEachAxis) {
  struct Case {
    float dx, dy;  // cells from the mover to the target
    bool arrived;
  };
  // 0.19 on both axes is 0.27 cells away in a straight line, and still arrived.
  for (Case c : {Case{0.19f, 0.19f, true}, Case{-0.19f, 0.19f, true}, Case{0.21f, 0.0f, false},
                 Case{0.0f, -0.21f, false}, Case{0.19f, 0.21f, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    const XY p = at(0, 0);
    nav.setTargetXY(p.x + c.dx * C, p.y + c.dy * C);
    EXPECT_EQ(pushOfOneCycle() == eng::Vec2{}, c.arrived);
  }
  // Exactly a fifth of a cell away is not yet there (at the world's corner the sums are exact).
  mover->x = mover->y = 0.0f;
  nav.setTargetXY(nav.stopDist, 0.0f);
  EXPECT_NE(pushOfOneCycle(), eng::Vec2{});
}

TEST_F(NavigatorTest, PushAndTurnAgainstTheHeading) {
  const XY target = at(5, 0);
  nav.setTargetXY(target.x, target.y);
  body->setRotation(100.0f);  // 100 degrees off the way east
  const eng::Vec2 v = pushOfOneCycle();
  EXPECT_NEAR(v.x, 0.4f * 600.0f * dt(), 1e-3f) << "towards the next point, at 0.4";
  EXPECT_NEAR(v.y, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(body->angularVelocity(), -60.0f) << "the turn is limited";

  mover->slowDownEffect = 0.5f;
  EXPECT_NEAR(pushOfOneCycle().x, 0.5f * 0.4f * 600.0f * dt(), 1e-3f);
  mover->slowDownEffect = 1.0f;

  // Flying: full push along the heading, whatever the turn.
  mover->isFlying = true;
  const eng::Vec2 f = pushOfOneCycle();
  EXPECT_NEAR(f.length(), 600.0f * dt(), 1e-3f);
  EXPECT_NEAR(std::atan2(f.y, f.x) * ProjectMath::DEGREES_IN_RADIAN, 100.0f, 0.01f);
  EXPECT_EQ(nav.directionDependsOnRotation, Navigator::DIRECTION_FULL_DEPENDS);
}

TEST_F(NavigatorTest, SteeringModeIsChosenEverySixthCycle) {
  struct Case {
    bool wallAhead;
    int32_t mode;
    float turnStep;
  };
  // The hull faces 45 degrees off the way east: a partial mode halves the 60 limit.
  for (Case c : {Case{false, Navigator::DIRECTION_PARTIAL_DEPENDS, 30.0f},
                 Case{true, Navigator::DIRECTION_NOT_DEPENDS, 45.0f}}) {
    SCOPED_TRACE(c.wallAhead);
    nav = Navigator{};
    nav.baseObj = mover;
    nav.setBody(body, go->transform());
    if (c.wallAhead) block(1, 1);  // the point the hull faces
    const XY target = at(5, 0);
    nav.setTargetXY(target.x, target.y);
    body->setRotation(45.0f);
    for (int i = 0; i < Navigator::MODE_CYCLES - 1; ++i) nav.cycle();
    EXPECT_EQ(nav.directionDependsOnRotation, Navigator::DIRECTION_NOT_DEPENDS);
    body->setAngularVelocity(0.0f);
    const eng::Vec2 v = pushOfOneCycle();
    EXPECT_EQ(nav.directionDependsOnRotation, c.mode);
    EXPECT_EQ(nav.cycleCnt, 0);
    EXPECT_FLOAT_EQ(body->angularVelocity(), -c.turnStep);
    // Partial: the push follows the heading turned a quarter of the way to the point.
    const float travel = std::atan2(v.y, v.x) * ProjectMath::DEGREES_IN_RADIAN;
    EXPECT_NEAR(travel, c.mode == Navigator::DIRECTION_PARTIAL_DEPENDS ? 45.0f - 0.25f * 45.0f : 0.0f, 0.01f);
    // The cycles in between keep the partial mode's halved turn.
    body->setAngularVelocity(0.0f);
    nav.cycle();
    EXPECT_FLOAT_EQ(body->angularVelocity(), -c.turnStep);
  }
}

TEST_F(NavigatorTest, StepIsRechosenNearTheCentreOfANewCellOrForANewTarget) {
  const XY target = at(6, 0);
  nav.setTargetXY(target.x, target.y);
  nav.cycle();
  expectCell(nav.step.getNext(), 1, 0);
  const XY p = at(0, 0);
  placeAt(p.x + 0.6f * C, p.y);  // in the next cell, but far from its centre
  nav.cycle();
  expectCell(nav.step.getNext(), 1, 0);
  placeAt(p.x + 0.8f * C, p.y);
  nav.cycle();
  expectCell(nav.step.getNext(), 2, 0);

  const XY north = at(1, 6);
  nav.setTargetXY(north.x, north.y);
  nav.cycle();
  expectCell(nav.step.getNext(), 1, 1);
}

TEST_F(NavigatorTest, GoingBackPushesTheOtherWay) {
  const XY target = at(5, 0);
  nav.setTargetXY(target.x, target.y);
  nav.standingDetector.backTimer = StandingDetector::BACK_TIME;
  EXPECT_NEAR(pushOfOneCycle().x, -600.0f * dt(), 1e-3f);
}

TEST_F(NavTest, StuckForAWindowBacksUp) {
  struct Case {
    float perFrame;  // points moved each frame along x
    bool backs;
    float perFrameY = 0.0f;
  };
  // The threshold is 0.05 cells = 3.1 points per 0.4 s window, summed over both axes:
  // 0.07 + 0.07 per frame is enough although it is only 0.099 in a straight line.
  for (Case c : {Case{0.0f, true}, Case{0.1f, true}, Case{0.2f, false}, Case{2.0f, false}, Case{0.07f, false, 0.07f},
                 Case{0.05f, true, 0.05f}, Case{0.0f, false, -0.2f}}) {
    SCOPED_TRACE(testing::Message() << c.perFrame << ", " << c.perFrameY);
    StandingDetector detector;
    float x = 500.0f;
    float y = 500.0f;
    detector.prevX = x;
    detector.prevY = y;
    int firstBack = 0;
    int backFrames = 0;
    for (int i = 1; i <= 60; ++i) {
      frame();
      x += c.perFrame;
      y += c.perFrameY;
      detector.cycle(x, y);
      if (detector.heedGoBack()) {
        if (!firstBack) firstBack = i;
        ++backFrames;
      } else if (firstBack) {
        break;
      }
    }
    if (!c.backs) {
      EXPECT_EQ(firstBack, 0);
      continue;
    }
    // Just past 0.4 s of standing, for 0.3 s.
    EXPECT_GE(firstBack, 24);
    EXPECT_LE(firstBack, 25);
    EXPECT_GE(backFrames, 17);
    EXPECT_LE(backFrames, 19);
  }
}

}  // namespace

namespace {

// A ground mover as the actors drive it: steer, then write the pose back to the record.
class NavDriver : public BaseBehaviour {
 public:
  Navigator nav;
  float closestToStone = 1e9f;
  XY stone;
  void update() override {
    nav.cycle();
    notifyBaseObjPosition(transform());
    closestToStone =
        std::min(closestToStone, std::max(std::fabs(baseObj->x - stone.x), std::fabs(baseObj->y - stone.y)));
  }
};

TEST_F(NavTest, TankDrivesRoundAStoneToItsTarget) {
  block(2, 0);
  const XY p = at(0, 0);
  auto tank = ObjFactory::create(ObjFactory::TANK_02, p.x, p.y);
  tank->updateBaseChunk();
  auto* go = scene().createObject("tank");
  go->transform().setPosition({p.x, p.y});
  auto* body = go->addComponent<eng::Rigidbody2D>();
  body->setDrag(5.0f);
  body->setAngularDrag(20.0f);
  auto* driver = go->addComponent<NavDriver>();
  driver->attach(tank);
  driver->stone = at(2, 0);
  driver->nav.baseObj = tank;
  driver->nav.setBody(body, go->transform());
  const XY target = at(4, 0);
  driver->nav.setTargetXY(target.x, target.y);

  int frameCount = 0;
  while (frameCount < 60 * 20 && !(std::fabs(tank->x - target.x) < driver->nav.stopDist &&
                                   std::fabs(tank->y - target.y) < driver->nav.stopDist)) {
    frame();
    ++frameCount;
  }
  EXPECT_LT(frameCount, 60 * 20) << "at " << (tank->x - p.x) / C << ", " << (tank->y - p.y) / C;
  EXPECT_GT(driver->closestToStone, 0.5f * C);
}

}  // namespace
