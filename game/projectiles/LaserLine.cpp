/*
 * Draws a laser beam as a prefab whose line is stretched to the target, and removes it when its
 * lifetime has run out.
 */
#include "game/projectiles/LaserLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Template.h"
#include "game/core/ProjectMath.h"

PrefabCache LaserLine::prefab("prefabs/proj/laser-proj");

LaserLine* LaserLine::create(float x, float y, float angle, float targetPointX, float targetPointY) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (scene == nullptr) return nullptr;
  eng::GameObject* object = eng::instantiate(prefab.get(), *scene, eng::Vec2{x, y}, angle);
  if (object == nullptr) return nullptr;
  if (auto* line = object->getComponentInChildren<eng::LineRenderer>()) {
    eng::Vec2 end = line->getPosition(1);
    // Only the length is set; the direction comes from the object's angle, so angle must already
    // point at the target. From (0, 0) to (3, 4) the end lies at x = 5.
    end.x = ProjectMath::getDistance(x, y, targetPointX, targetPointY);
    line->setPosition(1, end);
  }
  return object->getComponent<LaserLine>();
}

void LaserLine::update() {
  lifetime -= eng::Time::deltaTime();
  // With 0.12 seconds and 60 frames a second the beam goes on about the eighth update.
  if (lifetime <= 0.0f) eng::destroy(&gameObject());
}
