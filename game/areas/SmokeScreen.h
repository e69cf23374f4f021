// Smoke screens: whatever stands in one cannot be targeted, damaged (but by drills and
// demolitions) or fire. Each screen counts itself once in every record it covers, so
// overlapping screens add up. The temporary one, laid by smoke mines and shells, fades
// in, stops hiding shortly before it fades out, and removes itself.
#pragma once

#include <memory>
#include <vector>

#include "game/objects/BaseBehaviour.h"
#include "game/presentation/Effects.h"
#include "game/world/Cell.h"

class SmokeScreen : public BaseBehaviour {
 public:
  static constexpr float distToAffect = 1.25f * static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float checkInterval = 0.2f;

  bool cloudEnough = true;
  std::vector<std::shared_ptr<BaseObj>> affected;
  std::vector<std::shared_ptr<BaseObj>> tmpList;
  float timeSinceCheck = 0.0f;

  virtual void onUpdate() {}

  void update() override;
  // The screen's counts leave with it.
  void onDestroy() override;

 private:
  void check();
  void releaseAll();
};

class SmokeScreenTemp : public SmokeScreen {
 public:
  static constexpr float timeToFullAlpha = 0.7f;
  static constexpr float timeToFade = 3.3f;
  static constexpr float timeToDestroy = 4.0f;

  float lifeTime = 0.0f;
  RendererFade sprite;

  void start() override;
  void onUpdate() override;
};
