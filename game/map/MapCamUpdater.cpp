/*
 * Moves the map camera and switches between the map and game scenes. Each lateUpdate() fits the
 * view to the screen, applies keys or dragging to pos_x and pos_y, clamps them to the explored
 * area and only then writes the transform, so the camera is not placed outside the bounds even for
 * a frame. The bounds are computed once, on the first pass.
 */
#include "game/map/MapCamUpdater.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "game/core/Instance.h"
#include "game/map/MapController.h"
#include "game/presentation/Sounds.h"
#include "game/world/Region.h"

namespace {
constexpr float kRegionCells = static_cast<float>(Region::CELLS_IN_REGION);

std::string shortest(float v) {
  std::string s = std::to_string(v);
  // Trailing zeros go first, then a bare point: 2.500000 becomes 2.5 and 10.000000 becomes 10, as
  // the point protects the zero before it.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

float MapCamUpdater::cameraHeightFor(int width, int height) {
  if (height > width || width <= 0 || height <= 0) return HEIGHT;
  // Dividing by the aspect ratio keeps half the width at 55: a 2:1 screen gets 27.5. The test
  // above also keeps a zero height out of the division.
  return HEIGHT / (static_cast<float>(width) / static_cast<float>(height));
}

void MapCamUpdater::start() {
  cam = gameObject().getComponent<eng::Camera>();
  const Player& p = Instance::GET().player;
  const eng::Vec2 at = MapController::mapPositionOfWorld(p.x, p.y);
  pos_x = at.x;
  pos_y = at.y;
  apply();
}

void MapCamUpdater::lateUpdate() {
  eng::Camera* camera = cam.get();
  if (!camera) return;
  const int w = eng::Screen::width();
  const int h = eng::Screen::height();
  // lastW and lastH start at 0, so the first pass sets the size, and later ones only after a
  // resize or rotation.
  if (w != lastW || h != lastH) {
    lastW = w;
    lastH = h;
    camera->orthographicSize = cameraHeightFor(w, h);
  }
  move();
  if (!boundsInited) initBounds();
  // std::clamp needs its low bound not above its high one; the max guarantees that.
  pos_x = std::clamp(pos_x, minX, std::max(minX, maxX));
  pos_y = std::clamp(pos_y, minY, std::max(minY, maxY));
  apply();
}

void MapCamUpdater::move() {
  const float h = eng::Input::getAxisRaw("Horizontal");
  const float v = eng::Input::getAxisRaw("Vertical");
  // Keys take precedence: while one is held, touches are not read and a drag does not move the
  // camera.
  if (h != 0.0f || v != 0.0f) {
    pos_x += h;
    pos_y += v;
    return;
  }
  // The mouse arrives as finger 0, so touches serve both.
  eng::Camera* camera = cam.get();
  for (const eng::Touch& touch : eng::Input::touches()) {
    // With several fingers down only finger 0 pans; a lone finger counts whatever its id.
    if (touch.fingerId != 0 && eng::Input::touchCount() > 1) continue;
    const eng::Vec2 world = camera->screenToWorld(touch.position);
    if (touch.phase == eng::TouchPhase::Began) {
      // A press that begins on the interface never starts a drag, even if it slides off onto the
      // map.
      grabbing = !eng::Input::isPointerOverUI(touch.fingerId);
      grab = world;
    } else if (touch.phase == eng::TouchPhase::Moved && grabbing) {
      // The grabbed point stays fixed in world space: grabbed at x 10 with the pointer now over 7,
      // the camera moves 3 right, which puts 10 under the pointer again.
      pos_x += grab.x - world.x;
      pos_y += grab.y - world.y;
    } else if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
      grabbing = false;
    }
    return;
  }
}

void MapCamUpdater::initBounds() {
  boundsInited = true;
  const Instance& instance = Instance::GET();
  float xMin, xMax, yMin, yMax;
  if (instance.openedMapController.cache.getCount() > 0) {
    const eng::Rect r = instance.openedMapController.calcOpenedRegionsBounds();
    xMin = r.x;
    xMax = r.x + r.width;
    yMin = r.y;
    yMax = r.y + r.height;
  } else {
    // Nothing explored yet: the player's own region.
    xMin = xMax = static_cast<float>(Region::getIndexForWorldPosition(instance.player.x));
    yMin = yMax = static_cast<float>(Region::getIndexForWorldPosition(instance.player.y));
  }
  eng::Log::info("openedBounds x: " + shortest(xMin) + " / " + shortest(xMax) + "   y: " + shortest(yMin) + " / " +
                 shortest(yMax));
  // Region indices become cells with a margin: if only region 4 is explored, the camera may move
  // from 3.75 to 4.75 region widths.
  minX = (xMin - 0.25f) * kRegionCells;
  maxX = (xMax + 0.75f) * kRegionCells;
  minY = (yMin - 0.25f) * kRegionCells;
  maxY = (yMax + 0.75f) * kRegionCells;
}

void MapCamUpdater::apply() { transform().setPosition({pos_x, pos_y}); }

void StartGameSceneFromMap::openGameSceneClick() {
  ClickSound::createIfNeeded();
  framesToStart = 3;
}

void StartGameSceneFromMap::update() {
  // Idle at -1 and again at 0, so one press loads the scene once; another press during the
  // countdown restarts it at 3.
  if (framesToStart <= 0) return;
  --framesToStart;
  if (framesToStart == 0) Instance::GET().scenes.loadGame();
}

void OpenMapScene::MapPressed() {
  ClickSound::createIfNeeded();
  Instance::GET().scenes.loadMap();
}
