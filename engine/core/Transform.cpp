/*
 * Stores each pose relative to its parent and works out world values by walking up the tree on
 * every call, so nothing cached can go stale. World setters convert into the parent's space and
 * end in the local setters, which bump a change counter. Re-parenting edits both child lists,
 * optionally solves for local values that preserve the world pose, and then tells the owner.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

void Transform::touch() { ++version_; }

// Sums the counters up to the root, so moving an ancestor changes the result without visiting its
// descendants.
uint32_t Transform::version() const {
  uint32_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
  return v;
}

void Transform::setLocalPosition(Vec2 p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  touch();
}

void Transform::setLocalScale(Vec2 s) {
  localScale_ = s;
  touch();
}

// Scales, rotates, then translates, one level at a time. With scale 2, rotation 90 and position
// (10, 0), the point (1, 0) becomes (2, 0), (0, 2), then (10, 2).
Vec2 Transform::localToWorld(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = p.rotated(localRotation_) + localPosition_;
  return parent_ ? parent_->localToWorld(p) : p;
}

Vec2 Transform::worldToLocal(Vec2 world) const {
  Vec2 p = parent_ ? parent_->worldToLocal(world) : world;
  p = (p - localPosition_).rotated(-localRotation_);
  // An axis scaled to zero has no inverse, so it maps to 0 instead of dividing by zero.
  return {localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f, localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f};
}

Vec2 Transform::position() const { return parent_ ? parent_->localToWorld(localPosition_) : localPosition_; }

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated,
// unevenly scaled parent.
Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y};
  return s;
}

void Transform::setPosition(Vec2 p) { setLocalPosition(parent_ ? parent_->worldToLocal(p) : p); }

void Transform::setRotation(float degrees) {
  setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vec2 Transform::right() const { return Vec2{1.0f, 0.0f}.rotated(rotation()); }
Vec2 Transform::up() const { return Vec2{0.0f, 1.0f}.rotated(rotation()); }

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  // A cycle would make every walk along parent_ endless, so a descendant is refused as parent.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // The world pose has to be read before parent_ changes, since it is computed through the old
  // parent.
  Vec2 worldPos = position();
  float worldRot = rotation();
  Vec2 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1.0f, 1.0f};
    // World scale 4 under a parent of scale 2 needs local scale 2.
    localScale_ = {ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f};
    setRotation(worldRot);
    setPosition(worldPos);
  }
  // Needed even when the local values stay the same, because the new parent changes the world
  // pose.
  touch();
  owner_.onParentChanged();
}

// Takes the first child with a matching name on each level and never backtracks to a later
// namesake. An empty path gives nullptr.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->owner_.name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    // npos + 1 wraps to 0, so continuing would look for the same name again one level down.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<size_t>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  // The index counts positions after removal: moving a to 2 in [a, b, c] leaves [b, c], then gives
  // [b, c, a].
  std::erase(list, this);
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::setAsLastSibling() { setSiblingIndex(parent_ ? parent_->children_.size() : 0); }

}  // namespace eng
