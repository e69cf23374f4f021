// Streaming and the chunk window in the hub: a point crossing the region at vehicle
// speed, the same frame standing still (which must not allocate), the window rebuild
// against the nearest-cache fill, and resident memory over many stage reloads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/world/Region.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of the process, so a frame can show it made none. The replaced
// operators pair malloc with free, which g++ cannot see through.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHubY = 3.5f * Region::POINTS_IN_REGION;
constexpr float kLeft = 3.0f * Region::POINTS_IN_REGION + 700.0f;
constexpr float kRight = 4.0f * Region::POINTS_IN_REGION - 700.0f;
// The default hull's top speed is about three cells a second.
constexpr float kStepPerFrame = 3.0f * Cell::POINTS_IN_CELL / 60.0f;

void quietEngine() {
  static const bool once = [] {
    eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    eng::Files::setDataDir("/tmp/gridtanks-bench");
    eng::KeyValueStore::resetGlobal("/tmp/gridtanks-bench/prefs.sqlite");
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    eng::ui::registerUiComponents();
    eng::installSceneLoader();
    return true;
  }();
  (void)once;
}

// The hub's own region in a bare scene, with a 1116 x 628 point view.
GameData& hub() {
  quietEngine();
  Instance::resetForTests();
  eng::Scene& scene = eng::SceneManager::loadEmpty("bench");
  (void)scene;
  Instance& in = Instance::GET();
  in.gameData.scene = "Levels_MenuScene";
  in.camEdgesTracker.setRect(0, 0, 1116, 628);
  in.gameData.loadRegionIfNotSync(3, 3);
  return in.gameData;
}

void BM_StreamingFrameCrossingTheRegion(benchmark::State& state) {
  GameData& data = hub();
  eng::Scene& scene = *eng::SceneManager::activeScene();
  float x = kLeft, dir = 1.0f;
  for (auto _ : state) {
    x += dir * kStepPerFrame;
    if (x > kRight || x < kLeft) dir = -dir;
    eng::Time::beginFrame(1.0f / 60.0f);
    data.updateRegionsForXY(x, kHubY);
    data.updateChunksForXY(x, kHubY);
    scene.flushDestroyed();
  }
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  eng::SceneManager::unloadActive();
}
BENCHMARK(BM_StreamingFrameCrossingTheRegion)->Unit(benchmark::kMicrosecond);

void BM_StreamingFrameStandingStill(benchmark::State& state) {
  GameData& data = hub();
  const float x = (kLeft + kRight) / 2;
  data.updateRegionsForXY(x, kHubY);
  data.updateChunksForXY(x, kHubY);
  data.updateChunksForXY(x, kHubY);  // both nearest buffers have grown to size
  long before = allocations.load();
  long frames = 0;
  for (auto _ : state) {
    eng::Time::beginFrame(1.0f / 60.0f);
    data.updateRegionsForXY(x, kHubY);
    data.updateChunksForXY(x, kHubY);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
  eng::SceneManager::unloadActive();
}
BENCHMARK(BM_StreamingFrameStandingStill)->Unit(benchmark::kMicrosecond);

// A window rebuild over chunks that are already live, against the nearest-cache fill
// every frame pays anyway.
void BM_WindowRebuildPerNearestFill(benchmark::State& state) {
  GameData& data = hub();
  const float x = (kLeft + kRight) / 2;
  data.updateChunksForXY(x, kHubY);
  double rebuild = 0, fill = 0;
  long n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    data.needRebuildNearestAfterRegionLoaded = true;
    data.updateChunksForXY(x, kHubY);
    auto t1 = Clock::now();
    data.fillNearestObjects();
    auto t2 = Clock::now();
    rebuild += std::chrono::duration<double>(t1 - t0).count();
    fill += std::chrono::duration<double>(t2 - t1).count();
    ++n;
  }
  state.counters["window_chunks"] = data.nearestChunksCount;
  state.counters["rebuild_per_fill"] = fill > 0 ? (rebuild - fill) / fill : 0;
  eng::SceneManager::unloadActive();
}
BENCHMARK(BM_WindowRebuildPerNearestFill)->Unit(benchmark::kMicrosecond);

long residentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

// Twenty generated stages back to back through real scene loads.
void BM_TwentyStageReloads(benchmark::State& state) {
  quietEngine();
  Instance::resetForTests();
  long first = 0, last = 0;
  for (auto _ : state) {
    for (int stage = 0; stage < 20; ++stage) {
      eng::SceneManager::loadScene("Levels_GameScene");
      for (int f = 0; f < 30; ++f) eng::Engine::runFrame(1.0f / 60.0f);
      if (stage == 1) first = residentKilobytes();
    }
    last = residentKilobytes();
  }
  state.counters["rss_stage2_mb"] = static_cast<double>(first) / 1024.0;
  state.counters["rss_stage20_mb"] = static_cast<double>(last) / 1024.0;
  eng::Scene* scene = eng::SceneManager::activeScene();
  state.counters["objects"] = scene ? static_cast<double>(scene->objectCount()) : 0.0;
  eng::SceneManager::unloadActive();
}
BENCHMARK(BM_TwentyStageReloads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
