/*
 * Keeps a scene object's components and its active state, and tells the scene about each change.
 * Destroying is only a request passed to the scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
  // The owner must be set before the scene is told, as the component reaches its scene through it.
  component->gameObject_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_.attached(c);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::onParentChanged() {
  scene_.rootChanged(*this, transform_.parent() == nullptr);
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  Transform* parent = transform_.parent();
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Descendants depend on this value and their own flags, so if it has not changed the walk can
  // stop here.
  if (now == activeInHierarchy_) return;
  // Stored before the children are visited, because each child reads its parent's value.
  activeInHierarchy_ = now;
  scene_.activationChanged(*this, now);
  for (Transform* c : transform_.children()) c->gameObject().refreshActiveInHierarchy();
}

GameObject* GameObject::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

void destroy(GameObject* object) {
  if (object) object->scene().requestDestroy(*object);
}

void destroy(Component* component) {
  if (component) component->scene().requestDestroy(*component);
}

}  // namespace eng
