// What steering asks of the interface: whether an interaction dialog is open (steering
// stops while one is) and which parts of the screen the prompt button and the information
// panel cover (no steering touch may begin there). The dialogs and the heads-up display
// install their answers; until they do, no dialog is open and nothing covers the screen.
#pragma once

#include <functional>

#include "engine/core/Math.h"

// Screen pixels, origin at the bottom left.
struct PlayerMovementScreenAreas {
  // At least one interaction prompt is possible, so the central prompt button shows.
  bool promptPossible = false;
  eng::Vec2 promptPos;   // the button's centre
  eng::Vec2 promptSize;  // its size before the canvas scale
  float promptScaleFactor = 1.0f;
  // The information panel's size after the canvas scale.
  eng::Vec2 infoPanelSizeScaled;
};

class PlayerMovementUi {
 public:
  using DialogOpenQuery = std::function<bool()>;
  using ScreenAreasQuery = std::function<PlayerMovementScreenAreas()>;

  static bool isDialogOpen();
  static PlayerMovementScreenAreas screenAreas();

  // An empty query goes back to the neutral answer.
  static void setDialogOpenQuery(DialogOpenQuery query);
  static void setScreenAreasQuery(ScreenAreasQuery query);
  static void reset();
};
