// A level frame with 40 tanks (36 enemies, 4 allies) navigating among walls and fighting
// the player and each other, against the physics step alone of the same bodies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/projectiles/BaseProj.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRegion = 3;
// The centre of the arena in world points: 25 cells past the origin of region 3, used for both x
// and y.
constexpr float kMid = kRegion * Region::POINTS_IN_REGION + 25 * C;
constexpr int kTanks = 40;
constexpr int kAllies = 4;

constexpr std::string_view kEnemyKinds[] = {ObjFactory::TANK_02, ObjFactory::TANK_03,   ObjFactory::TANK_04,
                                            ObjFactory::TANK_05, ObjFactory::TANK_06,   ObjFactory::TANK_10,
                                            ObjFactory::TANK_11, ObjFactory::TANK_03_2, ObjFactory::TANK_17};

// Turns an offset in cells from the centre into a world coordinate, so at(0) is kMid and at(-3)
// lies three cells before it.
float at(float cells) { return kMid + cells * C; }

// The player's stand-in: a static body with a bare behaviour, too tough to die.
std::shared_ptr<BaseObj> placePlayer(eng::Scene& scene) {
  auto obj = ObjFactory::create(ObjFactory::PLAYER, at(0), at(0));
  obj->isPlayer = true;
  obj->hp = obj->hpMax = 1e9f;
  obj->updateBaseChunk();
  eng::GameObject* go = scene.createObject("player");
  go->transform().setPosition({obj->x, obj->y});
  go->addComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Static);
  go->addComponent<eng::BoxCollider2D>()->setSize({0.8f * C, 0.8f * C});
  // The record and its behaviour are tied together by hand in both directions, as this object is
  // assembled here and not through getOrCreate like the walls and tanks.
  BaseBehaviour* b = go->addComponent<BaseBehaviour>();
  b->baseObj = obj;
  obj->gameObj = go;
  obj->baseBehavoiur = b;
  return obj;
}

// Walls in four short lines between the ring of tanks and the player.
void placeWalls(std::vector<std::shared_ptr<BaseObj>>& records) {
  // Five steps on four sides make 20 stones, three cells out. The lines span -2 to 2, so the
  // corners such as (3, 3) stay open as ways in.
  for (int i = -2; i <= 2; ++i)
    for (auto [x, y] : {std::pair{i, 3}, std::pair{i, -3}, std::pair{3, i}, std::pair{-3, i}}) {
      auto stone = ObjFactory::create(ObjFactory::STONE, at(static_cast<float>(x)), at(static_cast<float>(y)));
      stone->updateBaseChunk();
      stone->getOrCreate();
      // Stones are kept in records but, unlike the tanks and the player, are not put into the
      // nearest cache.
      records.push_back(stone);
    }
}

void placeTanks(std::vector<std::shared_ptr<BaseObj>>& records, NearestCache& cache) {
  for (int i = 0; i < kTanks; ++i) {
    // Spreads the tanks evenly over a full turn in radians: tank 10 of 40 is at 1.5708, a quarter
    // turn.
    const float a = 6.2832f * static_cast<float>(i) / kTanks;
    // Neighbours alternate between two rings, both outside the walls, whose farthest stones are
    // about 3.6 cells from the centre.
    const float r = i % 2 == 0 ? 5.0f : 6.5f;
    // Every tenth tank is an ally, 0, 10, 20 and 30, which puts one on each side of the player.
    const bool ally = i % (kTanks / kAllies) == 0;
    // Enemies cycle through the nine kinds by index: tank 1 takes the second kind, tank 11 the
    // third.
    const std::string_view kind = ally ? ObjFactory::TANK_01 : kEnemyKinds[i % std::size(kEnemyKinds)];
    auto tank = ObjFactory::create(kind, at(r * std::cos(a)), at(r * std::sin(a)));
    tank->hp = tank->hpMax = 1e9f;  // the fight goes on for the whole run
    tank->updateBaseChunk();
    tank->getOrCreate();
    records.push_back(tank);
    cache.add(tank);
  }
}

void BM_LevelFrame40Tanks(benchmark::State& state) {
  eng::Time::reset();
  eng::Engine::reset();
  Instance::resetForTests();
  // The build configuration and settings are global too, so they are reset along with the engine
  // and game state to keep an earlier run from changing the load.
  BuildConfig::reset();
  Settings::reset();
  eng::registerPhysicsComponents();
  eng::registerRenderComponents();
  registerGameComponents();
  eng::Scene& scene = eng::SceneManager::loadEmpty("enemies");
  auto region = std::make_shared<Region>(kRegion, kRegion);
  // The region's chunks are marked active and the region is registered before anything is placed
  // in it.
  for (auto& row : region->chunks)
    for (Chunk& chunk : row) chunk.isActive = true;
  Instance::GET().gameData.regions.add(region);

  std::vector<std::shared_ptr<BaseObj>> records;
  NearestCache& cache = Instance::GET().gameData.nearestInteractable;
  // The player and the tanks must be added before endFill closes the filling.
  cache.prepareToFill();
  records.push_back(placePlayer(scene));
  cache.add(records.back());
  placeWalls(records);
  placeTanks(records, cache);
  cache.endFill();
  // Two seconds of game time, left out of the timing so that the measured frames show the fight
  // and not the approach.
  for (int i = 0; i < 120; ++i) eng::Engine::runFrame(kFrame);  // into the fight

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) eng::Engine::runFrame(kFrame);
  const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
  // A snapshot after the last timed frame, not an average over the run.
  const size_t flying = scene.findComponents<BaseProj>().size();

  // The same bodies, kept awake, stepped with nothing else.
  std::vector<eng::Rigidbody2D*> bodies = scene.findComponents<eng::Rigidbody2D>();
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(scene);
  constexpr int kSteps = 3000;
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) {
    // A body at rest may fall asleep and cost almost nothing, which would make the baseline too
    // cheap; waking them before each step prevents that.
    for (eng::Rigidbody2D* b : bodies) b->wakeUp();
    physics.fixedStep(kFrame);
  }
  // Divided by the fixed 3000 steps, not by the library's iteration count, which belongs to the
  // frame loop.
  const double step = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;

  // Unloading ends the scene the body pointers came from; after this only the size of that list is
  // used.
  eng::SceneManager::unloadActive();
  Instance::resetForTests();

  state.counters["projectiles"] = static_cast<double>(flying);
  state.counters["bodies"] = static_cast<double>(bodies.size());
  state.counters["physics_step_us"] = step * 1e6;
  // How many bare physics steps one whole frame costs: a 600 us frame over a 200 us step gives 3.
  // A ratio depends less on the machine's speed than the times do.
  state.counters["frame_per_physics_step"] = frame / step;
}
BENCHMARK(BM_LevelFrame40Tanks)->Unit(benchmark::kMicrosecond);

}  // namespace
