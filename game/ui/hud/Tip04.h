// The station tip: when a station's prompt is on offer and no enemy has been near for a
// moment, tells the player how to open the configuration screen. Once that screen has
// been opened (the "config_opened" flag, kept for good) the tip never shows again.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/world/Cell.h"

class ActiveCommunications;
class Player;

class Tip04 : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr const char* configOpenedPrefKey = "config_opened";
  // Seconds without an enemy near before the tip shows.
  static constexpr float NO_ENEMIES_WAIT = 1.25f;

  Tip04();

  float noEnemyDist = 9.0f * C;
  ActiveCommunications& communications;
  Player& player;
  bool tipShowInvoked = false;
  float noEnemiesTimer = 0.0f;

  // The flag is read from the store once and then served from the cache.
  static bool wasOpened();
  // Stores the flag and saves the store at once.
  static void setWasOpened();
  // Forgets the cached flag (tests, a store switched under the game).
  static void resetCache();

  void update() override;

 private:
  static inline bool opened = false;
  static inline bool cacheInited = false;
};
