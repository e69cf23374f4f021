/*
 * Moves values by frame time: one towards a limit, the other through a repeating raise, fade and
 * idle pulse.
 */
#include "game/core/Progress.h"

#include <algorithm>

#include "engine/core/Time.h"

void Progress::up() {
  // The outer test leaves a value already above max where it is instead of pulling it down.
  if (current < max) current = std::min(max, current + upSpeed * eng::Time::deltaTime());
}

void Progress::down() {
  if (current > min) current = std::max(min, current - downSpeed * eng::Time::deltaTime());
}

void IntervalProgress::goToNextStage() {
  switch (stage) {
    case STAGE_RAISE:
      stage = STAGE_FADE;
      stageRamains = faidTime;
      break;
    case STAGE_FADE:
      stage = STAGE_IDLE;
      stageRamains = idleTime;
      break;
    default:
      stage = STAGE_RAISE;
      stageRamains = raiseTime;
      break;
  }
}

void IntervalProgress::reset() {
  stage = STAGE_RAISE;
  stageRamains = raiseTime;
}

void IntervalProgress::cycle(float deltaTime) {
  stageRamains -= deltaTime;
  // Moves on one stage at most, and the new stage starts at full length, so time overrun is
  // dropped.
  if (stageRamains <= 0.0f) goToNextStage();
  switch (stage) {
    case STAGE_RAISE:
      // With raiseTime 2 and 0.5 left this gives 0.75; a zero length skips the division.
      value = raiseTime > 0.0f ? (raiseTime - stageRamains) / raiseTime : 1.0f;
      break;
    case STAGE_FADE:
      value = faidTime > 0.0f ? 1.0f - (faidTime - stageRamains) / faidTime : 0.0f;
      break;
    default:
      value = 0.0f;
      break;
  }
}
