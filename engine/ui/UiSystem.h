// The interface of one scene: its canvases, the draw list, hit testing and the event step
// that turns touches (the mouse is finger 0) into button presses and clicks.
//
// Hit testing takes the topmost raycast target under the point: canvases from the highest
// sortOrder (then the latest enabled) down, and within a canvas the later in hierarchy
// order (children above their parent, later siblings above earlier ones). The first
// Button on that element or its ancestors gets the press; a target without one (a panel, a
// full-screen background) just swallows it. A click is a press and a release on the same
// button. Clicks run at the start of the update phase (see Canvas.h). Input::isPointerOverUI
// asks this scene's hit test.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng::ui {

class Button;
class Canvas;
class Graphic;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  Rect screenRect;  // pixels, origin at the bottom left
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0.0f;    // the element's own z rotation, degrees counter-clockwise about the pivot
  float pixelScale = 1.0f;  // screen pixels per unit of the element
  Color color;              // the graphic's colour times its button's tint
};

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  void add(Canvas& canvas);
  void remove(Canvas& canvas);

  // Root canvases that draw, back to front.
  std::vector<Canvas*> drawOrder() const;
  // Rebuilds every layout group, outermost first.
  void rebuildLayouts();
  // Every visible graphic, back to front, after rebuilding the layouts.
  void collect(std::vector<UiDrawItem>& out);
  // The topmost raycast target under a screen point; nullptr when none.
  Graphic* raycast(Vec2 screen) const;
  // The button that a press at this point goes to.
  Button* buttonAt(Vec2 screen) const;

  // Once per frame (the canvases call it at the start of the update phase).
  void processInput();
  bool isPressed(const Button& button) const;

 private:
  struct Press {
    Ref<Button> button;
    bool over = true;
  };

  template <class F>
  void walk(F&& visit) const;

  std::vector<Canvas*> canvases_;
  uint64_t nextSerial_ = 1;
  int lastInputFrame_ = -1;
  std::map<int, Press> presses_;
};

}  // namespace eng::ui
