// The HP and shield bar over a damaged actor: one line of width 0.4 holding HP then
// shield, in proportion to their combined maximum.
#pragma once

#include "engine/core/Handle.h"
#include "game/world/Cell.h"

class BaseObj;
class PrefabCache;

namespace eng {
class LineRenderer;
}

class LifeIndicator {
 public:
  static PrefabCache& prefab();
  static constexpr float baseLineWidth = 0.4f;
  static constexpr float xCorrection = -static_cast<float>(Cell::POINTS_IN_CELL) * 0.33f;
  static constexpr float yCorrection = static_cast<float>(Cell::POINTS_IN_CELL) * 0.7f;

  float yOffset = 0.0f;
  eng::ObjRef indicatorObj;
  eng::Ref<eng::LineRenderer> hpLine;
  eng::Ref<eng::LineRenderer> shieldLine;

  void onObjectCycle(const BaseObj* baseObj);
  void destroyBar();
};
