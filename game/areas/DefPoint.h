// The protection pad: whoever stands on it wears a shield effect that cuts the damage
// it takes, and keeps it a while after leaving.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

namespace eng {
class Renderer;
}

class DefPoint : public BaseBehaviour {
 public:
  static constexpr float distToTrigger = 0.65f * static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float checkInterval = 0.1f;
  // Seconds of protection each check gives.
  static constexpr float protectionTime = 2.5f;

  eng::Ref<eng::Renderer> rendererOn;
  eng::Ref<eng::Renderer> rendererOff;
  bool previousOn = true;
  float timeSinceCheck = 0.0f;

  void start() override;
  void update() override;
};

// Rings around a protected record; while attached the record takes 0.3 of any damage.
class DefPointEffect : public eng::Component {
 public:
  static constexpr const char* key = "DefPointEffect";
  static constexpr float damageMod = 0.3f;
  static constexpr float rotationSpeed = 60.0f;
  static constexpr float startFade = 0.6f;
  static constexpr const char* templatePath = "prefabs/def-effect";

  static void createOrUpdate(const std::shared_ptr<BaseObj>& target, float lifeTime);

  std::shared_ptr<BaseObj> target;
  float lifeTime = 0.0f;
  eng::ObjRef first;
  eng::ObjRef second;
  eng::Ref<eng::Renderer> firstRenderer;
  eng::Ref<eng::Renderer> secondRenderer;
  float firstAlpha = 1.0f;
  float secondAlpha = 1.0f;
  // What the target's extras hold while this effect is the one attached.
  eng::Ref<DefPointEffect> self;

  void start() override;
  void update() override;
  void onDestroy() override;
};
