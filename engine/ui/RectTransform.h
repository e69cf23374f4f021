// The box of an interface element, relative to its parent's box: anchors (0..1 of the
// parent), a pivot (0..1 of itself), the pivot's offset from the anchors and the size beyond
// the anchors' span. Units are canvas units; the Transform's scale multiplies the box (and
// everything under it) about the pivot; its z rotation turns the element's own picture about
// the pivot (not its children, and not for hit testing); its position is not used.
//
// An object without a RectTransform passes its parent's box on unchanged.
//
// Template settings: "anchorMin", "anchorMax", "pivot" ([0.5, 0.5] each),
// "anchoredPosition" ([0, 0]), "sizeDelta" ([100, 100]).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;

// The box an element takes and the scale its children inherit.
struct UiFrame {
  Rect rect;               // canvas units, origin at the canvas's lower left
  Vec2 scale{1.0f, 1.0f};  // accumulated Transform scales
  Vec2 localSize;          // the box in the element's own units
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};

  // Width and height in the element's own units.
  Vec2 size() const;
  // Keeps the anchors and the pivot's place; changes sizeDelta.
  void setSize(Vec2 size);
  void setWidth(float width) { setSize({width, size().y}); }
  void setHeight(float height) { setSize({size().x, height}); }

  // In canvas units, scales applied.
  Rect rect() const;
  // In screen pixels, origin at the bottom left.
  Rect screenRect() const;
  // Moves the element so its pivot sits at this screen point.
  void setScreenPosition(Vec2 screen);

  // The root canvas this element draws on; nullptr outside any canvas.
  Canvas* canvas() const;
};

// The frame of any object of an interface tree (screen pixels when it is under no canvas).
UiFrame frameOf(const GameObject& object);
// One step down: the frame of `child` inside its parent's frame.
UiFrame childFrame(const UiFrame& parent, const GameObject& child);
// Screen pixels per canvas unit for the canvas `object` draws on (1 outside any canvas).
float canvasScaleOf(const GameObject& object);

}  // namespace eng::ui
