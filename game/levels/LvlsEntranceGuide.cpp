/*
 * Points an arrow at the level entrance until a stored flag says a level was started. Each update
 * decides whether to show the arrow, projects the entrance to the screen, and places the arrow
 * either above it or on the screen's margin along the line from the centre. The entrance is
 * searched in the player's region and kept once found; markStarted() ends the guide for good by
 * saving the flag.
 */
#include "game/levels/LvlsEntranceGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Instance.h"
#include "game/objects/BaseObj.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/icons/Icons.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

constexpr float kBobPixels = 8.0f;
constexpr float kBobPerSecond = 3.0f;

}  // namespace

void LvlsEntranceGuide::markStarted() {
  eng::KeyValueStore& store = eng::KeyValueStore::global();
  // Later starts return here, so the store is written and saved only the first time.
  if (store.getInt(STARTED_KEY, 0) == 1) return;
  store.setInt(STARTED_KEY, 1);
  store.save();
}

bool LvlsEntranceGuide::wasStarted() { return eng::KeyValueStore::global().getInt(STARTED_KEY, 0) == 1; }

void LvlsEntranceGuide::awake() {
  arrow_ = gameObject().findChild("arrow");
  if (eng::GameObject* a = arrow_.get()) {
    arrowRect_ = a->getComponent<eng::ui::RectTransform>();
    if (auto* image = a->getComponent<eng::ui::Image>()) image->setSprite(Icons::pointer());
    // Hidden until update() has found an entrance and checked the other conditions.
    a->setActive(false);
  }
}

std::optional<XY> LvlsEntranceGuide::findEntrance() const {
  const Player& p = Instance::GET().player;
  const std::shared_ptr<Region> region = Instance::GET().gameData.getRegionForPosition(p.x, p.y);
  // No region at the player's position means no answer yet; update() asks again next frame.
  if (!region) return std::nullopt;
  for (const auto& row : region->chunks)
    for (const Chunk& chunk : row)
      if (const BaseObj* obj = chunk.findType(ObjFactory::LVLS_ENTRANCE)) return XY{obj->x, obj->y};
  return std::nullopt;
}

void LvlsEntranceGuide::update() {
  eng::GameObject* arrow = arrow_.get();
  eng::ui::RectTransform* rect = arrowRect_.get();
  if (!arrow || !rect) return;
  const eng::Camera* camera = eng::Camera::main();
  // An empty result is retried every frame, but a found position is not searched again.
  if (!entrance_) entrance_ = findEntrance();
  // Besides open dialogs, an entrance prompt already on offer hides the arrow: the player has
  // arrived.
  const bool show = camera && entrance_ && !wasStarted() && Instance::GET().activeCommunications.openedNow.empty() &&
                    Instance::GET().activeCommunications.possible.count(ActiveCommunications::LVLS_ENTRANCE) == 0;
  if (arrow->activeSelf() != show) arrow->setActive(show);
  if (!show) return;

  time_ += eng::Time::unscaledDeltaTime();
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  const eng::Vec2 target = camera->worldToScreen({entrance_->x, entrance_->y});
  // 6.2832 is a full turn, so 3 with the half makes 1.5 swings per second, 8 pixels each way.
  const float bob = kBobPixels * std::sin(time_ * kBobPerSecond * 6.2832f * 0.5f);
  // The top limit also reserves ABOVE_ENTRANCE, since the arrow is drawn that much higher than the
  // target.
  const bool inSight = target.x >= EDGE_MARGIN && target.x <= w - EDGE_MARGIN && target.y >= EDGE_MARGIN &&
                       target.y <= h - EDGE_MARGIN - ABOVE_ENTRANCE;
  if (inSight) {
    rect->setScreenPosition({target.x, target.y + ABOVE_ENTRANCE + bob});
    arrow->transform().setLocalRotation(180.0f);
    return;
  }
  // From the screen's centre towards the entrance, stopped at the margin.
  const eng::Vec2 centre{w * 0.5f, h * 0.5f};
  const float dx = target.x - centre.x, dy = target.y - centre.y;
  // The fraction of the way to the target at which the line meets the side margin. A zero offset
  // can never reach it, so a huge value drops that axis from the minimum.
  const float sx = dx != 0.0f ? (centre.x - EDGE_MARGIN) / std::fabs(dx) : 1e9f;
  const float sy = dy != 0.0f ? (centre.y - EDGE_MARGIN) / std::fabs(dy) : 1e9f;
  // The nearer margin wins. On 1920 x 1080 with an offset of (1808, 242), sx is 0.5 and sy is 2,
  // so the arrow sits at (1864, 661), 56 pixels from the right edge.
  const float s = std::min(sx, sy);
  const float len = std::hypot(dx, dy);
  // Converts the bob from pixels to a fraction of the line, so the swing stays 8 pixels however
  // far the entrance is.
  const float back = len > 0.0f ? bob / len : 0.0f;
  rect->setScreenPosition({centre.x + dx * (s - back), centre.y + dy * (s - back)});
  // Radians to degrees, less 90 because the picture points up: a target straight right gives -90,
  // one straight up gives 0.
  arrow->transform().setLocalRotation(std::atan2(dy, dx) * 57.2958f - 90.0f);
}
