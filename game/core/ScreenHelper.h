// Screen size as the touch controls use it for scale.
#pragma once

class ScreenHelper {
 public:
  // Height plus width in pixels: a sum, not a mean.
  static float getAverageSize();
};
