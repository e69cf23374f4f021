// A screen overlay: the root of an interface tree. Its area is the whole screen in canvas
// units (pixels divided by the scale factor); canvases draw in sortOrder (then the order
// they were enabled), above the world. A canvas under another canvas is only a group of
// its parent's.
//
// Clicks: the first canvas to update in a frame runs the scene's UiSystem input step, at the
// start of the update phase (before every other component's update), so button handlers
// always run there.
//
// Template settings: "sortOrder" (0), "referenceResolution" [w, h] ([0, 0]: no scaling),
// "match" (0 matches the width, 1 the height, between blends them).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class UiSystem;

// Canvases update before anything else so clicks are handled first.
inline constexpr int kUiInputOrder = -30000;

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceResolution{0.0f, 0.0f};
  float matchWidthOrHeight = 0.0f;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas area in canvas units.
  Vec2 size() const;
  // No Canvas on any ancestor.
  bool isRoot() const;

  uint64_t enableSerial() const { return enableSerial_; }

  int executionOrder() const override { return kUiInputOrder; }
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  uint64_t enableSerial_ = 0;
  UiSystem* system_ = nullptr;
};

}  // namespace eng::ui
