// The orthographic camera looking down at the world. Its position comes from its transform;
// the screen is eng::Screen (pixels, origin at the bottom left). Rotation is not used.
//
// Template settings: "orthographicSize" (half the visible height in world points, 360),
// "background" (colour the frame is cleared to).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
 public:
  float orthographicSize = 360.0f;
  Color backgroundColor{0.08f, 0.09f, 0.1f, 1.0f};

  // The first enabled camera of the active scene; nullptr when there is none.
  static Camera* main();

  Vec2 position() const;
  // Screen pixels per world point.
  float pixelsPerPoint() const;
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToScreen(Vec2 world) const;
  Rect visibleWorldRect() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
