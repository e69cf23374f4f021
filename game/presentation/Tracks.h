// Marks that vehicles leave on the ground, and the creeping belt of a caterpillar.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/presentation/Effects.h"
#include "game/world/Cell.h"

namespace eng {
class GameObject;
class Props;
}  // namespace eng

// One mark ("prefabs/track"): fades over its lifetime and goes at 7 % alpha.
class Track : public eng::Component {
 public:
  static constexpr float DEFAULT_SCALE = 70.0f;
  static constexpr float MIN_ALPHA = 0.07f;

  float lifetimeMax = 1.0f;
  float lifetime = 0.0f;
  float alpha = 1.0f;

  static void create(float x, float y, float angle, float lifetimeMax) {
    create(x, y, angle, lifetimeMax, DEFAULT_SCALE);
  }
  static void create(float x, float y, float angle, float lifetimeMax, float scale);
  static void preload();
  // Drops the loaded template (tests).
  static void resetCacheForTests();

  void start() override;
  void update() override;

 private:
  RendererFade fade_;
};

// Lays marks behind one vehicle's hull, spaced by distance; the owner calls cycle() every frame.
class TracksController {
 public:
  static constexpr float DIST_TO_CREATE_DEFAULT = 0.83f * static_cast<float>(Cell::POINTS_IN_CELL);
  // A stop longer than this share of the lifetime lets the marks underneath fade out.
  static constexpr float STAY_SHARE = 0.7f;

  // Seconds a mark stays; 0 or less lays none.
  float lifetimeMax = 0.0f;
  // The hull, whose position and turn the marks take.
  eng::Ref<eng::GameObject> transform;
  float distToCreate = DIST_TO_CREATE_DEFAULT;
  float lastCreatedX = 0.0f;
  float lastCreatedY = 0.0f;
  float stayTime = 0.0f;
  float prevXForStayCheck = 0.0f;
  float prevYForStayCheck = 0.0f;
  float scaleMult = 1.0f;

  void cycle();
  void recalcToScaleMult(float mult);

 private:
  void createTrack(eng::Vec2 at, float angle);
};

// On a hull: moves the belt picture along with the vehicle, one link at a time.
class TrackActive01 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> trackObj;
  float oneTrackMult = 0.0f;  // 0: the default of 5 links per cell
  float parentScale = 100.0f;
  eng::Vec2 pos{};
  float localMovePrev = 0.0f;
  float oneTrack = 0.0f;

  // Template settings: "trackObj" (child path of the belt), "oneTrackMult", "parentScale".
  static void configure(TrackActive01& t, const eng::Props& p);

  void awake() override;
  void start() override;
  void update() override;

 private:
  std::string trackPath_;
};
