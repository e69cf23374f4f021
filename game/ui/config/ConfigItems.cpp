/*
 * Keeps the constant tables that turn a weapon, module or hull number into its texts. The rows
 * hold addresses of strings in Texts, so a caller reads the text as it stands at that moment. The
 * rows themselves live as long as the program, so a returned pointer or reference may be kept.
 */
#include "game/ui/config/ConfigItems.h"

#include <array>

#include "game/core/BuildConfig.h"
#include "game/ui/texts/Texts.h"

namespace {

const std::array<ConfigItem, 18>& weapons() {
  // The index cannot be worked out from the id: 11 is absent, so 12 sits at index 10. This is why
  // weapon searches by id.
  static const std::array<ConfigItem, 18> table = {{
      {1, &Texts::CONFIG_GUN_50, &Texts::CONFIG_GUN_50_DESC},
      {2, &Texts::CONFIG_ROCKETS_1, &Texts::CONFIG_ROCKETS_1_DESC},
      {3, &Texts::CONFIG_ROCKETS_2, &Texts::CONFIG_ROCKETS_2_DESC},
      {4, &Texts::CONFIG_GUN_150, &Texts::CONFIG_GUN_150_DESC},
      {5, &Texts::CONFIG_LASER, &Texts::CONFIG_LASER_DESC},
      {6, &Texts::CONFIG_WAVE, &Texts::CONFIG_WAVE_DESC},
      {7, &Texts::CONFIG_R_GUN, &Texts::CONFIG_R_GUN_DESC},
      {8, &Texts::CONFIG_PLASMA_GUN, &Texts::CONFIG_PLASMA_GUN_DESC},
      {9, &Texts::CONFIG_GUN_20, &Texts::CONFIG_GUN_20_DESC},
      {10, &Texts::CONFIG_DRONE_1, &Texts::CONFIG_DRONE_1_DESC},
      {12, &Texts::CONFIG_ART, &Texts::CONFIG_ART_DESC},
      {13, &Texts::CONFIG_DRONE_2, &Texts::CONFIG_DRONE_2_DESC},
      {14, &Texts::CONFIG_DRONE_3, &Texts::CONFIG_DRONE_3_DESC},
      {15, &Texts::CONFIG_DRONE_8, &Texts::CONFIG_DRONE_8_DESC},
      {16, &Texts::CONFIG_DRONE_9, &Texts::CONFIG_DRONE_9_DESC},
      {17, &Texts::CONFIG_SHIELD, &Texts::CONFIG_SHIELD_DESC},
      {18, &Texts::CONFIG_REGEN, &Texts::CONFIG_REGEN_DESC},
      {19, &Texts::CONFIG_MINES_SHOOTING, &Texts::CONFIG_MINES_SHOOTING_DESC},
  }};
  return table;
}

const ConfigItem kRegenLvls{18, &Texts::CONFIG_REGEN_LVLS, &Texts::CONFIG_REGEN_DESC_LVLS};

}  // namespace

namespace ConfigItems {

const ConfigItem* weapon(int id) {
  // Must come before the search, which would find the ordinary row for 18.
  if (id == 18 && BuildConfig::IS_LEVELS) return &kRegenLvls;
  for (const ConfigItem& item : weapons())
    if (item.id == id) return &item;
  return nullptr;
}

bool isTop(int id) { return id >= 1 && id <= 8; }

const ConfigItem& tank(int tankType) {
  static const std::array<ConfigItem, 4> table = {{
      {1, &Texts::tankBody01, &Texts::tankBody01Desc},
      {2, &Texts::tankBody02, &Texts::tankBody02Desc},
      {3, &Texts::tankBody03, &Texts::tankBody03Desc},
      {4, &Texts::tankBody04, &Texts::tankBody04Desc},
  }};
  // Type 3 reads table[2], while 0, 1 and 7 read table[0], so the index stays in range for any
  // number.
  return tankType >= 2 && tankType <= 4 ? table[tankType - 1] : table[0];
}

}  // namespace ConfigItems
