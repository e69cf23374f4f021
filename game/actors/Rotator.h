// Spinning parts of decorative buildings: plain components on a template's child, not
// bound to any record. Angles in degrees about the axis out of the screen.
#pragma once

#include "engine/core/Component.h"

// A propeller: 90 degrees per second counter-clockwise.
class Prop : public eng::Component {
 public:
  void update() override;
};

// A roof fan: as the propeller.
class Ventil : public eng::Component {
 public:
  void update() override;
};

// A fan that turns clockwise.
class Ventil02 : public eng::Component {
 public:
  float speed = 50.0f;
  void update() override;
};

class Rotator : public eng::Component {
 public:
  float speed = 180.0f;
  void update() override;
};
