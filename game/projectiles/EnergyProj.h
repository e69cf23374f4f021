// Energy shots: the plasma ball, the R-gun bolt and the slowing wave that passes
// through everything in its way.
#pragma once

#include <memory>
#include <vector>

#include "game/projectiles/KindProj.h"
#include "game/core/PrefabCache.h"

// Never turned: the ball looks the same from every side.
class PlasmaProj : public KindProj {
 public:
  static PrefabCache prefab;

  PlasmaProj();
  static PlasmaProj* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};

class RProj : public KindProj {
 public:
  static PrefabCache prefab;

  RProj();
  static RProj* create(float x, float y, float angle);
  // neededSpeed in cells per second.
  static RProj* create(float x, float y, float angle, float neededSpeed);
  static void preload() { prefab.get(); }

  void start() override;

  // Cells per second.
  float neededSpeed;

 protected:
  float startSpeed() const override { return neededSpeed; }
};

// Hits every record in its way once and slows it.
class WaveProj : public KindProj {
 public:
  static PrefabCache prefab;

  WaveProj();
  static WaveProj* create(float x, float y, float angle);
  static void preload() { prefab.get(); }

  void start() override;
  bool needDamage(const BaseObj& target) const override;
  void onHit(eng::Vec2 pos, BaseObj& target) override;

  // Records already hit.
  std::vector<std::shared_ptr<BaseObj>> hittet;
};
