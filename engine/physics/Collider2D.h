// Collision shapes. A collider joins the Rigidbody2D on its object or its nearest
// ancestor; without one it gets a static body of its own. Shapes take the transform's
// lossy scale and the offset from the body's object when the collider is enabled (or a
// shape setting changes, or refreshShape is called). Lengths in world points, angles in
// degrees, density in kg per square metre (one cell ≈ 1 m²).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2Fixture;

namespace eng {

class ShapeSink;

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  // Ends the contacts this collider has: they begin again as the new kind.
  void setIsTrigger(bool trigger);
  float density() const { return density_; }
  void setDensity(float density);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float restitution() const { return restitution_; }
  void setRestitution(float restitution);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The body this collider sits on; nullptr while on its own static body or detached.
  Rigidbody2D* attachedRigidbody() const;
  // Rebuilds the shape after the object was rescaled or moved against its body.
  void refreshShape();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Hands the shape to the sink in the object's local space (points, unscaled).
  virtual void describe(ShapeSink& sink) const = 0;
  // Subclasses call this when a shape setting changes.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  void materialChanged();
  void requestSync();
  void sync();
  void attach();
  void detach();
  void applyMaterial();

  PhysicsWorld* world_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  PhysicsWorld::BodyLink ownLink_;  // the implicit static body, when there is no Rigidbody2D
  bool isTrigger_ = false;
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float restitution_ = 0.0f;
  Vec2 offset_;
  bool live_ = false;  // between onEnable and onDisable
  bool attached_ = false;
  bool shapeDirty_ = false;
  bool materialDirty_ = false;
  bool syncQueued_ = false;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void describe(ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f * kPointsPerMeter;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  // Turns the box about its offset, degrees CCW.
  float angle() const { return angle_; }
  void setAngle(float degrees);

 protected:
  void describe(ShapeSink& sink) const override;

 private:
  Vec2 size_{kPointsPerMeter, kPointsPerMeter};
  float angle_ = 0.0f;
};

// A convex outline: a concave one is closed to its hull; any number of points.
class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

 protected:
  void describe(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace eng
