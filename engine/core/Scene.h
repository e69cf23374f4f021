// A scene owns its objects and runs their hooks phase by phase; systems such as the
// physics world hang off it and die with it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

// Per-scene service created on first use (physics world, canvases, …).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Runs once per fixed step, after the components' fixedUpdate.
  virtual void fixedStep(float /*dt*/) {}
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  GameObject* createObject(std::string name, Transform* parent = nullptr);

  // First active object with this name, searching depth first from the roots.
  GameObject* find(std::string_view name) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* findComponent() const {
    for (GameObject* r : roots_)
      if (T* t = r->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (GameObject* r : roots_) r->getComponentsInChildren<T>(out);
    return out;
  }

  template <class T>
  T& system() {
    auto& slot = systems_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>(*this);
      systemOrder_.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // While a batch is open, awake waits until the whole tree is built (templates).
  class AwakeBatch {
   public:
    explicit AwakeBatch(Scene& scene);
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    Scene& scene_;
  };

  // Frame phases, called by the engine loop.
  void runStarts();
  void runFixedUpdate(float dt);
  void runUpdate();
  void runLateUpdate();
  void flushDestroyed();
  void sendApplicationPause(bool paused);
  // Runs every destroy hook and frees every object (scene unload, quit).
  void unload();

  // Visits every live component on an object active in the hierarchy, in execution order.
  template <class F>
  void forEachActive(F&& f) const {
    for (Component* c : live_)
      if (c && !c->destroyRequested_ && c->enabled_ && c->gameObject_->activeInHierarchy_) f(*c);
  }

 private:
  friend class GameObject;
  friend class Component;
  friend void destroy(GameObject*);
  friend void destroy(Component*);

  static bool runnable(const Component* c);
  static void runDestroyHooks(Component& c);
  void attached(Component& c);
  void awaken(Component& c);
  void activationChanged(GameObject& object, bool active);
  void enabledChanged(Component& c, bool enabled);
  void requestDestroy(GameObject& object);
  void requestDestroy(Component& c);
  void collectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void rootChanged(GameObject& object, bool isRoot);
  void deleteObjects(std::vector<GameObject*>& doomed);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> live_;          // started, sorted by execution order
  std::vector<Component*> pendingStart_;  // awake, start owed
  std::vector<Component*> pendingAwake_;  // inside an AwakeBatch
  std::vector<GameObject*> doomedObjects_;
  std::vector<Component*> doomedComponents_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  int batchDepth_ = 0;
  bool unloading_ = false;
};

}  // namespace eng
