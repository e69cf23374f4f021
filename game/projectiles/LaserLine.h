// The drawn laser beam: a line from the muzzle to the target point, gone after a
// moment.
#pragma once

#include "engine/core/Component.h"
#include "game/core/PrefabCache.h"

class LaserLine : public eng::Component {
 public:
  static PrefabCache prefab;
  static constexpr float LIFETIME = 0.12f;

  // The beam at (x, y) turned by angle, reaching the target point.
  static LaserLine* create(float x, float y, float angle, float targetPointX, float targetPointY);
  static void preload() { prefab.get(); }

  void update() override;

  float lifetime = LIFETIME;
};
