// Base of every visible interface element: a colour (alpha included) and whether it
// catches the pointer. It fills its object's RectTransform box.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class RectTransform;

class Graphic : public Component {
 public:
  enum class Kind { Image, RawImage, Text };

  Color color = Color::white();
  // Takes part in hit testing: the topmost target under a pointer receives it, and the
  // pointer counts as over the interface.
  bool raycastTarget = true;

  Kind kind() const { return kind_; }
  void setAlpha(float alpha) { color.a = alpha; }
  RectTransform* rectTransform() const;

 protected:
  explicit Graphic(Kind kind) : kind_(kind) {}

 private:
  Kind kind_;
};

}  // namespace eng::ui
