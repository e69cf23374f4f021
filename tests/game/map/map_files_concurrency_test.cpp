// Saves in quick succession hand the same files to the writers: the newest content
// always lands last and no file is ever seen half written.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/TaskPool.h"
#include "game/map/MapFileWriter.h"
#include "game/map/OpenedMapController.h"
#include "support/TempDir.h"

// A reader thread decodes the file over and over while 200 writes to the same path are queued, and
// counts the reads that do not decode.
TEST(MapFileWriter, TheLastOfManyQuickSavesWinsAndEveryReadSeesAWholeFile) {
  TempDir dir;
  const std::string path = dir.file("map_11_12");
  MapFileWriter writer;
  std::vector<std::vector<uint8_t>> versions;
  for (int v = 0; v < 40; ++v) {
    OpenedMapRegion region(11, 12);
    // Version v clears v + 1 pixels in row v, so no two versions are alike and the final
    // comparison can tell which one landed.
    for (int i = 0; i <= v; ++i) region.pixels.setPixel(i, v % 50, eng::Color::clear());
    versions.push_back(OpenedMapController::encode(region));
  }
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done.load()) {
      auto bytes = eng::Files::readFile(path);
      // A file that is not there yet gives no bytes and is not counted as torn.
      if (bytes && !OpenedMapController::decode(11, 12, *bytes)) ++torn;
    }
  });
  for (int round = 0; round < 5; ++round)
    for (const auto& bytes : versions) writer.write(path, bytes);
  // Waiting before raising the flag keeps the reader running across all the writes.
  writer.waitIdle();
  done = true;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
  const auto last = eng::Files::readFile(path);
  ASSERT_TRUE(last);
  EXPECT_EQ(*last, std::string(versions.back().begin(), versions.back().end()));
}

TEST(MapFileWriter, WritesOutliveTheWriter) {
  TempDir dir;
  OpenedMapRegion region(3, 4);
  const auto bytes = OpenedMapController::encode(region);
  {
    // The writer is destroyed at the end of this block, possibly with writes still queued. Waiting
    // on the shared pool afterwards must be enough for all eight files.
    MapFileWriter writer;
    for (int i = 0; i < 8; ++i) writer.write(dir.file("map_3_" + std::to_string(i)), bytes);
  }
  eng::TaskPool::shared().waitIdle();
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(eng::Files::fileExists(dir.file("map_3_" + std::to_string(i)))) << i;
}
