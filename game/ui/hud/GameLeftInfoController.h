// The information panel in the top-left corner (the counters sit on it): a button that
// opens a summary of the player's progress and vehicle. It publishes its size on the
// screen, measured on its first frame, so steering ignores touches that start on it.
#pragma once

#include <string>

#include "engine/core/Component.h"

class GameLeftInfoController : public eng::Component {
 public:
  // Screen pixels: the panel's box times the canvas scale factor.
  static inline float sizeScaled_x = 0.0f;
  static inline float sizeScaled_y = 0.0f;

  bool sizeInited = false;

  void update() override;

  // The panel's click handler.
  void openInfo();
  // The summary the dialog shows, as it stands now.
  static std::string buildInfoText();

  // The published size back to nothing (tests).
  static void reset();
};
