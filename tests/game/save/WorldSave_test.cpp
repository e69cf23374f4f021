/*
 * Checks which regions a world save writes, what a pause and a departure leave in memory, and
 * which files are read or set aside on the next start. The fixture puts each test in its own
 * temporary directory with a reset game instance, and gathers error lines through a log sink. A
 * test typically adds regions and a player, calls saveWorld, drains the background writer and then
 * reads the file back. The drain has to come before the read, because the text is written in the
 * background. Loading goes through preloadWorldToCache, which fills savesCache, and
 * fillWorldFromCache then puts those regions into the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/TimeUtils.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveTestWorld.h"
#include "support/TempDir.h"

namespace {

using save_test::regionStart;
using Indices = std::vector<std::pair<int, int>>;

class WorldSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildConfig::IS_LEVELS = false;  // the open world's file
    Instance::resetForTests();
    eng::Files::setDataDir(dir.path().string());
    data().fullSavesPath = worldPath;
    data().scene = "GameScene";
    // Only Error lines are kept, so a test can demand that nothing went wrong or count the lines
    // of a refused file. The lambda holds this, so the sink must not outlive the fixture.
    previousSink = eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      if (level == eng::Log::Level::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    eng::Log::setSink(previousSink);
    Instance::resetForTests();
    eng::Files::setDataDir("");
    BuildConfig::reset();
  }

  static GameData& data() { return Instance::GET().gameData; }
  static Player& player() { return Instance::GET().player; }

  static std::shared_ptr<Region> addRegion(int x, int y) {
    auto region = std::make_shared<Region>(x, y);
    data().regions.add(region);
    return region;
  }
  // The player's record filed in the chunk at its position, as the scene start does.
  static std::shared_ptr<BaseObj> placePlayer(float x, float y) {
    player().x = x;
    player().y = y;
    auto record = ObjFactory::create(ObjFactory::PLAYER, x, y);
    record->isPlayer = true;
    // Dereferences the chunk without a check, so the region that covers the position must have
    // been added first.
    data().getChunkForPosition(x, y)->objects().push_back(record);
    return record;
  }
  // A missing file and a refused one both give an empty list, so a match with a non-empty list
  // also shows that the file was there and parsed. Pairs come in file order.
  static Indices indicesIn(const std::string& path) {
    Indices out;
    auto text = eng::Files::readFile(path);
    if (!text) return out;
    if (auto regions = SaveSerializer::fromJson(*text))
      for (const auto& r : *regions) out.emplace_back(r->globalIndexX, r->globalIndexY);
    return out;
  }

  TempDir dir;
  const std::string worldPath = dir.file("world_save.json");
  std::vector<std::string> errors;
  eng::Log::Sink previousSink;
};

// A neighbour is saved once the player is close to its border, and the file keeps the order in
// which regions were added, not their distance. At 300 points from the right edge of (11, 12) the
// result is (12, 12) then (11, 12), because (12, 12) was added first.
TEST_F(WorldSaveTest, SavesTheCachedRegionsNearThePlayerInCacheOrder) {
  struct Case {
    const char* where;
    float x, y;
    Indices expected;
  };
  const float middle = Region::POINTS_IN_REGION * 0.5f;
  const float nearRightEdge = Region::POINTS_IN_REGION - 300.0f;
  const std::vector<Case> cases = {
      {"middle of (11, 12)", regionStart(11) + middle, regionStart(12) + middle, {{11, 12}}},
      {"300 from the right edge", regionStart(11) + nearRightEdge, regionStart(12) + middle, {{12, 12}, {11, 12}}},
      {"near the top right corner",
       regionStart(11) + nearRightEdge,
       regionStart(12) + nearRightEdge,
       {{12, 12}, {11, 12}, {12, 13}, {11, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Instance::resetForTests();
    data().fullSavesPath = worldPath;
    data().scene = "GameScene";
    // (10, 12) and (11, 14) are expected in no case: the player never goes left of the middle, and
    // (11, 14) is two regions away.
    for (auto [x, y] : Indices{{12, 12}, {10, 12}, {11, 12}, {12, 13}, {11, 13}, {11, 14}}) addRegion(x, y);
    placePlayer(c.x, c.y);
    // False is a pause, where play goes on; true, used in the next test, is leaving the world.
    data().saveWorld(false);
    eng::BackgroundWriter::shared().drain();
    EXPECT_EQ(indicesIn(worldPath), c.expected);
    EXPECT_TRUE(data().savesCache.empty()) << "a pause leaves the cache alone";
  }
}

TEST_F(WorldSaveTest, LeavingTheWorldKeepsTheSavedRegionsForTheNextEntry) {
  auto home = addRegion(11, 12);
  addRegion(14, 12);
  const float x = regionStart(11) + 1000.0f;
  const float y = regionStart(12) + 1000.0f;
  auto record = placePlayer(x, y);
  Chunk* playerChunk = data().getChunkForPosition(x, y);
  auto wreck = ObjFactory::create(ObjFactory::TANK_02, x, y);
  wreck->isDeath = true;
  wreck->lastDeathTime = 1;
  playerChunk->objects().push_back(wreck);
  playerChunk->isActive = true;
  data().nearestChunks = {playerChunk};

  data().saveWorld(true);

  eng::BackgroundWriter::shared().drain();
  EXPECT_EQ(std::vector<std::shared_ptr<BaseObj>>(playerChunk->objects().begin(), playerChunk->objects().end()),
            std::vector<std::shared_ptr<BaseObj>>{wreck})
      << "the player left the world";
  EXPECT_FALSE(playerChunk->isActive);
  ASSERT_EQ(data().savesCache.size(), 1u);
  EXPECT_EQ(data().savesCache[0], home) << "the same region, not a copy";
  EXPECT_EQ(indicesIn(worldPath), (Indices{{11, 12}}));

  // Entering again in the same process: no file read, the death runs from now.
  data().clean();
  // With the regions cleared and the file gone, savesCache is the only place left that home can
  // come from.
  eng::Files::removeFile(worldPath);
  const int64_t before = TimeUtils::getMillis();
  data().fillWorldFromCache();
  EXPECT_EQ(data().findRegionByIndex(11, 12), home);
  EXPECT_GE(wreck->lastDeathTime, before);
  EXPECT_FALSE(data().findRegionByIndex(14, 12));

  // A region already in the cache wins over the saved one.
  data().clean();
  auto builtMeanwhile = addRegion(11, 12);
  data().fillWorldFromCache();
  EXPECT_EQ(data().findRegionByIndex(11, 12), builtMeanwhile);
}

TEST_F(WorldSaveTest, SavingTwiceGivesTheSameTextAndTheNextProcessReadsIt) {
  auto region = addRegion(11, 12);
  const float x = regionStart(11) + 1550.0f;
  const float y = regionStart(12) + 1550.0f;
  placePlayer(x, y);
  auto tank = ObjFactory::create(ObjFactory::TANK_02, x + 200.0f, y);
  tank->hp = 7.25f;
  // 33.3 has no exact binary form, so the equality after reading shows that the text carries
  // enough digits; 7.25 is exact.
  tank->rotation = 33.3f;
  data().getChunkForPosition(x + 200.0f, y)->objects().push_back(tank);

  data().saveWorld(false);

  eng::BackgroundWriter::shared().drain();
  const auto first = eng::Files::readFile(worldPath);
  data().saveWorld(false);
  eng::BackgroundWriter::shared().drain();
  // Two failed reads would compare equal below, so the first one must have found a file.
  ASSERT_TRUE(first);
  EXPECT_EQ(eng::Files::readFile(worldPath), first);
  EXPECT_EQ(eng::Files::listDir(dir.path().string()), std::vector<std::string>{"world_save.json"});

  // Stands in for a new process: the state in memory is dropped while the file stays, so the path
  // has to be set again.
  Instance::resetForTests();
  data().fullSavesPath = worldPath;
  data().preloadWorldToCache();
  ASSERT_EQ(data().savesCache.size(), 1u);
  // Global chunk indices run on across regions at 25 per side, so subtracting 11 * 25 = 275 and 12
  // * 25 = 300 leaves the index inside region (11, 12).
  const Chunk* chunk = &data().savesCache[0]->getChunkForLocalIndex(
      Chunk::globalChunkIndexForPosition(x + 200.0f) - 11 * 25, Chunk::globalChunkIndexForPosition(y) - 12 * 25);
  ASSERT_EQ(chunk->objects().size(), 1u) << "the tank, without the player";
  EXPECT_EQ(chunk->objects()[0]->hp, 7.25f);
  EXPECT_EQ(chunk->objects()[0]->rotation, 33.3f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WorldSaveTest, LevelsScenesWriteTheirOwnFileAndNeverTouchTheWorldSave) {
  const std::string lvlsPath = dir.file("lvls_world_save.json");
  struct Row {
    bool levelsEdition;
    const char* scene;
    std::string path;
  };
  for (const Row& row : std::vector<Row>{{false, "GameScene", worldPath},
                                         {false, "Levels_MenuScene", lvlsPath},
                                         {false, "Levels_GameScene", lvlsPath},
                                         {true, "GameScene", lvlsPath},
                                         {true, "Levels_GameScene", lvlsPath}}) {
    BuildConfig::IS_LEVELS = row.levelsEdition;
    data().scene = row.scene;
    EXPECT_EQ(data().savePathForScene(), row.path) << row.scene << (row.levelsEdition ? " in levels" : " in open");
  }
  BuildConfig::IS_LEVELS = false;

  ASSERT_TRUE(eng::Files::writeFileAtomic(worldPath, SaveSerializer::toJson({save_test::tinyRegion()})));
  const auto openWorld = eng::Files::readFile(worldPath);
  data().scene = "Levels_GameScene";
  // Region (0, 0) differs from the (11, 12) already in the world save, so the indices tell which
  // file a save or a load used.
  addRegion(0, 0);
  placePlayer(1550.0f, 1550.0f);
  data().saveWorld(false);
  eng::BackgroundWriter::shared().drain();
  EXPECT_EQ(eng::Files::readFile(worldPath), openWorld);
  EXPECT_EQ(indicesIn(lvlsPath), (Indices{{0, 0}}));

  data().preloadWorldToCache();
  ASSERT_EQ(data().savesCache.size(), 1u);
  EXPECT_EQ(data().savesCache[0]->globalIndexX, 11) << "only the open world's file is read";

  // The levels edition never reads the open world's file, even with it in place.
  BuildConfig::IS_LEVELS = true;
  // The cache still holds the region loaded above, so finding it empty shows that preloading drops
  // old contents even when it reads nothing.
  data().preloadWorldToCache();
  EXPECT_TRUE(data().savesCache.empty());
  EXPECT_EQ(eng::Files::readFile(worldPath), openWorld);
}

TEST_F(WorldSaveTest, NoFileMeansNoSavedRegions) {
  data().savesCache.push_back(std::make_shared<Region>(1, 1));
  data().preloadWorldToCache();
  EXPECT_TRUE(data().savesCache.empty());
  EXPECT_FALSE(data().loadSaved());
  EXPECT_TRUE(errors.empty());
}

// Any file this game could not have written is set aside and the game starts without it.
TEST_F(WorldSaveTest, UnreadableFileIsKeptAsideAndTheWorldStartsFresh) {
  struct Case {
    const char* what;
    std::string from;  // empty: the whole text is `to`
    std::string to;
    std::string reason = {};  // in the first error line, where given
  };
  // The leading comma goes with the chunk, so removing or doubling it leaves a well-formed list of
  // 624 or 626 entries. Doubling also repeats (24, 24), yet the count is the reason expected.
  const std::string lastChunk = "," + save_test::emptyChunkText(24, 24);
  // Each entry with a from text makes one replacement in the valid file. 4294967308 is 2^32 + 12,
  // so it would pass as 12 if cut to 32 bits before the range check; 1e39 is a valid number but
  // above the largest float, about 3.4e38.
  const std::vector<Case> cases = {
      {"empty file", "", ""},
      {"cut short", "", save_test::tinyRegionText().substr(0, 3000)},
      {"bare list", "", "[]"},
      {"regions not a list", "", R"({"regions":{}})"},
      {"region not an object", "", R"({"regions":[1]})"},
      {"chunks text without items", "", R"({"regions":[{"globalIndexX":1,"globalIndexY":1,"chunks":"{}"}]})"},
      {"renamed top key", R"({"regions":)", R"({"region":)"},
      {"region x 30", R"("globalIndexX":11)", R"("globalIndexX":30)", R"("globalIndexX" is outside 0..29)"},
      {"region x -1", R"("globalIndexX":11)", R"("globalIndexX":-1)", R"("globalIndexX" is outside 0..29)"},
      {"region x not whole", R"("globalIndexX":11)", R"("globalIndexX":11.0)"},
      {"region x as text", R"("globalIndexX":11)", R"("globalIndexX":"11")"},
      {"region y wraps to 12 in 32 bits", R"("globalIndexY":12)", R"("globalIndexY":4294967308)",
       R"("globalIndexY" is outside 0..29)"},
      {"chunks not a string", R"("chunks":")", R"("chunks":0,"c":")"},
      {"chunk irx 25", R"({\"irx\":0,\"iry\":0,)", R"({\"irx\":25,\"iry\":0,)", R"("irx" is outside 0..24)"},
      {"chunk iry -1", R"({\"irx\":0,\"iry\":1,)", R"({\"irx\":0,\"iry\":-1,)", R"("iry" is outside 0..24)"},
      {"chunk listed twice", R"({\"irx\":0,\"iry\":1,)", R"({\"irx\":0,\"iry\":0,)", "chunk 0, 0 is listed twice"},
      {"624 chunks", lastChunk, "", "has 624 chunks"},
      {"626 chunks", lastChunk, lastChunk + lastChunk, "has 626 chunks"},
      {"big ground as number", R"(\"b\":true)", R"(\"b\":1)"},
      {"objects as an object, not text", R"(\"o\":\"{\\\"items\\\":[]}\")", R"(\"o\":{\"items\":[]})"},
      {"objects items not a list", R"(\"o\":\"{\\\"items\\\":[]}\")", R"(\"o\":\"{\\\"items\\\":{}}\")"},
      {"objects text cut short", R"(\"o\":\"{\\\"items\\\":[]}\")", R"(\"o\":\"{\\\"items\\\":[]\")"},
      {"kind as number", R"(\\\"t\\\":\\\"FF0002FF\\\")", R"(\\\"t\\\":7)"},
      {"hp as text", R"(\\\"h\\\":12.5)", R"(\\\"h\\\":\\\"12.5\\\")"},
      {"x beyond a float", R"(\\\"x\\\":110.25)", R"(\\\"x\\\":1e39)"},
      {"death as number", R"(\\\"d\\\":false)", R"(\\\"d\\\":0)"},
      {"lifetime missing", R"(\\\"lt\\\":999999.0)", R"(\\\"lz\\\":999999.0)"},
      {"decor rotation null", R"(\\\"or\\\":180.0)", R"(\\\"or\\\":null)"},
  };
  const std::string valid = save_test::tinyRegionText();
  const std::string aside = worldPath + ".bad";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.to;
    if (!c.from.empty()) {
      // Only the first match is replaced. The empty objects text, for example, first occurs in
      // chunk (0, 1), since chunk (0, 0) has a tank.
      const size_t at = valid.find(c.from);
      ASSERT_NE(at, std::string::npos);
      text = valid;
      text.replace(at, c.from.size(), c.to);
    }
    ASSERT_TRUE(eng::Files::writeFileAtomic(worldPath, text));
    errors.clear();

    data().preloadWorldToCache();
    EXPECT_TRUE(data().savesCache.empty());
    EXPECT_FALSE(eng::Files::fileExists(worldPath));
    // The same .bad name serves each case, so the newest refused file must replace the one before
    // it.
    EXPECT_EQ(eng::Files::readFile(aside), text);
    ASSERT_EQ(errors.size(), 2u) << "the reason and where the file went";
    // An empty reason is found at position 0, so cases without one pass here.
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
  }

  // The valid text itself loads, so each case above failed on its one change.
  ASSERT_TRUE(eng::Files::writeFileAtomic(worldPath, valid));
  data().preloadWorldToCache();
  EXPECT_EQ(data().savesCache.size(), 1u);
}

}  // namespace
