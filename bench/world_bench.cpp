// Building the world from images: one region against decoding its two PNGs alone,
// generated level stages, and a frame of streaming plus the chunk window.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "game/core/GameRandom.h"
#include "game/core/Instance.h"
#include "game/world/RegionsLoader.h"

namespace {

// Holds the files still encoded, so that decoding falls inside the timed loops.
struct PngPair {
  std::vector<uint8_t> obj;
  std::vector<uint8_t> ground;
};

// A file that cannot be read gives an empty vector, the same as an empty file.
std::vector<uint8_t> readBytes(const std::string& path) {
  std::optional<std::string> text = eng::Files::readFile(path);
  return text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>{};
}

// Read once into a function static; the benchmarks call this before their loops, so disk reads
// stay out of the timing.
const PngPair& hubPngs() {
  static const PngPair pair = [] {
    const std::string dir = eng::Resources::assetsDir() + "/regions/levels_menu/";
    return PngPair{readBytes(dir + "3_3.png"), readBytes(dir + "g3_3.png")};
  }();
  return pair;
}

// Null when the bytes do not decode. Otherwise the cost is the decode plus the conversion to
// RegionPixels.
std::shared_ptr<RegionPixels> toPixels(const std::vector<uint8_t>& png) {
  std::optional<eng::Image> image = eng::decodePng(png);
  return image ? RegionsLoader::textureToPixels(&*image) : nullptr;
}

void BM_DecodeRegionPngs(benchmark::State& state) {
  const PngPair& pngs = hubPngs();
  for (auto _ : state) {
    benchmark::DoNotOptimize(toPixels(pngs.obj));
    benchmark::DoNotOptimize(toPixels(pngs.ground));
  }
}
BENCHMARK(BM_DecodeRegionPngs);

// Decode both images, build and tile: compare with BM_DecodeRegionPngs.
void BM_DecodeAndBuildRegion(benchmark::State& state) {
  const PngPair& pngs = hubPngs();
  const RegionBuildPlayer player;
  // Seeded once, outside the loop: a run starts from the same seeds, but iterations do not reseed.
  GameRandom rnd(1), decorRnd(2);
  for (auto _ : state) {
    auto region = RegionsLoader::build("Levels_MenuScene", toPixels(pngs.obj), toPixels(pngs.ground), 3, 3,
                                       LvlInfo{}, player, rnd, &decorRnd);
    benchmark::DoNotOptimize(region);
  }
}
BENCHMARK(BM_DecodeAndBuildRegion);

// Every stage of levels 1 to 60, from the committed patterns.
void BM_GenerateLevels1To60(benchmark::State& state) {
  GameRandom rnd(3), decorRnd(4);
  RegionBuildPlayer player;
  for (auto _ : state) {
    // One pass builds 60 regions, so the reported time is for all of them together.
    for (int lvl = 1; lvl <= 60; ++lvl) {
      // Wraps through 0 to 13: level 14 gives 13, level 15 gives 0 and level 60 gives 3.
      player.lvlGroundCombination = (lvl - 1) % 14;
      LvlInfo info{lvl, 1, 5};
      const int pattern = RegionsLoader::generateLvlPatternNum(info);
      // Unlike in the hub benchmarks above, these loads are inside the loop and count in the time.
      auto obj = RegionsLoader::loadSyncObj("Levels_GameScene", 3, 3, pattern);
      auto ground = RegionsLoader::loadSyncGround("Levels_GameScene", 3, 3, pattern);
      benchmark::DoNotOptimize(
          RegionsLoader::build("Levels_GameScene", obj, ground, 3, 3, info, player, rnd, &decorRnd));
    }
  }
}
BENCHMARK(BM_GenerateLevels1To60)->Unit(benchmark::kMillisecond);

}  // namespace
