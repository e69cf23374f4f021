// How a hidden ground mine shows itself: its closed sprite (and the parts drawn on it)
// fades in while the player is within sight and out again when the player leaves.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Progress.h"

namespace eng {
class GameObject;
class Renderer;
}  // namespace eng

class BaseObj;

class MineLook {
 public:
  MineLook();

  // Takes the object's sprites apart from the child named opened (the popped-up gun),
  // and starts fully transparent.
  void bind(eng::GameObject& object, std::string_view opened = {});
  // Up while the player is closer than distToSee, else down.
  void cycle(const BaseObj& mine, float distToSee);
  void setVisible(bool visible);
  void resetToZero();

  Progress appearProgress;
  float alpha = 0.0f;
  // The closed sprite first, then the parts drawn on it, each with its own colour.
  std::vector<std::pair<eng::Ref<eng::Renderer>, eng::Color>> sprites;

 private:
  void apply();
};
