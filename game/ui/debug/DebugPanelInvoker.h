// The development button that opens the debug panel. Full releases have no debug
// panel: the button hides itself as soon as it is created.
#pragma once

#include "engine/core/Component.h"

class DebugPanelInvoker : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Debug Panel";

  void awake() override;
  // The button's click handler ("DebugPanelInvoker.openDebugPanel").
  static void openDebugPanel();
};
