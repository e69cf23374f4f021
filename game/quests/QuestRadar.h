// The radar a scouting quest sets up at its point: it sweeps for three seconds, then
// completes the quest and goes. However it goes, the quest may place another.
#pragma once

#include "engine/core/Component.h"

class QuestRadar : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/quest-radar-1";
  static constexpr float ROTATION_SPEED = 120.0f;
  static constexpr float LIFETIME = 3.0f;

  float angle = 0.0f;
  float lifetime = 0.0f;
  bool finished = false;

  static void create(float x, float y);

  void update() override;
  void onDestroy() override;
};
