// The physics step with a busy arena, and a frame of many plain objects measured
// against it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kCell = eng::kPointsPerMeter;
constexpr int kBodies = 200;
constexpr int kFieldCells = 30;

// A walled field of 30 × 30 cells with a grid of pillars and 200 bouncing bodies,
// half circles, half boxes, started with fixed random velocities.
void buildArena(eng::Scene& scene) {
  const float size = kFieldCells * kCell;
  auto wall = [&](eng::Vec2 at, eng::Vec2 extent) {
    eng::GameObject* o = scene.createObject("wall");
    o->transform().setPosition(at);
    o->addComponent<eng::BoxCollider2D>()->setSize(extent);
  };
  wall({size / 2, -kCell / 2}, {size, kCell});
  wall({size / 2, size + kCell / 2}, {size, kCell});
  wall({-kCell / 2, size / 2}, {kCell, size});
  wall({size + kCell / 2, size / 2}, {kCell, size});
  for (int x = 5; x < kFieldCells; x += 5)
    for (int y = 5; y < kFieldCells; y += 5) wall({x * kCell, y * kCell}, {kCell, kCell});

  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(kCell, size - kCell);
  std::uniform_real_distribution<float> speed(-600.0f, 600.0f);
  for (int i = 0; i < kBodies; ++i) {
    eng::GameObject* o = scene.createObject("unit");
    o->transform().setPosition({place(random), place(random)});
    auto* rb = o->addComponent<eng::Rigidbody2D>();
    rb->setAngularDrag(0.0f);
    rb->setVelocity({speed(random), speed(random)});
    eng::Collider2D* c = nullptr;
    if (i % 2 == 0)
      c = o->addComponent<eng::CircleCollider2D>();
    else
      c = o->addComponent<eng::BoxCollider2D>();
    c->setFriction(0.0f);
    c->setRestitution(1.0f);
  }
}

class Ticker : public eng::Component {
 public:
  void update() override { benchmark::DoNotOptimize(++ticks_); }

 private:
  int ticks_ = 0;
};

void BM_PhysicsStep200Bodies(benchmark::State& state) {
  eng::Scene scene("arena");
  buildArena(scene);
  eng::PhysicsWorld& world = eng::PhysicsWorld::of(scene);
  for (int i = 0; i < 50; ++i) world.fixedStep(kStep);  // into the thick of it
  for (auto _ : state) world.fixedStep(kStep);
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

// Seconds per physics step of the arena, the floor the frame is compared with.
double physicsStepSeconds() {
  eng::Scene scene("arena");
  buildArena(scene);
  eng::PhysicsWorld& world = eng::PhysicsWorld::of(scene);
  for (int i = 0; i < 50; ++i) world.fixedStep(kStep);
  constexpr int kSteps = 200;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) world.fixedStep(kStep);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
}

// A whole engine frame of 1,000 live objects whose components only count updates.
void BM_Frame1000Objects(benchmark::State& state) {
  double step = physicsStepSeconds();
  eng::Time::reset();
  eng::Engine::reset();
  eng::Scene& scene = eng::SceneManager::loadEmpty("frame");
  for (int i = 0; i < 1000; ++i) scene.createObject("object")->addComponent<Ticker>();
  eng::Engine::runFrame(1.0f / 60.0f);  // starts
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) eng::Engine::runFrame(1.0f / 60.0f);
  double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                 static_cast<double>(state.iterations());
  eng::SceneManager::unloadActive();
  state.counters["physics_step_us"] = step * 1e6;
  state.counters["frame_per_physics_step"] = frame / step;
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace


