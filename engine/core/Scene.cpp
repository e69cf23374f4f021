/*
 * Drives components from attachment to destruction. A new component is awoken at once or when the
 * open batch closes, then queued for start; runStarts moves it into live_, the sorted list the
 * update phases walk. Destroy requests only set flags and fill the doomed lists, and
 * flushDestroyed later runs the hooks and frees the memory. Hooks may call back into the scene, so
 * state flags are set before a hook runs and queues are swapped into locals before being walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace eng {
namespace {

// Hooks may destroy or create more objects; a few rounds settle any real chain.
constexpr int kMaxSettleRounds = 16;

}  // namespace

bool Scene::runnable(const Component* c) {
  return c && !c->destroyRequested_ && c->enabled_ && !c->gameObject_->destroyRequested_ &&
         c->gameObject_->activeInHierarchy_;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Objects go first, so their destroy hooks can still reach the systems. The systems then go in
  // reverse order of creation.
  unload();
  for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) {
    for (auto& [type, owned] : systems_)
      if (owned.get() == *it) owned.reset();
  }
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* object = owned.get();
  // Index into objects_, which lets deleteObjects remove an object without searching. It must be
  // kept right whenever an entry moves.
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(owned));
  roots_.push_back(object);
  if (parent) object->transform().setParent(parent, false);
  return object;
}

GameObject* Scene::find(std::string_view name) const {
  struct Walker {
    std::string_view name;
    GameObject* visit(GameObject& o) const {
      // Returning here skips the whole subtree, so the children of an inactive or doomed object
      // aren't found either.
      if (!o.activeInHierarchy() || o.isDestroying()) return nullptr;
      if (o.name == name) return &o;
      for (Transform* c : o.transform().children())
        if (GameObject* found = visit(c->gameObject())) return found;
      return nullptr;
    }
  };
  Walker w{name};
  for (GameObject* r : roots_)
    if (GameObject* found = w.visit(*r)) return found;
  return nullptr;
}

Scene::AwakeBatch::AwakeBatch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }

Scene::AwakeBatch::~AwakeBatch() {
  // With nested batches only the outermost one awakens anything. The depth is then already 0, so
  // components added by these awake hooks are awoken directly.
  if (--scene_.batchDepth_ > 0) return;
  std::vector<Component*> batch;
  batch.swap(scene_.pendingAwake_);
  for (Component* c : batch)
    if (!c->destroyed_ && !c->awoken_) scene_.awaken(*c);
}

void Scene::attached(Component& c) {
  // Read once here; runStarts sorts by this stored value, so a later change of the component's
  // order has no effect.
  c.order_ = c.executionOrder();
  if (batchDepth_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  awaken(c);
}

void Scene::awaken(Component& c) {
  GameObject& owner = *c.gameObject_;
  // A component on an inactive object stays unawoken until activationChanged brings it back here.
  if (!owner.activeInHierarchy_ || owner.destroyRequested_ || c.awoken_) return;
  c.awoken_ = true;
  c.awake();
  // Tested again because awake may have disabled or destroyed the component, switched off its
  // object, or already caused onEnable.
  if (c.enabled_ && !c.destroyRequested_ && owner.activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
  if (!c.started_) pendingStart_.push_back(&c);
}

void Scene::activationChanged(GameObject& object, bool active) {
  // Index loop: hooks may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (active) {
      if (!c.awoken_) {
        if (batchDepth_ == 0) awaken(c);
        continue;
      }
      if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
        if (!c.started_) pendingStart_.push_back(&c);
      }
    } else if (c.enabledCalled_) {
      // enabledCalled_ pairs the hooks: onDisable runs only after an onEnable, whether the object
      // or the component itself was switched.
      c.enabledCalled_ = false;
      c.onDisable();
    }
  }
}

void Scene::enabledChanged(Component& c, bool enabled) {
  // Nothing to do before awake, since awaken reads enabled_ itself.
  if (!c.awoken_ || c.destroyed_) return;
  if (enabled && c.gameObject_->activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.onEnable();
    if (!c.started_) pendingStart_.push_back(&c);
  } else if (!enabled && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
}

void Scene::runStarts() {
  // A start hook may create components, whose own starts run in the next round. Whatever is left
  // after the last round stays queued for the next call.
  for (int round = 0; round < kMaxSettleRounds && !pendingStart_.empty(); ++round) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // The same component can be queued twice, and started_ drops the repeat. One that isn't
      // runnable leaves the queue and is queued again when it is next enabled.
      if (c->started_ || c->destroyed_ || !runnable(c)) continue;
      c->started_ = true;
      // upper_bound places it after those of equal order, so ties keep their start order: with 0,
      // 0, 10 in the list, a new 0 goes to index 2.
      auto at = std::upper_bound(live_.begin(), live_.end(), c->order_,
                                 [](int order, const Component* other) { return order < other->order_; });
      live_.insert(at, c);
      c->start();
    }
  }
}

void Scene::runFixedUpdate(float dt) {
  for (size_t i = 0; i < live_.size(); ++i)
    if (runnable(live_[i])) live_[i]->fixedUpdate();
  // By index, because a step may create another system and make systemOrder_ reallocate.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->fixedStep(dt);
}

void Scene::runUpdate() {
  for (size_t i = 0; i < live_.size(); ++i)
    if (runnable(live_[i])) live_[i]->update();
}

void Scene::runLateUpdate() {
  for (size_t i = 0; i < live_.size(); ++i)
    if (runnable(live_[i])) live_[i]->lateUpdate();
}

void Scene::sendApplicationPause(bool paused) {
  for (size_t i = 0; i < live_.size(); ++i)
    if (runnable(live_[i])) live_[i]->onApplicationPause(paused);
}

void Scene::requestDestroy(GameObject& object) {
  if (object.destroyRequested_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  // Marks the whole subtree now, which stops its updates at once although the memory stays valid
  // until flushDestroyed.
  for (GameObject* o : subtree) o->destroyRequested_ = true;
  doomedObjects_.push_back(&object);
}

void Scene::requestDestroy(Component& c) {
  // A component of a doomed object needs no entry of its own, as it goes with the object.
  if (c.destroyRequested_ || c.gameObject_->destroyRequested_) return;
  c.destroyRequested_ = true;
  doomedComponents_.push_back(&c);
}

void Scene::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* c : object.transform().children()) collectSubtree(c->gameObject(), out);
}

void Scene::rootChanged(GameObject& object, bool isRoot) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (isRoot && it == roots_.end()) roots_.push_back(&object);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
}

void Scene::runDestroyHooks(Component& c) {
  if (c.destroyed_) return;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.onDisable();
  }
  // A component that never awoke gets no onDestroy.
  if (c.awoken_) c.onDestroy();
}

void Scene::deleteObjects(std::vector<GameObject*>& doomed) {
  for (GameObject* o : doomed)
    for (auto& c : o->components_) c->destroyed_ = true;
  // These lists hold raw pointers and the test reads the component, so they must be purged before
  // anything is freed.
  std::erase_if(live_, [](Component* c) { return c->destroyed_; });
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
  std::erase_if(pendingAwake_, [](Component* c) { return c->destroyed_; });
  for (GameObject* o : doomed) {
    Transform* parent = o->transform().parent();
    // Only a surviving parent needs its child list corrected; a doomed one is freed as well.
    if (parent && !parent->gameObject().destroyRequested_) std::erase(parent->children_, &o->transform());
    if (!parent) std::erase(roots_, o);
  }
  for (GameObject* o : doomed) {
    size_t slot = o->sceneSlot_;
    if (slot != objects_.size() - 1) {
      // Moves the last object into the gap, so removal needs no shifting: removing slot 1 of 4
      // puts the object from slot 3 there and updates its sceneSlot_.
      std::swap(objects_[slot], objects_.back());
      objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
  }
}

void Scene::flushDestroyed() {
  for (int round = 0; round < kMaxSettleRounds && (!doomedObjects_.empty() || !doomedComponents_.empty()); ++round) {
    std::vector<Component*> comps;
    comps.swap(doomedComponents_);
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      runDestroyHooks(*c);
      c->destroyed_ = true;
    }
    std::erase_if(live_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingAwake_, [](Component* c) { return c->destroyed_; });
    for (Component* c : comps)
      std::erase_if(c->gameObject_->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });

    std::vector<GameObject*> roots;
    // Taken after the component hooks, so objects they doomed are still handled in this round.
    // Requests made by the object hooks below wait for the next one.
    roots.swap(doomedObjects_);
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots) collectSubtree(*r, doomed);
    for (GameObject* o : doomed)
      for (size_t i = 0; i < o->components_.size(); ++i) runDestroyHooks(*o->components_[i]);
    deleteObjects(doomed);
  }
}

void Scene::unload() {
  // Keeps a destroy hook that calls unload from starting a second pass inside the first.
  if (unloading_) return;
  unloading_ = true;
  // Destroy hooks may create objects, which the next round removes.
  for (int round = 0; round < kMaxSettleRounds && !objects_.empty(); ++round) {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) requestDestroy(*r);
    flushDestroyed();
  }
  unloading_ = false;
}

}  // namespace eng
