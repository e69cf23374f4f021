// A clickable element: a press and a release on the same button (finger or mouse) runs its
// handlers, first the named template action, then onClick. The Graphic on the button's own
// object is tinted by the state (normal, pressed, not interactable). A button that is not
// interactable still swallows the pointer, it just does nothing.
//
// Template settings: "onClick" (name of a click action, see ClickActions.h),
// "interactable" (true), "normalColor", "pressedColor", "disabledColor".
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Graphic;

class Button : public Component {
 public:
  std::function<void()> onClick;
  std::string action;
  bool interactable = true;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // What a completed press does; nothing when not interactable or not active.
  void click();
  // Held down by a pointer that is still over it.
  bool pressed() const;
  // The colour that multiplies the target graphic now.
  Color tint() const;
  Graphic* targetGraphic() const;
};

}  // namespace eng::ui
