/*
 * Spawns a floating text whose size, lifetime, rise and shadow the caller chooses. The short
 * create() forwards to the long one with the defaults. Size and shadow are applied at once,
 * whereas text and colour wait in fields until start() writes them to the mesh. update() runs one
 * clock, scaled or unscaled, for both the movement and the countdown.
 */
#include "game/ui/dialogs/Bubble2.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "game/core/BuildConfig.h"
#include "game/world/Cell.h"

PrefabCache& Bubble2::prefab() {
  static PrefabCache cache("prefabs/Bubble2");
  return cache;
}

void Bubble2::preload() { prefab().get(); }

Bubble2* Bubble2::create(float x, float y, eng::Color color, const std::string& text, float scale) {
  return create(x, y, color, text, scale, lifetimeMaxDefault, speedYDefault, 1.0f);
}

Bubble2* Bubble2::create(float x, float y, eng::Color color, const std::string& text, float scale, float lifetimeMax,
                         float speedY, float shadowScale) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  eng::GameObject* object = eng::instantiate(prefab().get(), *scene, {x, y}, 0.0f);
  Bubble2* bubble = object ? object->getComponent<Bubble2>() : nullptr;
  if (!bubble) {
    eng::destroy(object);
    return nullptr;
  }
  bubble->text = text;
  bubble->color = color;
  bubble->speedY = speedY;
  // Both are set because update() counts lifetime down but recognises an endless bubble by
  // lifetimeMax.
  bubble->lifetimeMax = bubble->lifetime = lifetimeMax;
  eng::TextMesh* view = bubble->textView.get();
  if (scale != 1.0f) {
    // The levels edition keeps the object's scale and sizes the font, so small numbers
    // stay sharp.
    if (BuildConfig::IS_LEVELS) {
      // The cast drops the fraction: font size 15 at scale 1.5 becomes 22.
      if (view) view->fontSize = static_cast<int>(static_cast<float>(view->fontSize) * scale);
    } else {
      object->transform().setLocalScale({scale, scale});
    }
  }
  if (view && shadowScale != 1.0f) view->shadowOffset = view->shadowOffset * shadowScale;
  return bubble;
}

Bubble2* Bubble2::withUnscaledTime() {
  unscaledTime = true;
  return this;
}

void Bubble2::awake() {
  if (eng::GameObject* t = gameObject().findChild("Text")) textView = t->getComponent<eng::TextMesh>();
}

void Bubble2::start() {
  if (!textView) return;
  textView->text = text;
  textView->setColor(color);
}

void Bubble2::update() {
  // An endless bubble returns before the clock is read, so it ignores speedY too and keeps its
  // full alpha.
  if (lifetimeMax >= FOREVER / 2.0f) return;
  const float step = unscaledTime ? std::min(eng::Time::unscaledDeltaTime(), maxUnscaledStep) : eng::Time::deltaTime();
  lifetime -= step;
  if (lifetime <= 0.0f) {
    eng::destroy(&gameObject());
    return;
  }
  transform().translate({0.0f, step * speedY * static_cast<float>(Cell::POINTS_IN_CELL)});
  // A bubble created with less than 0.8 s starts partly faded: with 0.4 s its alpha is below 0.5
  // from the first step.
  if (textView && lifetime < lifetimeFade) textView->setAlpha(lifetime / lifetimeFade);
}
