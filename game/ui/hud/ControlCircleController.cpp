/*
 * Draws the steering stick from the player's touch and steering request, which it only reads.
 * awake collects the ring and the optional knob and hides both; update then shows, places and
 * turns them each frame, or hides them.
 */
#include "game/ui/hud/ControlCircleController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ScreenHelper.h"
#include "game/core/Settings.h"
#include "game/ui/hud/HudPictures.h"

void ControlCircleController::awake() {
  rect = gameObject().getComponent<eng::ui::RectTransform>();
  image = gameObject().getComponent<eng::ui::Image>();
  // A picture is drawn in only where the template names no sprite of its own.
  if (eng::ui::Image* ring = image.get(); ring && ring->spritePath().empty()) ring->setSprite(HudPictures::ring());
  if (eng::GameObject* knob = gameObject().findChild("control-inner")) {
    inner = knob;
    innerRect = knob->getComponent<eng::ui::RectTransform>();
    innerImage = knob->getComponent<eng::ui::Image>();
    if (eng::ui::Image* picture = innerImage.get(); picture && picture->spritePath().empty())
      picture->setSprite(HudPictures::knob());
  }
  setVisible(false);
}

void ControlCircleController::update() {
  const Player& player = Instance::GET().player;
  if (!player.isTouching || Settings::hideControlCircle) {
    setVisible(false);
    return;
  }
  setVisible(true);
  const eng::Vec2 start{player.touchStartX, player.touchStartY};
  if (eng::ui::RectTransform* circle = rect.get()) circle->setScreenPosition(start);
  eng::ui::RectTransform* knob = innerRect.get();
  if (!knob) return;
  // Travel grows in step with the force: if getAverageSize gives 1000, a force of 0.5 moves the
  // knob 13.5 from the ring's centre.
  const float travel = KNOB_TRAVEL * ScreenHelper::getAverageSize() * player.reqForce;
  const float dir = player.reqDirectionRad;
  knob->setScreenPosition({start.x + travel * std::cos(dir), start.y + travel * std::sin(dir)});
  // As KNOB_SPIN is a whole number, a direction that jumps by a full turn leaves the knob looking
  // the same.
  knob->transform().setLocalRotation(KNOB_SPIN * ProjectMath::fromRadians(dir));
}

void ControlCircleController::setVisible(bool visible) {
  if (eng::ui::Image* ring = image.get()) ring->setEnabled(visible);
  if (eng::ui::Image* knob = innerImage.get()) knob->setEnabled(visible);
}
