// The full-screen tint of harmful areas: while the player's screenTintTime runs it fades
// the panel in towards the player's tint colour, then fades it out and switches it off.
// Sits on a full-screen Image that does not catch the pointer ("prefabs/Canvas Screen Tint").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng::ui {
class Image;
}

class ScreenTintPanelBehaviour : public eng::Component {
 public:
  static constexpr float maxAlpha = 0.5f;
  static constexpr float alphaPerSecond = 0.7f;
  // Colour units per second while the tint colour changes under a running tint.
  static constexpr float changeSpeed = 0.25f;

  eng::Ref<eng::ui::Image> image;
  eng::Color color = eng::Color::clear();

  void start() override;
  void update() override;

 private:
  void apply();
};
