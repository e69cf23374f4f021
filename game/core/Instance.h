// The one process-wide owner of the game's long-lived state; created on first use and
// kept across scene changes.
#pragma once

#include <memory>

#include "game/core/GameData.h"
#include "game/core/GameRandom.h"
#include "game/core/ScenesTracker.h"
#include "game/core/TimeController.h"
#include "game/map/OpenedMapController.h"
#include "game/player/Player.h"
#include "game/presentation/CamEdgesTracker.h"
#include "game/presentation/MenuSceneCamPosition.h"
#include "game/quests/QuestController.h"
#include "game/services/MonetisationController.h"
#include "game/ui/dialogs/ActiveCommunications.h"

class Instance {
 public:
  static Instance& GET();
  // Replaces the instance with a new one (tests; both editions in one process).
  static void resetForTests();
  // Seeds the shared generator of instances made from now on (else --seed, else the clock).
  static void setSeed(uint32_t seed);

  // Members in construction order; none reads GET while being built.
  GameRandom random;
  ScenesTracker scenes;
  Player player;
  TimeController timeController;
  GameData gameData;
  CamEdgesTracker camEdgesTracker;
  ActiveCommunications activeCommunications;
  MenuSceneCamPosition menuCamPosition;
  OpenedMapController openedMapController;
  MonetisationController monetisation;
  QuestController questController;

  static void init();

 private:
  explicit Instance(uint32_t seed);
  Instance();
  static std::unique_ptr<Instance>& slot();
};
