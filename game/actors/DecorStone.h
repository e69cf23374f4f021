// Pushable scenery bound to a record: stones and logs. Collisions push the dynamic body
// about and the record follows, so a pushed stone stays where it was pushed.
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"

namespace eng {
class Collider2D;
class Renderer;
class Rigidbody2D;
}  // namespace eng

class DecorStone : public BaseBehaviour {
 public:
  eng::Ref<eng::Rigidbody2D> rb;
  eng::Ref<eng::Collider2D> collider2d;
  eng::Ref<eng::Renderer> bottomRenderer;

  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;
};

class DecorWood : public DecorStone {};
