#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "game/actors/air/BirdPusher01.h"
#include "game/actors/air/FlyOver.h"
#include "game/actors/tank_fixture.h"
#include "game/core/ProjectMath.h"
#include "game/player/Player.h"
#include "game/world/ObjFactory.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class AirBirdsTest : public TankFixture {
 protected:
  size_t birds() { return scene().findComponents<Bird01>().size(); }
  // Seconds of frames until the nest launches (its rest starts over, a bird is in the
  // air), or -1 within the limit.
  float untilNextBird(float limit) {
    for (float t = 0.0f; t < limit; t += kDt) {
      BirdPusher01* nest = scene().findComponent<BirdPusher01>();
      const float before = nest ? nest->reloader.getProgress() : 0.0f;
      frame(kDt);
      if (nest && nest->reloader.getProgress() < before) {
        EXPECT_GT(birds(), 0u);
        return t + kDt;
      }
    }
    return -1.0f;
  }
  static void playerAtCells(float x, float y) {
    Player& p = Instance::GET().player;
    p.x = at(x);
    p.y = at(y);
  }
  static float storedProgress(const BaseObj& nest) {
    auto it = nest.extras.find(BirdPusher01::EXTRAS_KEY);
    if (it == nest.extras.end()) return -1.0f;
    const float* v = std::any_cast<float>(&it->second);
    return v ? *v : -1.0f;
  }
};

// A fresh nest is one second short of ready: the first bird comes about a second after
// the player is near (checks run every half second), the next 25 s after it.
TEST_F(AirBirdsTest, ANestLaunchesSoonAfterThePlayerComesNearThenRests) {
  playerAtCells(6, 0);
  auto nest = spawn(ObjFactory::BIRD_01, at(0), at(0));
  EXPECT_LT(untilNextBird(3.0f), 0.0f) << "the player is more than five cells away";
  playerAtCells(4, 0);
  // Its rest ran out while the player was away: the next check launches.
  const float first = untilNextBird(1.0f);
  EXPECT_GE(first, 0.0f);
  EXPECT_LE(first, 0.6f);
  const float second = untilNextBird(30.0f);
  EXPECT_NEAR(second, 25.0f, 0.6f);
}

TEST_F(AirBirdsTest, AFreshNestsFirstBirdComesAboutASecondAfterThePlayerArrives) {
  playerAtCells(3, 0);
  spawn(ObjFactory::BIRD_01, at(0), at(0));
  const float first = untilNextBird(3.0f);
  EXPECT_GE(first, 1.0f - kDt);
  EXPECT_LE(first, 1.6f);
}

// A nest's template made without a record (as previews and preloading make them) stays
// quiet, with the player standing on it.
TEST_F(AirBirdsTest, ANestWithoutARecordLaunchesNothing) {
  playerAtCells(0, 0);
  ASSERT_NE(ObjFactory::loadAndInstantiate("prefabs/bird-pusher-01", at(0), at(0)), nullptr);
  frames(180, kDt);
  EXPECT_EQ(birds(), 0u);
}

// The rest is kept under "bird_push" in the record when the nest's object goes, and
// picked up by the next one.
TEST_F(AirBirdsTest, TheRestSurvivesTheNestsObjectInTheRecord) {
  playerAtCells(2, 0);
  auto nest = spawn(ObjFactory::BIRD_01, at(0), at(0));
  ASSERT_GE(untilNextBird(3.0f), 0.0f);
  frames(600, kDt);
  nest->destroy();
  frame();
  EXPECT_NEAR(storedProgress(*nest), 10.0f, 0.1f);

  nest->getOrCreate();
  EXPECT_NEAR(untilNextBird(20.0f), 15.0f, 0.6f);
}

