/*
 * Moves the camera to the point the current scene follows, refits the view when the screen size
 * changes, and then publishes the visible rectangle through the shared tracker.
 */
#include "game/presentation/CamUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "game/core/Instance.h"
#include "game/core/ScenesTracker.h"
#include "game/presentation/MenuSceneCamPosition.h"

void CamUpdater::start() {
  cam = gameObject().getComponent<eng::Camera>();
  // Gives readers a rectangle before the first lateUpdate has run.
  if (eng::Camera* c = cam.get()) Instance::GET().camEdgesTracker.update(*c);
}

void CamUpdater::lateUpdate() {
  eng::Camera* c = cam.get();
  if (!c) return;
  Instance& in = Instance::GET();
  const std::string& scene = in.gameData.scene;
  eng::Vec2 pos{};
  if (scene == ScenesTracker::GAME || scene == ScenesTracker::LEVELS_MENU || scene == ScenesTracker::LEVELS_GAME) {
    pos = {in.player.x, in.player.y};
  } else if (scene == ScenesTracker::MENU) {
    pos = {in.menuCamPosition.x, in.menuCamPosition.y};
  }
  transform().setPosition(pos);
  const int w = eng::Screen::width();
  const int h = eng::Screen::height();
  // The stored sizes start at 0, so the first pass always sets the view size.
  if (w != lastW || h != lastH) {
    lastW = w;
    lastH = h;
    // The orthographic size is half the view's height. At 1600 by 800 it becomes 500 / 2 = 250,
    // which leaves half the width at 500; a portrait screen takes 500 directly.
    c->orthographicSize =
        h > w ? LONG_SIDE_HALF : LONG_SIDE_HALF / (static_cast<float>(w) / static_cast<float>(h));
  }
  // Published after the move, so this frame's rectangle is where the camera now looks.
  in.camEdgesTracker.update(*c);
}
