/*
 * Converts between screen pixels and world points around the camera's position, with one scale for
 * both axes taken from the screen height. Enabling adds the camera to the scene's RenderWorld,
 * disabling removes it, and main() asks the active scene's RenderWorld for its camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/render/RenderWorld.h"

namespace eng {
namespace {

// A zero size or screen would divide by zero; the view then shrinks to a point.
constexpr float kMinSize = 1e-3f;

Vec2 screenSize() {
  return {static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
}

}  // namespace

Camera* Camera::main() {
  Scene* scene = SceneManager::activeScene();
  RenderWorld* world = scene ? scene->findSystem<RenderWorld>() : nullptr;
  return world ? world->mainCamera() : nullptr;
}

Vec2 Camera::position() const { return transform().position(); }

// The size is half the visible height: 720 pixels over 2 * 360 points gives 1, and a size of 180
// gives 2.
float Camera::pixelsPerPoint() const { return screenSize().y / (2.0f * std::max(orthographicSize, kMinSize)); }

Vec2 Camera::screenToWorld(Vec2 screen) const {
  Vec2 half = screenSize() * 0.5f;
  return position() + (screen - half) / pixelsPerPoint();
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  Vec2 half = screenSize() * 0.5f;
  return (world - position()) * pixelsPerPoint() + half;
}

// A wider screen shows more world: 1280 x 720 pixels at size 360 cover 1280 x 720 points.
Rect Camera::visibleWorldRect() const {
  Vec2 lowerLeft = screenToWorld({0.0f, 0.0f});
  Vec2 upperRight = screenToWorld(screenSize());
  return {lowerLeft.x, lowerLeft.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void Camera::onEnable() { scene().system<RenderWorld>().add(*this); }

void Camera::onDisable() {
  if (RenderWorld* world = scene().findSystem<RenderWorld>()) world->remove(*this);
}

}  // namespace eng
