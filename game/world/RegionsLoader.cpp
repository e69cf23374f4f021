#include "game/world/RegionsLoader.h"

#include <array>
#include <cmath>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "game/core/GameRandom.h"
#include "game/core/ProjectUtils.h"
#include "game/core/ScenesTracker.h"
#include "game/objects/BaseObj.h"
#include "game/objects/RecordArena.h"
#include "game/presentation/MenuSceneCamPosition.h"
#include "game/world/GroundTiler.h"
#include "game/world/LvlPreparation.h"
#include "game/world/ObjFactory.h"
#include "game/world/PixelCodes.h"
#include "game/world/RegionStage.h"

namespace {

using F = ObjFactory;

constexpr std::string_view GAME_SCENE = ScenesTracker::GAME;
constexpr std::string_view MENU_SCENE = ScenesTracker::MENU;
constexpr std::string_view LEVELS_MENU_SCENE = ScenesTracker::LEVELS_MENU;
constexpr std::string_view LEVELS_GAME_SCENE = ScenesTracker::LEVELS_GAME;

constexpr float HALF_CELL = Cell::POINTS_IN_CELL * 0.5f;

// The menu camera wraps from its end row back to its start row, so the end row repeats
// the start row's images and decor.
int menuStartRegionY() { return MenuSceneCamPosition::getStartRegionY(); }
int menuMaxRegionY() { return MenuSceneCamPosition::getMaxRegionY(); }

// Random decor of the menu's start row, replayed on its last row. Builds may run on
// workers, so every access is locked.
struct MenuDecorCache {
  std::mutex mutex;
  std::unordered_map<XYInt, std::string> cells;
};
MenuDecorCache& menuDecorCache() {
  static MenuDecorCache cache;
  return cache;
}

// A pixel grid the builder can index without leaving the region.
bool acceptImage(const RegionPixels* pixels, std::string_view what, int rx, int ry) {
  if (!pixels) return false;
  const int side = Region::CELLS_IN_REGION;
  if (pixels->width == side && pixels->height == side && pixels->pixels.size() == static_cast<size_t>(side * side))
    return true;
  eng::Log::error("Region " + std::to_string(rx) + "_" + std::to_string(ry) + " " + std::string(what) + " image is " +
                  std::to_string(pixels->width) + " x " + std::to_string(pixels->height) +
                  ", expected 50 x 50: ignored");
  return false;
}

using TileKind = GroundTiler::TileKind;

// The ground decor lists with their look-only kinds, made once.
struct DecorChoices {
  std::vector<std::string> ids = RegionsLoader::getDecorIds();
  std::vector<std::string> idsForTiles = RegionsLoader::getDecorIdsForTiles();
  std::vector<TileKind> kinds = kindsOf(ids);
  std::vector<TileKind> kindsForTiles = kindsOf(idsForTiles);

  static std::vector<TileKind> kindsOf(const std::vector<std::string>& names) {
    std::vector<TileKind> out;
    for (const std::string& name : names) out.push_back(TileKind::of(name));
    return out;
  }
};
const DecorChoices& decorChoices() {
  static const DecorChoices choices;
  return choices;
}

class RegionBuild {
 public:
  RegionBuild(std::string_view scene, Region& region, const PixelCodes& obj, const PixelCodes& ground,
              const RegionBuildPlayer& player, GameRandom& rnd, GameRandom& decorRnd)
      : isLvl(scene == LEVELS_GAME_SCENE),
        region(region),
        stage(region),
        obj(obj),
        ground(ground),
        player(player),
        rnd(rnd),
        // Drawn straight from when it is also the shared generator, which the passes draw from too.
        decorRnd(decorRnd, &decorRnd == &rnd),
        tiler(ground),
        decorOf(static_cast<size_t>(Region::CELLS_IN_REGION * Region::CELLS_IN_REGION)) {
    // The kinds the passes test, once per distinct code instead of once per pixel.
    isTree.resize(static_cast<size_t>(obj.idCount()));
    isWater.resize(isTree.size());
    profiles.resize(isTree.size());
    for (int id = 0; id < obj.idCount(); ++id) {
      isTree[static_cast<size_t>(id)] = obj.codeOf(id) == F::TREE;
      isWater[static_cast<size_t>(id)] = obj.codeOf(id) == F::WATER_2x2;
      profiles[static_cast<size_t>(id)] = &ObjFactory::profileOf(obj.codeOf(id));
    }
    isTilesGround.resize(static_cast<size_t>(ground.idCount()));
    noBirdGround.resize(isTilesGround.size());
    for (int id = 0; id < ground.idCount(); ++id) {
      const std::string& g = ground.codeOf(id);
      isTilesGround[static_cast<size_t>(id)] = g == F::TILES;
      noBirdGround[static_cast<size_t>(id)] = g == F::SAND || g == F::DARK_GROUND;
    }
  }

