// A one-time tip placed in the world: after its start-up delay it checks a few times a
// second whether the player has come within its trigger distance or left it again.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

class Player;

class BaseTip : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

  BaseTip();

  float triggerDist = 2.0f * C;
  float startupDelay = 0.0f;
  float checkInterval = 0.15f;
  float x = 0.0f;
  float y = 0.0f;
  float sinceCheck = 0.0f;
  bool playerWasNear = false;
  Player& player;

  void start() override;
  void update() override;

 protected:
  virtual void onStarted() {}
  virtual void onPlayerBecomeNear() {}
  virtual void onPlayerBecomeFar() {}
};
