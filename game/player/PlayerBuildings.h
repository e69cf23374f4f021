// The player's buildings: where each stands and how many of each kind there are.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/world/XY.h"

// One building, identified by its region, its cell within that region and its type string. Global
// cell indices run across regions and serve as the key by which the cache finds a building, while
// calcGlobalX and calcGlobalY give the world position of the cell's origin.
class PlayerBuilding {
 public:
  static constexpr const char* PLAYER_BUILDING_1 = "8A9951FF";
  static constexpr const char* PLAYER_BUILDING_2 = "8A9952FF";
  static constexpr const char* PLAYER_BUILDING_3 = "8A9953FF";
  static constexpr const char* PLAYER_BUILDING_4 = "8A9954FF";

  PlayerBuilding(int regionX, int regionY, int cellX, int cellY, std::string type);
  // From a world position: region indices, then the cell inside the region.
  PlayerBuilding(float x, float y, std::string type);
  static PlayerBuilding fromCellGlobalXY(int cellGlobalX, int cellGlobalY, std::string type);

  int calcCellGlobalX() const;
  int calcCellGlobalY() const;
  XYInt2 calcCellGlobalXY() const { return XYInt2(calcCellGlobalX(), calcCellGlobalY()); }
  float calcGlobalX() const;
  float calcGlobalY() const;

  int regionX;
  int regionY;
  int cellX;
  int cellY;
  std::string type;
};

class PlayerBuildingsCache {
 public:
  void set(const std::vector<PlayerBuilding>& newBuildings);
  void add(const PlayerBuilding& newBuilding);
  const std::vector<PlayerBuilding>& get() const { return buildings; }
  const std::unordered_map<XYInt2, std::string>& getByGlobalCellPosition() const {
    return buildingsByGlobalCellPosition;
  }
  int getCount() const { return static_cast<int>(buildings.size()); }
  // The four counters are tied to bonuses here: kind 1 raises shield regeneration, 2 maximum HP, 3
  // maximum shield and 4 damage.
  int getShieldRegenCount() const { return cnt_1; }
  int getHpCount() const { return cnt_2; }
  int getShieldCount() const { return cnt_3; }
  int getDamageCount() const { return cnt_4; }

 private:
  // The list is the source; the map and counters below are derived from it and must change only
  // through set.
  std::vector<PlayerBuilding> buildings;
  std::unordered_map<XYInt2, std::string> buildingsByGlobalCellPosition;
  int cnt_1 = 0;
  int cnt_2 = 0;
  int cnt_3 = 0;
  int cnt_4 = 0;
};
