// What a pause in a level costs the main thread: the player record's commit and the copy
// of the world handed to the writer thread, against a plain frame of the same stage.
// The writer's own work (text, write, fsync) runs on its thread and is drained between
// pauses, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/save/SaveSerializer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Stage 1 of level 12 with the vehicle in god mode, four seconds into the fight. The data
// folder is on a disk, not in memory, so the record's fsync is a real one.
void busyStage() {
  static const bool once = [] {
    eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    const std::string dir = "/var/tmp/gridtanks-pause-bench";
    eng::Files::makeDirs(dir);
    eng::Files::setDataDir(dir);
    eng::KeyValueStore::resetGlobal(dir + "/prefs.sqlite");
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    eng::ui::registerUiComponents();
    eng::installSceneLoader();
    return true;
  }();
  (void)once;
  Instance::resetForTests();
  Settings::initIfNot();
  Settings::isGod = true;
  Player& p = Instance::GET().player;
  p.loadIfNeeded();
  p.requestedLvl = 12;
  eng::SceneManager::loadScene("Levels_GameScene");
  for (int i = 0; i < 240; ++i) eng::Engine::runFrame(kFrame);
}

void BM_PauseInABusyStage(benchmark::State& state) {
  busyStage();
  GameData& data = Instance::GET().gameData;
  constexpr int kFrames = 300;
  auto start = Clock::now();
  for (int i = 0; i < kFrames; ++i) eng::Engine::runFrame(kFrame);
  const double frame = seconds(start) / kFrames;

  double pause = 0, record = 0, snapshot = 0;
  long n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    data.onLevelsGameScenePause();
    pause += seconds(t0);
    state.PauseTiming();
    eng::BackgroundWriter::shared().drain();
    auto t1 = Clock::now();
    Instance::GET().player.save();
    record += seconds(t1);
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(SaveSerializer::snapshot(data.regions.getList()));
    snapshot += seconds(t2);
    eng::Engine::runFrame(kFrame);
    state.ResumeTiming();
    ++n;
  }
  const auto file = eng::Files::readFile(data.savePathForScene());
  eng::SceneManager::unloadActive();
  eng::BackgroundWriter::shutdownShared();
  Instance::resetForTests();

  const double count = static_cast<double>(n ? n : 1);
  state.counters["frame_us"] = frame * 1e6;
  state.counters["record_commit_us"] = record / count * 1e6;
  state.counters["world_copy_us"] = snapshot / count * 1e6;
  state.counters["save_kb"] = file ? static_cast<double>(file->size()) / 1024.0 : 0.0;
  state.counters["pause_per_frame"] = pause / count / frame;
}
BENCHMARK(BM_PauseInABusyStage)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The same pause when the world's text, write and fsync ran on the main thread, as the
// floor the writer thread takes off it.
void BM_PauseWritingTheWorldInline(benchmark::State& state) {
  busyStage();
  GameData& data = Instance::GET().gameData;
  for (auto _ : state) {
    Instance::GET().player.save();
    const std::string text = SaveSerializer::toJson(data.regions.getList());
    eng::Files::writeFileAtomic(data.savePathForScene(), text);
    state.PauseTiming();
    eng::Engine::runFrame(kFrame);
    state.ResumeTiming();
  }
  eng::SceneManager::unloadActive();
  Instance::resetForTests();
}
BENCHMARK(BM_PauseWritingTheWorldInline)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
