// Frame time as the game reads it. The engine loop advances it once per frame.
#pragma once

namespace eng {

class Time {
 public:
  // Scaled and clamped; inside fixedUpdate it reads the fixed step, as logic expects.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static int frameCount();
  static float timeScale();
  static void setTimeScale(float scale);
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float step);
  // Longest frame the simulation accepts; longer ones are cut to this.
  static float maximumDeltaTime();
  static void setMaximumDeltaTime(float seconds);
  static bool inFixedStep();

  // Engine side.
  static void beginFrame(float realDeltaSeconds);
  // Number of fixed steps owed this frame (0 when the step or the time scale is 0).
  static int takeFixedSteps();
  // Brackets one fixed step: fixed time advances and deltaTime reads the step.
  static void beginFixedStep();
  static void endFixedStep();
  static void reset();
};

}  // namespace eng
