// Kind → template path, and the process-wide template cache of world objects.
#include <string>
#include <unordered_map>

#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/world/ObjFactory.h"

namespace {

using TemplateTable = std::unordered_map<std::string_view, std::string>;

// Maps each kind's text to the path of its prefab. The keys are views, not copies, so the
// characters behind a kind must outlive the table; the ObjFactory constants do, a temporary string
// would leave a dangling key. Lookup compares text, not addresses, so a kind read from elsewhere
// matches as long as its characters are equal. The table is built on the first call, which keeps
// it independent of the order in which globals of other source files are initialised.
const TemplateTable& templateTable() {
  // Several kinds may share one path: TILES and TILES_LOW both give "prefabs/ground/tiles", and
  // the nineteen ARTIFACT kinds all give "prefabs/res-artifact". What tells such objects apart
  // therefore can't come from the template. Keys must differ, though: of two rows with equal kind
  // text the map keeps just one, without a warning.
  static const TemplateTable table = {
      {ObjFactory::GRASS_01, "prefabs/ground/grass-01"},
      {ObjFactory::GRASS_02, "prefabs/ground/grass-02"},
      {ObjFactory::DIRT, "prefabs/ground/dirt"},
      {ObjFactory::SAND, "prefabs/ground/sand"},
      {ObjFactory::DARK_GROUND, "prefabs/ground/dark"},
      {ObjFactory::SNOW, "prefabs/ground/snow"},
      {ObjFactory::TILES, "prefabs/ground/tiles"},
      {ObjFactory::TILES_LOW, "prefabs/ground/tiles"},
      {ObjFactory::GRASS_01_2x2, "prefabs/ground/grass-01-2x2"},
      {ObjFactory::GRASS_02_2x2, "prefabs/ground/grass-02-2x2"},
      {ObjFactory::DIRT_2x2, "prefabs/ground/dirt-2x2"},
      {ObjFactory::SAND_2x2, "prefabs/ground/sand-2x2"},
      {ObjFactory::DARK_GROUND_2x2, "prefabs/ground/dark-2x2"},
      {ObjFactory::SNOW_2x2, "prefabs/ground/snow-2x2"},
      {ObjFactory::TILES_2x2, "prefabs/ground/tiles-2x2"},
      {ObjFactory::GRASS_02_ADJ_LEFT, "prefabs/ground/grass-02-adj-left"},
      {ObjFactory::GRASS_02_ADJ_BOT_RIGHT, "prefabs/ground/grass-02-adj-bot-right"},
      {ObjFactory::GRASS_02_ADJ_BOT_RIGHT_S, "prefabs/ground/grass-02-adj-bot-right-s"},
      {ObjFactory::SAND_ADJ_LEFT, "prefabs/ground/sand-adj-left"},
      {ObjFactory::SAND_ADJ_BOT_RIGHT, "prefabs/ground/sand-adj-bot-right"},
      {ObjFactory::SAND_ADJ_BOT_RIGHT_S, "prefabs/ground/sand-adj-bot-right-s"},
      {ObjFactory::DIRT_ADJ_LEFT, "prefabs/ground/dirt-adj-left"},
      {ObjFactory::DIRT_ADJ_BOT_RIGHT, "prefabs/ground/dirt-adj-bot-right"},
      {ObjFactory::DIRT_ADJ_BOT_RIGHT_S, "prefabs/ground/dirt-adj-bot-right-s"},
      {ObjFactory::DARK_GROUND_ADJ_LEFT, "prefabs/ground/dark-adj-left"},
      {ObjFactory::DARK_GROUND_ADJ_BOT_RIGHT, "prefabs/ground/dark-adj-bot-right"},
      {ObjFactory::DARK_GROUND_ADJ_BOT_RIGHT_S, "prefabs/ground/dark-adj-bot-right-s"},
      {ObjFactory::SNOW_ADJ_LEFT, "prefabs/ground/snow-adj-left"},
      {ObjFactory::SNOW_ADJ_BOT_RIGHT, "prefabs/ground/snow-adj-bot-right"},
      {ObjFactory::SNOW_ADJ_BOT_RIGHT_S, "prefabs/ground/snow-adj-bot-right-s"},
      {ObjFactory::TILES_ADJ_LEFT, "prefabs/ground/tiles-adj-left"},
      {ObjFactory::TILES_ADJ_BOT_RIGHT, "prefabs/ground/tiles-adj-bot-right"},
      {ObjFactory::TILES_ADJ_BOT_RIGHT_S, "prefabs/ground/tiles-adj-bot-right-s"},
      {ObjFactory::CELL_SHADOW_LEFT_0, "prefabs/ground/cell-shadow-left"},
      {ObjFactory::CELL_SHADOW_LEFT_TOP_0, "prefabs/ground/cell-shadow-left-top"},
      {ObjFactory::CELL_SHADOW_LEFT_TOP_SMALL_0, "prefabs/ground/cell-shadow-left-top-small"},
      {ObjFactory::GROUND_DECOR_1, "prefabs/ground-decor/ground-decor-1"},
      {ObjFactory::GROUND_DECOR_2, "prefabs/ground-decor/ground-decor-2"},
      {ObjFactory::GROUND_DECOR_3, "prefabs/ground-decor/ground-decor-3"},
      {ObjFactory::GROUND_DECOR_4, "prefabs/ground-decor/ground-decor-4"},
      {ObjFactory::GROUND_DECOR_5, "prefabs/ground-decor/ground-decor-5"},
      {ObjFactory::GROUND_DECOR_6, "prefabs/ground-decor/ground-decor-6"},
      {ObjFactory::GROUND_DECOR_7, "prefabs/ground-decor/ground-decor-7"},
      {ObjFactory::GROUND_DECOR_8, "prefabs/ground-decor/ground-decor-8"},
      {ObjFactory::GROUND_DECOR_9, "prefabs/ground-decor/ground-decor-9"},
      {ObjFactory::GROUND_DECOR_10, "prefabs/ground-decor/ground-decor-10"},
      {ObjFactory::GROUND_DECOR_11, "prefabs/ground-decor/ground-decor-11"},
      {ObjFactory::GROUND_DECOR_12, "prefabs/ground-decor/ground-decor-12"},
      {ObjFactory::GROUND_DECOR_13, "prefabs/ground-decor/ground-decor-13"},
      {ObjFactory::PLACED_DRONE_PLAYER, "prefabs/drone-placed-01"},
      {ObjFactory::PLACED_DRONE_PLAYER_D, "prefabs/drone-placed-demo"},
      {ObjFactory::SMOKE_SCREEN_TEMP, "prefabs/smoke-screen-temp"},
      {ObjFactory::TOXIC_SCREEN_TEMP, "prefabs/toxic-screen-temp"},
      {ObjFactory::MAP_MINE_GUN_PLAYER, "prefabs/map-mine-gun-player"},
      {ObjFactory::TREE_2, "prefabs/tree-02-2"},
      {ObjFactory::PLAYER, "prefabs/player-vehicle"},
      {ObjFactory::STATION, "prefabs/station"},
      {ObjFactory::MARKET, "prefabs/market"},
      {ObjFactory::PASSIVE_TARGET, "prefabs/passive-target"},
      {ObjFactory::BUILD_POINT, "prefabs/player-buildings/build-point"},
      {ObjFactory::PLAYER_BUILDING_1, "prefabs/player-buildings/player-building-1"},
      {ObjFactory::PLAYER_BUILDING_2, "prefabs/player-buildings/player-building-2"},
      {ObjFactory::PLAYER_BUILDING_3, "prefabs/player-buildings/player-building-3"},
      {ObjFactory::PLAYER_BUILDING_4, "prefabs/player-buildings/player-building-4"},
      {ObjFactory::LVLS_ENTRANCE, "prefabs/lvls-entrance"},
      {ObjFactory::LVL_EXIT, "prefabs/lvl-exit"},
      {ObjFactory::STONE, "prefabs/stone-01"},
      {ObjFactory::TREE, "prefabs/tree-02"},
      {ObjFactory::BARRAGE, "prefabs/barrage"},
      {ObjFactory::BARRAGE_2, "prefabs/barrage-2"},
      {ObjFactory::BARRAGE_BIG, "prefabs/barrage-big"},
      {ObjFactory::WATER_2x2, "prefabs/water-2x2"},
      {ObjFactory::LVL_BORDER_01, "prefabs/lvl-border-01"},
      {ObjFactory::LVL_BORDER_02, "prefabs/lvl-border-02"},
      {ObjFactory::TANK_01, "prefabs/tank-01"},
      {ObjFactory::TANK_02, "prefabs/tank-02"},
      {ObjFactory::TANK_02_2, "prefabs/tank-02-2"},
      {ObjFactory::TANK_02_3, "prefabs/tank-02-3"},
      {ObjFactory::TANK_03, "prefabs/tank-03"},
      {ObjFactory::TANK_03_2, "prefabs/tank-03-2"},
      {ObjFactory::TANK_04, "prefabs/tank-04"},
      {ObjFactory::TANK_05, "prefabs/tank-05"},
      {ObjFactory::TANK_06, "prefabs/tank-06"},
      {ObjFactory::TANK_07, "prefabs/tank-07"},
      {ObjFactory::TANK_08, "prefabs/tank-08"},
      {ObjFactory::TANK_09, "prefabs/tank-09"},
      {ObjFactory::TANK_10, "prefabs/tank-10"},
      {ObjFactory::TANK_11, "prefabs/tank-11"},
      {ObjFactory::TANK_12, "prefabs/tank-12"},
      {ObjFactory::TANK_13, "prefabs/tank-13"},
      {ObjFactory::TANK_14, "prefabs/tank-14"},
      {ObjFactory::TANK_15, "prefabs/tank-15"},
      {ObjFactory::TANK_16, "prefabs/tank-16"},
      {ObjFactory::TANK_17, "prefabs/tank-17"},
      {ObjFactory::TANK_18, "prefabs/tank-18"},
      {ObjFactory::TANK_19, "prefabs/tank-19"},
      {ObjFactory::BOSS_01, "prefabs/boss-01"},
      {ObjFactory::BOSS_02, "prefabs/boss-02"},
      {ObjFactory::BOSS_03, "prefabs/boss-03"},
      {ObjFactory::BOSS_04, "prefabs/boss-04"},
      {ObjFactory::DRON_01, "prefabs/drone-01"},
      {ObjFactory::DRON_02, "prefabs/drone-02"},
      {ObjFactory::AIRSHIP_01, "prefabs/airship-01"},
      {ObjFactory::AIRPLANE_01, "prefabs/airplane-01"},
      {ObjFactory::AIRPLANE_02, "prefabs/airplane-02"},
      {ObjFactory::STATION_TOWER, "prefabs/tower-station"},
      {ObjFactory::STATION_TOWER_2, "prefabs/tower-station-2"},
      {ObjFactory::ENEMY_ROCKET_TOWER, "prefabs/tower-rocket"},
      {ObjFactory::ENEMY_150_TOWER, "prefabs/tower-150"},
      {ObjFactory::BUNKER_01, "prefabs/tower-bunker-1"},
      {ObjFactory::ENEMY_50_TOWER, "prefabs/tower-50"},
      {ObjFactory::ENEMY_50_TOWER_2, "prefabs/tower-50-2"},
      {ObjFactory::ENEMY_50_TOWER_3, "prefabs/tower-50-3"},
      {ObjFactory::ENEMY_TOWER_2, "prefabs/tower-2"},
      {ObjFactory::AID, "prefabs/aid"},
      {ObjFactory::RESOURCES, "prefabs/res-res"},
      {ObjFactory::TECH, "prefabs/res-tech"},
      {ObjFactory::MAP_MINE, "prefabs/map-mine"},
      {ObjFactory::MAP_MINE_GUN, "prefabs/map-mine-gun"},
      {ObjFactory::MAP_MINE_ROCKET, "prefabs/map-mine-rocket"},
      {ObjFactory::UNDEFINED_BOX, "prefabs/res-box"},
      {ObjFactory::TIME_SLOW, "prefabs/time-slow"},
      {ObjFactory::TOXIC_CLOUD, "prefabs/toxic-cloud"},
      {ObjFactory::TOXIC_CLOUD_PERIODIC, "prefabs/toxic-cloud-periodic"},
      {ObjFactory::LAVA_POINT, "prefabs/lava-point"},
      {ObjFactory::LAVA_POINT_2, "prefabs/lava-point-2"},
      {ObjFactory::DEF_POINT, "prefabs/def-point"},
      {ObjFactory::SMOKE_SCREEN, "prefabs/smoke-screen"},
      {ObjFactory::SMOKE_MINE, "prefabs/map-mine-smoke"},
      {ObjFactory::SLOW_AREA, "prefabs/slow-area"},
      {ObjFactory::MAP_MINE_AIR_STRIKE, "prefabs/map-mine-air-strike"},
      {ObjFactory::SLOW_AREA_2, "prefabs/slow-area-2"},
      {ObjFactory::BUILDING_002, "prefabs/buildings-decor/building-02"},
      {ObjFactory::BUILDING_003, "prefabs/buildings-decor/building-03"},
      {ObjFactory::BUILDING_005, "prefabs/buildings-decor/building-05"},
      {ObjFactory::BUILDING_006, "prefabs/buildings-decor/building-06"},
      {ObjFactory::BUILDING_007, "prefabs/buildings-decor/building-07"},
      {ObjFactory::BUILDING_008, "prefabs/buildings-decor/building-08"},
      {ObjFactory::BUILDING_009, "prefabs/buildings-decor/building-09"},
      {ObjFactory::BUILDING_WITH_PROPELLER, "prefabs/buildings-decor/building-prop"},
      {ObjFactory::BUILDING_WITH_VENTIL, "prefabs/buildings-decor/building-vent"},
      {ObjFactory::BUILDING_CHIMNEY_FACTORY, "prefabs/buildings-decor/building-chimney"},
      {ObjFactory::BIRD_01, "prefabs/bird-pusher-01"},
      {ObjFactory::DECOR_STONE, "prefabs/decor-stone"},
      {ObjFactory::DECOR_WOOD, "prefabs/decor-wood"},
      {ObjFactory::BROKEN_TANK_01, "prefabs/tank-01-broken"},
      {ObjFactory::BROKEN_TANK_02, "prefabs/tank-01-broken-2"},
      {ObjFactory::TIP_01, "prefabs/tips/tip-01"},
      {ObjFactory::TIP_02, "prefabs/tips/tip-02"},
      {ObjFactory::TIP_03, "prefabs/tips/tip-03"},
      {ObjFactory::TIP_04, "prefabs/tips/tip-04"},
      {ObjFactory::TIP_05, "prefabs/tips/tip-05"},
      {ObjFactory::ARTIFACT_01, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_02, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_03, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_04, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_05, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_06, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_07, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_08, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_09, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_10, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_11, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_12, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_13, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_14, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_15, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_16, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_17, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_18, "prefabs/res-artifact"},
      {ObjFactory::ARTIFACT_19, "prefabs/res-artifact"},
  };
  return table;
}

// Misses stay as empty entries, so a missing template is looked for once.
std::unordered_map<std::string, std::shared_ptr<const eng::Template>>& loadedTemplates() {
  // The map is created on the first call and never deleted, so no destructor runs for it at exit
  // and the cached templates aren't released while other statics are being torn down. The language
  // guards only this first creation against concurrent calls. Later finds and inserts through the
  // returned reference take no lock, so callers must keep them on one thread or serialise them.
  static auto* cache = [] {
    auto* map = new std::unordered_map<std::string, std::shared_ptr<const eng::Template>>();
    // Makes room for 256 paths up front, so the map doesn't rehash until it holds more than that.
    // This is no limit: further paths are still accepted.
    map->reserve(256);
    return map;
  }();
  return *cache;
}

}  // namespace

