/*
 * Finds an element's box by walking up to the topmost canvas, or to the top of the tree when there
 * is none, and then coming back down one childFrame() step at a time. Nothing is cached: size(),
 * rect() and screenRect() repeat the walk on each call, so they reflect the anchors, scales and
 * parents of that moment. The boxes are in canvas units, and the root canvas's scale factor
 * converts them to pixels and back.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {
namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

UiFrame screenFrame() {
  Vec2 s{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return {{0.0f, 0.0f, s.x, s.y}, {1.0f, 1.0f}, s};
}

UiFrame canvasFrame(const Canvas& canvas) {
  Vec2 s = canvas.size();
  return {{0.0f, 0.0f, s.x, s.y}, {1.0f, 1.0f}, s};
}

// The object and its ancestors, nearest first, and the topmost that holds a canvas.
struct Path {
  std::vector<const GameObject*> nodes;
  const Canvas* root = nullptr;
  size_t rootIndex = 0;
};

Path pathOf(const GameObject& object) {
  Path p;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    // A later find overwrites an earlier one, so the topmost canvas wins and a nested canvas is
    // placed like an ordinary element.
    if (const Canvas* c = o.getComponent<Canvas>()) {
      p.root = c;
      p.rootIndex = p.nodes.size();
    }
    p.nodes.push_back(&o);
  }
  return p;
}

}  // namespace

UiFrame childFrame(const UiFrame& parent, const GameObject& child) {
  const RectTransform* rt = child.getComponent<RectTransform>();
  if (!rt) return parent;
  Vec2 own = child.transform().localScale();
  Vec2 span = rt->anchorMax - rt->anchorMin;
  UiFrame f;
  f.scale = mul(parent.scale, own);
  // Uses the parent's unscaled size: 800 wide with anchors 0.25 to 0.75 and a sizeDelta of 20
  // gives 420. An own scale of 2 under a parent scale of 1 then makes the rect 840 wide.
  f.localSize = mul(parent.localSize, span) + rt->sizeDelta;
  Vec2 parentMin{parent.rect.x, parent.rect.y};
  Vec2 parentSize{parent.rect.width, parent.rect.height};
  Vec2 aMin = parentMin + mul(rt->anchorMin, parentSize);
  Vec2 aMax = parentMin + mul(rt->anchorMax, parentSize);
  // The offset takes the parent's scale but not the element's own, so scaling an element leaves
  // its pivot in place.
  Vec2 pivotAt = aMin + mul(aMax - aMin, rt->pivot) + mul(rt->anchoredPosition, parent.scale);
  Vec2 size = mul(f.localSize, f.scale);
  Vec2 lowerLeft = pivotAt - mul(size, rt->pivot);
  f.rect = {lowerLeft.x, lowerLeft.y, size.x, size.y};
  return f;
}

UiFrame frameOf(const GameObject& object) {
  Path p = pathOf(object);
  size_t top = p.nodes.size() - 1;
  UiFrame f = screenFrame();
  if (p.root) {
    // The root canvas's box is its size() at the origin; a RectTransform on that object is not
    // applied.
    f = canvasFrame(*p.root);
    top = p.rootIndex;
  } else {
    f = childFrame(f, *p.nodes[top]);
  }
  // The frame of nodes[top] is already known, so the loop runs from top - 1 down to the object
  // itself, and not at all when top is 0.
  for (size_t i = top; i-- > 0;) f = childFrame(f, *p.nodes[i]);
  return f;
}

float canvasScaleOf(const GameObject& object) {
  Path p = pathOf(object);
  return p.root ? p.root->scaleFactor() : 1.0f;
}

Vec2 RectTransform::size() const { return frameOf(gameObject()).localSize; }

// The anchors' span is a constant part of the size, so adding the difference is enough: with a
// span of 400 and a sizeDelta of 20, setSize(500) adds 80.
void RectTransform::setSize(Vec2 s) { sizeDelta += s - size(); }

Rect RectTransform::rect() const { return frameOf(gameObject()).rect; }

Rect RectTransform::screenRect() const {
  Rect r = rect();
  float k = canvasScaleOf(gameObject());
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

void RectTransform::setScreenPosition(Vec2 screen) {
  Rect r = screenRect();
  Vec2 pivotAt{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  const Transform* parent = transform().parent();
  // childFrame() multiplies anchoredPosition by the parent's scale, so the move is divided by it;
  // an axis scaled to 0 is left alone.
  Vec2 inherited = parent ? frameOf(parent->gameObject()).scale : Vec2{1.0f, 1.0f};
  float k = canvasScaleOf(gameObject());
  Vec2 delta = (screen - pivotAt) / k;
  anchoredPosition +=
      {inherited.x != 0.0f ? delta.x / inherited.x : 0.0f, inherited.y != 0.0f ? delta.y / inherited.y : 0.0f};
}

Canvas* RectTransform::canvas() const {
  Path p = pathOf(gameObject());
  return const_cast<Canvas*>(p.root);
}

}  // namespace eng::ui
