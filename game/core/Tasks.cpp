/*
 * Both timers add up frame time in cycle, so they advance only when their owner calls it.
 */
#include "game/core/Tasks.h"

void PeriodicTask2::cycle() {
  // Skipped calls add no time to the period.
  if (skipCyclesRemains > 0) {
    --skipCyclesRemains;
    return;
  }
  sinceLast += eng::Time::deltaTime();
  if (sinceLast >= period) {
    // The excess is dropped: with a period of 1, reaching 1.3 restarts from 0, not 0.3.
    sinceLast = 0.0f;
    task();
  }
}

void DelayedTask::cycle() {
  if (isDone) return;
  lifetime += eng::Time::deltaTime();
  if (lifetime >= delay) {
    // Set before the job runs, so a job that calls cycle again cannot start itself twice.
    isDone = true;
    job();
  }
}
