// Level generator: pattern choice, the pattern images' preparation and the scatter
// of mines, pickups, support items and ruins over free ground.
#include <algorithm>
#include <cmath>

#include "engine/resources/ColorText.h"
#include "game/objects/BaseObj.h"
#include "game/core/GameRandom.h"
#include "game/core/StringPickers.h"
#include "game/world/LvlPreparation.h"
#include "game/world/LvlsTables.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;

// Every step gives up after about this many draws, so a crowded pattern cannot hang a build.
constexpr int ATTEMPTS_LIMIT = 1000;

// In C++ the remainder takes the sign of the dividend, so -1 % 14 is -1; adding 14 and reducing
// again gives 13, a usable index. `mod` must be above zero.
int positiveMod(int value, int mod) { return ((value % mod) + mod) % mod; }

// Kind ids are hex colour codes, so an id can be written straight into an image as a pixel. Text
// that does not parse becomes a default Color32.
eng::Color colorOf(std::string_view kind) { return eng::toColor(eng::parseHex(kind).value_or(eng::Color32{})); }

bool isGreenGround(std::string_view g) { return g == F::GRASS_01 || g == F::GRASS_02 || g == F::SNOW; }

// Levels count from 1 and are clamped at both ends: with five lists, level 0 and 1 use index 0 and
// level 9 uses index 4. `lists` must not be empty, or the index becomes -1.
const KindList& listForLvl(const std::vector<KindList>& lists, int lvl) {
  int index = std::min(std::max(lvl - 1, 0), static_cast<int>(lists.size()) - 1);
  return lists[static_cast<size_t>(index)];
}

// Draws free cells that are not taken yet and lie outside the player's start bands.
class CellPicker {
 public:
  // Keeps references to its arguments, so it must not outlive the calling step. `added` is seen
  // live: a cell that place() appends is refused by the very next pick.
  CellPicker(const std::vector<XYIntStruct>& freeLvlGround, const std::vector<XYIntStruct>& added, int regionGlobalX,
             int regionGlobalY, const RegionBuildPlayer& player, float startDistance, GameRandom& rnd)
      : free(freeLvlGround),
        added(added),
        rx(regionGlobalX),
        ry(regionGlobalY),
        player(player),
        startDistance(startDistance),
        rnd(rnd) {}

  // Counts each rejected cell into `attempts`; nothing once `exhausted(attempts)`.
  template <class Exhausted>
  const XYIntStruct* pick(int& attempts, Exhausted exhausted) const {
    // Draws with replacement until a cell fits. `free` must not be empty; the steps ensure that by
    // returning when scatterCount() gives 0, as it does for fewer than four free cells.
    while (true) {
      const XYIntStruct& cell = free[static_cast<size_t>(rnd.next(static_cast<int>(free.size())))];
      if (acceptable(cell)) return &cell;
      ++attempts;
      // The budget is tested only after a rejection, so a cell that fits is returned even when
      // `attempts` is already past the limit.
      if (exhausted(attempts)) return nullptr;
    }
  }

  // Cell coordinates are local to the region; the region's own offset is added to get world
  // points.
  float worldX(const XYIntStruct& c) const {
    return static_cast<float>(rx * Region::POINTS_IN_REGION + c.x * Cell::POINTS_IN_CELL);
  }
  float worldY(const XYIntStruct& c) const {
    return static_cast<float>(ry * Region::POINTS_IN_REGION + c.y * Cell::POINTS_IN_CELL);
  }

 private:
  bool acceptable(const XYIntStruct& c) const {
    if (std::find(added.begin(), added.end(), c) != added.end()) return false;
    // Both axes must be far enough, which rules out a whole column and a whole row band around the
    // start. With a distance of three cells, a cell 20 to the right but only 1 up is refused;
    // exactly three on both axes is accepted.
    return std::fabs(worldX(c) - player.playerLevelsGameStartX) >= startDistance &&
           std::fabs(worldY(c) - player.playerLevelsGameStartY) >= startDistance;
  }

  const std::vector<XYIntStruct>& free;
  const std::vector<XYIntStruct>& added;
  int rx, ry;
  const RegionBuildPlayer& player;
  float startDistance;
  GameRandom& rnd;
};