  bool menuStart = false;
  bool menuLast = false;
  bool lastStage = false;
  std::vector<XYIntStruct> freeLvlGround;
  int enemies = 0;

  void groundPass();
  void objectPass();
  // Into the chunks' lists, before the steps that look at them.
  void fileAll() { stage.fileAll(); }

 private:
  static constexpr int SIDE = Region::CELLS_IN_REGION;

  float worldX(int x) const { return static_cast<float>(originX + x * Cell::POINTS_IN_CELL); }
  float worldY(int y) const { return static_cast<float>(originY + y * Cell::POINTS_IN_CELL); }
  // The images are checked to be one region in size.
  Chunk& chunkOf(int x, int y) {
    return region.chunks[static_cast<size_t>(Region::getChunkLocalIndexForCell(x))]
                        [static_cast<size_t>(Region::getChunkLocalIndexForCell(y))];
  }
  void addObject(const Chunk& chunk, std::shared_ptr<BaseObj> obj) {
    obj->justUpdateChunkIndex();
    stage.addObject(chunk, std::move(obj));
  }

  const TileKind* decorStep(const Chunk& chunk, int x, int y, float u, float w, bool tilesGround);
  void maybeAddBird(const Chunk& chunk, int x, int y, float u, float w, bool noBird);
  // Each chunk's decor in the order the pass laid it: cell by cell, column by column.
  void layDecor();
  static void lay(Chunk& chunk, const TileKind& kind, float x, float y, float rotation) {
    if (kind.kind == TileKind::NOT_LOOK_ONLY)
      chunk.decor.add(kind.name, x, y, rotation);
    else
      chunk.decor.add(static_cast<DecorTile::Kind>(kind.kind), x, y, rotation);
  }

  // Asked for every cell, so compared once: the scene names are of one length.
  const bool isLvl;
  Region& region;
  const int originX = region.globalIndexX * Region::POINTS_IN_REGION;
  const int originY = region.globalIndexY * Region::POINTS_IN_REGION;
  RegionStage stage;
  const PixelCodes& obj;
  const PixelCodes& ground;
  const RegionBuildPlayer& player;
  GameRandom& rnd;
  // The decor draws, with the generator's position held here for the whole build.
  GameRandom::Batch decorRnd;
  GroundTiler tiler;

