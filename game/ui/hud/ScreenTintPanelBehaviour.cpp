/*
 * Fades a full-screen image in and out, with the alpha of color as its only state: zero means
 * hidden, above zero means visible. An update spends some of the player's remaining tint time,
 * moves color, and lets apply() copy it to the image. Without an image, update() returns early and
 * the tint time stands still.
 */
#include "game/ui/hud/ScreenTintPanelBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/Instance.h"

namespace {

// A component closer than one step stays where it is, so the colour does not jitter.
float towards(float current, float target, float step) {
  if (std::fabs(target - current) <= step) return current;
  return current < target ? current + step : current - step;
}

}  // namespace

void ScreenTintPanelBehaviour::start() {
  image = gameObject().getComponent<eng::ui::Image>();
  if (eng::ui::Image* img = image.get()) color = img->color.withAlpha(0.0f);
}

void ScreenTintPanelBehaviour::update() {
  eng::ui::Image* img = image.get();
  if (!img) return;
  Player& player = Instance::GET().player;
  const float dt = eng::Time::deltaTime();
  if (player.screenTintTime > 0.0f) {
    player.screenTintTime -= dt;
    const eng::Color& tint = player.screenTintColor;
    // The exact comparison works because the fade-out clamps alpha to 0.0f. A hidden panel takes
    // the new hue at once, while a visible one drifts to it.
    if (color.a == 0.0f) {
      img->setEnabled(true);
      color = tint.withAlpha(0.0f);
    } else {
      const float step = changeSpeed * dt;
      color.r = towards(color.r, tint.r, step);
      color.g = towards(color.g, tint.g, step);
      color.b = towards(color.b, tint.b, step);
    }
    // Going from 0 to 0.5 at 0.7 per second takes about 0.71 s.
    color.a = std::min(maxAlpha, color.a + alphaPerSecond * dt);
    apply();
  } else if (color.a > 0.0f) {
    color.a = std::max(0.0f, color.a - alphaPerSecond * dt);
    apply();
    if (color.a == 0.0f) img->setEnabled(false);
  }
}

void ScreenTintPanelBehaviour::apply() {
  if (eng::ui::Image* img = image.get()) img->color = color;
}
