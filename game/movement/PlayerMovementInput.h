// Turns this frame's raw input (the keyboard or game-pad axes, else one steering finger
// acting as a virtual stick centred where it first touched) into a requested force, 0 to
// 1, and a requested direction in radians, and mirrors the touch state into Player.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {
struct Touch;
}

class PlayerMovementInput {
 public:
  static constexpr float MOTOR_SOUND_MIN_INTERVAL = 10.0f;

  float reqForce = 0.0f;
  float reqDirection = 0.0f;
  // Screen pixels, origin at the bottom left.
  eng::Vec2 touchStart;
  bool touchStarted = false;
  int32_t startFingerId = 0;
  float distToStartMove = 20.0f;
  // (W + H) / 20, recomputed every frame that reads touches.
  float distToMaxForce = 0.0f;
  float topIgnoreArea = 160.0f;
  float topIgnoreAreaOnSides = 260.0f;
  float sides = 120.0f;
  float sinceLastMotorSound = MOTOR_SOUND_MIN_INTERVAL;

  void cycle();
  // Forgets the steering touch and stops the drive request.
  void clear();
  void playMotorSoundIfNeeded();
  bool isTouchInAllowedArea(float x, float y) const;

 private:
  void readTouches();
  // The steering finger lifted or was cancelled.
  bool endsSteering(const eng::Touch& touch) const;
  void endSteering();
};
