// The on-screen steering stick: while the player's finger steers, a ring where the touch
// began and a knob pushed from its centre by the requested force towards the requested
// direction. Hidden without a touch, and always with Settings::hideControlCircle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

class ControlCircleController : public eng::Component {
 public:
  // Knob travel at full force, as a share of the screen's width plus height.
  static constexpr float KNOB_TRAVEL = 0.027f;
  // The knob spins this many times faster than the direction turns (reads as rolling).
  static constexpr float KNOB_SPIN = -3.0f;

  eng::Ref<eng::ui::RectTransform> rect;
  eng::Ref<eng::ui::Image> image;
  eng::ObjRef inner;  // child "control-inner"
  eng::Ref<eng::ui::RectTransform> innerRect;
  eng::Ref<eng::ui::Image> innerImage;

  void awake() override;
  void update() override;

 private:
  void setVisible(bool visible);
};
