// The central prompt button of the heads-up display: shown while the world offers at
// least one prompt near the player. When it shows it publishes where it is, so steering
// can refuse touches that start on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CentralDialogController : public eng::Component {
 public:
  // The button's centre in screen pixels, its size in canvas units and the canvas scale.
  static inline float pos_x = 0.0f;
  static inline float pos_y = 0.0f;
  static inline float size_x = 0.0f;
  static inline float size_y = 0.0f;
  static inline float scaleFactor = 1.0f;

  eng::ObjRef icon;    // child "dialog-icon"
  eng::ObjRef button;  // child "dialog-btn"
  bool iconIsVisible = true;

  void awake() override;
  void update() override;

  // The published values back to their first-start state (tests).
  static void reset();

 private:
  void setVisible(bool visible);
  void publish();
};
