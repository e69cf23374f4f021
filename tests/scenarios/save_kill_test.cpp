// A phone kills the game while it saves on pause. A child process saves the world and the
// player record over and over and is killed at random moments; every kill must leave a
// complete save behind, the one before or the one being written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/objects/BaseObj.h"
#include "game/save/SaveSerializer.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/TempDir.h"

namespace {

struct SavedState {
  int resources;
  int technology;
  float tankHp;
};
constexpr SavedState kStates[2] = {{111, 222, 10.0f}, {333, 444, 20.0f}};
constexpr int kKills = 100;

float regionStart(int index) { return static_cast<float>(index * Region::POINTS_IN_REGION); }

class SaveKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    BuildConfig::IS_LEVELS = false;  // the open world's files
    Instance::resetForTests();
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(prefsPath);
    data().fullSavesPath = worldPath;
    data().scene = "GameScene";
  }
  void TearDown() override {
    eng::KeyValueStore::resetGlobal();
    Instance::resetForTests();
    eng::Files::setDataDir("");
    eng::Log::setSink(previousSink);
    BuildConfig::reset();
  }
  static GameData& data() { return Instance::GET().gameData; }

  // The player's region with an enemy tank in it, and a far one that is not saved.
  void buildWorld() {
    for (int rx : {11, 14}) data().regions.add(std::make_shared<Region>(rx, 12));
    tank = ObjFactory::create(ObjFactory::TANK_02, tankX, tankY);
    data().getChunkForPosition(tankX, tankY)->objects().push_back(tank);
    Player& p = Instance::GET().player;
    p.loadIfNeeded();
    p.x = regionStart(11) + 1550.0f;
    p.y = regionStart(12) + 1550.0f;
  }

  void save(const SavedState& s) {
    tank->hp = s.tankHp;
    Player& p = Instance::GET().player;
    p.resources = s.resources;
    p.technology = s.technology;
    p.save();
    data().saveWorld(false);
    eng::BackgroundWriter::shared().drain();
  }

  // Which state the world file holds; -1 when it is missing or not complete.
  int worldState() const {
    auto text = eng::Files::readFile(worldPath);
    if (!text) return -1;
    auto regions = SaveSerializer::fromJson(*text);
    if (!regions || regions->size() != 1 || (*regions)[0]->globalIndexX != 11 || (*regions)[0]->globalIndexY != 12)
      return -1;
    const Chunk& chunk = (*regions)[0]->getChunkForGlobalIndex(Chunk::globalChunkIndexForPosition(tankX),
                                                               Chunk::globalChunkIndexForPosition(tankY));
    if (chunk.objects().size() != 1) return -1;
    for (int i = 0; i < 2; ++i)
      if (chunk.objects()[0]->hp == kStates[i].tankHp) return i;
    return -1;
  }

  int playerState() const {
    eng::KeyValueStore::resetGlobal(prefsPath);
    Player stored;
    stored.loadIfNeeded();
    eng::KeyValueStore::resetGlobal(prefsPath);  // no open store across the next fork
    for (int i = 0; i < 2; ++i)
      if (stored.resources == kStates[i].resources && stored.technology == kStates[i].technology) return i;
    return -1;
  }

  int tempFilesLeft() const {
    int n = 0;
    for (const std::string& name : eng::Files::listDir(dir.path().string()))
      if (name.rfind(".world_save.json.tmp", 0) == 0) ++n;
    return n;
  }

  TempDir dir;
  const std::string worldPath = dir.file("world_save.json");
  const std::string prefsPath = dir.file("prefs.sqlite");
  const float tankX = regionStart(11) + 2000.0f;
  const float tankY = regionStart(12) + 1500.0f;
  std::shared_ptr<BaseObj> tank;
  eng::Log::Sink previousSink;
};

TEST_F(SaveKillTest, AKillWhileSavingLeavesACompleteOldOrNewSave) {
  buildWorld();
  constexpr int kTimedSaves = 3;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTimedSaves; ++i) save(kStates[0]);
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / kTimedSaves;
  ASSERT_EQ(worldState(), 0);
  ASSERT_EQ(playerState(), 0);
  // A child gets no copy of the writer's thread: it must start a writer of its own.
  eng::BackgroundWriter::shutdownShared();

  // Kill moments spread over the child's first two rounds of saving, so they land in
  // every step of it, before the first new save is complete and after.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<long> delay(0, 2 * oneSave.count());
  int seen[2][2] = {};
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      eng::KeyValueStore::resetGlobal(prefsPath);
      for (int i = 1;; ++i) save(kStates[i % 2]);
    }
    usleep(static_cast<useconds_t>(delay(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving child failed on its own";

    const int world = worldState();
    const int player = playerState();
    ASSERT_NE(world, -1) << "kill " << round << " left no complete world save";
    ASSERT_NE(player, -1) << "kill " << round << " left no complete player record";
    ++seen[0][world];
    ++seen[1][player];
  }
  std::cout << "world saves found in state A/B: " << seen[0][0] << "/" << seen[0][1] << ", player records "
            << seen[1][0] << "/" << seen[1][1] << ", kills in the middle of a world write: " << tempFilesLeft() << "\n";

  // The next start leaves none of the interrupted writes behind.
  ASSERT_GT(tempFilesLeft(), 0) << "no kill landed in the middle of a write";
  Instance::resetForTests();
  eng::KeyValueStore::global().setInt("regionsVersion", 4);  // the same world: the save stays
  Instance::GET().gameData.initIfNot();
  EXPECT_EQ(tempFilesLeft(), 0);
  EXPECT_NE(worldState(), -1);
}

}  // namespace
