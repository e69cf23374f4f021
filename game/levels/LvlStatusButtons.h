// The buttons of a level's status display. Each opens a message dialog; in a level the
// dialog freezes the game (the start slowdown included) and every way it closes resets
// the time controller.
#pragma once

#include <string>

#include "engine/core/Component.h"

class Player;

// The remaining-enemies counter: level, stage and enemies left.
class RemainsController : public eng::Component {
 public:
  static std::string text(const Player& player);
  void onClick();
};

// The tank level: experience and damage bonuses.
class LvlBtnController : public eng::Component {
 public:
  static std::string text(const Player& player);
  void onLvlBtnClick();
};

// Leaving a level early, without its pickups.
class LvlExitBtnController : public eng::Component {
 public:
  void onClick();
};
