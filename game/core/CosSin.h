// Cosine and sine of an angle in degrees, kept together with the angle.
#pragma once

class CosSin {
 public:
  float cosX = 1.0f;
  float sinY = 0.0f;
  float angle = 0.0f;

  static CosSin fromAngle(float angle);
  void update(float newAngle);
};