// Marks the cell as taken and files the new record in the chunk that holds it. `create` must yield
// a record for `kind`, as it is used at once.
void place(Region& region, std::vector<XYIntStruct>& added, const CellPicker& picker, const XYIntStruct& cell,
           std::string_view kind) {
  added.push_back(cell);
  auto record = ObjFactory::create(kind, picker.worldX(cell), picker.worldY(cell));
  record->justUpdateChunkIndex();
  const int cx = Region::getChunkLocalIndexForCell(cell.x), cy = Region::getChunkLocalIndexForCell(cell.y);
  region.getChunkForLocalIndex(cx, cy).objects().push_back(std::move(record));
}

// Integer division, capped at a quarter of the free cells so that random picking still finds room:
// 900 ground cells with divisor 40 give 22, but 60 free cells cut that to 15.
int scatterCount(int lvlGroundCount, int divisor, const std::vector<XYIntStruct>& freeLvlGround) {
  return std::min(lvlGroundCount / divisor, static_cast<int>(freeLvlGround.size()) / 4);
}

// Resources, support and ruins: one attempt per object and per rejected cell.
void scatter(const KindList& kinds, int count, float startDistance, const std::vector<XYIntStruct>& freeLvlGround,
             std::vector<XYIntStruct>& added, Region& region, int rx, int ry, const RegionBuildPlayer& player,
             GameRandom& rnd) {
  if (count <= 0) return;
  CellPicker picker(freeLvlGround, added, rx, ry, player, startDistance, rnd);
  // One budget for the whole call, not per object, so a crowded region ends the step early with
  // fewer objects.
  int attempts = 0;
  for (int i = 0; i < count; ++i) {
    ++attempts;
    const XYIntStruct* cell = picker.pick(attempts, [](int a) { return a >= ATTEMPTS_LIMIT; });
    // Drawn before the cell is tested, so a failed pick still uses up one number. Moving it below
    // the return would shift all later draws from `rnd`.
    const std::string& kind = kinds[static_cast<size_t>(rnd.next(static_cast<int>(kinds.size())))];
    if (!cell) return;
    place(region, added, picker, *cell, kind);
  }
}

}  // namespace

// prepare() picks a pair by its position, so reordering or inserting rows changes the ground that
// existing combination numbers give. A pair may name one kind twice, which makes uniform ground.
const std::vector<LvlGroundCombination>& RegionsLoader::lvlGroundCombinations() {
  static const std::vector<LvlGroundCombination> table = {
      {F::GRASS_01, F::SAND},        {F::TILES_LOW, F::SAND},    {F::GRASS_01, F::SNOW},
      {F::DIRT, F::DARK_GROUND},     {F::GRASS_01, F::GRASS_02}, {F::DIRT, F::SAND},
      {F::GRASS_01, F::DIRT},        {F::DIRT, F::SNOW},         {F::DARK_GROUND, F::DARK_GROUND},
      {F::GRASS_01, F::DARK_GROUND}, {F::SNOW, F::SNOW},         {F::SAND, F::DARK_GROUND},
      {F::DARK_GROUND, F::SNOW},     {F::TILES_LOW, F::SNOW}};
  return table;
}

int RegionsLoader::generateLvlPatternNum(const LvlInfo& lvlInfo) {
  const auto& order = LvlsOrder::order();
  // Numbers the stages in one run from 0: with stageMax 5, level 3 stage 2 gives 2 + 5 * 2 - 1 =
  // 11. Past the end of the order the run wraps to its start.
  int index = lvlInfo.stage + lvlInfo.stageMax * (lvlInfo.lvl - 1) - 1;
  return order[static_cast<size_t>(positiveMod(index, static_cast<int>(order.size())))];
}

