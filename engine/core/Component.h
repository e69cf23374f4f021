// Behaviour attached to a GameObject. The scene calls the hooks in the frame order:
// awake (on creation), start (before the first update), fixedUpdate, update, lateUpdate,
// onDestroy (when the object goes, the scene unloads or the program quits).
#pragma once

#include "engine/core/Handle.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
struct Collision2D;
class Collider2D;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lower runs earlier within each phase; fixed per component type.
  virtual int executionOrder() const { return 0; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}

  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable delivered, onDisable owed
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  int order_ = 0;  // executionOrder(), read once when attached
};

}  // namespace eng
