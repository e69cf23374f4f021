/*
 * Holds one table of six distances per edition and picks between them by BuildConfig::IS_LEVELS
 * whenever a range is asked for.
 */
#include "game/weapons/WeaponRange.h"

#include "game/core/BuildConfig.h"
#include "game/world/Cell.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);

struct Ranges {
  float playerShootingMine;
  float medium;
  float mediumPlus;
  float mines;
  float large;
  float extraLarge;
};

// Values follow the field order of Ranges, where mines stands before large: 5.0 cells is 310
// points here and 6.0 cells is 372 in LEVELS.
constexpr Ranges OPEN_WORLD{2.8f * C, 3.7f * C, 3.7f * C + 0.1f * C, 5.0f * C, 4.1f * C, 4.5f * C};
constexpr Ranges LEVELS{3.8f * C, 4.7f * C, 4.8f * C, 6.0f * C, 5.1f * C, 5.5f * C};

const Ranges& ranges() { return BuildConfig::IS_LEVELS ? LEVELS : OPEN_WORLD; }

}  // namespace

float WeaponRange::PLAYER_SHOOTING_MINE() { return ranges().playerShootingMine; }
float WeaponRange::MEDIUM() { return ranges().medium; }
float WeaponRange::MEDIUM_PLUS() { return ranges().mediumPlus; }
float WeaponRange::MINES() { return ranges().mines; }
float WeaponRange::LARGE() { return ranges().large; }
float WeaponRange::EXTRA_LARGE() { return ranges().extraLarge; }
