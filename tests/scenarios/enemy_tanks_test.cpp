// Enemy tanks from the real templates in Box2D: driving round walls to their target,
// closing in to fire, and the kamikaze ramming the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/actors/tanks/Tank05.h"
#include "game/actors/tank_fixture.h"
#include "game/core/ProjectMath.h"
#include "game/movement/FollowEnemyMovement2.h"
#include "game/world/Cell.h"

namespace {

class EnemyTanksTest : public TankFixture {
 protected:
  void wall(int fromX, int fromY, int toX, int toY) {
    for (int x = fromX; x <= toX; ++x)
      for (int y = fromY; y <= toY; ++y) record(ObjFactory::STONE, at(x), at(y))->getOrCreate();
  }
  static float distance(const BaseObj& a, const BaseObj& b) { return ProjectMath::getDistance(a.x, a.y, b.x, b.y); }
  static int cellOf(float p) { return static_cast<int>(std::lround((p - MID) / kTankCell)); }
  // Runs frames until done() or the time is up; false when the time ran out.
  template <class Done>
  bool runUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frame();
      if (done()) return true;
    }
    return false;
  }
};

// Inside the corner of an L (a wall east of it from one cell south to three north, and a
// wall south of it), with its goal beyond: the tank has to go north round the end. The
// goal stays put (the tank checks for no targets), so the cell it just left stays denied.
TEST_F(EnemyTanksTest, ATankGetsRoundAnLShapedWallWithoutSteppingBack) {
  wall(3, -1, 3, 3);
  wall(0, -1, 2, -1);
  auto tank = spawn(ObjFactory::TANK_02, at(1), at(0));
  FollowEnemyMovement2& movement = dynamic_cast<Tank05&>(*tank->gameObj.get()->getComponent<BaseBehaviour>()).movement;
  movement.targetCheckInterval = 1e9f;
  movement.navigator.setTargetXY(at(6), at(0));

  std::vector<std::pair<int, int>> path{{cellOf(tank->x), cellOf(tank->y)}};
  const bool arrived = runUntil(40.0f, [&] {
    std::pair<int, int> cell{cellOf(tank->x), cellOf(tank->y)};
    if (cell != path.back()) path.push_back(cell);
    return std::fabs(tank->x - at(6)) < 0.2f * kTankCell && std::fabs(tank->y - at(0)) < 0.2f * kTankCell;
  });
  ASSERT_TRUE(arrived) << "stuck at cell " << path.back().first << ", " << path.back().second;

  int maxY = -99;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto [x, y] = path[i];
    maxY = std::max(maxY, y);
    EXPECT_FALSE(x == 3 && y >= -1 && y <= 3) << "inside the wall at step " << i;
    if (i >= 2) {
      EXPECT_NE(path[i], path[i - 2]) << "stepped back into " << x << ", " << y << " at step " << i;
    }
  }
  EXPECT_GE(maxY, 4) << "went round the north end";
}

// The player is seen at once, and stands where the stand-off point is a grid point,
// which is where the navigator stops.
TEST_F(EnemyTanksTest, ATankClosesToItsStandOffDistanceAndFires) {
  auto player = playerAt(at(5.5f), at(0));
  auto tank = spawn(ObjFactory::TANK_02, at(0), at(0));
  nearest({tank, player});
  FollowEnemyMovement2& movement = dynamic_cast<Tank05&>(*tank->gameObj.get()->getComponent<BaseBehaviour>()).movement;
  movement.sinceTargetCheck = movement.targetCheckInterval;
  const float lifeBefore = player->hp + player->shield;

  const float standOff = 1.5f * kTankCell;
  ASSERT_TRUE(runUntil(20.0f, [&] { return distance(*tank, *player) < standOff + 0.3f * kTankCell; }));
  frames(180);
  EXPECT_NEAR(distance(*tank, *player), standOff, 0.3f * kTankCell) << "holds its distance";
  EXPECT_GT(fx.sounds, 0);
  EXPECT_LT(player->hp + player->shield, lifeBefore) << "its shells hit";
}

TEST_F(EnemyTanksTest, TheKamikazeRamsThePlayerAndExplodes) {
  auto player = playerAt(at(5), at(1));
  auto tank = spawn(ObjFactory::TANK_09, at(0), at(0));
  nearest({tank, player});
  const float lifeBefore = player->hp + player->shield;

  ASSERT_TRUE(runUntil(15.0f, [&] { return tank->isDeath; }));
  EXPECT_LT(ProjectMath::getDistance(fx.lastExplosion.x, fx.lastExplosion.y, player->x, player->y), kTankCell)
      << "blew up at the player";
  EXPECT_FLOAT_EQ(player->hp + player->shield, lifeBefore - 100.0f);
  frame();
  Tank05* hull = dynamic_cast<Tank05*>(tank->gameObj.get()->getComponent<BaseBehaviour>());
  EXPECT_FALSE(hull->collider2d.get()->enabled());
  EXPECT_EQ(enabledRenderers(*tank->gameObj.get()), 0);
}

}  // namespace
