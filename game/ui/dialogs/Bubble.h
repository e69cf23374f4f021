// A floating text in the world ("prefabs/Bubble"): rises half a cell per second for 1.5 s
// of game time. Its second text ("Text1", the shadow) fades all the way; the main text
// ("Text") fades in the last 0.8 s.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/PrefabCache.h"

namespace eng {
class TextMesh;
}

class Bubble : public eng::Component {
 public:
  static constexpr float lifetimeMax = 1.5f;
  static constexpr float lifetimeFade = 0.8f;
  static constexpr float speedY = 0.5f;  // cells per second

  std::string text;
  eng::Color color = eng::Color::white();
  float lifetime = lifetimeMax;
  eng::Ref<eng::TextMesh> mainText;
  eng::Ref<eng::TextMesh> secondText;

  // In the active scene; nullptr when there is none or the template does not load.
  static Bubble* create(float x, float y, eng::Color color, const std::string& text);
  static void preload();

  void awake() override;
  void start() override;
  void update() override;

 private:
  static PrefabCache& prefab();
};
