/*
 * Holds the player's starting positions and the arithmetic of levels, bonuses and damage. The
 * build kind picks the start position and the weight of damage buildings, and addExp spends
 * experience against calcExpForNextLvl.
 */
#include "game/player/Player.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/BuildConfig.h"
#include "game/world/Cell.h"
#include "game/world/Region.h"

namespace {

constexpr float kRegion = static_cast<float>(Region::POINTS_IN_REGION);
constexpr float kCell = static_cast<float>(Cell::POINTS_IN_CELL);

}  // namespace

Player::Player()
    : playerVellStartX(10.0f * kRegion + 25.0f * kCell),
      playerVellStartY(10.0f * kRegion + 4.0f * kCell),
      playerLevelsMenuStartX(3.5f * kRegion),
      playerLevelsMenuStartY(3.5f * kRegion),
      playerLevelsGameStartX(3.5f * kRegion),
      playerLevelsGameStartY(3.0f * kRegion + 10.0f * kCell) {
  playerAnyStartX = BuildConfig::IS_LEVELS ? playerLevelsMenuStartX : playerVellStartX;
  playerAnyStartY = BuildConfig::IS_LEVELS ? playerLevelsMenuStartY : playerVellStartY;
  // The origin is also where LifeController puts the player after a death.
  x = levelsMenuX = xOrigin = playerAnyStartX;
  y = levelsMenuY = yOrigin = playerAnyStartY;
}

float Player::calcExpForNextLvl(int currLvl) {
  if (currLvl <= 0) {
    eng::Log::error("Unexpected lvl: " + std::to_string(currLvl));
    return 3.0f;
  }
  // Three more per level: level 1 needs 3, level 2 needs 6.
  return static_cast<float>((currLvl - 1) * 3 + 3);
}

int Player::calcResBonus(int requestedLvl) {
  if (requestedLvl == 3) return 1;
  int b = requestedLvl % 2 != 0 ? requestedLvl / 5 : 0;
  if (requestedLvl >= 6 && (requestedLvl + 2) % 7 == 0) ++b;
  // Halves larger bonuses, so 2 becomes 1 and both 3 and 4 become 2. Level 19 gives 19 / 5 = 3,
  // plus 1 as 21 divides by 7, and ends at 2.
  if (b >= 2) b = (b - 1) / 2 + 1;
  return b;
}

int Player::calcTechBonus(int requestedLvl) {
  // Even levels count here and odd ones in calcResBonus. Level 14 gives 2, plus 1 for the seventh
  // level, which the halving turns into 2.
  int b = requestedLvl % 2 == 0 ? requestedLvl / 5 : 0;
  if (requestedLvl % 7 == 0) ++b;
  if (b >= 2) b = (b - 1) / 2 + 1;
  return b;
}

float Player::getDamageLvlMult() const { return 1.0f + static_cast<float>(lvl - 1) / 100.0f; }

float Player::getDamageTotalMult() const {
  float m = BuildConfig::IS_LEVELS ? 3.0f : 1.0f;
  float d = static_cast<float>(buildings.getDamageCount());
  // At level 11 with a damage count of 4, a levels build gives 1 + 0.10 + 0.12 = 1.22.
  return 1.0f + static_cast<float>(lvl - 1) / 100.0f + m * d / 100.0f;
}

int Player::addExp(float reward) {
  if (lvl > LVL_MAX - 1) return 0;
  exp += reward;
  int gained = 0;
  // One reward can pass several levels: 10 at level 1 with no experience pays 3, then 6, leaving 1
  // at level 3, and returns 2.
  while (exp >= calcExpForNextLvl(lvl)) {
    exp -= calcExpForNextLvl(lvl);
    ++lvl;
    ++gained;
  }
  return gained;
}
