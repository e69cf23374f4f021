// The hub's first-minute guide: until the first level has been started, an arrow shows the
// way to the level entrance, at the screen's edge towards it while it is off screen, and
// just above it, pointing down, once it is in sight. Hidden while a dialog is open.
//
// Layout paths under its object: "arrow" (an Image; the arrow picture points up).
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/world/XY.h"

namespace eng::ui {
class RectTransform;
}

class LvlsEntranceGuide : public eng::Component {
 public:
  // Stored once a level has been started from the hub.
  static constexpr const char* STARTED_KEY = "lvls_first_lvl_started";
  // Margin from the screen's edge and height above the entrance, in screen pixels.
  static constexpr float EDGE_MARGIN = 56.0f;
  static constexpr float ABOVE_ENTRANCE = 90.0f;

  static void markStarted();
  static bool wasStarted();

  void awake() override;
  void update() override;

 private:
  std::optional<XY> findEntrance() const;

  eng::Ref<eng::GameObject> arrow_;
  eng::Ref<eng::ui::RectTransform> arrowRect_;
  std::optional<XY> entrance_;
  float time_ = 0.0f;
};
