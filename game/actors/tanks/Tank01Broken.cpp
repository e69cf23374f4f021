/*
 * Poses a wreck once on start by turning its named parts separately; nothing is updated
 * afterwards.
 */
#include "game/actors/tanks/Tank01Broken.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"

namespace {

void turnChild(eng::GameObject& root, std::string_view name, float angle) {
  // A template without the named child is left as it is.
  if (eng::GameObject* child = root.findChild(name)) child->transform().setRotation(angle);
}

float randomWholeAngle() { return static_cast<float>(Instance::GET().random.next(360)); }

}  // namespace

void Tank01Broken::start() {
  // Clears the root's own rotation, so the heading is given to the hull child alone.
  gameObject().transform().setRotation(0.0f);
  turnChild(gameObject(), "tank-t01", baseObj ? baseObj->rotation : 0.0f);
  turnChild(gameObject(), "tank-01-2-top", randomWholeAngle());
}

void Tank01Broken2::start() {
  Tank01Broken::start();
  turnChild(gameObject(), "puddle", randomWholeAngle());
}
