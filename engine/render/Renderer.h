// Base of everything drawn in the world (sprites, lines, particles, world text): colour,
// sorting layer and order. Renderers register with their scene's RenderWorld while enabled,
// so drawing never walks the object tree.
//
// Draw order, back to front: sorting layer (kSortingLayers), then sortingOrder, then the
// order in which the renderers were last enabled (later on top).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

inline constexpr std::array<std::string_view, 9> kSortingLayers = {
    "Background", "Ground", "GroundDecor", "Default", "Objects", "Projectiles", "Effects", "Air", "Overlay"};

// The layer's place in kSortingLayers; an unknown name is "Default" (logged once per name).
int sortingLayerIndex(std::string_view name);

class RenderWorld;

class Renderer : public Component {
 public:
  enum class Kind { Sprite, Line, Particles, Text };

  Kind kind() const { return kind_; }

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }

  const std::string& sortingLayer() const { return sortingLayer_; }
  void setSortingLayer(std::string_view name);
  int sortingLayerIndex() const { return layerIndex_; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Axis-aligned world box of what this draws, for culling.
  virtual Rect worldBounds() const = 0;

  // Set by the RenderWorld when enabled; breaks ties in the draw order.
  uint64_t enableSerial() const { return enableSerial_; }

  void onEnable() override;
  void onDisable() override;

 protected:
  explicit Renderer(Kind kind);

 private:
  friend class RenderWorld;

  Kind kind_;
  Color color_ = Color::white();
  std::string sortingLayer_ = "Default";
  int layerIndex_;
  int sortingOrder_ = 0;
  uint64_t enableSerial_ = 0;
  size_t worldSlot_ = 0;
  RenderWorld* world_ = nullptr;
};

}  // namespace eng
