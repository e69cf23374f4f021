/*
 * Creates the mark on the first cycle of a living strong record, moves it to the record's position
 * on later cycles and destroys it on death.
 */
#include "game/objects/StrongIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"
#include "game/objects/BaseObj.h"
#include "game/core/PrefabCache.h"

PrefabCache& StrongIndicator::prefab() {
  static PrefabCache cache("prefabs/strong-indicator");
  return cache;
}

void StrongIndicator::onObjectCycle(const BaseObj* baseObj) {
  if (!baseObj || !baseObj->isStrong) return;
  // Zero HP removes the mark even if isDeath is not set yet.
  if (baseObj->isDeath || baseObj->hp <= 0.0f) {
    onObjBehaviourDestroy();
    return;
  }
  eng::GameObject* mark = indicatorObj.get();
  if (!mark) {
    auto tmpl = prefab().get();
    eng::Scene* scene = eng::SceneManager::activeScene();
    if (!tmpl || !scene) return;
    mark = eng::instantiate(*tmpl, *scene, eng::Vec2{baseObj->x, baseObj->y}, 0.0f);
    // A failed creation stores an empty reference, so the next cycle tries again.
    indicatorObj = mark;
    if (!mark) return;
  }
  mark->transform().setPosition({baseObj->x, baseObj->y});
}

// A repeated call finds the reference empty and does nothing.
void StrongIndicator::onObjBehaviourDestroy() {
  if (eng::GameObject* mark = indicatorObj.get()) eng::destroy(mark);
  indicatorObj.reset();
}
