// The player's progress and current state; one per process, owned by Instance.
#pragma once

#include <set>
#include <string>

#include "engine/core/Math.h"
#include "game/player/PlayerBuildings.h"
#include "game/player/PlayerVehicleConfig.h"
#include "game/quests/Quest.h"

// Holds the player's progress and live state in plain public fields, which game code reads and
// writes directly. While a vehicle exists, its object record is the working copy of HP and shield:
// the vehicle loads both from here when it starts or is attached, then writes them back every
// frame. Artifacts, defeated bosses, buildings and the fit go the other way, as the vehicle
// watches them here and derives its limits from them.
class Player {
 public:
  static constexpr int LVL_MAX = 999;
  static constexpr char SEPARATOR = ',';

  Player();

  float x;
  float y;
  float levelsMenuX;
  float levelsMenuY;
  float xOrigin;
  float yOrigin;
  float angle = 90.0f;
  // These four match the base values of a fresh vehicle, 100 HP and 20 shield. A value written
  // here while a vehicle with a record is running is overwritten at its next frame, so change the
  // record instead.
  float hp = 100.0f;
  float shield = 20.0f;
  float hpMax = 100.0f;
  float shieldMax = 20.0f;
  bool isTouching = false;
  float touchStartX = 0.0f;
  float touchStartY = 0.0f;
  float reqDirectionRad = 0.0f;
  float reqForce = 0.0f;
  int resources = 0;
  int technology = 0;
  int onLvlResources = 0;
  int onLvlTechnology = 0;
  // A set, so a kind taken twice counts once; the size adds 1 maximum HP per artifact before the
  // hull multiplier.
  std::set<std::string> artifacts;
  std::set<int> purchasedWeapon;
  // Each distinct boss adds 2 points of maximum shield before the hull multiplier.
  std::set<std::string> defeatedBosses;
  std::set<int> purchasedTanks;
  PlayerBuildingsCache buildings;
  int canReturnPenaltyRes = 0;
  int canReturnPenaltyTech = 0;
  float screenTintTime = 0.0f;
  eng::Color screenTintColor = eng::Color::clear();
  // Edits need no notification: the vehicle compares this with its applied copy every frame and
  // refits on a difference.
  PlayerVehicleConfig config;
  float playerVellStartX;
  float playerVellStartY;
  float playerLevelsMenuStartX;
  float playerLevelsMenuStartY;
  float playerLevelsGameStartX;
  float playerLevelsGameStartY;
  float playerAnyStartX;
  float playerAnyStartY;
  Quest currentQuest;
  std::string sosCombatEnemyAddedType;
  int lastQuest1 = 0;
  int lastQuest2 = 0;
  int completedQuests = 0;
  int lvl = 1;
  float exp = 0.0f;
  int requestedLvl = 1;
  int lvlStage = 1;
  int lvlStageMax = 5;
  int lvlGroundCombination = 0;
  int enemiesOnLlvRemains = 0;
  bool lvlSuccessFinished = false;
  int maxFinishedLvl = 0;
  int respOnLvlCnt = 0;
  int confirmedPrivacyPolicyVersion = 0;
  int lvlResBonus = 0;
  int lvlTechBonus = 0;
  bool firstStartLogged = false;
  bool isLoaded = false;

  static float calcExpForNextLvl(int currLvl);
  static int calcResBonus(int requestedLvl);
  static int calcTechBonus(int requestedLvl);
  float getDamageLvlMult() const;
  float getDamageTotalMult() const;
  // Adds experience and raises the level as far as it reaches; returns the levels gained.
  int addExp(float reward);

  // Stored record: one key per field under the edition's prefix.
  static std::string getSavePrefix();
  void loadIfNeeded();
  void save();
  float loadX() const;
  float loadY() const;

  static std::string getStringFromArtifacts(const std::set<std::string>& artifacts);
  static std::string getStringFromPurchasedWeapon(const std::set<int>& weapons);
  static std::string getStringFromBosses(const std::set<std::string>& bosses);
  static std::string getStringFromTanks(const std::set<int>& tanks);
  static std::string getStringFromBuildings(const PlayerBuildingsCache& buildings);
  static void fillArtifactsFromString(std::set<std::string>& artifacts, const std::string& artifactsString);
  static void fillPurchasedWeaponFromString(std::set<int>& weapons, const std::string& weaponsString);
  static void fillBossesFromString(std::set<std::string>& bosses, const std::string& bossesString);
  static void fillTanksFromString(std::set<int>& tanks, const std::string& storedString);
  static void fillBuildingsFromString(PlayerBuildingsCache& buildings, const std::string& storedString);
};