// Rewrites both images in place, turning pattern markers into real kinds, and returns the figures
// the scatter steps need. A second run on the same images would not find the enemy markers again.
LvlPreparation LvlPreparation::prepare(RegionPixels& pixelsObj, RegionPixels& pixelsGround, const LvlInfo& lvlInfo,
                                       int lvlGroundCombination, GameRandom& rnd) {
  LvlPreparation result;
  const auto& combinations = RegionsLoader::lvlGroundCombinations();
  const LvlGroundCombination& pair =
      combinations[static_cast<size_t>(positiveMod(lvlGroundCombination, static_cast<int>(combinations.size())))];

  const eng::Color g1 = colorOf(pair.g1), g2 = colorOf(pair.g2);
  for (eng::Color& px : pixelsGround.pixels) {
    // Only partly transparent pixels are pattern ground; opaque and clear ones stay. Of those, all
    // but lvlsGround02 take the first colour, and each adds to the count from which enemies and
    // scattered objects are derived.
    if (!(px.a > 0.0f && px.a < 1.0f)) continue;
    px = eng::toHex(px) == RegionsLoader::lvlsGround02 ? g2 : g1;
    ++result.lvlGroundCount;
  }

  // The order of the pair matters: GRASS_01 with DIRT counts as green, DIRT with SNOW does not.
  // Green ground gets no lava, and its stones become trees below.
  const bool green = isGreenGround(pair.g1) && (isGreenGround(pair.g2) || pair.g2 == F::DIRT);
  result.lavaCanBeAdded = !green;

  const int lvl = lvlInfo.lvl;
  const auto& enemyLists = LvlsEnemies::lvlsEmenies();
  const int lastList = static_cast<int>(enemyLists.size()) - 1;
  // A copy, because a kind may be appended for certain stages and the shared table must stay as it
  // is.
  KindList enemies = enemyLists[static_cast<size_t>(lvl < 1 ? 0 : std::min(lvl - 1, lastList))];
  // Levels beyond the last list reuse it and gain enemies instead: with 10 lists, level 30 gives
  // 30 - 1 - 9 = 20, which adds two.
  const int extra = std::max(0, lvl - 1 - lastList);
  if ((lvl == 1 && (lvlInfo.stage == 3 || lvlInfo.stage == 4)) || (lvl == 2 && lvlInfo.stage == 3))
    enemies.emplace_back(F::TANK_18);
  // Set ahead of the early return below, so a pattern that gets no enemies still reports it.
  result.isLastStage = lvlInfo.stage == lvlInfo.stageMax;

  const eng::Color tree = colorOf(F::TREE);
  std::vector<size_t> spots;
  for (size_t i = 0; i < pixelsObj.pixels.size(); ++i) {
    eng::Color& px = pixelsObj.pixels[i];
    if (px.a != 1.0f) continue;
    const std::string code = eng::toHex(px);
    if (green && code == F::STONE) {
      px = tree;
    } else if (code == RegionsLoader::lvlsEnemy) {
      spots.push_back(i);
      // Every marker is cleared, and only the chosen spots are painted again later, so the
      // unchosen ones end up empty.
      px = eng::Color::clear();
    }
  }

  // One spot of the pattern always stays empty.
  const int wanted = result.lvlGroundCount / 40 + extra / 10 - (lvlInfo.stage == 1 ? 1 : 0);
  // For 900 ground cells, 20 extra and stage 1, `wanted` is 22 + 2 - 1 = 23; 16 spots reduce it to
  // 15. The cast comes before the subtraction so that no spots give -1, not a huge unsigned
  // number.
  const int count = std::min(static_cast<int>(spots.size()) - 1, wanted);
  if (count <= 0) return result;

  std::vector<size_t> chosen;
  std::vector<bool> taken(spots.size(), false);
  // Redraws spots already taken. This ends because `count` is always below the number of spots.
  while (static_cast<int>(chosen.size()) < count) {
    size_t s = static_cast<size_t>(rnd.next(static_cast<int>(spots.size())));
    if (taken[s]) continue;
    taken[s] = true;
    chosen.push_back(s);
  }

  // The first level shows its enemies in list order; later ones at random.
  SequentialGet inTurn(enemies);
  RandomGet atRandom(enemies, rnd);
  for (size_t s : chosen) pixelsObj.pixels[spots[s]] = colorOf(lvl <= 1 ? inTurn.get() : atRandom.get());
  return result;
}

