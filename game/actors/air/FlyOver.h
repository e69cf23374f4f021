// Pictures that cross the screen without a record: the air-strike plane and the birds.
// Each flies along its heading (which may turn), fades in and out, and goes when its
// life is over. No contacts, no effect on play.
#pragma once

#include "engine/core/Component.h"
#include "game/core/CosSin.h"
#include "game/presentation/Effects.h"
#include "game/world/Cell.h"

class PrefabCache;

class FlyOver : public eng::Component {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float FADE_TIME = 0.3f;

  CosSin direction;
  // Points per second.
  float speed = 0.0f;
  // Degrees per second, counter-clockwise when positive.
  float turnSpeed = 0.0f;
  // Seconds left.
  float lifetime = 0.0f;
  float lifetimeMax = 0.0f;

  // Alpha with this much of the life left: up from 0 over the first FADE_TIME, down to 0
  // over the last.
  static float alphaAt(float lifetime, float lifetimeMax);

  void start() override;
  void update() override;

 private:
  RendererFade fade_;
};

// The bomber of an air strike ("prefabs/airplane-airforce"): 2.5 s straight across.
class AirplaneAirforce final : public FlyOver {
 public:
  static constexpr float SPEED = 8.0f * C;
  static constexpr float LIFETIME = 2.5f;
  static PrefabCache& prefab();

  // Direction in degrees; null without a scene or a template.
  static AirplaneAirforce* create(float x, float y, float direction);
};

// A bird ("prefabs/bird-01"): a heading that turns one way or the other, chosen at random.
class Bird01 final : public FlyOver {
 public:
  static constexpr float SPEED = 3.5f * C;
  static constexpr float TURN_SPEED = 10.0f;
  static constexpr float LIFETIME = 6.0f;
  static PrefabCache& prefab();

  // Direction in degrees; null without a scene or a template.
  static Bird01* create(float x, float y, float direction);
};
