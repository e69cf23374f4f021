/*
 * Keeps the canvases of one scene and walks their trees in a single order shared by drawing and
 * hit testing, so the graphic painted last is also the one hit first. collect() and processInput()
 * rebuild the layouts before they walk, while raycast() and buttonAt() take the boxes as they
 * stand. Touches become entries in presses_, one per finger, which live from Began to Ended or
 * Canceled and which isPressed() reads.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UiDrawItem itemFor(const Graphic& g, const UiFrame& f, float canvasScale) {
  UiDrawItem item;
  item.graphic = &g;
  item.screenRect = {f.rect.x * canvasScale, f.rect.y * canvasScale, f.rect.width * canvasScale,
                     f.rect.height * canvasScale};
  const GameObject& o = g.gameObject();
  if (const auto* rt = o.getComponent<RectTransform>()) item.pivot = rt->pivot;
  item.rotation = o.transform().localRotation();
  // The vertical scale alone counts, and abs keeps the result positive for an element flipped by a
  // negative scale.
  item.pixelScale = canvasScale * std::abs(f.scale.y);
  item.color = g.color;
  if (const auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled() && b->targetGraphic() == &g)
    item.color = mul(item.color, b->tint());
  return item;
}

// Visits an object's graphics before its children, which gives back-to-front order. An inactive
// object cuts off its whole subtree, whereas a disabled graphic hides just itself. The root takes
// the given frame unchanged because it already is the canvas's box.
template <class F>
void visitTree(const GameObject& o, const UiFrame& parent, bool isRoot, float scale, F& visit) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  UiFrame f = isRoot ? parent : childFrame(parent, o);
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) visit(itemFor(*g, f, scale));
  for (const Transform* child : o.transform().children()) visitTree(child->gameObject(), f, false, scale, visit);
}

// Rebuilds a group before descending, so deeper groups start from a settled box. parentIsGroup
// looks at the direct parent alone: a group below a plain object inside another group still gets
// its own rebuild.
void rebuildTree(const GameObject& o, bool parentIsGroup) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  auto* group = o.getComponent<LayoutGroup>();
  bool isGroup = group && group->enabled();
  // Groups right under a group are laid out by it.
  if (isGroup && !parentIsGroup) group->rebuild();
  for (const Transform* child : o.transform().children()) rebuildTree(child->gameObject(), isGroup);
}

}  // namespace

UiSystem::UiSystem(Scene&) {
  // Looks up the active scene's system at each call instead of capturing this, so the query holds
  // no pointer to a system that has been destroyed.
  Input::setPointerOverUIQuery([](Vec2 screen) {
    Scene* scene = SceneManager::activeScene();
    const UiSystem* ui = scene ? scene->findSystem<UiSystem>() : nullptr;
    return ui && ui->raycast(screen) != nullptr;
  });
}

UiSystem::~UiSystem() {
  // Canvases can outlive the system, so their back pointers are cleared here.
  for (Canvas* c : canvases_) c->system_ = nullptr;
}

void UiSystem::add(Canvas& canvas) {
  // A canvas that already belongs to a system is ignored, which keeps duplicates out of canvases_.
  if (canvas.system_) return;
  canvas.system_ = this;
  // Serials only grow, so a canvas that is removed and added again goes above others of equal
  // sortOrder.
  canvas.enableSerial_ = nextSerial_++;
  canvases_.push_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) {
  if (canvas.system_ != this) return;
  std::erase(canvases_, &canvas);
  canvas.system_ = nullptr;
}

std::vector<Canvas*> UiSystem::drawOrder() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isRoot()) out.push_back(c);
  // std::sort does not keep the order of equal elements, so the serial settles ties: two canvases
  // with sortOrder 0 and serials 1 and 3 draw in that order.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableSerial() < b->enableSerial();
  });
  return out;
}

template <class F>
void UiSystem::walk(F&& visit) const {
  for (const Canvas* c : drawOrder()) {
    Vec2 s = c->size();
    UiFrame root{{0.0f, 0.0f, s.x, s.y}, {1.0f, 1.0f}, s};
    visitTree(c->gameObject(), root, true, c->scaleFactor(), visit);
  }
}

void UiSystem::rebuildLayouts() {
  for (const Canvas* c : drawOrder()) rebuildTree(c->gameObject(), false);
}

void UiSystem::collect(std::vector<UiDrawItem>& out) {
  out.clear();
  rebuildLayouts();
  walk([&](const UiDrawItem& item) { out.push_back(item); });
}

Graphic* UiSystem::raycast(Vec2 screen) const {
  const Graphic* hit = nullptr;
  // The walk runs back to front without stopping early, so the last match, the topmost, remains in
  // hit.
  walk([&](const UiDrawItem& item) {
    if (item.graphic->raycastTarget && item.screenRect.contains(screen)) hit = item.graphic;
  });
  return const_cast<Graphic*>(hit);
}

Button* UiSystem::buttonAt(Vec2 screen) const {
  Graphic* hit = raycast(screen);
  if (!hit) return nullptr;
  // A disabled Button is passed over and the search goes on upward. interactable is not tested
  // here.
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    if (auto* b = t->gameObject().getComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

void UiSystem::processInput() {
  // Several canvases may call this in one frame; the first call does the work, so a click can't
  // run twice.
  if (Time::frameCount() == lastInputFrame_) return;
  lastInputFrame_ = Time::frameCount();
  rebuildLayouts();
  // A copy, so a click handler that changes the input state can't disturb the loop below.
  const std::vector<Touch> touches = Input::touches();
  // Fingers gone without an end (scripted touches) let go of their buttons.
  std::erase_if(presses_, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == entry.first; });
  });
  for (const Touch& t : touches) {
    auto it = presses_.find(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        // A new touch on a button replaces the finger's old entry; one that lands elsewhere drops
        // it.
        if (Button* b = buttonAt(t.position))
          presses_[t.fingerId] = Press{b, true};
        else if (it != presses_.end())
          presses_.erase(it);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // Sliding off the button clears over but keeps the press, so sliding back restores it. The
        // test for an empty reference matters because buttonAt() may return nullptr too, and two
        // nulls would compare equal.
        if (it != presses_.end())
          it->second.over = it->second.button && buttonAt(t.position) == it->second.button.get();
        break;
      case TouchPhase::Ended:
        if (it != presses_.end()) {
          // The pointer is taken before erase() destroys the entry, and the entry goes before
          // click(), so the handler already sees the finger released.
          Button* b = it->second.button.get();
          presses_.erase(it);
          if (b && buttonAt(t.position) == b) b->click();
        }
        break;
      case TouchPhase::Canceled:
        if (it != presses_.end()) presses_.erase(it);
        break;
    }
  }
}

bool UiSystem::isPressed(const Button& button) const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [&](const auto& entry) { return entry.second.over && entry.second.button.get() == &button; });
}

}  // namespace eng::ui
