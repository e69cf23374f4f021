/*
 * Registers the rigidbody and the three collider types with the component registry, each with a
 * function that applies a property set through the component's own setters. Most settings pass the
 * current value as fallback, so an absent key leaves the component's default in force.
 */
#include "engine/physics/PhysicsComponents.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {
namespace {

struct BodyTypeName {
  const char* name;
  BodyType type;
};

constexpr BodyTypeName kBodyTypes[] = {
    {"dynamic", BodyType::Dynamic},
    {"kinematic", BodyType::Kinematic},
    {"static", BodyType::Static},
};

// Names must match exactly, including case. An unknown one is logged and treated as dynamic, so a
// bad template still loads.
BodyType bodyTypeFrom(const std::string& name) {
  for (const BodyTypeName& t : kBodyTypes)
    if (name == t.name) return t.type;
  Log::warning("Rigidbody2D: unknown bodyType \"" + name + "\", using dynamic");
  return BodyType::Dynamic;
}

// Settings common to the collider types. On a collider that is not yet enabled or attached, the
// setters only store values, so no fixtures are rebuilt per key.
void configureCollider(Collider2D& c, const Props& p) {
  c.setIsTrigger(p.getBool("isTrigger", c.isTrigger()));
  c.setDensity(p.getFloat("density", c.density()));
  c.setFriction(p.getFloat("friction", c.friction()));
  c.setRestitution(p.getFloat("restitution", c.restitution()));
  c.setOffset(p.getVec2("offset", c.offset()));
}

}  // namespace

void registerPhysicsComponents() {
  ComponentRegistry::add<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& rb, const Props& p) {
    if (p.has("bodyType")) rb.setBodyType(bodyTypeFrom(p.getString("bodyType", "dynamic")));
    rb.setDrag(p.getFloat("drag", rb.drag()));
    rb.setAngularDrag(p.getFloat("angularDrag", rb.angularDrag()));
    // The fallback is 0 rather than the current mass, which selects mass from the colliders'
    // density.
    rb.setMass(p.getFloat("mass", 0.0f));
    rb.setFixedRotation(p.getBool("fixedRotation", rb.fixedRotation()));
    rb.setSimulated(p.getBool("simulated", rb.simulated()));
  });
  ComponentRegistry::add<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const Props& p) {
    configureCollider(c, p);
    c.setRadius(p.getFloat("radius", c.radius()));
  });
  ComponentRegistry::add<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const Props& p) {
    configureCollider(c, p);
    c.setSize(p.getVec2("size", c.size()));
    c.setAngle(p.getFloat("angle", c.angle()));
  });
  ComponentRegistry::add<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, const Props& p) {
    configureCollider(c, p);
    c.setPoints(p.getPoints("points"));
  });
}

}  // namespace eng
