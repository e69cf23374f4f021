// The training target: no weapons, and so much HP and shield that it practically never
// dies. With texts on buildings it wears its name instead of a life bar.
#pragma once

#include "engine/core/Handle.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeIndicator.h"

namespace eng {
class Collider2D;
}

class PassiveTarget : public BaseBehaviour {
 public:
  eng::Ref<eng::Collider2D> collider2d;
  LifeIndicator lifeIndicator;
  eng::ObjRef textBubble;

  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;
  void onDestroy() override;
};
