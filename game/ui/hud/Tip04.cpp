/*
 * Counts the time during which the station prompt is possible, no enemy is near and the
 * configuration screen was never opened, then shows the tip once for that offer. The opened flag
 * is a static cache over the key-value store, so setWasOpened() silences all instances together.
 */
#include "game/ui/hud/Tip04.h"

#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/Instance.h"
#include "game/core/ProjectUtils.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

Tip04::Tip04() : communications(Instance::GET().activeCommunications), player(Instance::GET().player) {}

bool Tip04::wasOpened() {
  if (!cacheInited) {
    opened = eng::KeyValueStore::global().getInt(configOpenedPrefKey, 0) == 1;
    cacheInited = true;
  }
  return opened;
}

void Tip04::setWasOpened() {
  eng::KeyValueStore& store = eng::KeyValueStore::global();
  store.setInt(configOpenedPrefKey, 1);
  store.save();
  opened = true;
  cacheInited = true;
}

void Tip04::resetCache() {
  opened = false;
  cacheInited = false;
}

void Tip04::update() {
  // Losing the prompt re-arms the tip: the next offer starts a fresh wait and may show it again.
  if (!communications.isPossible(ActiveCommunications::STATION)) {
    tipShowInvoked = false;
    noEnemiesTimer = 0.0f;
    return;
  }
  if (tipShowInvoked || communications.openedNow.count(ActiveCommunications::STATION) != 0 || wasOpened()) return;
  const auto& nearest = Instance::GET().gameData.nearestInteractable.get();
  if (ProjectUtils::haveEnemyNear(player.x, player.y, noEnemyDist, nearest)) {
    // One enemy restarts the count, so the 1.25 s must be unbroken.
    noEnemiesTimer = 0.0f;
    return;
  }
  noEnemiesTimer += eng::Time::deltaTime();
  if (noEnemiesTimer <= NO_ENEMIES_WAIT) return;
  tipShowInvoked = true;
  InfoDialogController2::showDialog(
      Texts::tip04, ActiveCommunications::TIPS, [] {}, false, false);
}
