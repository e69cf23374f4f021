// The committed open world: its seventeen regions build as "GameScene" builds them, with
// every record in its region and chunk and every kind backed by a template; the rim
// around them has images wherever streaming looks; the start lies in the open with a
// station and a market at hand; everything worth finding is reachable on the ground,
// and nothing leads out of the world. Also the title scene's rows.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "engine/platform/Files.h"
#include "engine/resources/ColorText.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "game/objects/BaseObj.h"
#include "game/core/GameRandom.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

using F = ObjFactory;

namespace {

// The map's list of regions.
const std::pair<int, int> WORLD[] = {{10, 10}, {10, 11}, {10, 12}, {11, 11}, {11, 12}, {11, 13},
                                     {11, 14}, {11, 15}, {12, 12}, {12, 13}, {12, 14}, {12, 15},
                                     {13, 12}, {13, 13}, {13, 14}, {13, 15}, {14, 13}};

bool inWorld(int rx, int ry) {
  for (auto [x, y] : WORLD)
    if (x == rx && y == ry) return true;
  return false;
}

// The open-world start (32550, 31248) is cell (25, 4) of region (10, 10).
constexpr float START_X = 32550.0f, START_Y = 31248.0f;
constexpr int START_CELL_X = 10 * 50 + 25, START_CELL_Y = 10 * 50 + 4;

std::shared_ptr<Region> buildGameRegion(int rx, int ry) {
  auto obj = RegionsLoader::loadSyncObj("GameScene", rx, ry, 1);
  auto ground = RegionsLoader::loadSyncGround("GameScene", rx, ry, 1);
  if (!obj || !ground) return nullptr;
  RegionBuildPlayer player;
  player.x = START_X;
  player.y = START_Y;
  GameRandom rnd(static_cast<uint32_t>(rx * 100 + ry)), decor(5);
  return RegionsLoader::build("GameScene", obj, ground, rx, ry, LvlInfo{}, player, rnd, &decor);
}

// The painted codes of the world and its rim in global cells; a cell without ground is absent.
struct WorldCodes {
  std::map<std::pair<int, int>, std::string> obj;

  static WorldCodes load() {
    WorldCodes w;
    const std::string dir = eng::Resources::assetsDir() + "/regions/";
    for (int rx = 9; rx <= 15; ++rx)
      for (int ry = 9; ry <= 16; ++ry) {
        auto o = eng::loadPngFile(dir + std::to_string(rx) + "_" + std::to_string(ry) + ".png");
        auto g = eng::loadPngFile(dir + "g" + std::to_string(rx) + "_" + std::to_string(ry) + ".png");
        if (!o || !g) continue;
        for (int x = 0; x < 50; ++x)
          for (int y = 0; y < 50; ++y)
            if (g->getPixel32(x, y).a)
              w.obj[{rx * 50 + x, ry * 50 + y}] = o->getPixel32(x, y).a ? eng::toHex(o->getPixel32(x, y)) : "";
      }
    return w;
  }
};

// What a vehicle drives through: nothing, what moves or is pushed, what is picked up or
// triggered, and the build points and birds, which have no body.
bool passable(const std::string& code) {
  static const std::set<std::string_view> through = {
      F::RESOURCES, F::TECH,         F::UNDEFINED_BOX,   F::AID,        F::TIME_SLOW, F::DEF_POINT,
      F::MAP_MINE,  F::MAP_MINE_GUN, F::MAP_MINE_ROCKET, F::SMOKE_MINE, F::SLOW_AREA, F::BUILD_POINT,
      F::BIRD_01};
  return code.empty() || F::isMovable(code) || F::isArtifact(code) || through.count(code);
}

using CellXY = std::pair<int, int>;

std::set<CellXY> reach(const WorldCodes& w, bool diagonal) {
  std::set<CellXY> seen{{START_CELL_X, START_CELL_Y}};
  std::deque<CellXY> todo(seen.begin(), seen.end());
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
        const CellXY n{x + dx, y + dy};
        auto it = w.obj.find(n);
        if (it == w.obj.end() || seen.count(n) || !passable(it->second)) continue;
        seen.insert(n);
        todo.push_back(n);
      }
  }
  return seen;
}

}  // namespace

