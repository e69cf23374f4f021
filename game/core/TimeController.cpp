/*
 * Moves the world's and the player's time scales towards their targets by a fixed step per cycle
 * call, then applies the world scale to the engine clock. setScale sets the targets and a
 * countdown; when it runs out, cycle turns both targets back to 1 and the scales climb back step
 * by step.
 */
#include "game/core/TimeController.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {

// Steps without snapping early: four steps of 0.05 from 1 stay just short of 1.2.
float stepTowards(float current, float target, float step) {
  // Clamping lands exactly on the target, which the exact comparisons with 1 in cycle depend on.
  return target > current ? std::min(current + step, target) : std::max(current - step, target);
}

}  // namespace

void TimeController::cycle() {
  scaleCurrent = stepTowards(scaleCurrent, scaleTarget, scaleChangeSpeed);
  playerScaleUnscaledCurrent = stepTowards(playerScaleUnscaledCurrent, playerScaleUnscaledTarget, scaleChangeSpeed);
  if (scaleCurrent != 1.0f || playerScaleUnscaledCurrent != 1.0f) {
    // Counts real time, so slowing the world does not stretch the effect. The ramp down uses up
    // part of this time; the ramp back comes after it.
    remains -= eng::Time::unscaledDeltaTime();
    if (remains <= 0.0f) {
      scaleTarget = 1.0f;
      playerScaleUnscaledTarget = 1.0f;
    }
  }
  syncWithSystemScale(scaleCurrent);
  // Cancels the world's slowdown for the player: a player scale of 1 in a world at 0.5 gives 2.
  // The world scale must never reach 0 here.
  playerScaleFinal = playerScaleUnscaledCurrent / scaleCurrent;
}

void TimeController::setScale(float newScale, float newPlayerScaleUnscaled, float remainsUnscaled) {
  scaleTarget = newScale;
  playerScaleUnscaledTarget = newPlayerScaleUnscaled;
  remains = remainsUnscaled;
  // Still applies the current scale, not the new one; the change begins with the next cycle.
  syncWithSystemScale(scaleCurrent);
  playerScaleFinal = playerScaleUnscaledCurrent / scaleCurrent;
}

void TimeController::reset() {
  remains = 0.0f;
  scaleCurrent = scaleTarget = 1.0f;
  playerScaleUnscaledCurrent = playerScaleUnscaledTarget = 1.0f;
  timeScaleLastApplied = 1.0f;
  playerScaleFinal = 1.0f;
  eng::Time::setTimeScale(1.0f);
  eng::Time::setFixedDeltaTime(fixedDeltaBase);
}

void TimeController::stopAllTime() {
  reset();
  eng::Time::setTimeScale(0.0f);
  eng::Time::setFixedDeltaTime(fixedDeltaBase);
}

// Holds only until the next cycle or setScale, which work the value out again from scaleCurrent.
void TimeController::udatePlayerScale(float scale) { playerScaleFinal = playerScaleUnscaledCurrent / scale; }

void TimeController::syncWithSystemScale(float scale) {
  if (scale == timeScaleLastApplied) return;
  timeScaleLastApplied = scale;
  eng::Time::setTimeScale(scale);
  // The fixed step shrinks with the clock, so the number of steps per real second stays the same:
  // a scale of 0.5 gives 0.01.
  eng::Time::setFixedDeltaTime(scale * fixedDeltaBase);
}
