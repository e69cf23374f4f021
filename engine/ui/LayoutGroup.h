// Stacks the active children that have a RectTransform, top to bottom (vertical) or left to
// right (horizontal), inside the group's box less its padding, with spacing between them.
//   childControlWidth/Height: children take their preferred size on that axis (a Text its
//     measured text, a nested group its content, anything else keeps its size).
//   childForceExpandWidth/Height: children stretch to fill the free space on that axis
//     (across: the inner box; along the stack: the free space shared out evenly).
//   fitWidth/fitHeight: the group's own box takes the size of its content and padding
//     (about its pivot), as a content-size fitter would.
//   childAlignment: where the stack sits when it does not fill the box.
// The scene's UiSystem rebuilds every group before hit testing and drawing; rebuild()
// does it at once, so a new dialog has its final size in its first frame.
//
// Template settings: "padding" [left, right, top, bottom], "spacing", "childAlignment"
// (TextAnchor name, "UpperLeft"), "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight", "fitWidth", "fitHeight" (all false).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/TextBlock.h"

namespace eng::ui {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool fitWidth = false;
  bool fitHeight = false;

  bool vertical() const { return vertical_; }
  // Lays out the children now, nested groups first.
  void rebuild();
  // Content plus padding, in the group's own units.
  Vec2 preferredSize() const;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace eng::ui
