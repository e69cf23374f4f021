/*
 * Lays fading marks behind a moving hull and shifts a belt picture by the distance travelled.
 * TracksController::cycle() compares the hull's position with the previous frame and with the last
 * mark, and calls Track::create() when a new one is due; each mark then fades and destroys itself.
 * TrackActive01 works independently of the marks, from its own object's movement.
 */
#include "game/presentation/Tracks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Props.h"
#include "engine/resources/Template.h"
#include "game/core/PrefabCache.h"

namespace {

PrefabCache& trackPrefab() {
  static PrefabCache cache("prefabs/track");
  return cache;
}

constexpr float DEFAULT_ONE_TRACK_MULT = 5.0f;

}  // namespace

void Track::preload() { trackPrefab().get(); }

void Track::resetCacheForTests() { trackPrefab().prefab.reset(); }

void Track::create(float x, float y, float angle, float lifetimeMax, float scale) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return;
  eng::GameObject* object = eng::instantiate(trackPrefab().get(), *scene, {x, y}, 0.0f);
  if (!object) return;
  // At the default scale the template's own scale is left as it is.
  if (scale != DEFAULT_SCALE) setScaleXY(object, scale);
  object->transform().setRotation(angle);
  // Must be set before start(), which copies it into lifetime.
  object->addComponent<Track>()->lifetimeMax = lifetimeMax;
}

void Track::start() {
  lifetime = lifetimeMax;
  fade_.capture(gameObject());
}

void Track::update() {
  lifetime -= eng::Time::deltaTime();
  // With a lifetime of 10 s the mark goes when 0.7 s are left, after about 9.3 s.
  alpha = lifetime / lifetimeMax;
  if (alpha <= MIN_ALPHA) {
    eng::destroy(&gameObject());
    return;
  }
  fade_.apply(alpha);
}

void TracksController::cycle() {
  if (lifetimeMax <= 0.0f) return;
  eng::GameObject* hull = transform.get();
  if (!hull) return;
  const eng::Vec2 at = hull->transform().position();
  const float angle = hull->transform().rotation();
  // Exact equality: any movement ends the stay. For marks lasting 10 s, a stop of more than 7 s
  // lays a fresh mark as the hull moves off.
  if (at.x == prevXForStayCheck && at.y == prevYForStayCheck) {
    stayTime += eng::Time::deltaTime();
  } else if (stayTime > 0.0f) {
    if (stayTime > STAY_SHARE * lifetimeMax) createTrack(at, angle);
    stayTime = 0.0f;
  }
  prevXForStayCheck = at.x;
  prevYForStayCheck = at.y;
  // Only the distance test is limited to even frames; the stay timer above needs every frame. A
  // mark just laid there resets the distance, so no second one follows at once.
  if (eng::Time::frameCount() % 2 != 0) return;
  if (std::hypot(at.x - lastCreatedX, at.y - lastCreatedY) > distToCreate) createTrack(at, angle);
}

// Spacing and mark size grow together, so the pattern keeps its proportions.
void TracksController::recalcToScaleMult(float mult) {
  scaleMult = mult;
  distToCreate = DIST_TO_CREATE_DEFAULT * mult;
}

void TracksController::createTrack(eng::Vec2 at, float angle) {
  Track::create(at.x, at.y, angle, lifetimeMax, Track::DEFAULT_SCALE * scaleMult);
  lastCreatedX = at.x;
  lastCreatedY = at.y;
}

void TrackActive01::configure(TrackActive01& t, const eng::Props& p) {
  t.trackPath_ = p.getString("trackObj", "");
  t.oneTrackMult = p.getFloat("oneTrackMult", t.oneTrackMult);
  t.parentScale = p.getFloat("parentScale", t.parentScale);
}

void TrackActive01::awake() {
  if (!trackPath_.empty()) trackObj = gameObject().findChild(trackPath_);
}

void TrackActive01::start() {
  if (oneTrackMult == 0.0f) oneTrackMult = DEFAULT_ONE_TRACK_MULT;
  oneTrack = static_cast<float>(Cell::POINTS_IN_CELL) / oneTrackMult;
  pos = transform().position();
}

void TrackActive01::update() {
  const eng::Vec2 now = transform().position();
  const float d = std::hypot(now.x - pos.x, now.y - pos.y);
  // Updated even without a belt, so one that appears later does not jump by the whole distance
  // missed.
  pos = now;
  eng::GameObject* belt = trackObj.get();
  if (!belt) return;
  // The remainder keeps the offset within one link, where the repeating picture looks the same.
  // With a link of 20, an offset of 15 and a move of 8, the result is 3, or 0.03 locally at
  // parentScale 100. The distance has no sign, so reversing shifts the belt the same way.
  localMovePrev = std::fmod(d + localMovePrev, oneTrack);
  const eng::Vec2 local = belt->transform().localPosition();
  belt->transform().setLocalPosition({localMovePrev / parentScale, local.y});
}
