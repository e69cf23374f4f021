/*
 * Moves the title camera vertically, at a steady speed when left alone and by the drag while the
 * mouse or a finger holds it. The clouds are cycled last, so they see the position after the move.
 */
#include "game/presentation/MenuSceneCamPosition.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/presentation/MenuCloudsController.h"

void MenuSceneCamPosition::reset() {
  x = X_CENTER;
  y = Y_START;
  startFingerId = -1;
  isMouseDown = false;
}

int MenuSceneCamPosition::getStartRegionY() { return Region::getIndexForWorldPosition(Y_START); }
int MenuSceneCamPosition::getMaxRegionY() { return Region::getIndexForWorldPosition(Y_MAX); }

void MenuSceneCamPosition::moveBy(float step) {
  y += step;
  if (y > Y_MAX) {
    // The overshoot is carried across the wrap: 5 points past the top lands 5 above the start.
    y = Y_START + (y - Y_MAX);
  } else if (y < Y_START) {
    y = Y_MAX + (y - Y_START);
  }
}

void MenuSceneCamPosition::cycle() {
  using eng::Input;
  float d = 0.0f;
  // The mouse shows up as finger 0 too; while it is held, the touches are its echo.
  if (Input::getMouseButton(0) || isMouseDown) {
    const float mouseY = Input::mousePosition().y;
    if (Input::getMouseButtonDown(0)) {
      // A press over the interface is not a drag, so the steady scroll continues.
      isMouseDown = !Input::isPointerOverUI();
      prevMouseY = mouseY;
    } else if (isMouseDown && Input::getMouseButton(0)) {
      // Reversed so that the scene follows the pointer: dragging up lowers the camera.
      d = prevMouseY - mouseY;
      prevMouseY = mouseY;
    } else {
      isMouseDown = false;
    }
  } else {
    for (const eng::Touch& t : Input::touches()) {
      // Only one finger is followed; others are ignored until it lifts.
      if (t.phase == eng::TouchPhase::Began && startFingerId < 0 && !Input::isPointerOverUI(t.fingerId)) {
        startFingerId = t.fingerId;
      } else if (t.fingerId == startFingerId) {
        if (t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary) {
          d = -t.deltaPosition.y;
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
          startFingerId = -1;
        }
      }
    }
  }
  float step = SPEED * eng::Time::deltaTime();
  if (isMouseDown || startFingerId >= 0) {
    eng::Camera* cam = eng::Camera::main();
    const float perPoint = cam ? cam->pixelsPerPoint() : 0.0f;
    // Replaces the steady step, so a still finger holds the camera in place. Ten pixels at 2 per
    // point move it by 5.
    step = perPoint > 0.0f ? d / perPoint : 0.0f;
  }
  moveBy(step);
  if (MenuCloudsController::instance) MenuCloudsController::instance->cycle();
}
