/*
 * Spawns a floating text and runs it until its lifetime is spent. create() fills the fields right
 * after instantiation, and start() copies them into the meshes that awake() looked up, so they
 * must be set before start() runs. update() then moves, fades and finally destroys the object.
 */
#include "game/ui/dialogs/Bubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "game/world/Cell.h"

PrefabCache& Bubble::prefab() {
  static PrefabCache cache("prefabs/Bubble");
  return cache;
}

void Bubble::preload() { prefab().get(); }

Bubble* Bubble::create(float x, float y, eng::Color color, const std::string& text) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  eng::GameObject* object = eng::instantiate(prefab().get(), *scene, {x, y}, 0.0f);
  Bubble* bubble = object ? object->getComponent<Bubble>() : nullptr;
  if (!bubble) {
    eng::destroy(object);
    return nullptr;
  }
  bubble->text = text;
  bubble->color = color;
  return bubble;
}

void Bubble::awake() {
  if (eng::GameObject* t = gameObject().findChild("Text")) mainText = t->getComponent<eng::TextMesh>();
  if (eng::GameObject* t = gameObject().findChild("Text1")) secondText = t->getComponent<eng::TextMesh>();
}

void Bubble::start() {
  if (mainText) {
    mainText->text = text;
    mainText->setColor(color);
  }
  if (secondText) secondText->text = text;
}

void Bubble::update() {
  const float dt = eng::Time::deltaTime();
  lifetime -= dt;
  // Leaving here keeps a negative lifetime out of the alpha divisions below.
  if (lifetime <= 0.0f) {
    eng::destroy(&gameObject());
    return;
  }
  transform().translate({0.0f, dt * speedY * static_cast<float>(Cell::POINTS_IN_CELL)});
  // With 0.75 s left this alpha is 0.5, while the main text is still at about 0.94.
  if (secondText) secondText->setAlpha(lifetime / lifetimeMax);
  if (mainText && lifetime < lifetimeFade) mainText->setAlpha(lifetime / lifetimeFade);
}