  int decorChance = RegionsLoader::decorChanceBase;
  std::vector<std::shared_ptr<BaseObj>> birds;
  // Start row: what this build placed; last row: a copy of the cache taken at the start.
  std::unordered_map<XYInt, std::string> menuDecor;
  // The replayed kinds of the last row (stable addresses for `decorOf`).
  std::deque<TileKind> menuKinds;
  bool strengthened = false;
  // The ground decor the pass chose, indexed by cell x * SIDE + y.
  std::vector<const TileKind*> decorOf;
  // Indexed by code id (bytes, not bits: read for every cell).
  std::vector<uint8_t> isTree, isWater, isTilesGround, noBirdGround;
  std::vector<const ObjFactory::Profile*> profiles;
};

void RegionBuild::groundPass() {
  if (menuLast) {
    MenuDecorCache& cache = menuDecorCache();
    std::lock_guard lock(cache.mutex);
    menuDecor = cache.cells;
  }
  for (int x = 0; x < SIDE; ++x)
    for (int y = 0; y < SIDE; ++y) {
      const int at = ground.at(x, y);
      if (!ground.isGroundPixelAt(at)) continue;
      const size_t kind = static_cast<size_t>(ground.idAt(at));
      const Chunk& chunk = chunkOf(x, y);
      const float u = worldX(x), w = worldY(y);
      if (!tiler.hasAdjoin(x, y) && !obj.isObjectPixelAt(obj.at(x, y)))
        decorOf[static_cast<size_t>(x * SIDE + y)] = decorStep(chunk, x, y, u, w, isTilesGround[kind]);
      maybeAddBird(chunk, x, y, u, w, noBirdGround[kind]);
    }
  if (menuStart) {
    MenuDecorCache& cache = menuDecorCache();
    std::lock_guard lock(cache.mutex);
    cache.cells = std::move(menuDecor);
  }
  layDecor();
}

void RegionBuild::layDecor() {
  constexpr int CELLS = Chunk::CELLS_IN_CHUNK;
  // A cell lays at most its base, adjoin, decor and shadow. The base and the decor, each in
  // many cells, are written always and kept only when there, so their irregular pattern
  // costs no mispredicted branches; adjoins and shadows are rare enough for a branch.
  struct Laid {
    const TileKind* kind;
    float x, y, rotation;
  };
  Laid laid[CELLS * CELLS * 4];
  for (int cx = 0; cx < Region::CHUNKS_IN_REGION; ++cx)
    for (int cy = 0; cy < Region::CHUNKS_IN_REGION; ++cy) {
      Chunk& chunk = region.chunks[static_cast<size_t>(cx)][static_cast<size_t>(cy)];
      size_t count = 0;
      // The origin cell first, as tilesOf needs.
      for (int i = 0; i < CELLS * CELLS; ++i) {
        const int x = cx * CELLS + i / CELLS, y = cy * CELLS + i % CELLS;
        if (!ground.isGroundPixelAt(ground.at(x, y))) continue;
        GroundTiler::CellTiles t;
        tiler.tilesOf(x, y, chunk.isBigGround, t);
        const TileKind* decor = decorOf[static_cast<size_t>(x * SIDE + y)];
        const float u = worldX(x), w = worldY(y);
        const float bu = t.big ? u + HALF_CELL : u, bw = t.big ? w + HALF_CELL : w;
        laid[count] = {t.base, bu, bw, 0.0f};
        count += t.base != nullptr;
        if (t.adjoin) [[unlikely]]
          laid[count++] = {t.adjoin, u, w, t.adjoinRotation};
        laid[count] = {decor, u, w, 0.0f};
        count += decor != nullptr;
        if (t.shadow) [[unlikely]]
          laid[count++] = {t.shadow, u, w, t.shadowRotation};
      }
      if (count == 0) continue;
      chunk.decor.reserve(count);
      for (size_t i = 0; i < count; ++i) lay(chunk, *laid[i].kind, laid[i].x, laid[i].y, laid[i].rotation);
    }
}

const TileKind* RegionBuild::decorStep(const Chunk& chunk, int x, int y, float u, float w, bool tilesGround) {
  const XYInt cell{x, y};
  if (menuLast) {
    // Replays the start row; no random numbers here, or the rows would drift apart.
    auto it = menuDecor.find(cell);
    if (it == menuDecor.end()) return nullptr;
    return &menuKinds.emplace_back(TileKind::of(it->second));
  }
  const TileKind* decor = nullptr;
  bool placed = false;
  int r = decorRnd.next(100);
  if (r < decorChance) {
    const DecorChoices& choices = decorChoices();
    const auto& ids = tilesGround ? choices.idsForTiles : choices.ids;
    const size_t pick = static_cast<size_t>(decorRnd.next(static_cast<int>(ids.size())));
    decor = &(tilesGround ? choices.kindsForTiles : choices.kinds)[pick];
    if (menuStart) menuDecor[cell] = ids[pick];
    decorChance = 10;
    placed = true;
  } else {
    decorChance += RegionsLoader::decorChanceIncrement;
    bool playerCell = std::fabs(player.x - u) < 0.1f && std::fabs(player.y - w) < 0.1f;
    if (!playerCell) {
      std::shared_ptr<BaseObj> active;
      if (decorRnd.next(100) <= 1) {
        active = ObjFactory::create(F::DECOR_STONE, u, w);
        active->rotation = active->originRotation = 90.0f * static_cast<float>(rnd.next(4));
      } else if (decorRnd.next(100) <= 1) {
        active = ObjFactory::create(F::DECOR_WOOD, u, w);
        active->rotation = active->originRotation = static_cast<float>(rnd.next(360));
      }
      if (active) {
        if (menuStart) menuDecor[cell] = active->type;
        addObject(chunk, std::move(active));
        placed = true;
      }
    }
  }
  if (!placed && isLvl) freeLvlGround.emplace_back(x, y);
  return decor;
}

void RegionBuild::maybeAddBird(const Chunk& chunk, int x, int y, float u, float w, bool noBird) {
  if (noBird) return;
  const int margin = 3 * Cell::POINTS_IN_CELL;
  const int px = x * Cell::POINTS_IN_CELL, py = y * Cell::POINTS_IN_CELL;
  if (px <= margin || py <= margin || px >= Region::POINTS_IN_REGION - margin ||
      py >= Region::POINTS_IN_REGION - margin)
    return;
  if (decorRnd.next(100) > 1) return;
  if (RegionsLoader::hasAnotherBirdsNear(u, w, birds)) return;
  auto bird = ObjFactory::create(F::BIRD_01, u, w);
  birds.push_back(bird);
  addObject(chunk, std::move(bird));
}

void RegionBuild::objectPass() {
  // The object pixels in pass order, gathered without a branch per cell: they lie
  // scattered, and a test per cell in the pass itself would often mispredict.
  std::array<uint16_t, SIDE * SIDE> cells;
  size_t count = 0;
  for (int x = 0; x < SIDE; ++x)
    for (int y = 0; y < SIDE; ++y) {
      cells[count] = static_cast<uint16_t>(x * SIDE + y);
      count += obj.isObjectPixelAt(obj.at(x, y));
    }
  for (size_t k = 0; k < count; ++k) {
    const int x = cells[k] / SIDE, y = cells[k] % SIDE;
    const int at = obj.at(x, y);
    const int id = obj.idAt(at);
    const std::string& kind = obj.codeOf(id);
    Chunk& chunk = chunkOf(x, y);
    float u = worldX(x), w = worldY(y);
    float originRotation = 0.0f;
    if (isTree[static_cast<size_t>(id)]) {
      // A tree joins its right and upper neighbour trees with a middle piece.
      if (isTree[static_cast<size_t>(obj.idAt(at + 1))]) stage.addPlainTree(chunk, u + HALF_CELL, w, 0.0f, true);
      if (isTree[static_cast<size_t>(obj.idAt(at + obj.stride()))])
        stage.addPlainTree(chunk, u, w + HALF_CELL, 0.0f, true);
      const int g = ground.at(x, y);
      if (!ground.presentAt(g + 1))
        originRotation = 90.0f;
      else if (!ground.presentAt(g - 1))
        originRotation = -90.0f;
      stage.addPlainTree(chunk, u, w, originRotation, false);
      continue;
    } else if (isWater[static_cast<size_t>(id)]) {
      // One record per chunk, at its centre.
      if (x % Chunk::CELLS_IN_CHUNK != 0 || y % Chunk::CELLS_IN_CHUNK != 0) continue;
      u += HALF_CELL;
      w += HALF_CELL;
    }
    auto record = ObjFactory::create(*profiles[static_cast<size_t>(id)], kind, u, w);
    record->originRotation = originRotation;
    if (record->isMovable) record->rotation = record->originRotation = static_cast<float>(rnd.next(360));
    if (isLvl && lastStage && !strengthened && record->alliance == Alliance::ENEMY) {
      record->hp = record->hpMax = 4.0f * record->hpMax;
      record->isStrong = true;
      strengthened = true;
    }
    // create() sets the enemy side exactly for the enemy kinds.
    const bool enemy = record->alliance == Alliance::ENEMY;
    addObject(chunk, std::move(record));
    if (isLvl && enemy) ++enemies;
  }
}

}  // namespace

