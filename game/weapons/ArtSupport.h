// Artillery support: marks the impact area, then drops a shell from far up and to the
// left of the target. Never aims at flying records.
#pragma once

#include "game/weapons/Gun.h"

class ArtSupport : public Gun {
 public:
  // Where the shell starts its fall, relative to the target, in cells.
  static constexpr float FALL_FROM_X = -9.0f;
  static constexpr float FALL_FROM_Y = 9.0f;

  ArtSupport(std::shared_ptr<BaseObj> baseObj, float attackDist);

  ArtSupport& setReloader(std::unique_ptr<ReloaderContract> newReloader);

  BaseProj* createProjectile(float x, float y, float angle, const std::shared_ptr<BaseObj>& target) override;
  float getProjStartX(const BaseObj& target) const override;
  float getProjStartY(const BaseObj& target) const override;
};
