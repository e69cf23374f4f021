/*
 * Turns a weapon id, counted from 1, into its entry in the zero-based price table.
 */
#include "game/player/Price.h"

#include <stdexcept>
#include <string>

int Price::get(int32_t weaponId) {
  if (weaponId < 1 || weaponId > static_cast<int32_t>(prices.size()))
    throw std::out_of_range("Unexpected weapon id: " + std::to_string(weaponId));
  return prices[static_cast<size_t>(weaponId - 1)];
}
