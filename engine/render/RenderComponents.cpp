/*
 * Connects template settings to component fields by registering one reader per component type.
 * Most reads pass the field's current value as the fallback, so a missing setting leaves the
 * component's own default in place and defaults live in the class alone. Settings shared by all
 * renderers go through readRenderer, and those of text through readTextBlock.
 */
#include "engine/render/RenderComponents.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {
namespace {

void readRenderer(Renderer& r, const Props& p) {
  r.setColor(p.getColor("color", r.color()));
  // Read only when present, so a layer the component already has is not replaced by "Default".
  if (p.has("sortingLayer")) r.setSortingLayer(p.getString("sortingLayer", "Default"));
  r.setSortingOrder(p.getInt("sortingOrder", r.sortingOrder()));
}

// A missing or empty name keeps the fallback, while an unknown one gives a rectangle even if a
// sprite path was set.
SpriteShape readShape(const Props& p, SpriteShape fallback) {
  std::string name = p.getString("shape", "");
  if (name.empty()) return fallback;
  if (name == "rectangle") return SpriteShape::Rectangle;
  if (name == "circle") return SpriteShape::Circle;
  if (name == "polygon") return SpriteShape::Polygon;
  if (name == "sprite") return SpriteShape::Sprite;
  Log::warning("SpriteRenderer: unknown shape \"" + name + "\", drawing a rectangle");
  return SpriteShape::Rectangle;
}

}  // namespace

void registerRenderComponents() {
  ComponentRegistry::add<Camera>("Camera", [](Camera& c, const Props& p) {
    c.orthographicSize = p.getFloat("orthographicSize", c.orthographicSize);
    c.backgroundColor = p.getColor("background", c.backgroundColor);
  });
  ComponentRegistry::add<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s, const Props& p) {
    readRenderer(s, p);
    // Must come before readShape: a non-empty path switches the shape to Sprite, which then serves
    // as the fallback. An explicit "shape" still wins, so a sprite path with "circle" ends up as a
    // circle.
    if (p.has("sprite")) s.setSprite(p.getString("sprite", ""));
    s.shape = readShape(p, s.shape);
    s.size = p.getVec2("size", s.size);
    s.pivot = p.getVec2("pivot", s.pivot);
    // Goes through the setter because the triangles have to be rebuilt along with the points.
    if (p.has("points")) s.setPoints(p.getPoints("points"));
    s.flipX = p.getBool("flipX", s.flipX);
    s.flipY = p.getBool("flipY", s.flipY);
    s.smooth = p.getBool("smooth", s.smooth);
  });
  ComponentRegistry::add<LineRenderer>("LineRenderer", [](LineRenderer& l, const Props& p) {
    readRenderer(l, p);
    l.setPositions(p.getPoints("points"));
    l.width = p.getFloat("width", l.width);
    l.worldSpace = p.getBool("worldSpace", l.worldSpace);
    l.loop = p.getBool("loop", l.loop);
  });
  ComponentRegistry::add<ParticleSystem>("ParticleSystem", [](ParticleSystem& s, const Props& p) {
    readRenderer(s, p);
    s.duration = p.getFloat("duration", s.duration);
    s.looping = p.getBool("looping", s.looping);
    s.playOnAwake = p.getBool("playOnAwake", s.playOnAwake);
    s.rate = p.getFloat("rate", s.rate);
    s.burst = p.getInt("burst", s.burst);
    s.lifetime = p.getFloat("lifetime", s.lifetime);
    s.startSpeed = p.getFloat("startSpeed", s.startSpeed);
    s.speedVariation = p.getFloat("speedVariation", s.speedVariation);
    s.spread = p.getFloat("spread", s.spread);
    s.emitRadius = p.getFloat("emitRadius", s.emitRadius);
    s.startSize = p.getFloat("startSize", s.startSize);
    s.endSize = p.getFloat("endSize", s.endSize);
    s.startColor = p.getColor("startColor", s.startColor);
    s.endColor = p.getColor("endColor", s.endColor);
    s.startRotation = p.getFloat("startRotation", s.startRotation);
    s.maxParticles = p.getInt("maxParticles", s.maxParticles);
    s.unscaledTime = p.getBool("unscaledTime", s.unscaledTime);
    s.worldSpace = p.getBool("worldSpace", s.worldSpace);
    // Unlike the other settings, this one does not fall back to the field: a missing or unknown
    // name sets Circle, without a warning.
    std::string shape = p.getString("particleShape", "circle");
    s.particleShape = shape == "square" ? ParticleShape::Square : ParticleShape::Circle;
  });
  ComponentRegistry::add<TextMesh>("TextMesh", [](TextMesh& t, const Props& p) {
    // TextMesh derives from both Renderer and TextBlock, so the same object is passed to each
    // reader as a different base.
    readRenderer(t, p);
    readTextBlock(t, p);
  });
}

}  // namespace eng
