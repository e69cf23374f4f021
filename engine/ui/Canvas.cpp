/*
 * Converts between screen pixels and canvas units, and ties a canvas to its scene's UiSystem while
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/System.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // At least 1, so a zero-sized screen does not send log2 to minus infinity.
  float w = static_cast<float>(std::max(1, Screen::width()));
  float h = static_cast<float>(std::max(1, Screen::height()));
  // Blend in log space, so matching halfway treats growing and shrinking alike.
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Reference 1000x500 on a 2000x2000 screen gives logs 1 and 2; a match of 0.5 yields 2^1.5,
  // about 2.83.
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::size() const {
  float k = scaleFactor();
  return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::update() { scene().system<UiSystem>().processInput(); }

void Canvas::onEnable() { scene().system<UiSystem>().add(*this); }

void Canvas::onDisable() {
  if (system_) system_->remove(*this);
}

}  // namespace eng::ui
