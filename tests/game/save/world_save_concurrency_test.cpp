// Pauses while the game goes on: the main thread keeps changing the records between
// pauses while the writer turns earlier copies into text, so the copy must be all the
// writer touches. The file ends as the last pause left the world, whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/save/SaveSerializer.h"
#include "game/save/SaveTestWorld.h"
#include "support/TempDir.h"

namespace {

TEST(WorldSaveConcurrencyTest, RecordsChangingBetweenPausesNeverReachAWriteInProgress) {
  eng::Log::Sink previous = eng::Log::setSink([](eng::Log::Level, std::string_view) {});
  TempDir dir;
  BuildConfig::IS_LEVELS = false;  // the open world's file
  Instance::resetForTests();
  eng::Files::setDataDir(dir.path().string());
  GameData& data = Instance::GET().gameData;
  data.fullSavesPath = dir.file("world_save.json");
  data.scene = "GameScene";
  auto region = save_test::tinyRegion();
  data.regions.add(region);
  Player& p = Instance::GET().player;
  p.x = save_test::regionStart(11) + 1550.0f;
  p.y = save_test::regionStart(12) + 1550.0f;
  auto& tank = region->getChunkForLocalIndex(0, 0).objects()[0];

  constexpr int kPauses = 300;
  for (int i = 1; i <= kPauses; ++i) {
    // A frame's worth of changes, made while earlier saves may still be written.
    for (int k = 0; k < 50; ++k) {
      tank->hp = static_cast<float>(i % 7 + 1);
      tank->x += 0.5f;
      region->getChunkForLocalIndex(k % 25, i % 25).isBigGround = (i + k) % 2 == 0;
    }
    data.saveWorld(false);
  }
  const float lastX = tank->x;
  eng::BackgroundWriter::shared().drain();

  auto loaded = SaveSerializer::fromJson(*eng::Files::readFile(data.fullSavesPath));
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), 1u);
  const auto& saved = (*loaded)[0]->getChunkForLocalIndex(0, 0).objects();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->hp, 7.0f);  // 300 % 7 + 1
  EXPECT_EQ(saved[0]->x, lastX);

  eng::BackgroundWriter::shutdownShared();
  Instance::resetForTests();
  BuildConfig::reset();
  eng::Files::setDataDir("");
  eng::Log::setSink(previous);
}

}  // namespace
