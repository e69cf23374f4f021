// Rockets: slow, with a splash and a fire trail; the second kind homes on its target.
#pragma once

#include "game/projectiles/KindProj.h"
#include "game/core/PrefabCache.h"

class Rocket01 : public KindProj {
 public:
  static PrefabCache prefab;

  Rocket01();
  static Rocket01* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};

// Turns towards targetToFollow (set by its launcher) at a limited speed.
class Rocket02 : public KindProj {
 public:
  static PrefabCache prefab;
  static constexpr float FOLLOW_ROTATION_SPEED = 43.0f;

  Rocket02();
  static Rocket02* create(float x, float y, float angle);
  static void preload() { prefab.get(); }

  void start() override;
};
