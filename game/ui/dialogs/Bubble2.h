// A floating text in the world ("prefabs/Bubble2") with its own size, lifetime and rise:
// damage numbers, rewards, the level stage. A lifetime of FOREVER keeps the text where it
// is for good. After withUnscaledTime it moves and expires at normal speed during slow
// motion, by at most 0.1 s per frame.
#pragma once

#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/PrefabCache.h"

namespace eng {
class TextMesh;
}

class Bubble2 : public eng::Component {
 public:
  static constexpr float FOREVER = std::numeric_limits<float>::max();
  static constexpr float lifetimeMaxDefault = 1.5f;
  static constexpr float lifetimeFade = 0.8f;
  static constexpr float speedYDefault = 0.5f;  // cells per second
  static constexpr float maxUnscaledStep = 0.1f;

  std::string text;
  eng::Color color = eng::Color::white();
  float lifetimeMax = lifetimeMaxDefault;
  float lifetime = lifetimeMaxDefault;
  float speedY = speedYDefault;
  bool unscaledTime = false;
  eng::Ref<eng::TextMesh> textView;

  // In the active scene; nullptr when there is none or the template does not load.
  static Bubble2* create(float x, float y, eng::Color color, const std::string& text, float scale);
  static Bubble2* create(float x, float y, eng::Color color, const std::string& text, float scale, float lifetimeMax,
                         float speedY, float shadowScale);
  static void preload();

  Bubble2* withUnscaledTime();

  void awake() override;
  void start() override;
  void update() override;

 private:
  static PrefabCache& prefab();
};
