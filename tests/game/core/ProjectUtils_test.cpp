/*
 * Covers the search helpers over map objects and the two ways to build an image. The searches take
 * a chunk or a list of objects and filter it by position, type and state; the tests place objects
 * just inside and just outside the reach. The image part goes from pixels to PNG bytes and back.
 */
#include "game/core/ProjectUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/Image.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"

namespace {

using F = ObjFactory;

TEST(ProjectUtils, PositionSearchesUseATenthOfACell) {
  Chunk chunk;
  chunk.objects().push_back(ObjFactory::create(F::TANK_02, 100, 100));
  // The reach holds per axis: both offsets are 6.1, under a tenth of a 62-unit cell. Searching
  // from x = 99.5 makes the offset 6.6, and nothing is found.
  chunk.objects().push_back(ObjFactory::create(F::BUILD_POINT, 106.1f, 93.9f));
  EXPECT_EQ(ProjectUtils::findTypeInPositionInChunk(chunk, F::BUILD_POINT, 100, 100), chunk.objects()[1]);
  EXPECT_EQ(ProjectUtils::findTypeInPositionInChunk(chunk, F::BUILD_POINT, 99.5f, 100), nullptr);
  // The tank is movable: the first unmovable record there is the build point.
  EXPECT_EQ(ProjectUtils::findUnmovableInPosition(&chunk, 100, 100), chunk.objects()[1]);
  EXPECT_EQ(ProjectUtils::findUnmovableInPosition(nullptr, 100, 100), nullptr);
}

TEST(ProjectUtils, NearSearchesSkipTheDeadAndThePlayer) {
  std::vector<std::shared_ptr<BaseObj>> nearest = {ObjFactory::create(F::TANK_02, 100, 0),
                                                   ObjFactory::create(F::PLAYER, 0, 0)};
  nearest[1]->isPlayer = true;
  EXPECT_TRUE(ProjectUtils::haveEnemyNear(0, 0, 100.1f, nearest));
  // The tank is exactly 100 away, so the comparison is strict. The player at distance 0 does not
  // count either.
  EXPECT_FALSE(ProjectUtils::haveEnemyNear(0, 0, 100.0f, nearest));
  EXPECT_TRUE(ProjectUtils::haveInteractableNearRough(0, 0, 100.1f, nearest));
  nearest[0]->isDeath = true;
  EXPECT_FALSE(ProjectUtils::haveEnemyNear(0, 0, 1000, nearest));
  EXPECT_FALSE(ProjectUtils::haveInteractableNearRough(0, 0, 1000, nearest));
}

TEST(ProjectUtils, TexturesFromPixelsAndBytes) {
  std::vector<eng::Color> pixels = {eng::Color::white(), eng::Color::black(), eng::Color::clear(), eng::Color::white()};
  eng::Image image = ProjectUtils::createTexture(2, pixels);
  EXPECT_EQ(image.getPixel(1, 0), eng::Color::black());
  EXPECT_EQ(image.getPixel(-3, 5), eng::Color::clear());  // clamped to (0, 1)

  auto decoded = ProjectUtils::textureFromBytes(eng::encodePng(image));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->getPixels(), image.getPixels());
  std::vector<uint8_t> junk = {1, 2, 3};
  // Bytes that are no image give an empty result.
  EXPECT_FALSE(ProjectUtils::textureFromBytes(junk));
}

}  // namespace
