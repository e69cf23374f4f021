// Timers the logic uses instead of its own counters, all on the frame clock.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Time.h"

// Recomputes a value at most once per period, and only when asked.
template <class T>
class PeriodicTask {
 public:
  PeriodicTask(std::function<T()> task, float period) : task(std::move(task)), period(period), sinceLast(period) {}

  void cycle() { sinceLast += eng::Time::deltaTime(); }
  T getResult() {
    if (sinceLast >= period) {
      sinceLast = 0.0f;
      result = task();
    }
    return result;
  }
  PeriodicTask& setValue(T value) {
    result = std::move(value);
    return *this;
  }
  PeriodicTask& setDelayToNextPerform(float delay) {
    sinceLast = period - delay;
    return *this;
  }

  std::function<T()> task;
  float period;
  float sinceLast;
  T result{};
};

// Runs an action every period.
class PeriodicTask2 {
 public:
  PeriodicTask2(std::function<void()> task, float period) : task(std::move(task)), period(period), sinceLast(period) {}

  void cycle();
  PeriodicTask2& skipCycles(int cycles) {
    skipCyclesRemains = cycles;
    return *this;
  }
  void setDelayToNextPerform(float delay) { sinceLast = period - delay; }

  std::function<void()> task;
  float period;
  float sinceLast;
  int skipCyclesRemains = 0;
};

// Runs an action once after a delay.
class DelayedTask {
 public:
  DelayedTask(std::function<void()> job, float delay) : job(std::move(job)), delay(delay) {}

  void cycle();
  bool isTaskDone() const { return isDone; }

  std::function<void()> job;
  float delay;
  float lifetime = 0.0f;
  bool isDone = false;
};
