// A bird nest (BIRD_01): while the player is near it sends a bird across the player's
// view, then rests 25 s. The rest survives the nest's object in the record's extras.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/weapons/Reloader.h"
#include "game/world/Cell.h"

class Player;

class BirdPusher01 : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr const char* EXTRAS_KEY = "bird_push";
  static constexpr float RELOAD_TIME = 25.0f;
  // A fresh nest is this far into its rest, so its first bird comes soon.
  static constexpr float FIRST_PROGRESS = 24.0f;
  // The bird sets off this far behind the point ahead of the player, along its heading.
  static constexpr float LEAD = 1.5f * C;
  static constexpr float RUN_UP = 8.0f * C;

  Reloader reloader{RELOAD_TIME};
  Player* player = nullptr;
  float checkInterval = 0.5f;
  float timeSinceCheckPush = 0.0f;
  float distToShoot = 5.0f * C;

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void launchBird();
};
