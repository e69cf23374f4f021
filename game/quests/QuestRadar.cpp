/*
 * Spawns a radar that turns for its lifetime, reports completion to the quest controller and then
 * destroys itself; destruction also tells the controller that no radar is placed.
 */
#include "game/quests/QuestRadar.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"

namespace {
PrefabCache& prefab() {
  static PrefabCache cache(QuestRadar::PREFAB);
  return cache;
}
}  // namespace

void QuestRadar::create(float x, float y) {
  if (eng::Scene* scene = eng::SceneManager::activeScene()) eng::instantiate(prefab().get(), *scene, {x, y}, 0.0f);
}

void QuestRadar::update() {
  if (finished) return;
  const float dt = eng::Time::deltaTime();
  angle -= ROTATION_SPEED * dt;
  while (angle < 0.0f) angle += 360.0f;
  transform().setLocalRotation(angle);
  lifetime += dt;
  if (lifetime < LIFETIME) return;
  // Set before the report, so a further update() returns early and the quest is not completed
  // twice.
  finished = true;
  Instance::GET().questController.onScoutRadarFinished();
  eng::destroy(&gameObject());
}

void QuestRadar::onDestroy() { Instance::GET().questController.onScoutRadarDestroyed(); }
