/*
 * Keeps clouds spread above and below the menu camera. Each cycle shifts the existing ones, drops
 * those too far away, then extends from the highest and the lowest until the band around the
 * camera is filled. The camera code reaches the controller through the static instance, which is
 * set in start and cleared on destruction.
 */
#include "game/presentation/MenuCloudsController.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"
#include "game/world/Region.h"

namespace {

std::array<PrefabCache, 3>& cloudPrefabs() {
  static std::array<PrefabCache, 3> caches = {PrefabCache("prefabs/clouds/cloud-1"),
                                              PrefabCache("prefabs/clouds/cloud-2"),
                                              PrefabCache("prefabs/clouds/cloud-3")};
  return caches;
}

}  // namespace

void MenuCloudsController::resetCachesForTests() {
  for (PrefabCache& c : cloudPrefabs()) c.prefab.reset();
}

void MenuCloudsController::start() { instance = this; }

void MenuCloudsController::onDestroy() {
  // The comparison keeps an old controller from clearing a newer one that has already registered.
  if (instance == this) instance = nullptr;
}

void MenuCloudsController::cycle() {
  const MenuSceneCamPosition& cam = Instance::GET().menuCamPosition;
  const float camX = cam.x;
  const float camY = cam.y;
  float dy = 0.0f;
  bool wrapped = false;
  // Zero stands for no previous position, so the first call records the height and moves nothing.
  if (camYPrev == 0.0f) {
    camYPrev = camY;
  } else {
    dy = camY - camYPrev;
    camYPrev = camY;
    // A jump of more than one region in a frame is taken as the camera wrapping from one end of
    // its range to the other.
    wrapped = std::fabs(dy) > static_cast<float>(Region::POINTS_IN_REGION);
  }
  // After a wrap the clouds jump with the camera, so they keep their place on screen.
  const float move = wrapped ? dy : dy / 2.0f;
  // Handles to destroyed clouds go first, because the loops below dereference without checking.
  std::erase_if(clouds, [](const eng::Ref<eng::GameObject>& c) { return !c; });
  for (eng::Ref<eng::GameObject>& c : clouds) c->transform().translate({0.0f, move});

  eng::GameObject* highest = nullptr;
  eng::GameObject* lowest = nullptr;
  // One pass both drops clouds and finds the two extremes among those kept. The limit of 16 cells
  // lies beyond the 13 cells filled below, so a new cloud is not dropped at once.
  std::erase_if(clouds, [&](const eng::Ref<eng::GameObject>& ref) {
    eng::GameObject* c = ref.get();
    const float y = c->transform().position().y;
    if (std::fabs(y - camY) > DIST_TO_DROP) {
      eng::destroy(c);
      return true;
    }
    if (!highest || y > highest->transform().position().y) highest = c;
    if (!lowest || y < lowest->transform().position().y) lowest = c;
    return false;
  });

  GameRandom& random = Instance::GET().random;
  if (!highest) {
    const float x = camX + (random.next(2) == 0 ? 3.0f : -3.0f) * CELL;
    const float y = random.next(2) == 0 ? camY : camY - CELL;
    highest = lowest = createCloud(x, y);
    if (!highest) return;
  }
  // With the highest cloud level with the camera, the gap of 13 cells exceeds 7 and one cloud is
  // added; the remaining 6 end the loop. A failed creation must return, or the loop would never
  // finish.
  while (camY + CAM_OFFSET - highest->transform().position().y > MIN_INTERVAL) {
    const eng::Vec2 from = highest->transform().position();
    eng::GameObject* next = createCloud(calcX(camX, from.x), from.y + MIN_INTERVAL);
    if (!next) return;
    highest = next;
  }
  while (lowest->transform().position().y - (camY - CAM_OFFSET) > MIN_INTERVAL) {
    const eng::Vec2 from = lowest->transform().position();
    eng::GameObject* next = createCloud(calcX(camX, from.x), from.y - MIN_INTERVAL);
    if (!next) return;
    lowest = next;
  }
}

// The roll is 0 to 5 cells. With the camera left of the neighbour, the new cloud lands 6 to 1
// cells left of the camera; otherwise it lands 0 to 5 cells to the right.
float MenuCloudsController::calcX(float camX, float nearestCloudX) {
  const float r = static_cast<float>(Instance::GET().random.range(0, 6));
  return camX < nearestCloudX ? camX + r * CELL - 6.0f * CELL : camX + r * CELL;
}

eng::GameObject* MenuCloudsController::createCloud(float x, float y) {
  // Exceeding the expected count is only logged; the cloud is still created.
  if (clouds.size() > MAX_EXPECTED_CLOUDS) eng::Log::error("Too many active clouds: " + std::to_string(clouds.size()));
  PrefabCache& prefab = cloudPrefabs()[static_cast<size_t>(Instance::GET().random.next(3))];
  eng::GameObject* cloud = eng::instantiate(prefab.get(), scene(), {x, y}, 0.0f);
  if (cloud) clouds.emplace_back(cloud);
  return cloud;
}
