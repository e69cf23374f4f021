// Ground kinds stacked by altitude and the tile kinds laid for each.
#include <unordered_map>

#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;

// One row of tile kinds for a ground: the 2x2 tile, then the three pieces laid where it adjoins
// another ground. The fields are views, so the text they point to has to outlive the static table
// below.
struct GroundTiles {
  std::string_view big;
  std::string_view left;
  std::string_view botRight;
  std::string_view botRightSmall;
};

// Keyed by the plain and the 2x2 kinds; the adjoin getters treat both alike.
const std::unordered_map<std::string_view, GroundTiles>& tilesByGround() {
  // Filled by the first caller and only read afterwards; the language runs this initialiser once
  // even if two threads arrive together.
  static const std::unordered_map<std::string_view, GroundTiles> table = [] {
    // The lowest grass has no adjoining pieces of its own and repeats its plain tile, which is
    // also what the getters fall back to.
    const GroundTiles grass01{F::GRASS_01_2x2, F::GRASS_01, F::GRASS_01, F::GRASS_01};
    const GroundTiles grass02{F::GRASS_02_2x2, F::GRASS_02_ADJ_LEFT, F::GRASS_02_ADJ_BOT_RIGHT,
                              F::GRASS_02_ADJ_BOT_RIGHT_S};
    const GroundTiles dirt{F::DIRT_2x2, F::DIRT_ADJ_LEFT, F::DIRT_ADJ_BOT_RIGHT, F::DIRT_ADJ_BOT_RIGHT_S};
    const GroundTiles sand{F::SAND_2x2, F::SAND_ADJ_LEFT, F::SAND_ADJ_BOT_RIGHT, F::SAND_ADJ_BOT_RIGHT_S};
    const GroundTiles dark{F::DARK_GROUND_2x2, F::DARK_GROUND_ADJ_LEFT, F::DARK_GROUND_ADJ_BOT_RIGHT,
                           F::DARK_GROUND_ADJ_BOT_RIGHT_S};
    const GroundTiles snow{F::SNOW_2x2, F::SNOW_ADJ_LEFT, F::SNOW_ADJ_BOT_RIGHT, F::SNOW_ADJ_BOT_RIGHT_S};
    const GroundTiles tiles{F::TILES_2x2, F::TILES_ADJ_LEFT, F::TILES_ADJ_BOT_RIGHT, F::TILES_ADJ_BOT_RIGHT_S};
    // TILES_LOW shares the row of TILES although their altitudes differ (-1 against 6), so the two
    // look alike but stack differently.
    return std::unordered_map<std::string_view, GroundTiles>{
        {F::GRASS_01, grass01}, {F::GRASS_01_2x2, grass01}, {F::GRASS_02, grass02}, {F::GRASS_02_2x2, grass02},
        {F::DIRT, dirt},        {F::DIRT_2x2, dirt},        {F::SAND, sand},        {F::SAND_2x2, sand},
        {F::DARK_GROUND, dark}, {F::DARK_GROUND_2x2, dark}, {F::SNOW, snow},        {F::SNOW_2x2, snow},
        {F::TILES, tiles},      {F::TILES_LOW, tiles},      {F::TILES_2x2, tiles}};
  }();
  return table;
}

// The pointer stays valid for the whole run because the table never changes once built.
const GroundTiles* findTiles(std::string_view groundType) {
  auto it = tilesByGround().find(groundType);
  return it == tilesByGround().end() ? nullptr : &it->second;
}

}  // namespace

// The 2x2 kinds are absent here, so isAbove() has to be asked about plain kinds: SAND over DIRT is
// 3 > 2 and true, while DIRT_2x2 over GRASS_01 is false.
const std::unordered_map<std::string_view, int>& RegionsLoader::groundAltitude() {
  static const std::unordered_map<std::string_view, int> table = {
      {F::TILES_LOW, -1}, {F::GRASS_01, 0},    {F::GRASS_02, 1}, {F::DIRT, 2},
      {F::SAND, 3},       {F::DARK_GROUND, 4}, {F::SNOW, 5},     {F::TILES, 6}};
  return table;
}

bool RegionsLoader::isAbove(std::string_view groundType1, std::string_view groundType2) {
  const auto& altitude = groundAltitude();
  auto a = altitude.find(groundType1);
  auto b = altitude.find(groundType2);
  return a != altitude.end() && b != altitude.end() && a->second > b->second;
}

std::string_view RegionsLoader::getBigGroudType(std::string_view originGroundType) {
  // Only the plain kinds have a big tile; anything else stays as it is.
  if (!ObjFactory::isGround(originGroundType)) return originGroundType;
  // The lookup result is used without a null test: every kind that isGround() accepts needs a row
  // in tilesByGround(). Add both together.
  return findTiles(originGroundType)->big;
}

std::string_view RegionsLoader::getLeftAdjoin(std::string_view groundType) {
  const GroundTiles* t = findTiles(groundType);
  // An unknown kind falls back to plain GRASS_01, so callers get a tile kind to lay and never an
  // empty view.
  return t ? t->left : F::GRASS_01;
}

std::string_view RegionsLoader::getBotRightAdjoin(std::string_view groundType) {
  const GroundTiles* t = findTiles(groundType);
  return t ? t->botRight : F::GRASS_01;
}

std::string_view RegionsLoader::getBotRightSmallAdjoin(std::string_view groundType) {
  const GroundTiles* t = findTiles(groundType);
  return t ? t->botRightSmall : F::GRASS_01;
}
