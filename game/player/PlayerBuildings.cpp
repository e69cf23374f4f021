/*
 * Converts building positions between world points, global cells and region-plus-cell pairs, and
 * keeps the collection of the player's buildings. A building stores only its region and cell
 * indices, and every other coordinate is computed from them. The cache derives a cell map and four
 * counters from its list; both ways of changing it end in set, which rebuilds them together so
 * that they agree.
 */
#include "game/player/PlayerBuildings.h"

#include "engine/core/Log.h"
#include "game/core/BuildConfig.h"
#include "game/world/Cell.h"
#include "game/world/Region.h"

namespace {

// Drops trailing zeros for the log: 1.5 goes from "1.500000" to "1.5", and 2 from "2.000000"
// through "2." to "2". The search stops at the point, so 100 keeps its own zeros.
std::string fmt(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

PlayerBuilding::PlayerBuilding(int regionX, int regionY, int cellX, int cellY, std::string type)
    : regionX(regionX), regionY(regionY), cellX(cellX), cellY(cellY), type(std::move(type)) {}

PlayerBuilding::PlayerBuilding(float x, float y, std::string type_)
    : regionX(Region::getIndexForWorldPosition(x)),
      regionY(Region::getIndexForWorldPosition(y)),
      cellX(Cell::getIndexForPosition(Region::getInRegionPosition(x))),
      cellY(Cell::getIndexForPosition(Region::getInRegionPosition(y))),
      type(std::move(type_)) {
  if (BuildConfig::IS_FULL_RELEASE) return;
  eng::Log::info("PlayerBuilding region: " + std::to_string(regionX) + " / " + std::to_string(regionY) +
                 ", cell: " + std::to_string(cellX) + " / " + std::to_string(cellY) + ",   xy: " + fmt(x) + " / " +
                 fmt(y));
  // The indices give back only the cell's origin, so this check passes just for positions lying
  // exactly on one; a point inside a cell is logged as an error but still stored.
  if (calcGlobalX() != x || calcGlobalY() != y)
    eng::Log::error("PlayerBuilding wrong calculation: " + fmt(x) + " -> " + fmt(calcGlobalX()) + ", " + fmt(y) +
                    " -> " + fmt(calcGlobalY()));
}

// Quotient is the region, remainder the cell: if a region had 10 cells a side, global cell 23
// would be region 2, cell 3, and calcCellGlobalX would return 3 + 2 * 10 = 23.
PlayerBuilding PlayerBuilding::fromCellGlobalXY(int cellGlobalX, int cellGlobalY, std::string type) {
  return PlayerBuilding(cellGlobalX / Region::CELLS_IN_REGION, cellGlobalY / Region::CELLS_IN_REGION,
                        cellGlobalX % Region::CELLS_IN_REGION, cellGlobalY % Region::CELLS_IN_REGION,
                        std::move(type));
}

int PlayerBuilding::calcCellGlobalX() const { return cellX + regionX * Region::CELLS_IN_REGION; }
int PlayerBuilding::calcCellGlobalY() const { return cellY + regionY * Region::CELLS_IN_REGION; }
float PlayerBuilding::calcGlobalX() const {
  return static_cast<float>(regionX * Region::POINTS_IN_REGION + cellX * Cell::POINTS_IN_CELL);
}
float PlayerBuilding::calcGlobalY() const {
  return static_cast<float>(regionY * Region::POINTS_IN_REGION + cellY * Cell::POINTS_IN_CELL);
}

void PlayerBuildingsCache::set(const std::vector<PlayerBuilding>& newBuildings) {
  buildings = newBuildings;
  buildingsByGlobalCellPosition.clear();
  cnt_1 = cnt_2 = cnt_3 = cnt_4 = 0;
  for (const PlayerBuilding& b : buildings) {
    // When two entries share a cell, the later type wins in the map.
    buildingsByGlobalCellPosition.insert_or_assign(b.calcCellGlobalXY(), b.type);
    if (b.type == PlayerBuilding::PLAYER_BUILDING_1) ++cnt_1;
    if (b.type == PlayerBuilding::PLAYER_BUILDING_2) ++cnt_2;
    if (b.type == PlayerBuilding::PLAYER_BUILDING_3) ++cnt_3;
    if (b.type == PlayerBuilding::PLAYER_BUILDING_4) ++cnt_4;
  }
}

void PlayerBuildingsCache::add(const PlayerBuilding& newBuilding) {
  XYInt2 cell = newBuilding.calcCellGlobalXY();
  if (buildingsByGlobalCellPosition.contains(cell)) {
    eng::Log::error("Duplicated building: " + std::to_string(cell.x) + " / " + std::to_string(cell.y) + ", " +
                    newBuilding.type);
    return;
  }
  // Works on a copy and hands it to set, so the map and counters are never updated separately.
  // Each call therefore costs time in proportion to the whole list.
  std::vector<PlayerBuilding> next = buildings;
  next.push_back(newBuilding);
  set(next);
}
