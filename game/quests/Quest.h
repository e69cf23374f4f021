// The active task of the open world: a type and its target point.
#pragma once

class Quest {
 public:
  static constexpr int TYPE_EMPTY = 0;
  static constexpr int TYPE_SCOUT = 1;
  static constexpr int TYPE_CHECKOUT = 2;
  static constexpr int TYPE_DESTROY = 3;
  static constexpr int TYPE_SOS_COMBAT = 4;
  static constexpr int TYPE_SOS_FIX = 5;

  int type = TYPE_EMPTY;
  float targetX = 0.0f;
  float targetY = 0.0f;
};
