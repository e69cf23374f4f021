// Region builds run on workers while other builds (and the main thread) go on.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/core/GameRandom.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionTestImages.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;
using Summary = std::vector<std::tuple<std::string, float, float, float>>;

// The list keeps the order in which chunks yield their records, so comparing two summaries also
// compares laying order. Origin rotation is left out.
Summary summarise(const Region& region) {
  Summary out;
  for (const auto& r : allRecords(region, true, true)) out.emplace_back(r->type, r->x, r->y, r->rotation);
  return out;
}

// A level build from fixed seeds; each call gets fresh images and generators.
Summary levelBuild(uint32_t seed) {
  // Nothing made here outlives the call or is shared with another one, so threads can run it side
  // by side.
  TestImage obj;
  TestImage ground(RegionsLoader::lvlsGround01);
  ground.rect(20, 0, 30, 49, RegionsLoader::lvlsGround02);
  for (int i = 0; i < 12; ++i) obj.set(5 + 3 * i, 30, RegionsLoader::lvlsEnemy);
  obj.set(8, 8, F::STONE).set(9, 9, F::TREE).set(10, 9, F::TREE);
  RegionBuildPlayer player;
  player.lvlGroundCombination = 3;
  GameRandom rnd(seed);
  // The offset keeps the two generators on different seeds: seed 2 gives 2 and 102.
  GameRandom decorRnd(seed + 100);
  auto region = RegionsLoader::build("Levels_GameScene", obj.pixels, ground.pixels, 3, 3, LvlInfo{4, 5, 5}, player, rnd,
                                     &decorRnd);
  return summarise(*region);
}

// The region is dropped, as only the work of building it alongside others matters. No decor
// generator is passed.
void menuBuild(int ry) {
  TestImage obj;
  TestImage ground(F::GRASS_02);
  GameRandom rnd;
  RegionsLoader::build("MenuScene", obj.pixels, ground.pixels, 0, ry, LvlInfo{}, RegionBuildPlayer{}, rnd);
}

TEST(RegionBuildConcurrency, ParallelBuildsMatchSerialOnes) {
  constexpr int kThreads = 6;
  std::vector<Summary> serial;
  for (int i = 0; i < kThreads; ++i) serial.push_back(levelBuild(static_cast<uint32_t>(i)));

  // Sized up front so that each thread writes its own element and the vector never reallocates; no
  // lock is needed.
  std::vector<Summary> parallel(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // Menu rows share the decor cache; they run alongside the level builds.
      menuBuild(1 + 2 * (i % 2));
      parallel[static_cast<size_t>(i)] = levelBuild(static_cast<uint32_t>(i));
    });
  // Joining must come before the comparison, which reads what the threads wrote.
  for (auto& t : threads) t.join();

  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(parallel[static_cast<size_t>(i)], serial[static_cast<size_t>(i)]) << i;
  // Guards against a build that ignores its seed, which would pass the loop above.
  EXPECT_NE(serial[0], serial[1]);
}

}  // namespace
