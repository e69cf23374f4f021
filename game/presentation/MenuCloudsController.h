// The clouds over the title scene: drift at half the camera's speed, are dropped far
// above or below the view, and are refilled at fixed spacing on alternating sides.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/world/Cell.h"

namespace eng {
class GameObject;
}

class MenuCloudsController : public eng::Component {
 public:
  static constexpr float CELL = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float MIN_INTERVAL = 7.0f * CELL;
  static constexpr float CAM_OFFSET = 13.0f * CELL;
  static constexpr float DIST_TO_DROP = CAM_OFFSET + 3.0f * CELL;
  static constexpr size_t MAX_EXPECTED_CLOUDS = 8;

  // The controller of the current menu scene, if it has one.
  static inline MenuCloudsController* instance = nullptr;

  std::vector<eng::Ref<eng::GameObject>> clouds;
  float camYPrev = 0.0f;

  // Called every frame by the menu camera, with its position.
  void cycle();
  // Where a new cloud goes next to its neighbour, on the other side of the view.
  float calcX(float camX, float nearestCloudX);

  // Drops the loaded cloud templates (tests).
  static void resetCachesForTests();

  void start() override;
  void onDestroy() override;

 private:
  eng::GameObject* createCloud(float x, float y);
};