// Has its own loop in place of scatter() because some kinds are limited: at most one MAP_MINE, one
// MAP_MINE_AIR_STRIKE and one LAVA_POINT_2 per call, the last only where lava is allowed.
void RegionsLoader::addLvlObstacles(const LvlInfo& lvlInfo, int lvlGroundCount,
                                    const std::vector<XYIntStruct>& freeLvlGround, std::vector<XYIntStruct>& added,
                                    Region& region, int regionGlobalX, int regionGlobalY, bool lavaCanBeAdded,
                                    const RegionBuildPlayer& player, GameRandom& rnd) {
  const int count = scatterCount(lvlGroundCount, 40, freeLvlGround);
  if (count <= 0) return;
  const KindList& kinds = listForLvl(LvlsObstacles::lvlsObstacles(), lvlInfo.lvl);
  CellPicker picker(freeLvlGround, added, regionGlobalX, regionGlobalY, player, 3.0f * Cell::POINTS_IN_CELL, rnd);
  auto exhausted = [](int a) { return a > ATTEMPTS_LIMIT; };
  bool hasMine = false, hasAirStrike = false, hasLava = false;
  auto rejected = [&](const std::string& kind) {
    return (kind == F::MAP_MINE && hasMine) || (kind == F::MAP_MINE_AIR_STRIKE && hasAirStrike) ||
           (kind == F::LAVA_POINT_2 && (hasLava || !lavaCanBeAdded));
  };
  int attempts = 0;
  for (int i = 0; i < count; ++i) {
    // Each object is charged two attempts up front, for the cell and the kind it draws; rejections
    // of either come on top.
    attempts += 2;
    const XYIntStruct* cell = picker.pick(attempts, exhausted);
    if (!cell) return;
    const std::string* kind = nullptr;
    while (true) {
      kind = &kinds[static_cast<size_t>(rnd.next(static_cast<int>(kinds.size())))];
      if (!rejected(*kind)) break;
      // Needed when a list holds nothing but kinds that are used up: the budget then ends the
      // step, and the cell just picked stays free.
      if (exhausted(++attempts)) return;
    }
    // Recorded per placed object, so the next round already refuses a second one.
    hasMine |= *kind == F::MAP_MINE;
    hasAirStrike |= *kind == F::MAP_MINE_AIR_STRIKE;
    hasLava |= *kind == F::LAVA_POINT_2;
    place(region, added, picker, *cell, *kind);
  }
}

void RegionsLoader::addLvlRes(const LvlInfo& lvlInfo, int lvlGroundCount, const std::vector<XYIntStruct>& freeLvlGround,
                              std::vector<XYIntStruct>& added, Region& region, int regionGlobalX, int regionGlobalY,
                              const RegionBuildPlayer& player, GameRandom& rnd) {
  scatter(listForLvl(LvlsResources::res(), lvlInfo.lvl), scatterCount(lvlGroundCount, 40, freeLvlGround),
          3.0f * Cell::POINTS_IN_CELL, freeLvlGround, added, region, regionGlobalX, regionGlobalY, player, rnd);
}

// Sparser than the pickups, one per 60 ground cells, but allowed closer to the start: two cells
// instead of three.
void RegionsLoader::addLvlSupport(const LvlInfo& lvlInfo, int lvlGroundCount,
                                  const std::vector<XYIntStruct>& freeLvlGround, std::vector<XYIntStruct>& added,
                                  Region& region, int regionGlobalX, int regionGlobalY, const RegionBuildPlayer& player,
                                  GameRandom& rnd) {
  scatter(listForLvl(LvlsSupport::support(), lvlInfo.lvl), scatterCount(lvlGroundCount, 60, freeLvlGround),
          2.0f * Cell::POINTS_IN_CELL, freeLvlGround, added, region, regionGlobalX, regionGlobalY, player, rnd);
}

// The rarest step: 600 ground cells allow 5 ruins, against 15 pickups.
void RegionsLoader::addLvlDecorBuildings(const LvlInfo& lvlInfo, int lvlGroundCount,
                                         const std::vector<XYIntStruct>& freeLvlGround, std::vector<XYIntStruct>& added,
                                         Region& region, int regionGlobalX, int regionGlobalY,
                                         const RegionBuildPlayer& player, GameRandom& rnd) {
  scatter(listForLvl(LvlsDecorBuildings::decorBuildings(), lvlInfo.lvl),
          scatterCount(lvlGroundCount, 120, freeLvlGround), 3.0f * Cell::POINTS_IN_CELL, freeLvlGround, added, region,
          regionGlobalX, regionGlobalY, player, rnd);
}