TEST(OpenWorld, EveryRegionBuildsItsRecordsInPlaceAndEveryKindHasATemplate) {
  std::set<std::string> checkedTemplates;
  for (auto [rx, ry] : WORLD) {
    SCOPED_TRACE("region " + std::to_string(rx) + "_" + std::to_string(ry));
    const auto region = buildGameRegion(rx, ry);
    ASSERT_TRUE(region);
    const float left = rx * 3100.0f, bottom = ry * 3100.0f;
    int objects = 0;
    for (int cx = 0; cx < 25; ++cx)
      for (int cy = 0; cy < 25; ++cy) {
        const Chunk& chunk = region->getChunkForLocalIndex(cx, cy);
        for (const auto& o : chunk.objects()) {
          ++objects;
          EXPECT_GE(o->x, left) << o->type;
          EXPECT_LT(o->x, left + 3100.0f) << o->type;
          EXPECT_GE(o->y, bottom) << o->type;
          EXPECT_LT(o->y, bottom + 3100.0f) << o->type;
          EXPECT_EQ(o->chunkIndexX, rx * 25 + cx) << o->type << " at " << o->x;
          EXPECT_EQ(o->chunkIndexY, ry * 25 + cy) << o->type << " at " << o->y;
          EXPECT_EQ(Chunk::globalChunkIndexForPosition(o->x), rx * 25 + cx) << o->type;
          EXPECT_EQ(Chunk::globalChunkIndexForPosition(o->y), ry * 25 + cy) << o->type;
        }
        std::vector<std::string> kinds;
        for (const auto& o : chunk.objects()) kinds.push_back(o->type);
        for (const DecorTile& tile : chunk.decor) kinds.emplace_back(tile.type());
        for (const std::string& kind : kinds) {
          if (!checkedTemplates.insert(kind).second) continue;
          const std::string* path = F::templatePath(kind);
          ASSERT_TRUE(path) << kind << " has no template";
          EXPECT_TRUE(eng::Files::fileExists(eng::Resources::assetsDir() + "/" + *path + ".json")) << *path;
        }
      }
    EXPECT_GT(objects, 100);
  }
  // The kinds the world is made of, among them the four bosses and the nineteen artifacts.
  for (std::string_view kind : {F::TREE, F::TREE_2, F::STONE, F::WATER_2x2, F::STATION, F::MARKET, F::BUILD_POINT,
                                F::BOSS_01, F::BOSS_04, F::ARTIFACT_01, F::ARTIFACT_19, F::ENEMY_150_TOWER,
                                F::BUNKER_01, F::SMOKE_MINE, F::MAP_MINE, F::AID, F::BIRD_01, F::SNOW_2x2, F::TILES})
    EXPECT_TRUE(checkedTemplates.count(std::string(kind))) << kind << " never built";
}

TEST(OpenWorld, StreamingFindsBothImagesAroundEveryRegion) {
  // A region is asked for when the vehicle comes within 11 cells of it, corners included.
  int rim = 0;
  std::set<CellXY> asked;
  for (auto [rx, ry] : WORLD)
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) asked.insert({rx + dx, ry + dy});
  for (auto [rx, ry] : asked) {
    EXPECT_TRUE(RegionsLoader::loadSyncObj("GameScene", rx, ry, 1)) << "regions/" << rx << "_" << ry;
    EXPECT_TRUE(RegionsLoader::loadSyncGround("GameScene", rx, ry, 1)) << "regions/g" << rx << "_" << ry;
    rim += !inWorld(rx, ry);
  }
  EXPECT_EQ(rim, 26);
  // The start is 4 cells above the bottom edge of (10, 10), so (10, 9) is asked for at once.
  EXPECT_TRUE(asked.count({10, 9}));
}

TEST(OpenWorld, StartsInTheOpenWithAStationAndAMarketAtHand) {
  const auto region = buildGameRegion(10, 10);
  ASSERT_TRUE(region);
  const Chunk& home = region->getChunkForLocalIndex(12, 2);
  for (const auto& o : home.objects())
    EXPECT_FALSE(std::abs(o->x - START_X) < 31.0f && std::abs(o->y - START_Y) < 31.0f)
        << o->type << " on the start cell";

  // Within four chunks (eight cells) on both axes; no enemy within twelve cells.
  int stations = 0, markets = 0;
  for (int cx = 0; cx < 25; ++cx)
    for (int cy = 0; cy < 25; ++cy)
      for (const auto& o : region->getChunkForLocalIndex(cx, cy).objects()) {
        const bool near = std::abs(o->x - START_X) <= 8 * 62.0f && std::abs(o->y - START_Y) <= 8 * 62.0f;
        stations += near && o->type == F::STATION;
        markets += near && o->type == F::MARKET;
        if (F::isEnemy(o->type)) {
          EXPECT_GT(std::max(std::abs(o->x - START_X), std::abs(o->y - START_Y)), 12 * 62.0f) << o->type;
        }
      }
  EXPECT_GE(stations, 1);
  EXPECT_GE(markets, 1);

  const WorldCodes w = WorldCodes::load();
  ASSERT_TRUE(w.obj.count({START_CELL_X, START_CELL_Y})) << "no ground under the start";
  EXPECT_EQ(w.obj.at({START_CELL_X, START_CELL_Y}), "");
}

