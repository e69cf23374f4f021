// A blob thrown up by a lava point: splashes where it lands.
#pragma once

#include "game/projectiles/KindProj.h"
#include "game/core/PrefabCache.h"

class LavaProj : public KindProj {
 public:
  static PrefabCache prefab;

  LavaProj();
  static LavaProj* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};
