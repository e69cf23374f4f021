// What the configuration screen shows for each weapon, module and hull: its texts (its icon
// comes from Icons by the same number).
#pragma once

#include <string>

#include "engine/core/Math.h"

struct ConfigItem {
  int id;
  const std::string* name;
  const std::string* desc;
};

namespace ConfigItems {

inline constexpr eng::Color NOT_OWNED{0.3f, 0.3f, 0.3f, 1.0f};
inline constexpr eng::Color BLOCKED_TEXT{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr eng::Color EMPTY_ICON{0.16f, 0.2f, 0.25f, 1.0f};

// Top weapons 1..8, slot modules 9, 10, 12..19; nullptr for anything else (11 included).
// Regeneration carries the levels texts in the levels edition.
const ConfigItem* weapon(int id);
bool isTop(int id);
// Hull types 1..4; anything else reads as type 1.
const ConfigItem& tank(int tankType);

}  // namespace ConfigItems
