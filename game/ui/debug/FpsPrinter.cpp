#include "game/ui/debug/FpsPrinter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"

void FpsPrinter::awake() {
  // The switch is a developer's explicit ask (--debug fps), so it holds in a full release too.
  if (!Settings::showFps) {
    gameObject().setActive(false);
    return;
  }
  text = gameObject().getComponent<eng::ui::Text>();
}

void FpsPrinter::update() {
  Instance& inst = Instance::GET();
  // During slow motion the scaled frame time says nothing about the rendering rate.
  const float dt = inst.timeController.scaleCurrent != 1.0f ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
  deltaTime += (dt - deltaTime) * SMOOTHING;
  eng::ui::Text* label = text.get();
  if (!label) return;
  const float fps = deltaTime > 0.0f ? std::min(FPS_SHOWN_MAX, std::ceil(1.0f / deltaTime)) : FPS_SHOWN_MAX;
  label->text =
      "FPS: " + std::to_string(static_cast<int>(fps)) + "   ch: " + std::to_string(inst.gameData.nearestChunksCount);
}
