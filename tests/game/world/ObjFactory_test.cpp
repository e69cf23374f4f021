#include "game/world/ObjFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/objects/BaseObj.h"
#include "game/core/BuildConfig.h"

namespace {

class ObjFactoryTest : public ::testing::Test {
 protected:
  void TearDown() override { BuildConfig::reset(); }
};

TEST_F(ObjFactoryTest, LevelsEditionScalesHpInSinglePrecision) {
  ASSERT_TRUE(BuildConfig::IS_LEVELS);
  EXPECT_EQ(ObjFactory::getMaxHp("FF0002FF"), 50.0f * 1.2f);
  EXPECT_NE(ObjFactory::getMaxHp("FF0002FF"), 60.0f);  // 60.0000038
  EXPECT_EQ(ObjFactory::create("FF0002FF", 0, 0)->hpMax, 50.0f * 1.2f);

  BuildConfig::IS_LEVELS = false;
  EXPECT_EQ(ObjFactory::getMaxHp("FF0002FF"), 50.0f);
  EXPECT_EQ(ObjFactory::create("FF0002FF", 0, 0)->hp, 50.0f);
  EXPECT_EQ(ObjFactory::getMaxHpInternal("FF0002FF"), 50.0f);

  BuildConfig::reset();
  EXPECT_EQ(ObjFactory::getMaxHp("FF0002FF"), 50.0f * 1.2f);
}

TEST_F(ObjFactoryTest, UnknownKindsGetTheDefaults) {
  for (std::string kind : {"", "123456FF", "ff0002ff", "00FF0055"}) {
    auto obj = ObjFactory::create(kind, 1, 2);
    EXPECT_EQ(obj->alliance, Alliance::DEFAULT) << kind;
    EXPECT_EQ(obj->hp, 0.0f) << kind;
    EXPECT_EQ(obj->shieldMax, 0.0f) << kind;
    EXPECT_EQ(obj->shieldRegen, 3.0f) << kind;
    EXPECT_EQ(obj->respInterval, 50000) << kind;
    EXPECT_FALSE(obj->isInteractable) << kind;
    EXPECT_FALSE(obj->isMovable) << kind;
  }
}

TEST_F(ObjFactoryTest, AlliancesFollowTheTable) {
  EXPECT_EQ(ObjFactory::getAlliance(ObjFactory::TANK_01), Alliance::PLAYER);
  EXPECT_FALSE(ObjFactory::isEnemy(ObjFactory::TANK_01));
  EXPECT_EQ(ObjFactory::getAlliance(ObjFactory::PASSIVE_TARGET), Alliance::ENEMY);
  EXPECT_EQ(ObjFactory::getAlliance("PLACED_DRONE_ALLY_D"), Alliance::PLAYER);
  EXPECT_EQ(ObjFactory::getAlliance(ObjFactory::DECOR_WOOD), Alliance::DEFAULT);
}

TEST_F(ObjFactoryTest, RoutingCollisionOnlyForFixedBlockingKinds) {
  struct Case {
    std::string_view kind;
    bool movable, flying, routing, interactable;
  };
  for (Case c : std::vector<Case>{{ObjFactory::AIRSHIP_01, true, true, false, true},
                                  {ObjFactory::STONE, false, false, true, false},
                                  {ObjFactory::RESOURCES, false, false, false, true},
                                  {ObjFactory::BUILD_POINT, false, false, true, true},
                                  {ObjFactory::DECOR_STONE, true, false, false, true},
                                  {ObjFactory::MAP_MINE_AIR_STRIKE, false, false, false, false},
                                  {ObjFactory::BIRD_01, false, false, false, false}}) {
    auto obj = ObjFactory::create(c.kind, 0, 0);
    EXPECT_EQ(obj->isMovable, c.movable) << c.kind;
    EXPECT_EQ(obj->isFlying, c.flying) << c.kind;
    EXPECT_EQ(obj->shouldCheckRoutingCollision, c.routing) << c.kind;
    EXPECT_EQ(obj->isInteractable, c.interactable) << c.kind;
  }
}

TEST_F(ObjFactoryTest, PerKindQuestions) {
  EXPECT_EQ(ObjFactory::getShieldRegen(ObjFactory::GRASS_01), 3.0f);
  EXPECT_EQ(ObjFactory::getShieldRegen(ObjFactory::STATION_TOWER_2), 50.0f);
  EXPECT_EQ(ObjFactory::getRespInterval(ObjFactory::PLAYER), 2000);
  EXPECT_EQ(ObjFactory::getRespInterval(ObjFactory::BOSS_03), 80000);
  EXPECT_EQ(ObjFactory::getExtraHitDist(ObjFactory::BOSS_01), 0.3f * 62.0f);
  EXPECT_EQ(ObjFactory::getExtraHitDist(ObjFactory::BOSS_04), 0.27f * 62.0f);
  EXPECT_EQ(ObjFactory::getExtraHitDist(ObjFactory::TANK_02), 0.0f);
  EXPECT_TRUE(ObjFactory::isArtifact("FF00E9FF"));
  EXPECT_TRUE(ObjFactory::isArtifact("FF00F8FF"));
  EXPECT_FALSE(ObjFactory::isArtifact("FF00F9FF"));
  EXPECT_TRUE(ObjFactory::isGround(ObjFactory::TILES_LOW));
  EXPECT_FALSE(ObjFactory::isGround(ObjFactory::SNOW_2x2));
  EXPECT_TRUE(ObjFactory::forceSkipCollisionCheck(ObjFactory::SMOKE_SCREEN_TEMP));
  EXPECT_FALSE(ObjFactory::forceSkipCollisionCheck(ObjFactory::TOXIC_SCREEN_TEMP));
}

TEST(BaseObj, ConstructionDefaults) {
  BaseObj obj("X", 100, 130);
  EXPECT_EQ(obj.x, 100);
  EXPECT_EQ(obj.y, 130);
  EXPECT_EQ(obj.respInterval, 5000);
  EXPECT_EQ(obj.slowDownEffect, 1.0f);
  EXPECT_EQ(obj.lifeTimeRemains, 999999.0f);
  EXPECT_EQ(obj.chunkIndexX, -9999);
  EXPECT_EQ(obj.chunkIndexY, -9999);
  EXPECT_TRUE(obj.extras.empty());
  EXPECT_FALSE(obj.gameObj);
  EXPECT_FALSE(obj.isInSmoke());

  BaseObj far("X", 3100 * 11 + 5, 3100 * 12);
  EXPECT_EQ(far.originRegionX, 11);
  EXPECT_EQ(far.originRegionY, 12);
  far.x = -1;
  far.justUpdateChunkIndex();
  EXPECT_EQ(far.chunkIndexX, 0);
  EXPECT_EQ(far.chunkIndexY, 300);

  EXPECT_TRUE(BaseObj::isActiveDecorType("AB8CFFFF"));
  EXPECT_TRUE(BaseObj::isActiveDecorType("AB8BFFFF"));
  EXPECT_FALSE(BaseObj::isActiveDecorType("AE8CFFFF"));
}

}  // namespace
