/*
 * Runs the level's opening as a state machine, one stage per update: stop the clock, wait, show
 * the bubble, then raise the time scale to 1. Everything is timed with unscaled deltas, because
 * scaled time does not advance while the scale is 0.
 */
#include "game/levels/LvlStartSlowdown.h"

#include "engine/core/Time.h"
#include "game/core/Instance.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Cell.h"

void LvlStartSlowdown::freezeForDialog() {
  disabled = true;
  Instance::GET().timeController.stopAllTime();
}

void LvlStartSlowdown::awake() {
  // The flag is static and outlives the component, so a freeze from an earlier level has to be
  // cleared here.
  Instance::GET().timeController.reset();
  disabled = false;
}

void LvlStartSlowdown::update() {
  if (disabled) return;
  switch (stage) {
    case Stage::Created:
      eng::Time::setTimeScale(0.0f);
      eng::Time::setFixedDeltaTime(0.0f);
      stage = Stage::Waiting;
      break;
    case Stage::Waiting: {
      waited += eng::Time::unscaledDeltaTime();
      if (waited < WAIT_UNSCALED) break;
      const Player& p = Instance::GET().player;
      if (Bubble2* go =
              Bubble2::create(p.x, p.y + GO_CELLS_UP * static_cast<float>(Cell::POINTS_IN_CELL), eng::Color::white(),
                              Texts::levelGo, 1.0f, GO_LIFETIME, Bubble2::speedYDefault, 1.0f))
        go->withUnscaledTime();
      stage = Stage::Raising;
      break;
    }
    case Stage::Raising: {
      // At 2 per second the scale goes from 0 to 1 in about half a second; the fixed step shrinks
      // in proportion, so at scale 0.5 it is half its base.
      const float scale = eng::Time::timeScale() + RAISE_PER_SECOND * eng::Time::unscaledDeltaTime();
      if (scale >= 1.0f) {
        eng::Time::setTimeScale(1.0f);
        eng::Time::setFixedDeltaTime(TimeController::fixedDeltaBase);
        stage = Stage::Finished;
      } else {
        eng::Time::setTimeScale(scale);
        eng::Time::setFixedDeltaTime(TimeController::fixedDeltaBase * scale);
      }
      break;
    }
    case Stage::Finished: break;
  }
}

void LvlStartSlowdown::onDestroy() {
  // Leaving before the ramp ends would otherwise carry a stopped or slow clock into whatever runs
  // next.
  if (stage == Stage::Finished) return;
  eng::Time::setTimeScale(1.0f);
  eng::Time::setFixedDeltaTime(TimeController::fixedDeltaBase);
}