TEST(OpenWorld, EverythingWorthFindingIsReachableAndNothingLeadsOut) {
  const WorldCodes w = WorldCodes::load();
  // Loose reading (slipping between blocks that touch at a corner): it never leaves the world.
  for (auto [x, y] : reach(w, true))
    ASSERT_TRUE(inWorld(x / 50, y / 50)) << "the vehicle gets to cell " << x % 50 << ", " << y % 50 << " of region "
                                         << x / 50 << "_" << y / 50;
  // Strict reading: it drives up to every place, boss and artifact.
  const std::set<CellXY> reached = reach(w, false);
  int targets = 0;
  for (const auto& [cell, code] : w.obj) {
    if (!(code == F::STATION || code == F::MARKET || code == F::BUILD_POINT || F::isArtifact(code) ||
          code == F::BOSS_01 || code == F::BOSS_02 || code == F::BOSS_03 || code == F::BOSS_04))
      continue;
    ++targets;
    bool near = false;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) near = near || reached.count({cell.first + dx, cell.second + dy});
    EXPECT_TRUE(near) << code << " at cell " << cell.first % 50 << ", " << cell.second % 50 << " of region "
                      << cell.first / 50 << "_" << cell.second / 50;
  }
  EXPECT_GE(targets, 19 + 4 + 6);
}

TEST(OpenWorld, HoldsEachArtifactAndBossOnceAndHardshipGrowsAwayFromTheStart) {
  const WorldCodes w = WorldCodes::load();
  std::map<std::string, std::vector<CellXY>> where;
  std::map<CellXY, int> enemies;
  std::map<CellXY, float> enemyHp;
  for (const auto& [cell, code] : w.obj) {
    const CellXY region{cell.first / 50, cell.second / 50};
    if (!inWorld(region.first, region.second)) continue;
    where[code].push_back(region);
    if (F::isEnemy(code)) {
      ++enemies[region];
      enemyHp[region] += F::getMaxHpInternal(code);
    }
  }
  const char* artifacts[] = {"FF00E0FF", "FF00E1FF", "FF00E2FF", "FF00E3FF", "FF00E4FF", "FF00E5FF", "FF00E6FF",
                             "FF00E7FF", "FF00E8FF", "FF00E9FF", "FF00F0FF", "FF00F1FF", "FF00F2FF", "FF00F3FF",
                             "FF00F4FF", "FF00F5FF", "FF00F6FF", "FF00F7FF", "FF00F8FF"};
  for (const char* a : artifacts) {
    ASSERT_EQ(where[a].size(), 1u) << a;
    EXPECT_NE(where[a][0], CellXY(10, 10)) << a << " lies in the start region";
  }
  // Bosses at least three regions out on some axis.
  for (const char* boss : {"FF500DFF", "FF501DFF", "FF502DFF", "FF503DFF"}) {
    ASSERT_EQ(where[boss].size(), 1u) << boss;
    const auto [rx, ry] = where[boss][0];
    EXPECT_GE(std::max(rx - 10, ry - 10), 3) << boss;
  }
  // The start region holds only the weakest tanks; the far corner far more and stronger.
  for (const auto& [code, regions] : where)
    for (const CellXY& r : regions)
      if (r == CellXY(10, 10) && F::isEnemy(code)) {
        EXPECT_EQ(code, "FF0016FF");
      }
  const CellXY start{10, 10}, next{10, 11}, far{13, 15};
  EXPECT_LT(enemies[start], enemies[next]);
  EXPECT_LT(enemies[next], enemies[far]);
  EXPECT_LT(enemyHp[next] * 4, enemyHp[far]);
}

TEST(TitleScene, HasImagesForEveryRowItsCameraVisits) {
  // The camera runs up column 0 from y 3689 (row 1, 589 points in, so row 0 is asked for
  // too) to 9889 (row 3, whose images are row 1's) and wraps.
  for (int row : {0, 1, 2, 3}) {
    EXPECT_TRUE(RegionsLoader::loadSyncObj("MenuScene", 0, row, 1)) << row;
    EXPECT_TRUE(RegionsLoader::loadSyncGround("MenuScene", 0, row, 1)) << row;
  }
  EXPECT_EQ(RegionsLoader::getFilePathObj("MenuScene", 0, 3, 1), "regions/menu/0_1");
}
