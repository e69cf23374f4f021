// A named node of a scene: a transform, an active flag and a list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Destroy requested; the object still exists until the end of the frame.
  bool isDestroying() const { return destroyRequested_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  // Takes an already made component (from the template registry).
  Component* addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    attach(std::move(component));
    return raw;
  }

  // First component of type T or derived from it (destroyed ones are skipped).
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A child (or "a/b" path) by name; nullptr when absent.
  GameObject* findChild(std::string_view path) const;

 private:
  friend class Transform;
  friend class Scene;

  void attach(std::unique_ptr<Component> component);
  void onParentChanged();
  void refreshActiveInHierarchy();

  Scene& scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  size_t sceneSlot_ = 0;  // index in the scene's object list
};

// Deferred to the end of the frame; children go with their parent.
void destroy(GameObject* object);
void destroy(Component* component);

}  // namespace eng
