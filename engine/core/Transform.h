// Position (world points), z rotation (degrees, counter-clockwise) and scale, in a parent tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void setLocalPosition(Vec2 p);
  void setLocalRotation(float degrees);
  void setLocalScale(Vec2 s);

  Vec2 position() const;
  float rotation() const;
  Vec2 lossyScale() const;
  void setPosition(Vec2 p);
  void setRotation(float degrees);
  void translate(Vec2 delta) { setPosition(position() + delta); }

  Vec2 localToWorld(Vec2 local) const;
  Vec2 worldToLocal(Vec2 world) const;
  // Unit vectors of the local axes in world space.
  Vec2 right() const;
  Vec2 up() const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when asked to, like re-parenting in an editor.
  void setParent(Transform* parent, bool keepWorldPose = true);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path "a/b/c".
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }

  // Increases on every change of this transform or an ancestor; bodies use it to
  // notice that logic moved them.
  uint32_t version() const;

 private:
  friend class Scene;
  void touch();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec2 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  uint32_t version_ = 0;
};

}  // namespace eng
