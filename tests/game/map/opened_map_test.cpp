// The explored-area masks: snapshots around the player, the map files and their faults.
#include <gtest/gtest.h>

#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/resources/Image.h"
#include "game/core/Instance.h"
#include "game/map/OpenedMapController.h"
#include "support/TempDir.h"

namespace {

// Gives each test its own map folder and a fresh Instance, and keeps the log lines so that tests
// can search them.
class OpenedMap : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = eng::Log::setSink([this](eng::Log::Level, std::string_view line) { log.emplace_back(line); });
    eng::Time::reset();
    eng::Files::setDataDir(dir.path().string());
    Instance::resetForTests();
  }
  // Waiting comes first: pending writes go to the temporary folder, which is deleted along with
  // the fixture after this.
  void TearDown() override {
    map().waitForWrites();
    Instance::resetForTests();
    eng::Files::setDataDir("");
    eng::Log::setSink(previousSink);
  }
  static OpenedMapController& map() { return Instance::GET().openedMapController; }
  // The mask is a black cover: alpha 0 means uncovered, and an untouched cell has alpha 1.
  static bool explored(const OpenedMapRegion& r, int x, int y) { return r.pixels.getPixel(x, y).a == 0.0f; }
  std::string file(int x, int y) const { return dir.file("map_" + std::to_string(x) + "_" + std::to_string(y)); }

  TempDir dir;
  std::vector<std::string> log;
  eng::Log::Sink previousSink;
};

}  // namespace

TEST_F(OpenedMap, ASnapshotNearARegionCornerClearsElevenByElevenCellsOfFourMasks) {
  Player& p = Instance::GET().player;
  // Cell (601, 552): 596..606 by 547..557 crosses regions 11 | 12 and 10 | 11.
  p.x = 12 * 3100 + 70;
  p.y = 11 * 3100 + 130;
  // Well over the snapshot interval, so the single cycle below takes a snapshot.
  map().sinceLastSnapshot = 5.0f;
  eng::Time::beginFrame(1.0f / 60.0f);
  map().cycle();
  ASSERT_EQ(map().cache.getCount(), 4);
  auto sw = map().cache.get(11, 10);
  auto ne = map().cache.get(12, 11);
  ASSERT_TRUE(sw && ne && map().cache.get(12, 10) && map().cache.get(11, 11));
  // Cell 596 is 46 in region 11 and cell 547 is 47 in region 10, so (46, 47) is the area's lower
  // corner. In the opposite mask 606 and 557 become (6, 7).
  EXPECT_TRUE(explored(*sw, 46, 47));
  EXPECT_TRUE(explored(*sw, 49, 49));
  EXPECT_FALSE(explored(*sw, 45, 47));
  EXPECT_FALSE(explored(*sw, 46, 46));
  EXPECT_TRUE(explored(*ne, 6, 7));
  EXPECT_TRUE(explored(*ne, 0, 0));
  EXPECT_FALSE(explored(*ne, 7, 7));
  EXPECT_FALSE(explored(*ne, 6, 8));
  int cleared = 0;
  for (const auto& r : map().cache.getList())
    for (const eng::Color& c : r->pixels.pixels) cleared += c.a == 0.0f;
  // 11 x 11 over all four masks together, so nothing outside the square was cleared.
  EXPECT_EQ(cleared, 121);
}

// The masks cover regions 0..29 each way, 50 cells each: cells past either end stay unmasked.
TEST_F(OpenedMap, ASnapshotAtAWorldCornerStopsAtItsEdges) {
  struct Row {
    float x, y;
    int region, cleared;
  };
  // The square of five cells either way is cut at the world's edge: 2 - 5 to 2 + 5 leaves 0..7,
  // eight columns, and 1498 - 5 to 1499 leaves seven.
  const Row rows[] = {
      {2 * 62 + 10, 3 * 62 + 10, 0, 8 * 9},         // cell (2, 3): 0..7 by 0..8
      {1498 * 62 + 10, 1497 * 62 + 10, 29, 7 * 8},  // cell (1498, 1497): ..1499 by ..1499
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.region);
    Instance::resetForTests();
    Instance::GET().player.x = r.x;
    Instance::GET().player.y = r.y;
    map().sinceLastSnapshot = 5.0f;
    eng::Time::beginFrame(1.0f / 60.0f);
    map().cycle();
    // A count of one shows that no mask was made for a region beyond the edge, such as -1 or 30.
    ASSERT_EQ(map().cache.getCount(), 1);
    auto mask = map().cache.get(r.region, r.region);
    ASSERT_TRUE(mask);
    int cleared = 0;
    for (const eng::Color& c : mask->pixels.pixels) cleared += c.a == 0.0f;
    EXPECT_EQ(cleared, r.cleared);
  }
}

