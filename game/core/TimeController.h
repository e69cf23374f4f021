// Game speed: slows the world for a while (time-slow pickup, the player's return in
// levels) while the player keeps acting faster relative to it.
#pragma once

class TimeController {
 public:
  static constexpr float fixedDeltaBase = 0.02f;
  static constexpr float scaleChangeSpeed = 0.05f;

  float scaleCurrent = 1.0f;
  float scaleTarget = 1.0f;
  float timeScaleLastApplied = 1.0f;
  float playerScaleUnscaledCurrent = 1.0f;
  float playerScaleUnscaledTarget = 1.0f;
  float playerScaleFinal = 1.0f;
  float remains = 0.0f;

  void cycle();
  void setScale(float newScale, float newPlayerScaleUnscaled, float remainsUnscaled);
  void reset();
  // Freezes the engine clock while the controller still believes scale 1 is applied,
  // so it stays frozen until reset() or a setScale to another value.
  void stopAllTime();
  float getScale() const { return scaleCurrent; }
  float getPlayerScale() const { return playerScaleFinal; }
  void udatePlayerScale(float scale);
  void syncWithSystemScale(float scale);
};
