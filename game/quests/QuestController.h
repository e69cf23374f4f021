// The open world's tasks, one at a time: once the player has been idle in a quiet spot
// for a while, a region's quest image gives a type and a target cell; each type
// completes in its own way and pays resources and technology.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/Progress.h"
#include "game/core/Tasks.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestRegionRequest.h"
#include "game/world/Cell.h"
#include "game/world/XY.h"

class BaseObj;
class GameRandom;

class QuestController {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr const char* targetObjPrefab = "prefabs/quest-target";
  static constexpr float NO_ENEMY_DIST = 6.0f * C;
  static constexpr float NO_INTER_DIST = 2.5f * C;
  static constexpr float WITHOUT_QUEST_BASE_TIME = 60.0f;
  static constexpr float MAX_DIFF_FOR_SEARCH = 0.1f * C;
  static constexpr float SOS_C_DIST_TO_ADD_ENEMY = 3.5f * C;
  static constexpr float SOS_C_DIST_TO_DIALOG = 2.0f * C;
  static constexpr float SOS_C_NO_ENEMY_DIST = 4.0f * C;
  static constexpr float SOS_FIX_DIST_TO_ADD = 12.0f * C;
  static constexpr float DIST_SCOUT = 0.8f * C;
  static constexpr float DIST_CHECKOUT = 1.5f * C;
  static constexpr float DIST_DESTROY = 12.0f * C;
  static constexpr float DIST_SOS_COMBAT = 12.0f * C;
  static constexpr float DIST_SOS_FIX = 1.5f * C;

  QuestController();
  ~QuestController();
  QuestController(const QuestController&) = delete;
  QuestController& operator=(const QuestController&) = delete;

  std::vector<DelayedTask> delayedTasks;
  PeriodicTask<bool> enemiesNearCheckSosCombat;
  PeriodicTask<bool> enemiesNearCheckNewQuest;
  PeriodicTask<bool> interactableNearCheckNewQuest;
  Progress newQuestConditionsDelay;
  XYInt lastRegionIndex{-1, -1};
  std::unique_ptr<QuestRegionRequest> request;
  eng::ObjRef targetObj;
  float withoutQuestTime = WITHOUT_QUEST_BASE_TIME / 2.0f;
  float delayToNextQuest = WITHOUT_QUEST_BASE_TIME;
  float distCache = 0.0f;
  bool scoutRadarPlaced = false;
  int inSessionCompletedQuests = 0;
  // Where the draws come from: the shared generator when null (tests script their own).
  GameRandom* drawsFrom = nullptr;

  void cycle();
  void onScoutRadarFinished();
  void onScoutRadarDestroyed() { scoutRadarPlaced = false; }
  void onCheckoutCompleted();
  void onSosCombatCompleted();
  void onSosFixCompleted();
  void onGameSceneDestroy();
  float getDistCache() const { return distCache; }

  int generateNextQuestType(const QuestRegionRequest::Data& regionQuests);
  static void applyTargetXY(Quest& quest, const XY& target, const XYInt& region);
  void rewardWithBubble(int resMin, int resMax, int techMin, int techMax);
  void increaseCounter();
  void defineDelayToNextQuest();
  void showCommonDoneBubble();
  void resetTargetGameObj();
  static std::shared_ptr<BaseObj> findUnmovableEnemyInPosition(float x, float y);
  static std::shared_ptr<BaseObj> findUnmovableInPosition(float x, float y);

 private:
  void cycleActive();
  void cycleNoQuest();
  bool newQuestConditionsHold();
  void startRequest();
  void startQuest(const QuestRegionRequest::Data& data, const XYInt& region);
  void cycleDestroy(float dist);
  void cycleSosCombat(float dist);
  void cycleSosFix(float dist);
  // The common end of every completion, with its reward.
  void complete(int resMin, int resMax, int techMin, int techMax);
  // Takes what stands at the target out of the world.
  static void removeAtTarget(const std::shared_ptr<BaseObj>& obj);
  static void offerPrompt(int kind, bool near, const XY& at);
};
