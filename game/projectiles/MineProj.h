// A laid mine: lies still, goes off under the first ground record that comes near,
// fades during its last seconds and blows up harmlessly before its lifetime ends.
#pragma once

#include "game/projectiles/KindProj.h"
#include "game/core/PrefabCache.h"

class MineProj : public KindProj {
 public:
  static PrefabCache prefab;
  // Seconds of lifetime left when the fading starts, and when it blows up by itself.
  static constexpr float remainsLifeTimeToFade = 6.0f;
  static constexpr float remainsLifeTimeToExplode = 3.0f;

  MineProj();
  static MineProj* create(float x, float y);
  static void preload() { prefab.get(); }

  bool needDamage(const BaseObj& target) const override;
  void onHit(eng::Vec2 pos, BaseObj& target) override;
  void onUpdate() override;
};
