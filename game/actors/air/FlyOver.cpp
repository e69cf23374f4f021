/*
 * Launches pictures from cached templates and flies them until their time runs out. A create call
 * places the object and sets its heading, speed and life; after that update turns, moves and fades
 * it, and destroys it at the end.
 */
#include "game/actors/air/FlyOver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "game/core/Instance.h"
#include "game/core/PrefabCache.h"
#include "game/core/ProjectMath.h"
#include "game/core/ProjectUtils.h"

namespace {

// Gives null when the scene, the template, the object or its T component is missing, so callers
// must check before using the result.
template <class T>
T* launch(PrefabCache& prefab, float x, float y, float direction, float speed, float lifetime) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  auto source = prefab.get();
  if (!source) return nullptr;
  eng::GameObject* object = eng::instantiate(source, *scene, {x, y}, direction);
  T* flyer = object ? object->getComponent<T>() : nullptr;
  if (!flyer) return nullptr;
  flyer->direction.update(direction);
  flyer->speed = speed;
  // A life left at its default of 0 would make the first update destroy the object, so it is set
  // right after creation.
  flyer->lifetime = flyer->lifetimeMax = lifetime;
  return flyer;
}

}  // namespace

float FlyOver::alphaAt(float lifetime, float lifetimeMax) {
  const float age = lifetimeMax - lifetime;
  // The nearer end of the life decides. With a life of 2.5 s, an age of 0.15 s gives 0.5, and 0.1
  // s left gives about 0.33.
  return std::clamp(std::min(age, lifetime) / FADE_TIME, 0.0f, 1.0f);
}

void FlyOver::start() {
  fade_.capture(gameObject());
  fade_.apply(alphaAt(lifetime, lifetimeMax));
}

void FlyOver::update() {
  const float dt = eng::Time::deltaTime();
  lifetime -= dt;
  if (lifetime <= 0.0f) {
    eng::destroy(&gameObject());
    return;
  }
  if (turnSpeed != 0.0f) {
    direction.update(ProjectMath::normalize(direction.angle + turnSpeed * dt));
    // The picture turns with the heading; a flyer with no turn speed keeps the rotation it was
    // created with.
    transform().setRotation(direction.angle);
  }
  transform().translate(eng::Vec2{direction.cosX, direction.sinY} * (speed * dt));
  fade_.apply(alphaAt(lifetime, lifetimeMax));
}

PrefabCache& AirplaneAirforce::prefab() {
  static PrefabCache cache("prefabs/airplane-airforce");
  return cache;
}

AirplaneAirforce* AirplaneAirforce::create(float x, float y, float direction) {
  return launch<AirplaneAirforce>(prefab(), x, y, direction, SPEED, LIFETIME);
}

PrefabCache& Bird01::prefab() {
  static PrefabCache cache("prefabs/bird-01");
  return cache;
}

Bird01* Bird01::create(float x, float y, float direction) {
  Bird01* bird = launch<Bird01>(prefab(), x, y, direction, SPEED, LIFETIME);
  // Over its 6 s life a bird turns about 60 degrees to one side.
  if (bird) bird->turnSpeed = ProjectUtils::nextFloat(Instance::GET().random) < 0.5f ? TURN_SPEED : -TURN_SPEED;
  return bird;
}
