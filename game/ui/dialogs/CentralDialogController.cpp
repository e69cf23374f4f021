/*
 * Shows or hides the prompt button according to whether any prompt is possible. It acts only when
 * that changes, and publishes the button's place on the change to visible.
 */
#include "game/ui/dialogs/CentralDialogController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"

void CentralDialogController::awake() {
  icon = gameObject().findChild("dialog-icon");
  button = gameObject().findChild("dialog-btn");
}

void CentralDialogController::update() {
  const bool anyPossible = !Instance::GET().activeCommunications.possible.empty();
  if (anyPossible && !iconIsVisible) {
    setVisible(true);
    publish();
  } else if (!anyPossible && iconIsVisible) {
    // The flag starts true, so a first update without prompts gets here and hides the button.
    setVisible(false);
  }
}

void CentralDialogController::setVisible(bool visible) {
  if (icon) icon->setActive(visible);
  if (button) button->setActive(visible);
  iconIsVisible = visible;
}

void CentralDialogController::publish() {
  if (!button) return;
  auto* rect = button->getComponent<eng::ui::RectTransform>();
  if (!rect) return;
  scaleFactor = eng::ui::canvasScaleOf(*button);
  const eng::Vec2 centre = rect->screenRect().center();
  pos_x = centre.x;
  pos_y = centre.y;
  // Unlike the centre, this size is unscaled: 100 units at scale 2 cover 200 pixels.
  const eng::Rect box = rect->rect();
  size_x = box.width;
  size_y = box.height;
}

void CentralDialogController::reset() {
  pos_x = pos_y = size_x = size_y = 0.0f;
  scaleFactor = 1.0f;
}
