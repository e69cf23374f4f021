// A frame with 300 projectiles among 200 records of the nearest cache, against the
// same frame without projectiles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/objects/BaseObj.h"
#include "game/projectiles/Bullets.h"
#include "game/core/Instance.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
constexpr float kFrame = 1.0f / 60.0f;

// Enemies two cells apart; projectiles sit in the gaps, within x reach of whole columns
// of records but out of hitting distance, so each hit test walks the whole list.
void fillRecords(std::vector<std::shared_ptr<BaseObj>>& records) {
  NearestCache& cache = Instance::GET().gameData.nearestInteractable;
  // Records are added between prepareToFill and endFill; the 20 by 10 grid gives the 200 records.
  cache.prepareToFill();
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 10; ++j) {
      records.push_back(
          ObjFactory::create(ObjFactory::TANK_02, static_cast<float>(i) * 2 * C, static_cast<float>(j) * 2 * C));
      cache.add(records.back());
    }
  cache.endFill();
}

// Aims for 20 by 15 projectiles on odd cell coordinates, while the records sit on even ones: the
// first is at cell (1, 1), diagonally between the records at (0, 0) and (2, 2).
void fireProjectiles() {
  std::vector<Bullet50*> bullets;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 15; ++j) {
      Bullet50* b = Bullet50::create((static_cast<float>(i) * 2 + 1) * C, (static_cast<float>(j) * 2 + 1) * C, 0, 0);
      // A refused creation is skipped, so there may be fewer than 300; the benchmark counts the
      // live ones itself.
      if (b == nullptr) continue;
      b->srcAlliance = Alliance::PLAYER;
      bullets.push_back(b);
    }
  eng::Engine::runFrame(kFrame);  // their starts
  // Set after that frame, so it replaces whatever their starts put there; a billion seconds
  // outlasts the run.
  for (Bullet50* b : bullets) b->lifeTimeSec = 1e9f;
}

double secondsPerFrame(int frames) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) eng::Engine::runFrame(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// The library may call this more than once with different iteration counts, so each call resets
// the global state and builds its scene anew.
void BM_Frame300ProjectilesOver200Records(benchmark::State& state) {
  eng::Time::reset();
  eng::Engine::reset();
  Instance::resetForTests();
  eng::registerRenderComponents();
  registerGameComponents();
  eng::SceneManager::loadEmpty("combat");
  std::vector<std::shared_ptr<BaseObj>> records;
  fillRecords(records);
  // The baseline has to be taken before any projectile exists, with the same records in the cache.
  const double empty = secondsPerFrame(3000);

  fireProjectiles();
  // Timed by hand as well, because the counters need the mean frame time inside this function.
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) eng::Engine::runFrame(kFrame);
  const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
  // Counted while the scene still stands; it is the divisor of the cost per projectile.
  const size_t flying = eng::SceneManager::activeScene()->findComponents<Bullet50>().size();
  eng::SceneManager::unloadActive();
  Instance::resetForTests();

  state.counters["projectiles"] = static_cast<double>(flying);
  state.counters["empty_frame_us"] = empty * 1e6;
  state.counters["frame_per_empty_frame"] = frame / empty;
  // The extra time shared among the projectiles: with 100 us empty, 400 us full and 300 flying,
  // this is 1 us each and the ratio above is 4.
  state.counters["us_per_projectile"] = (frame - empty) * 1e6 / static_cast<double>(flying);
}
BENCHMARK(BM_Frame300ProjectilesOver200Records)->Unit(benchmark::kMicrosecond);

}  // namespace
