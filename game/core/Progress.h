// Values that move over time: a clamped progress and a three-stage pulse.
#pragma once

// The limits apply only inside up and down; current can be set directly to a value outside them.
class Progress {
 public:
  void up();
  void down();
  void downToMin() { current = min; }
  // Ignores min, so current can land outside the range.
  void resetToZero() { current = 0.0f; }
  float get() const { return current; }

  float min = 0.0f;
  float max = 1.0f;
  float upSpeed = 1.0f;
  float downSpeed = 1.0f;
  float current = 0.0f;
};

// The caller supplies the time step, and value changes only in cycle, so after a reset it keeps
// its old number until the next call.
class IntervalProgress {
 public:
  static constexpr int STAGE_RAISE = 0;
  static constexpr int STAGE_FADE = 1;
  static constexpr int STAGE_IDLE = 2;

  IntervalProgress(float raiseTime, float faidTime, float idleTime)
      : raiseTime(raiseTime), faidTime(faidTime), idleTime(idleTime), stageRamains(raiseTime) {}

  void cycle(float deltaTime);
  void goToNextStage();
  void reset();
  float getValue() const { return value; }

  float raiseTime;
  float faidTime;
  float idleTime;
  int stage = STAGE_RAISE;
  float stageRamains;
  float value = 0.0f;
};
