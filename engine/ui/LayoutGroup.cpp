/*
 * Stacks a group's children along one axis, using an axis index so that the same code serves rows
 * and columns. rebuild() works from the inside out: nested groups are laid out first, then the
 * children are measured, the group's own box is fitted, spare space is shared out and the children
 * are placed. A nested group is rebuilt once more when its parent gives it another size.
 * preferredSize() takes the same measurements without moving anything.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

float get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

struct Child {
  GameObject* object;
  RectTransform* rect;
};

std::vector<Child> layoutChildren(const GameObject& group) {
  std::vector<Child> out;
  for (Transform* t : group.transform().children()) {
    GameObject& o = t->gameObject();
    // Skipped children take neither room nor spacing.
    if (!o.activeSelf() || o.isDestroying()) continue;
    if (auto* rt = o.getComponent<RectTransform>()) out.push_back({&o, rt});
  }
  return out;
}

// A disabled group counts as none, so its object is measured by its text or its own box.
LayoutGroup* groupOn(const GameObject& o) {
  auto* g = o.getComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

bool fits(const LayoutGroup& g, int axis) { return axis == 0 ? g.fitWidth : g.fitHeight; }
bool controls(const LayoutGroup& g, int axis) { return axis == 0 ? g.childControlWidth : g.childControlHeight; }
bool expands(const LayoutGroup& g, int axis) { return axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight; }

// The child's preferred size on `axis`, the other axis being `other` wide.
float preferred(const Child& c, int axis, float other) {
  // A nested group takes precedence over a Text on the same object.
  if (LayoutGroup* g = groupOn(*c.object)) return get(g->preferredSize(), axis);
  if (auto* t = c.object->getComponent<Text>(); t && t->enabled())
    return get(t->preferredSize(axis == 1 ? other : c.rect->size().x), axis);
  return get(c.rect->size(), axis);
}

// Sizes before stretching: controlled axes (and axes a nested group fits) take the
// preferred size, the rest keep the child's own; the cross axis first, as wrapped text
// needs its width to know its height.
Vec2 childSize(const LayoutGroup& g, const Child& c, float crossOverride) {
  int mainAxis = g.vertical() ? 1 : 0, cross = 1 - mainAxis;
  LayoutGroup* nested = groupOn(*c.object);
  auto usePreferred = [&](int axis) { return controls(g, axis) || (nested && fits(*nested, axis)); };
  Vec2 current = c.rect->size();
  Vec2 s = current;
  // A negative override means none; zero is a real size, used when the padding leaves no room.
  if (crossOverride >= 0.0f)
    at(s, cross) = crossOverride;
  else if (usePreferred(cross))
    at(s, cross) = preferred(c, cross, get(current, mainAxis));
  if (usePreferred(mainAxis)) at(s, mainAxis) = preferred(c, mainAxis, get(s, cross));
  return s;
}

Vec2 paddingTotal(const Padding& p) { return {p.left + p.right, p.top + p.bottom}; }

void place(RectTransform& rt, float left, float top, Vec2 size) {
  rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
  rt.sizeDelta = size;
  // Offsets run from the parent's top left corner with y pointing up, hence the minus. With a
  // centred pivot, left 10, top 20 and size 100x40 the position is (60, -40).
  rt.anchoredPosition = {left + rt.pivot.x * size.x, -(top + (1.0f - rt.pivot.y) * size.y)};
}

}  // namespace

Vec2 LayoutGroup::preferredSize() const {
  int mainAxis = vertical_ ? 1 : 0, cross = 1 - mainAxis;
  std::vector<Child> kids = layoutChildren(gameObject());
  Vec2 content{};
  for (const Child& c : kids) {
    Vec2 s = childSize(*this, c, -1.0f);
    at(content, cross) = std::max(get(content, cross), get(s, cross));
    at(content, mainAxis) += get(s, mainAxis);
  }
  // Spacing goes only between children: three of them have two gaps.
  if (kids.size() > 1) at(content, mainAxis) += spacing * static_cast<float>(kids.size() - 1);
  return content + paddingTotal(padding);
}

void LayoutGroup::rebuild() {
  auto* own = gameObject().getComponent<RectTransform>();
  if (!own) return;
  int mainAxis = vertical_ ? 1 : 0, cross = 1 - mainAxis;
  std::vector<Child> kids = layoutChildren(gameObject());
  // Nested groups go first, because fitting may resize their boxes, which childSize() reads below.
  for (const Child& c : kids)
    if (LayoutGroup* g = groupOn(*c.object)) g->rebuild();

  std::vector<Vec2> sizes;
  for (const Child& c : kids) sizes.push_back(childSize(*this, c, -1.0f));
  auto contentOf = [&] {
    Vec2 content{};
    for (Vec2 s : sizes) {
      at(content, cross) = std::max(get(content, cross), get(s, cross));
      at(content, mainAxis) += get(s, mainAxis);
    }
    if (sizes.size() > 1) at(content, mainAxis) += spacing * static_cast<float>(sizes.size() - 1);
    return content;
  };
  Vec2 pad = paddingTotal(padding);
  Vec2 content = contentOf();
  Vec2 box = own->size();
  auto fitBox = [&] {
    Vec2 want = box;
    if (fitWidth) want.x = content.x + pad.x;
    if (fitHeight) want.y = content.y + pad.y;
    // The box is written only when the size really changes.
    if (!(want == box)) {
      own->setSize(want);
      box = want;
    }
  };
  fitBox();
  Vec2 inner = box - pad;
  // Children are stretched to the full inner cross size and measured again, since a new width can
  // change the height of wrapped text. That changes the content, so the box is fitted a second
  // time.
  if (expands(*this, cross)) {
    for (size_t i = 0; i < kids.size(); ++i) sizes[i] = childSize(*this, kids[i], std::max(0.0f, get(inner, cross)));
    content = contentOf();
    fitBox();
    inner = box - pad;
  }
  if (expands(*this, mainAxis) && !kids.empty() && get(content, mainAxis) < get(inner, mainAxis)) {
    // With 300 inside, 240 of content and three children, each grows by 20. The content then fills
    // the box and alignment along the stack has no effect.
    float extra = (get(inner, mainAxis) - get(content, mainAxis)) / static_cast<float>(kids.size());
    for (Vec2& s : sizes) at(s, mainAxis) += extra;
    at(content, mainAxis) = get(inner, mainAxis);
  }

  // Fractions of the free space that go before the stack and before each child across it.
  float alongFrac = vertical_ ? 1.0f - anchorY(childAlignment) : anchorX(childAlignment);
  float acrossFrac = vertical_ ? anchorX(childAlignment) : 1.0f - anchorY(childAlignment);
  float startMain = vertical_ ? padding.top : padding.left;
  float startCross = vertical_ ? padding.left : padding.top;
  // When the content is larger than the box the free space is negative, so centred content sticks
  // out equally at both ends.
  float cursor = startMain + (get(inner, mainAxis) - get(content, mainAxis)) * alongFrac;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    float across = startCross + (get(inner, cross) - get(s, cross)) * acrossFrac;
    Vec2 before = kids[i].rect->size();
    if (vertical_)
      place(*kids[i].rect, across, cursor, s);
    else
      place(*kids[i].rect, cursor, across, s);
    cursor += get(s, mainAxis) + spacing;
    // The group arranged its children for the old size, so it has to run again after place() has
    // set the new one.
    if (LayoutGroup* g = groupOn(*kids[i].object); g && !(before == s)) g->rebuild();
  }
}

}  // namespace eng::ui