std::optional<std::string> RegionsLoader::getFilePathObj(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                         int patternNum) {
  const std::string xy = std::to_string(regionGlobalX) + "_";
  if (scene == GAME_SCENE) return "regions/" + xy + std::to_string(regionGlobalY);
  if (scene == MENU_SCENE) return "regions/menu/" + xy + std::to_string(replaceMaxMenuRegionY(regionGlobalY));
  if (scene == LEVELS_MENU_SCENE) return "regions/levels_menu/" + xy + std::to_string(regionGlobalY);
  if (scene == LEVELS_GAME_SCENE) return "regions/levels_game/patterns/" + std::to_string(patternNum);
  return std::nullopt;
}

std::optional<std::string> RegionsLoader::getFilePathGround(std::string_view scene, int regionGlobalX,
                                                            int regionGlobalY, int patternNum) {
  const std::string xy = std::to_string(regionGlobalX) + "_";
  if (scene == GAME_SCENE) return "regions/g" + xy + std::to_string(regionGlobalY);
  if (scene == MENU_SCENE) return "regions/menu/g" + xy + std::to_string(replaceMaxMenuRegionY(regionGlobalY));
  if (scene == LEVELS_MENU_SCENE) return "regions/levels_menu/g" + xy + std::to_string(regionGlobalY);
  if (scene == LEVELS_GAME_SCENE) return "regions/levels_game/patterns/g" + std::to_string(patternNum);
  return std::nullopt;
}

