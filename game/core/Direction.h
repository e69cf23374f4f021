// A direction stored as radians with its cosine and sine.
#pragma once

class Direction {
 public:
  void setAngle(float value);
  void setAngleRad(float value);

  float getAngle() const;
  float getAngleRad() const { return angleRad; }
  float getCos() const { return cos; }
  float getSin() const { return sin; }

 private:
  float angleRad = 0.0f;
  float cos = 1.0f;
  float sin = 0.0f;
};
