// The hull types the player can own, with what each costs.
#pragma once

class Player;

// A price in the two currencies.
struct PriceInfo {
  int res = 0;
  int tech = 0;

  bool canBuy(const Player& player) const;
};

class PlayerTankType {
 public:
  static constexpr int T01 = 1;
  static constexpr int T02 = 2;
  static constexpr int T03 = 3;
  static constexpr int T04 = 4;

  // Throws std::out_of_range for a type that is not in the catalogue.
  static PriceInfo getPrice(int tankType);
};
