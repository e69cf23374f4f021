// The open world's region-version check: a world saved over other region images is
// dropped and the player goes back to the return point, once; the levels never check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/save/SaveSerializer.h"
#include "game/world/Region.h"
#include "support/TempDir.h"

namespace {

// Gives each test an empty data folder, settings store and instance in the open-world edition, and
// collects the log lines so that a test can tell whether the reset ran.
class RegionsVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildConfig::IS_LEVELS = false;
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    Instance::resetForTests();
    previousSink = eng::Log::setSink([this](eng::Log::Level, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so the previous one must be back before the fixture is
    // destroyed.
    eng::Log::setSink(previousSink);
    Instance::resetForTests();
    eng::KeyValueStore::resetGlobal();
    eng::Files::setDataDir("");
    BuildConfig::reset();
  }

  static eng::KeyValueStore& store() { return eng::KeyValueStore::global(); }
  static GameData& data() { return Instance::GET().gameData; }

  // A profile left away from its return point, and a saved world next to it.
  void storeWorldAndProfile() {
    // Four different numbers, so a check can tell the position from the return point and x from y.
    store().setFloat("player_x", 40000);
    store().setFloat("player_y", 41000);
    store().setFloat("player_x_origin", 33000);
    store().setFloat("player_y_origin", 34000);
    store().save();
    // The file holds a single region, which is why a kept world gives a cache of size 1. A failed
    // ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(eng::Files::writeFile(worldPath, SaveSerializer::toJson({std::make_shared<Region>(12, 13)})));
  }

  bool logged(const std::string& line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }

  TempDir dir;
  // Initialised from dir, so it must stay declared after it.
  const std::string worldPath = dir.file("world_save.json");
  std::vector<std::string> log;
  eng::Log::Sink previousSink;
};

TEST_F(RegionsVersionTest, OnlyVersionFourKeepsTheWorldAndThePosition) {
  struct Row {
    const char* what;
    std::optional<int> storedInt;
    const char* storedText;  // stored as text instead, when set
    bool reset;
  };
  // Only the integer 4 passes: a newer version is dropped like an older one, and a 4 stored as
  // text does not count.
  for (const Row& row : std::vector<Row>{{"nothing stored", std::nullopt, nullptr, true},
                                         {"version 3", 3, nullptr, true},
                                         {"version 4", 4, nullptr, false},
                                         {"version 5", 5, nullptr, true},
                                         {"4 as text", std::nullopt, "4", true}}) {
    SCOPED_TRACE(row.what);
    // The rows share one fixture. Without a new instance initIfNot would have nothing left to do,
    // and old log lines or a stored key would leak into the next row.
    Instance::resetForTests();
    log.clear();
    store().deleteKey("regionsVersion");
    if (row.storedInt) store().setInt("regionsVersion", *row.storedInt);
    if (row.storedText) store().setString("regionsVersion", row.storedText);
    ASSERT_NO_FATAL_FAILURE(storeWorldAndProfile());

    data().initIfNot();
    const Player& p = Instance::GET().player;
    EXPECT_EQ(eng::Files::fileExists(worldPath), !row.reset);
    EXPECT_EQ(data().savesCache.size(), row.reset ? 0u : 1u) << "a dropped world is never read";
    // When the world is kept, the player's record is left unread until something else asks for it.
    EXPECT_EQ(p.isLoaded, row.reset) << "only the reset reads the record";
    if (row.reset) {
      EXPECT_FLOAT_EQ(p.x, 33000);
      EXPECT_FLOAT_EQ(p.y, 34000);
    }
    // The return point must also reach the store, not just the player in memory; otherwise the
    // next start would bring back the old position.
    EXPECT_FLOAT_EQ(store().getFloat("player_x"), row.reset ? 33000 : 40000);
    EXPECT_FLOAT_EQ(store().getFloat("player_y"), row.reset ? 34000 : 41000);
    EXPECT_EQ(logged("Reset world and position OK"), row.reset);
    if (row.reset || row.storedInt) {
      // After a reset the current version is stored, so the next start finds 4 and keeps the
      // world.
      EXPECT_EQ(store().getInt("regionsVersion"), 4);
    }
  }
}

TEST_F(RegionsVersionTest, TheLevelsEditionNeverChecks) {
  // No version is stored, which in the open world would drop the world file; here it stays, and no
  // version is written either.
  BuildConfig::IS_LEVELS = true;
  ASSERT_NO_FATAL_FAILURE(storeWorldAndProfile());
  data().initIfNot();
  EXPECT_TRUE(eng::Files::fileExists(worldPath));
  EXPECT_FALSE(store().hasKey("regionsVersion"));
  EXPECT_FALSE(logged("Reset world and position OK"));
  EXPECT_FALSE(Instance::GET().player.isLoaded);
}

}  // namespace