// Looks up the path only; nothing is loaded, so this also serves to ask whether a kind has a
// template at all. The result points into the static table, which doesn't change once built, so it
// stays valid without a copy and the caller must not delete it. Asking for TILES_LOW, for example,
// gives a pointer to "prefabs/ground/tiles".
const std::string* ObjFactory::templatePath(std::string_view type) {
  const auto& table = templateTable();
  // The key type is a view, so this search allocates no string, and find, unlike operator[], can't
  // add a row for an unknown kind.
  auto it = table.find(type);
  // Null means the kind has no row, which callers must test before they dereference. The address
  // is that of the mapped string inside the table, not of a local.
  return it == table.end() ? nullptr : &it->second;
}

// Goes from kind to path to instance. Null has three possible causes that the caller can't tell
// apart: the kind has no row in the table, its template did not load, or no scene is active.
// Callers that place objects in bulk must therefore expect null for single objects and carry on.
eng::GameObject* ObjFactory::createGameObj(std::string_view type, float x, float y) {
  const std::string* path = templatePath(type);
  // An unknown kind stops here and leaves no entry in the cache, since the cache is keyed by path
  // and there is none.
  return path ? loadAndInstantiate(*path, x, y) : nullptr;
}

// Creates an instance from a template path, loading the template at most once per path unless the
// loader throws. Because the cache key is the path and not the kind, creating ARTIFACT_01 loads
// "prefabs/res-artifact" and a later ARTIFACT_02 finds it already there. The path need not come
// from the table: any path is accepted and cached in the same way. Two spellings of one path count
// as two entries.
eng::GameObject* ObjFactory::loadAndInstantiate(std::string_view path, float x, float y) {
  auto& cache = loadedTemplates();
  // The map's keys are owning strings and its find takes that type, so the view is turned into a
  // temporary string for each lookup, hits included.
  auto it = cache.find(std::string(path));
  // The loader runs before the entry is made, so a loader that throws leaves nothing behind and
  // the next call tries again, while a null result is stored and ends further attempts. Nothing
  // here erases entries, so a template that becomes available after a failed load isn't picked up
  // while the process runs. emplace returns an iterator and a flag; first is the iterator, so from
  // here on it points to a real entry in both cases.
  if (it == cache.end()) it = cache.emplace(std::string(path), eng::Resources::loadTemplate(path)).first;
  // Asked for on every call rather than kept, because the active scene can change between calls
  // while the cached templates live on. It comes after the load, so a call made without a scene
  // still fills the cache.
  eng::Scene* scene = eng::SceneManager::activeScene();
  // The entry itself exists by now, but its pointer may be empty, either from this load or from an
  // earlier failed one. Both pointers are dereferenced in the next statement, so both have to be
  // tested first.
  if (!it->second || !scene) return nullptr;
  // The shared template is passed as const and stays owned by the cache, so every instance of a
  // path starts from the same data. Position comes from the caller; the last argument is fixed at
  // 0 for all objects made this way.
  return eng::instantiate(*it->second, *scene, eng::Vec2{x, y}, 0.0f);
}