// The bird sets off eight cells back along its heading from a point one and a half
// cells ahead of the player, so it crosses the player's view.
TEST_F(AirBirdsTest, TheBirdCrossesThePointAheadOfThePlayer) {
  struct Case {
    float angle;           // the player's heading
    float aheadX, aheadY;  // cells from the player, 1.5 along the heading
  };
  const Case cases[] = {{90.0f, 0.0f, 1.5f}, {0.0f, 1.5f, 0.0f}, {180.0f, -1.5f, 0.0f}};
  spawn(ObjFactory::BIRD_01, at(0), at(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Player& p = Instance::GET().player;
    p.angle = c.angle;
    playerAtCells(1, 0);
    ASSERT_GE(untilNextBird(3.0f), 0.0f);
    Bird01* bird = scene().findComponents<Bird01>().back();
    const eng::Vec2 start = bird->transform().position();
    const float heading = bird->direction.angle;
    const float rad = ProjectMath::toRadians(heading);
    const float aheadX = p.x + c.aheadX * kTankCell;
    const float aheadY = p.y + c.aheadY * kTankCell;
    // Within one frame's flight of the start point.
    EXPECT_NEAR(start.x, aheadX - 8.0f * kTankCell * std::cos(rad), 6.0f) << heading;
    EXPECT_NEAR(start.y, aheadY - 8.0f * kTankCell * std::sin(rad), 6.0f) << heading;
    for (Bird01* b : scene().findComponents<Bird01>()) eng::destroy(&b->gameObject());
    scene().findComponent<BirdPusher01>()->reloader.setReloadProgressTime(25.0f);  // ready again
    frame();
  }
}

// Fly-overs: straight or turning, fading in over 0.3 s and out over the last 0.3 s, gone
// at the end of their life.
TEST_F(AirBirdsTest, FlyOversFlyFadeAndGo) {
  struct Case {
    const char* name;
    bool bird;
    float speed, life;
  };
  for (const Case& c :
       {Case{"air strike", false, 8.0f * kTankCell, 2.5f}, Case{"bird", true, 3.5f * kTankCell, 6.0f}}) {
    SCOPED_TRACE(c.name);
    FlyOver* f = c.bird ? static_cast<FlyOver*>(Bird01::create(at(0), at(0), 30.0f))
                        : static_cast<FlyOver*>(AirplaneAirforce::create(at(0), at(0), 30.0f));
    ASSERT_NE(f, nullptr);
    eng::ObjRef obj = &f->gameObject();
    std::vector<eng::Renderer*> sprites;
    obj.get()->getComponentsInChildren<eng::Renderer>(sprites, true);
    ASSERT_FALSE(sprites.empty());
    frame(kDt);
    EXPECT_NEAR(sprites[0]->color().a, kDt / 0.3f, 0.02f) << "fades in";
    frames(60, kDt);
    EXPECT_FLOAT_EQ(sprites[0]->color().a, 1.0f);
    const eng::Vec2 p = obj.get()->transform().position();
    const float flown = ProjectMath::getDistance(at(0), at(0), p.x, p.y);
    if (c.bird) {
      EXPECT_NEAR(std::fabs(ProjectMath::getClosestRotationToTarget(30.0f, f->direction.angle)), 61 * kDt * 10.0f,
                  0.05f);
      EXPECT_NEAR(obj.get()->transform().rotation(), f->direction.angle, 0.01f) << "the sprite turns with it";
      EXPECT_NEAR(flown, c.speed * 61 * kDt, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(f->direction.angle, 30.0f);
      EXPECT_NEAR(flown, c.speed * 61 * kDt, 0.5f);
      EXPECT_NEAR(ProjectMath::calcAngleByDiffDegree(p.x - at(0), p.y - at(0)), 30.0f, 0.01f);
    }
    const int rest = static_cast<int>(std::lround((c.life - 0.15f) / kDt)) - 61;
    frames(rest, kDt);
    ASSERT_NE(obj.get(), nullptr);
    EXPECT_NEAR(sprites[0]->color().a, 0.5f, 0.06f) << "fading out";
    frames(12, kDt);
    EXPECT_EQ(obj.get(), nullptr) << "gone";
  }
}

}  // namespace