int RegionsLoader::replaceMaxMenuRegionY(int regionGlobalY) {
  return regionGlobalY == menuMaxRegionY() ? menuStartRegionY() : regionGlobalY;
}

std::shared_ptr<Region> RegionsLoader::build(std::string_view scene, const std::shared_ptr<RegionPixels>& pixelsObj,
                                             const std::shared_ptr<RegionPixels>& pixelsGround, int regionGlobalX,
                                             int regionGlobalY, const LvlInfo& lvlInfo, const RegionBuildPlayer& player,
                                             GameRandom& rnd, GameRandom* decorRnd) {
  const bool isLvl = scene == LEVELS_GAME_SCENE;
  const bool haveImages = acceptImage(pixelsObj.get(), "object", regionGlobalX, regionGlobalY) &
                          acceptImage(pixelsGround.get(), "ground", regionGlobalX, regionGlobalY);

  LvlPreparation lvl;
  if (isLvl && haveImages)
    lvl = LvlPreparation::prepare(*pixelsObj, *pixelsGround, lvlInfo, player.lvlGroundCombination, rnd);

  const bool menuStart = scene == MENU_SCENE && regionGlobalY == menuStartRegionY();
  const bool menuLast = scene == MENU_SCENE && regionGlobalY == menuMaxRegionY();
  if (menuStart) {
    MenuDecorCache& cache = menuDecorCache();
    std::lock_guard lock(cache.mutex);
    cache.cells.clear();
  }

  auto region = std::make_shared<Region>(regionGlobalX, regionGlobalY);
  if (!haveImages) return region;
  RecordArena arena;

  std::optional<GameRandom> clockSeeded;
  if (!decorRnd) decorRnd = &clockSeeded.emplace();
  PixelCodes obj(*pixelsObj);
  PixelCodes ground(*pixelsGround);
  RegionBuild b(scene, *region, obj, ground, player, rnd, *decorRnd);
  b.menuStart = menuStart;
  b.menuLast = menuLast;
  b.lastStage = lvl.isLastStage;
  b.groundPass();
  b.objectPass();
  b.fileAll();

  if (isLvl) {
    std::vector<XYIntStruct> added;
    addLvlObstacles(lvlInfo, lvl.lvlGroundCount, b.freeLvlGround, added, *region, regionGlobalX, regionGlobalY,
                    lvl.lavaCanBeAdded, player, rnd);
    addLvlRes(lvlInfo, lvl.lvlGroundCount, b.freeLvlGround, added, *region, regionGlobalX, regionGlobalY, player, rnd);
    addLvlSupport(lvlInfo, lvl.lvlGroundCount, b.freeLvlGround, added, *region, regionGlobalX, regionGlobalY, player,
                  rnd);
    addLvlDecorBuildings(lvlInfo, lvl.lvlGroundCount, b.freeLvlGround, added, *region, regionGlobalX, regionGlobalY,
                         player, rnd);
    region->enemiesCount = b.enemies;
  } else {
    applyPlayerBuildings(*region, regionGlobalX, regionGlobalY, player.buildings);
  }
  return region;
}

