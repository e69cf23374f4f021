/*
 * Works out the drive request for one frame. An open dialog cancels everything, pressed axes come
 * next, and touches are read only when the axes are idle. A steering touch is claimed when it
 * begins in an allowed area and is followed by its finger id until it ends. The result stays in
 * reqForce and reqDirection and is copied to Player.
 */
#include "game/movement/PlayerMovementInput.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/System.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ScreenHelper.h"
#include "game/presentation/Sounds.h"
#include "game/movement/PlayerMovementUi.h"

namespace {

Player& player() { return Instance::GET().player; }

float directionOf(float dx, float dy, float distance) {
  return ProjectMath::calcAngleByDiffAndDistance(dx, dy, distance);
}

}  // namespace

void PlayerMovementInput::cycle() {
  sinceLastMotorSound += eng::Time::deltaTime();
  if (PlayerMovementUi::isDialogOpen()) {
    clear();
    return;
  }
  Player& p = player();
  const float dx = eng::Input::getAxisRaw("Horizontal");
  const float dy = eng::Input::getAxisRaw("Vertical");
  if (dx != 0.0f || dy != 0.0f) {
    // Must come before reqForce is set: the sound check reads the old force to tell a start from
    // driving on.
    playMotorSoundIfNeeded();
    reqForce = 1.0f;
    reqDirection = p.reqDirectionRad = directionOf(dx, dy, ProjectMath::getTriangleLongSide(dx, dy));
    // The keys win, but a steering finger lifted meanwhile must still end its touch, or
    // every later touch would wait for a finger that is gone.
    if (touchStarted)
      for (const eng::Touch& t : eng::Input::touches())
        if (endsSteering(t)) endSteering();
  } else {
    readTouches();
  }
  p.reqForce = reqForce;
}

// distance stays 0 unless the steering finger is held or moved this frame, so lifting it drops the
// force to 0 in the same pass.
void PlayerMovementInput::readTouches() {
  Player& p = player();
  distToMaxForce = ScreenHelper::getAverageSize() / 20.0f;
  float distance = 0.0f;
  float dx = 0.0f;
  float dy = 0.0f;
  for (const eng::Touch& t : eng::Input::touches()) {
    if (!touchStarted) {
      if (t.phase == eng::TouchPhase::Began && isTouchInAllowedArea(t.position.x, t.position.y)) {
        touchStart = t.position;
        p.isTouching = true;
        p.touchStartX = t.position.x;
        p.touchStartY = t.position.y;
        touchStarted = true;
        startFingerId = t.fingerId;
      }
      // A finger that did not claim steering is skipped, but later ones in the list may still
      // claim it.
      if (!touchStarted) continue;
    }
    if (t.fingerId != startFingerId) continue;
    if (t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary) {
      dx = t.position.x - touchStart.x;
      dy = t.position.y - touchStart.y;
      p.isTouching = true;
      distance = ProjectMath::getTriangleLongSide(dx, dy);
    } else if (endsSteering(t)) {
      endSteering();
    }
  }
  if (distance >= distToStartMove) {
    playMotorSoundIfNeeded();
    // With distToMaxForce at 150, a drag of 90 pixels gives 0.6. reqDirection keeps its last value
    // when the drag is too short.
    reqForce = distance >= distToMaxForce ? 1.0f : distance / distToMaxForce;
    reqDirection = p.reqDirectionRad = directionOf(dx, dy, distance);
  } else {
    reqForce = 0.0f;
  }
}

bool PlayerMovementInput::endsSteering(const eng::Touch& touch) const {
  return touchStarted && touch.fingerId == startFingerId &&
         (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled);
}

void PlayerMovementInput::endSteering() {
  player().isTouching = false;
  touchStarted = false;
}

// A finger still on the screen does not resume steering afterwards, because only a touch in its
// Began phase can claim it.
void PlayerMovementInput::clear() {
  touchStarted = false;
  reqForce = 0.0f;
  Player& p = player();
  p.reqForce = 0.0f;
  p.isTouching = false;
}

void PlayerMovementInput::playMotorSoundIfNeeded() {
  // Sounds only when starting from rest, and only if more than the minimum interval has passed
  // since the last one.
  if (reqForce != 0.0f || sinceLastMotorSound <= MOTOR_SOUND_MIN_INTERVAL) return;
  sinceLastMotorSound = 0.0f;
  MotorSound::createIfNeeded();
}

bool PlayerMovementInput::isTouchInAllowedArea(float x, float y) const {
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  const PlayerMovementScreenAreas areas = PlayerMovementUi::screenAreas();
  if (areas.promptPossible) {
    // Half extents of 0.75 block an area one and a half times the button's size: a 100 pixel wide
    // button blocks 75 pixels either side of its centre.
    const float halfW = areas.promptSize.x * areas.promptScaleFactor * 0.75f;
    const float halfH = areas.promptSize.y * areas.promptScaleFactor * 0.75f;
    if (std::fabs(x - areas.promptPos.x) < halfW && std::fabs(y - areas.promptPos.y) < halfH) return false;
  }
  const eng::Vec2 panel = areas.infoPanelSizeScaled;
  // Within the panel's height from the top, its full width is blocked at the left and half its
  // width at the right.
  if (y > h - panel.y && (x < panel.x || x > w - 0.5f * panel.x)) return false;
  if (Instance::GET().gameData.isLvlsMenuScene() && x < 1.15f * panel.x && y < 0.7f * panel.y) return false;
  // On a screen 1080 high with the default margins, y below 820 is allowed at any x, 820 up to 920
  // only between the side margins, and 920 upwards nowhere.
  if (y < h - topIgnoreAreaOnSides) return true;
  return y < h - topIgnoreArea && x > sides && x < w - sides;
}
