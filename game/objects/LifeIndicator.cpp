/*
 * Shows, moves and removes the bar over one actor, driven by repeated calls to onObjectCycle. The
 * bar is created on the first call that finds the actor alive and not at full values, is reused
 * through the stored references, and is destroyed on death or full recovery. Each call places it
 * afresh from the record, so it needs no parent object.
 */
#include "game/objects/LifeIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Template.h"
#include "game/objects/BaseObj.h"
#include "game/core/PrefabCache.h"

namespace {

eng::LineRenderer* lineOf(eng::GameObject& bar, const char* child) {
  eng::GameObject* line = bar.findChild(child);
  return line ? line->getComponent<eng::LineRenderer>() : nullptr;
}

// Moves only the second point; the first stays where the template put it, and a line with fewer
// than two points is left alone.
void setEndX(eng::LineRenderer* line, float x) {
  if (!line || line->positionCount() < 2) return;
  eng::Vec2 end = line->getPosition(1);
  line->setPosition(1, {x, end.y});
}

}  // namespace

PrefabCache& LifeIndicator::prefab() {
  static PrefabCache cache("prefabs/life-indicator");
  return cache;
}

void LifeIndicator::destroyBar() {
  if (eng::GameObject* bar = indicatorObj.get()) eng::destroy(bar);
  indicatorObj.reset();
  hpLine.reset();
  shieldLine.reset();
}

void LifeIndicator::onObjectCycle(const BaseObj* baseObj) {
  if (!baseObj) return;
  // Exact float comparison works for regenerated values because LifeController clamps them to the
  // maximum itself.
  if (baseObj->isDeath || (baseObj->hp == baseObj->hpMax && baseObj->shield == baseObj->shieldMax)) {
    destroyBar();
    return;
  }
  eng::GameObject* bar = indicatorObj.get();
  if (!bar) {
    auto tmpl = prefab().get();
    eng::Scene* scene = eng::SceneManager::activeScene();
    if (!tmpl || !scene) return;
    bar = eng::instantiate(*tmpl, *scene, eng::Vec2{baseObj->x, baseObj->y}, 0.0f);
    if (!bar) return;
    indicatorObj = bar;
    hpLine = lineOf(*bar, "hp-line");
    shieldLine = lineOf(*bar, "shield-line");
  }
  bar->transform().setPosition({baseObj->x + xCorrection, baseObj->y + yCorrection + yOffset});
  const float total = baseObj->shieldMax + baseObj->hpMax;
  if (total <= 0.0f) return;
  setEndX(hpLine.get(), baseObj->hp / total * baseLineWidth);
  // The shield's end lies beyond the HP's end. With HP 50 of 100 and shield 100 of 100 the total
  // is 200, so HP ends at 0.1 and the shield at 0.1 + 0.2 = 0.3.
  setEndX(shieldLine.get(), baseObj->hp / total * 0.4f + baseObj->shield / total * 0.4f);
}