bool RegionsLoader::hasAnotherBirdsNear(float x, float y, const std::vector<std::shared_ptr<BaseObj>>& birds) {
  const float near = 10.0f * Cell::POINTS_IN_CELL;
  for (const auto& other : birds)
    if (std::fabs(other->x - x) < near && std::fabs(other->y - y) < near) return true;
  return false;
}

void RegionsLoader::applyPlayerBuildings(Region& region, int regionGlobalX, int regionGlobalY,
                                         const std::vector<PlayerBuilding>& buildings) {
  for (const PlayerBuilding& building : buildings) {
    if (building.regionX != regionGlobalX || building.regionY != regionGlobalY) continue;
    // The list comes from the stored profile: a cell outside the region is skipped, not indexed.
    if (building.cellX < 0 || building.cellX >= Region::CELLS_IN_REGION || building.cellY < 0 ||
        building.cellY >= Region::CELLS_IN_REGION) {
      eng::Log::warning("Player building outside its region skipped: " + std::to_string(building.cellX) + " / " +
                        std::to_string(building.cellY));
      continue;
    }
    Chunk& chunk = region.getChunkForLocalIndex(Region::getChunkLocalIndexForCell(building.cellX),
                                                Region::getChunkLocalIndexForCell(building.cellY));
    const float bx = building.calcGlobalX(), by = building.calcGlobalY();
    if (auto point = ProjectUtils::findTypeInPositionInChunk(chunk, F::BUILD_POINT, bx, by)) {
      // Freshly built records have no engine object yet, so taking it out is enough.
      std::erase(chunk.objects(), point);
      point->chunkIndexX = point->chunkIndexY = BaseObj::NO_CHUNK;
    }
    auto record = ObjFactory::create(building.type, bx, by);
    record->justUpdateChunkIndex();
    chunk.objects().push_back(std::move(record));
  }
}

std::vector<std::string> RegionsLoader::getDecorIds() {
  std::vector<std::string> ids;
  for (int i = 1; i <= 13; ++i) ids.push_back("GROUND_DECOR_" + std::to_string(i));
  return ids;
}

std::vector<std::string> RegionsLoader::getDecorIdsForTiles() {
  return {std::string(F::GROUND_DECOR_4), std::string(F::GROUND_DECOR_5),  std::string(F::GROUND_DECOR_6),
          std::string(F::GROUND_DECOR_7), std::string(F::GROUND_DECOR_11), std::string(F::GROUND_DECOR_12),
          std::string(F::GROUND_DECOR_13)};
}