// beginFrame sets the frame time that cycle adds to its timer. The timer must exceed 1.27 s, and a
// snapshot sets it back to zero without carrying over the excess.
TEST_F(OpenedMap, ASnapshotComesOnlyOnceTheIntervalIsExceeded) {
  Instance::GET().player.x = 11 * 3100 + 1000;
  Instance::GET().player.y = 11 * 3100 + 1000;
  // 1.25 s and then a frame of 0.02 s: 1.27 exactly is not enough.
  map().sinceLastSnapshot = 1.25f;
  eng::Time::beginFrame(0.02f);
  map().cycle();
  EXPECT_EQ(map().cache.getCount(), 0);
  eng::Time::beginFrame(0.001f);
  map().cycle();
  EXPECT_EQ(map().cache.getCount(), 1);
  EXPECT_EQ(map().sinceLastSnapshot, 0.0f);
}

TEST_F(OpenedMap, SavedMasksLoadBackAndTwoSavesWriteTheSameBytes) {
  // The limits are inclusive world cells: 560..562 by 610..611 are cells 10..12 by 10..11 of
  // region (11, 12).
  map().minX = 560;
  map().maxX = 562;
  map().minY = 610;
  map().maxY = 611;
  map().saveArea();
  map().save();
  // Files are written in the background, so they can be read back only after this wait.
  map().waitForWrites();
  const auto first = eng::Files::readFile(file(11, 12));
  ASSERT_TRUE(first);
  map().save();
  map().waitForWrites();
  EXPECT_EQ(eng::Files::readFile(file(11, 12)), first);

  // Empties the cache, so the mask checked below can have come only from the file.
  Instance::resetForTests();
  map().loadAllSavedToCache();
  auto r = map().cache.get(11, 12);
  ASSERT_TRUE(r);
  EXPECT_TRUE(explored(*r, 10, 10));
  EXPECT_TRUE(explored(*r, 12, 11));
  EXPECT_FALSE(explored(*r, 13, 11));
  EXPECT_FALSE(explored(*r, 10, 12));
}

TEST_F(OpenedMap, AnUnreadableMaskIsMovedAsideAndItsRegionStartsBlack) {
  ASSERT_TRUE(eng::Files::writeFile(file(11, 12), "not a png"));
  // A valid PNG of the wrong size: it has to be refused by its dimensions, where the first file
  // already fails to decode.
  ASSERT_TRUE(eng::savePngFile(file(12, 13), eng::Image(40, 50, eng::Color32{0, 0, 0, 0})));
  map().loadAllSavedToCache();
  EXPECT_FALSE(map().cache.get(11, 12));
  EXPECT_FALSE(map().cache.get(12, 13));
  EXPECT_FALSE(eng::Files::fileExists(file(11, 12)));
  EXPECT_TRUE(eng::Files::fileExists(file(11, 12) + ".bad"));
  EXPECT_TRUE(eng::Files::fileExists(file(12, 13) + ".bad"));
  bool sizeLogged = false;
  for (const auto& l : log) sizeLogged = sizeLogged || l.find("40 x 50, expected 50 x 50") != std::string::npos;
  EXPECT_TRUE(sizeLogged);

  auto fresh = map().getOrCreateRegion(12, 13);
  for (const eng::Color& c : fresh->pixels.pixels) ASSERT_EQ(c, (eng::Color{0, 0, 0, 1}));
  map().save();
  map().waitForWrites();
  // The damaged file was renamed, so the new mask can be saved under the usual name, and it
  // decodes again.
  EXPECT_TRUE(OpenedMapController::decode(12, 13, *eng::Files::readFile(file(12, 13))));
}

// The rectangle starts at the lowest region numbers, and its size is the difference between
// highest and lowest, not a count: 12 - 10 = 2 although three columns are spanned.
TEST_F(OpenedMap, BoundsSpanTheCachedMasks) {
  map().getOrCreateRegion(12, 11);
  map().getOrCreateRegion(10, 14);
  map().getOrCreateRegion(11, 13);
  const eng::Rect b = map().calcOpenedRegionsBounds();
  EXPECT_EQ(b.x, 10.0f);
  EXPECT_EQ(b.y, 11.0f);
  EXPECT_EQ(b.width, 2.0f);
  EXPECT_EQ(b.height, 3.0f);
}
