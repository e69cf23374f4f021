// One headless frame of 500 sprites, 200 shapes and 50 labels, reported against a frame
// with nothing drawn (clear and present only) measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

// The counts set the grids below: 25 sprite columns, 20 shape columns and 5 label columns, each
// with as many rows as the count needs.
constexpr int kSprites = 500;
constexpr int kShapes = 200;
constexpr int kTexts = 50;

// Both gradients peak at 31 * 8 = 248 and seeds 0 to 4 give at most 200, so every channel fits a
// byte; a seed of 6 would wrap. Columns 0 and 1 are fully transparent, the rest opaque.
std::shared_ptr<const eng::Image> picture(int seed) {
  auto img = std::make_shared<eng::Image>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      img->setPixel(x, y,
                    eng::Color32{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8),
                                 static_cast<uint8_t>(seed * 50), static_cast<uint8_t>(x < 2 ? 0 : 255)});
  return img;
}

// Everything to draw hangs under one root, so the empty frame is the same scene with it off.
eng::GameObject* buildScene(eng::Scene& scene) {
  auto* camera = scene.createObject("camera")->addComponent<eng::Camera>();
  camera->orthographicSize = 360;
  eng::GameObject* root = scene.createObject("content");
  std::shared_ptr<const eng::Image> pictures[5];
  for (int i = 0; i < 5; ++i) pictures[i] = picture(i);
  for (int i = 0; i < kSprites; ++i) {
    auto* s = scene.createObject("sprite", &root->transform())->addComponent<eng::SpriteRenderer>();
    s->setImage(pictures[i % 5]);
    s->size = {48, 48};
    // The row needs i / 25 to stay an integer division, done before the cast. Sprite 27 is column
    // 2, row 1, at (-520, -306). Rows are 34 apart and sprites 48 high, so neighbours overlap.
    s->transform().setPosition({static_cast<float>(i % 25) * 50 - 620, static_cast<float>(i / 25) * 34 - 340});
    s->transform().setRotation(static_cast<float>(i * 37 % 360));
    s->setSortingOrder(i % 7);
  }
  const eng::SpriteShape kinds[] = {eng::SpriteShape::Rectangle, eng::SpriteShape::Circle, eng::SpriteShape::Polygon};
  for (int i = 0; i < kShapes; ++i) {
    auto* s = scene.createObject("shape", &root->transform())->addComponent<eng::SpriteRenderer>();
    // The three kinds take turns: 67 rectangles, 67 circles and 66 polygons. Each one gets both
    // points and a size, whatever its kind.
    s->shape = kinds[i % 3];
    s->setPoints({{-20, -15}, {20, -15}, {25, 10}, {0, 25}, {-25, 10}});
    s->size = {40, 30};
    s->setColor({0.2f, 0.6f, 0.3f, 0.8f});
    s->transform().setPosition({static_cast<float>(i % 20) * 62 - 600, static_cast<float>(i / 20) * 70 - 330});
    s->transform().setRotation(static_cast<float>(i * 13));
  }
  auto* canvas = scene.createObject("canvas", &root->transform())->addComponent<eng::ui::Canvas>();
  for (int i = 0; i < kTexts; ++i) {
    auto* o = scene.createObject("label", &canvas->transform());
    auto* rt = o->addComponent<eng::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    // The last label starts at (1010, 640) and its 240 by 40 size ends at (1250, 680), within 1280
    // by 720.
    rt->anchoredPosition = {static_cast<float>(i % 5) * 250 + 10, static_cast<float>(i / 5) * 70 + 10};
    rt->sizeDelta = {240, 40};
    auto* t = o->addComponent<eng::ui::Text>();
    t->text = "Resources " + std::to_string(i * 17) + " / Ресурсы";
    t->fontSize = 18;
    t->shadow = i % 2 == 0;
  }
  return root;
}

// The floor is timed by hand before the benchmark loop, with the content off; the loop then times
// the same scene with it on.
void BM_RenderFrame(benchmark::State& state) {
  auto backend = eng::HeadlessBackend::create({.headless = true, .width = 1280, .height = 720});
  if (!backend) {
    state.SkipWithError("no headless backend");
    return;
  }
  eng::Scene& scene = eng::SceneManager::loadEmpty("render-bench");
  eng::GameObject* content = buildScene(scene);

  content->setActive(false);
  constexpr int kFloorFrames = 30;
  // One untimed frame first, so one-off work after the switch stays out of the floor's average.
  backend->render();
  auto start = Clock::now();
  for (int i = 0; i < kFloorFrames; ++i) backend->render();
  double emptyFrame = std::chrono::duration<double>(Clock::now() - start).count() / kFloorFrames;
  content->setActive(true);
  backend->render();  // textures and text blocks are made once, not timed

  double full = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    backend->render();
    full += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  // Seconds per frame: 2 s over 400 iterations is 0.005, and against an empty frame of 0.0005 the
  // ratio is 10.
  double frame = full / static_cast<double>(state.iterations());
  state.counters["empty_ms"] = emptyFrame * 1e3;
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["ratio_to_empty"] = frame / emptyFrame;
  state.counters["draw_calls"] = backend->stats().drawCalls;
  // The scene would stay active after this function, so it is unloaded here, while the backend,
  // destroyed on return, still exists.
  eng::SceneManager::unloadActive();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
