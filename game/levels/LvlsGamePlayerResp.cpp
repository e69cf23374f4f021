/*
 * Steps through a death in timed phases: wait out checkIn, notice hp at zero, wait out dialogIn,
 * then call the installed opener once. The callback given to the opener rearms the phases and
 * schedules the slow motion.
 */
#include "game/levels/LvlsGamePlayerResp.h"

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "game/core/Instance.h"

LvlsGamePlayerResp::DestroyedDialogOpener& LvlsGamePlayerResp::destroyedDialogOpener() {
  static DestroyedDialogOpener opener;
  return opener;
}

// Real time, so slow motion and frozen dialogs do not hold the watcher back.
void LvlsGamePlayerResp::update() {
  const float dt = eng::Time::unscaledDeltaTime();
  // Counted before the checkIn return below, so the slow motion starts during the recheck delay.
  if (slowInFrames > 0 && --slowInFrames == 0) {
    TimeController& time = Instance::GET().timeController;
    time.reset();
    time.setScale(SLOW_SCALE, SLOW_PLAYER_SCALE, SLOW_SECONDS);
  }
  if (checkIn > 0.0f) {
    checkIn -= dt;
    if (checkIn > 0.0f) return;
  }
  if (!detected) {
    if (Instance::GET().player.hp > 0.0f) return;
    detected = true;
    dialogIn = DIALOG_DELAY;
    return;
  }
  if (dialogOpened) return;
  dialogIn -= dt;
  if (dialogIn > 0.0f) return;
  dialogOpened = true;
  if (const auto& open = destroyedDialogOpener()) {
    // The dialog may outlive this watcher, so the callback holds a reference it can test, not a
    // bare pointer.
    eng::Ref<LvlsGamePlayerResp> self = this;
    open([self] {
      if (auto* watcher = self.get()) watcher->onResp();
    });
  }
}

void LvlsGamePlayerResp::onResp() {
  detected = false;
  dialogOpened = false;
  checkIn = RECHECK_DELAY;
  slowInFrames = SLOW_AFTER_FRAMES;
}
