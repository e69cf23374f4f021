/*
 * Looks up hull prices in a small fixed table and checks them against the player's two currencies.
 */
#include "game/player/PlayerTankType.h"

#include <array>
#include <stdexcept>
#include <string>

#include "game/player/Player.h"

namespace {

struct TankPrice {
  int tankType;
  PriceInfo price;
};

constexpr std::array<TankPrice, 4> kPrices = {{
    {PlayerTankType::T01, {0, 0}},
    {PlayerTankType::T02, {0, 500}},
    {PlayerTankType::T03, {100, 0}},
    {PlayerTankType::T04, {1000, 0}},
}};

}  // namespace

// Both amounts must be covered, and an exact match is enough. Nothing is deducted here, so the
// buyer has to subtract the price.
bool PriceInfo::canBuy(const Player& player) const { return player.resources >= res && player.technology >= tech; }

PriceInfo PlayerTankType::getPrice(int tankType) {
  for (const TankPrice& p : kPrices)
    if (p.tankType == tankType) return p.price;
  throw std::out_of_range("Unexpected tank type: " + std::to_string(tankType));
}
