// The development frame-rate label: smoothed frames per second and the number of active
// chunks. Hidden as soon as it is created while Settings::showFps is off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Text;
}

class FpsPrinter : public eng::Component {
 public:
  static constexpr float SMOOTHING = 0.025f;
  // Far above any real rate; keeps a frozen clock's shrinking frame time printable.
  static constexpr float FPS_SHOWN_MAX = 99999.0f;

  eng::Ref<eng::ui::Text> text;
  // Smoothed frame time, seconds.
  float deltaTime = 1.0f / 60.0f;

  void awake() override;
  void update() override;
};
