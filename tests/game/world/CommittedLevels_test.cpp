/*
 * Loads the object and ground data of each level pattern, builds a region from them at levels 1,
 * 14 and 60 and stages 1 and 5, and walks the result chunk by chunk. Each object must lie inside
 * the region and in the column of chunks that lists it, and fixed objects may not share a cell,
 * one kind of tree and one of bird aside. The enemies counted on the way must match the region's
 * own count, which may not be zero.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/objects/BaseObj.h"
#include "game/core/GameRandom.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

namespace {

// Every committed pattern, built as the levels of three depths would build it.
TEST(CommittedLevels, EveryPatternBuildsASoundStage) {
  const int regionX = 3, regionY = 3;
  const float left = static_cast<float>(regionX * Region::POINTS_IN_REGION);
  const float bottom = static_cast<float>(regionY * Region::POINTS_IN_REGION);
  for (int lvl : {1, 14, 60}) {
    RegionBuildPlayer player;
    // Wraps in steps of 14: levels 1, 14 and 60 give 0, 13 and 3.
    player.lvlGroundCombination = (lvl - 1) % 14;
    for (int pattern = 1; pattern <= RegionsLoader::LVL_PATTERNS_CNT; ++pattern) {
      for (int stage : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(lvl) + " pattern " + std::to_string(pattern) + " stage " +
                     std::to_string(stage));
        // New generators with fixed seeds for each build, such as 1403 for level 14 and pattern 3,
        // keep its random draws the same whatever was built before it.
        GameRandom rnd(static_cast<uint32_t>(lvl * 100 + pattern)), decor(7);
        auto obj = RegionsLoader::loadSyncObj("Levels_GameScene", regionX, regionY, pattern);
        auto ground = RegionsLoader::loadSyncGround("Levels_GameScene", regionX, regionY, pattern);
        ASSERT_TRUE(obj && ground);
        auto region = RegionsLoader::build("Levels_GameScene", obj, ground, regionX, regionY,
                                           LvlInfo{lvl, stage, 5}, player, rnd, &decor);
        ASSERT_TRUE(region);
        int enemies = 0;
        std::map<std::pair<int, int>, std::string> unmovableCells;
        for (int cx = 0; cx < Region::CHUNKS_IN_REGION; ++cx) {
          for (int cy = 0; cy < Region::CHUNKS_IN_REGION; ++cy) {
            for (const auto& o : region->getChunkForLocalIndex(cx, cy).objects()) {
              EXPECT_GE(o->x, left);
              EXPECT_LT(o->x, left + Region::POINTS_IN_REGION);
              EXPECT_GE(o->y, bottom);
              EXPECT_LT(o->y, bottom + Region::POINTS_IN_REGION);
              EXPECT_EQ(Chunk::globalChunkIndexForPosition(o->x), regionX * Region::CHUNKS_IN_REGION + cx);
              if (ObjFactory::isEnemy(o->type)) ++enemies;
              // Tree joints sit between trees and birds hover over anything.
              const bool overlaps = o->type == ObjFactory::TREE_2 || o->type == ObjFactory::BIRD_01;
              if (!o->isMovable && !overlaps) {
                auto cell = std::make_pair(Cell::getIndexForPosition(o->x), Cell::getIndexForPosition(o->y));
                // emplace() keeps the first entry, so on a clash `at` names the earlier occupant
                // for the message.
                auto [at, fresh] = unmovableCells.emplace(cell, o->type);
                EXPECT_TRUE(fresh) << o->type << " shares a cell with " << at->second << " at " << o->x << "," << o->y;
              }
            }
          }
        }
        EXPECT_GT(region->enemiesCount, 0);
        EXPECT_EQ(enemies, region->enemiesCount);
      }
    }
  }
}

}  // namespace
