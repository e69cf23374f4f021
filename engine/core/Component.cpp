/*
 * Reaches the transform and scene through the owning GameObject, which must be set first, and
 * reports changes of the enabled flag to the scene.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment there is no scene to tell, so only the flag changes.
  if (gameObject_) gameObject_->scene().enabledChanged(*this, enabled);
}

}  // namespace eng
