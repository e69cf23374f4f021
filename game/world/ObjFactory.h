// The catalogue of object kinds. A paintable kind is the colour of its pixel as eight
// upper-case hex digits (RRGGBBAA); kinds made only by code use a symbolic name.
// Kinds compare as exact strings; an unknown kind gets the defaults everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Declared without its definition, which is enough for a shared_ptr in a signature; code that uses
// the record's members must include BaseObj.h.
class BaseObj;
namespace eng {
class GameObject;
}

// Everything is static, and the kind string is the key to every table. A new constant alone
// behaves like an unknown kind: no hit points, no side, not interactable, and an obstacle to path
// finding. Stats, side, interaction and pass-through behaviour come from the tables in
// ObjFactory.cpp, and a random enemy also needs a token in LvlsTables.cpp.
class ObjFactory {
 public:
  // Ground kinds (ground image, alpha 0x55).
  static constexpr std::string_view GRASS_01 = "00FF0055";
  static constexpr std::string_view GRASS_02 = "00FF9055";
  static constexpr std::string_view DIRT = "A0550055";
  static constexpr std::string_view SAND = "FFDD0055";
  // Same colour as STONE, 000000FF; the alpha alone tells ground from obstacle.
  static constexpr std::string_view DARK_GROUND = "00000055";
  static constexpr std::string_view SNOW = "FFFFFF55";
  static constexpr std::string_view TILES = "9A938055";
  // One step of blue away from TILES, so an image tool that shifts a colour even slightly turns
  // one kind into another. It has no 2x2 or adjoin kinds of its own below.
  static constexpr std::string_view TILES_LOW = "9A938155";

  // Big 2x2 ground tiles, laid by the region builder.
  static constexpr std::string_view GRASS_01_2x2 = "GRASS_01_2x2";
  static constexpr std::string_view GRASS_02_2x2 = "GRASS_02_2x2";
  // Eight characters like a painted kind, but letters such as T and x are not hex digits, so no
  // pixel can produce it. Length alone does not tell the two sorts apart.
  static constexpr std::string_view DIRT_2x2 = "DIRT_2x2";
  static constexpr std::string_view SAND_2x2 = "SAND_2x2";
  static constexpr std::string_view DARK_GROUND_2x2 = "DARK_GROUND_2x2";
  static constexpr std::string_view SNOW_2x2 = "SNOW_2x2";
  static constexpr std::string_view TILES_2x2 = "TILES_2x2";

  // Adjoin tiles: left strip, bottom-right corner, small bottom-right corner.
  static constexpr std::string_view GRASS_02_ADJ_LEFT = "GRASS_02_ADJ_LEFT";
  static constexpr std::string_view GRASS_02_ADJ_BOT_RIGHT = "GRASS_02_ADJ_BOT_RIGHT";
  static constexpr std::string_view GRASS_02_ADJ_BOT_RIGHT_S = "GRASS_02_ADJ_BOT_RIGHT_S";
  static constexpr std::string_view SAND_ADJ_LEFT = "SAND_ADJ_LEFT";
  static constexpr std::string_view SAND_ADJ_BOT_RIGHT = "SAND_ADJ_BOT_RIGHT";
  static constexpr std::string_view SAND_ADJ_BOT_RIGHT_S = "SAND_ADJ_BOT_RIGHT_S";
  static constexpr std::string_view DIRT_ADJ_LEFT = "DIRT_ADJ_LEFT";
  static constexpr std::string_view DIRT_ADJ_BOT_RIGHT = "DIRT_ADJ_BOT_RIGHT";
  static constexpr std::string_view DIRT_ADJ_BOT_RIGHT_S = "DIRT_ADJ_BOT_RIGHT_S";
  static constexpr std::string_view DARK_GROUND_ADJ_LEFT = "DARK_GROUND_ADJ_LEFT";
  static constexpr std::string_view DARK_GROUND_ADJ_BOT_RIGHT = "DARK_GROUND_ADJ_BOT_RIGHT";
  static constexpr std::string_view DARK_GROUND_ADJ_BOT_RIGHT_S = "DARK_GROUND_ADJ_BOT_RIGHT_S";
  static constexpr std::string_view SNOW_ADJ_LEFT = "SNOW_ADJ_LEFT";
  static constexpr std::string_view SNOW_ADJ_BOT_RIGHT = "SNOW_ADJ_BOT_RIGHT";
  static constexpr std::string_view SNOW_ADJ_BOT_RIGHT_S = "SNOW_ADJ_BOT_RIGHT_S";
  static constexpr std::string_view TILES_ADJ_LEFT = "TILES_ADJ_LEFT";
  static constexpr std::string_view TILES_ADJ_BOT_RIGHT = "TILES_ADJ_BOT_RIGHT";
  static constexpr std::string_view TILES_ADJ_BOT_RIGHT_S = "TILES_ADJ_BOT_RIGHT_S";

  // Cell shadows.
  static constexpr std::string_view CELL_SHADOW_LEFT_0 = "CELL_SHADOW_LEFT_0";
  static constexpr std::string_view CELL_SHADOW_LEFT_TOP_0 = "CELL_SHADOW_LEFT_TOP_0";
  static constexpr std::string_view CELL_SHADOW_LEFT_TOP_SMALL_0 = "CELL_SHADOW_LEFT_TOP_SMALL_0";

  // Ground decor.
  static constexpr std::string_view GROUND_DECOR_1 = "GROUND_DECOR_1";
  static constexpr std::string_view GROUND_DECOR_2 = "GROUND_DECOR_2";
  static constexpr std::string_view GROUND_DECOR_3 = "GROUND_DECOR_3";
  static constexpr std::string_view GROUND_DECOR_4 = "GROUND_DECOR_4";
  static constexpr std::string_view GROUND_DECOR_5 = "GROUND_DECOR_5";
  static constexpr std::string_view GROUND_DECOR_6 = "GROUND_DECOR_6";
  static constexpr std::string_view GROUND_DECOR_7 = "GROUND_DECOR_7";
  static constexpr std::string_view GROUND_DECOR_8 = "GROUND_DECOR_8";
  static constexpr std::string_view GROUND_DECOR_9 = "GROUND_DECOR_9";
  static constexpr std::string_view GROUND_DECOR_10 = "GROUND_DECOR_10";
  static constexpr std::string_view GROUND_DECOR_11 = "GROUND_DECOR_11";
  static constexpr std::string_view GROUND_DECOR_12 = "GROUND_DECOR_12";
  static constexpr std::string_view GROUND_DECOR_13 = "GROUND_DECOR_13";

  // Terrain, obstacles and scenery.
  static constexpr std::string_view STONE = "000000FF";
  static constexpr std::string_view TREE = "008204FF";
  // A symbolic name, unlike TREE, so it cannot be painted and has to be placed by code.
  static constexpr std::string_view TREE_2 = "TREE_2";
  // This and the next two are STONE plus 1, 2 and 3 in blue. They look alike on the map image, so
  // check the pixel value and not the shade.
  static constexpr std::string_view BARRAGE = "000001FF";
  static constexpr std::string_view BARRAGE_2 = "000002FF";
  static constexpr std::string_view BARRAGE_BIG = "000003FF";
  // A paintable colour in spite of the suffix, unlike the 2x2 ground tiles above.
  static constexpr std::string_view WATER_2x2 = "00A8FFFF";
  static constexpr std::string_view LVL_BORDER_01 = "500000FF";
  static constexpr std::string_view LVL_BORDER_02 = "500002FF";
  // Listed for skipping the collision check but without stats: it does not block paths, and
  // isMovable() and isFlying() are false for it.
  static constexpr std::string_view BIRD_01 = "AE8CFFFF";
  // This and DECOR_WOOD do have stats: movable, 5 hit points, no shield, and on neither side.
  static constexpr std::string_view DECOR_STONE = "AB8CFFFF";
  static constexpr std::string_view DECOR_WOOD = "AB8BFFFF";
  static constexpr std::string_view BROKEN_TANK_01 = "FAD24BFF";
  static constexpr std::string_view BROKEN_TANK_02 = "FAD25BFF";
  static constexpr std::string_view BUILDING_002 = "FFC44BFF";
  static constexpr std::string_view BUILDING_003 = "FFC54BFF";
  static constexpr std::string_view BUILDING_005 = "FFC74BFF";
  static constexpr std::string_view BUILDING_006 = "FFC84BFF";
  static constexpr std::string_view BUILDING_007 = "FFC94BFF";
  // The green digits run on as if decimal, from C9 to D0, so CA to CF are not used by this series.
  static constexpr std::string_view BUILDING_008 = "FFD04BFF";
  static constexpr std::string_view BUILDING_009 = "FFD14BFF";
  static constexpr std::string_view BUILDING_WITH_PROPELLER = "FFD24BFF";
  static constexpr std::string_view BUILDING_WITH_VENTIL = "FFD44BFF";
  static constexpr std::string_view BUILDING_CHIMNEY_FACTORY = "FFD34BFF";

  // Player side.
  static constexpr std::string_view PLAYER = "PLAYER";
  // The side cannot be read from the colour: this player tank and the enemy TANK_02 differ by 2 in
  // blue, and AIRPLANE_01 lies between the enemy AIRSHIP_01 and AIRPLANE_02. Ask getAlliance().
  static constexpr std::string_view TANK_01 = "FF0000FF";
  static constexpr std::string_view AIRPLANE_01 = "FF0023FF";
  static constexpr std::string_view STATION_TOWER = "FFAA01FF";
  static constexpr std::string_view STATION_TOWER_2 = "FFAA09FF";
  // The text differs from the constant's name, so compare with the constant and do not spell the
  // kind out.
  static constexpr std::string_view PLACED_DRONE_PLAYER = "PLACED_DRONE_ALLY";
  static constexpr std::string_view PLACED_DRONE_PLAYER_D = "PLACED_DRONE_ALLY_D";
  static constexpr std::string_view MAP_MINE_GUN_PLAYER = "MAP_MINE_GUN_PLAYER";

  // Enemy tanks, bosses and aircraft.
  static constexpr std::string_view TANK_02 = "FF0002FF";
  static constexpr std::string_view TANK_02_2 = "FF0009FF";
  // Has the fewest hit points of the tanks, 30, and stays outside the S series, so level lists
  // name it as 02_3.
  static constexpr std::string_view TANK_02_3 = "FF0016FF";
  static constexpr std::string_view TANK_03 = "FF0003FF";
  static constexpr std::string_view TANK_03_2 = "FF000EFF";
  static constexpr std::string_view TANK_04 = "FF0004FF";
  static constexpr std::string_view TANK_05 = "FF0005FF";
  static constexpr std::string_view TANK_06 = "FF0006FF";
  static constexpr std::string_view TANK_07 = "FF0007FF";
  static constexpr std::string_view TANK_08 = "FF0008FF";
  // Blue follows neither the tank number nor the strength: 09 is TANK_02_2, so TANK_09 is 0A, and
  // TANK_14 is hex 10. Look for a free value before adding a tank.
  static constexpr std::string_view TANK_09 = "FF000AFF";
  static constexpr std::string_view TANK_10 = "FF000BFF";
  static constexpr std::string_view TANK_11 = "FF000CFF";
  static constexpr std::string_view TANK_12 = "FF000DFF";
  static constexpr std::string_view TANK_13 = "FF000FFF";
  static constexpr std::string_view TANK_14 = "FF0010FF";
  static constexpr std::string_view TANK_15 = "FF0011FF";
  static constexpr std::string_view TANK_16 = "FF0012FF";
  static constexpr std::string_view TANK_17 = "FF0013FF";
  static constexpr std::string_view TANK_18 = "FF0014FF";
  static constexpr std::string_view TANK_19 = "FF0015FF";
  // Differs from TANK_12 in green only, 50 against 00. The four bosses respawn more slowly and
  // have an extra hit distance.
  static constexpr std::string_view BOSS_01 = "FF500DFF";
  static constexpr std::string_view BOSS_02 = "FF501DFF";
  static constexpr std::string_view BOSS_03 = "FF502DFF";
  static constexpr std::string_view BOSS_04 = "FF503DFF";
  // The four kinds from here to AIRPLANE_02 are flying enemies; of these, level lists have a token
  // for AIRSHIP_01 alone.
  static constexpr std::string_view DRON_01 = "FF0020FF";
  static constexpr std::string_view DRON_02 = "FF0021FF";
  static constexpr std::string_view AIRSHIP_01 = "FF0022FF";
  static constexpr std::string_view AIRPLANE_02 = "FF0024FF";

  // Towers and targets.
  static constexpr std::string_view ENEMY_ROCKET_TOWER = "FFAA03FF";
  static constexpr std::string_view ENEMY_150_TOWER = "FFAA05FF";
  static constexpr std::string_view BUNKER_01 = "FFAA02FF";
  static constexpr std::string_view ENEMY_50_TOWER = "FFAA06FF";
  static constexpr std::string_view ENEMY_50_TOWER_2 = "FFAA07FF";
  static constexpr std::string_view ENEMY_50_TOWER_3 = "FFAA08FF";
  // Differs from ENEMY_50_TOWER_3 in red, FE against FF. Like the other towers it cannot move, so
  // it blocks path finding.
  static constexpr std::string_view ENEMY_TOWER_2 = "FEAA08FF";
  // Carries 9999999 hit points and as much shield, far above the 1000 and 1500 of the strongest
  // boss.
  static constexpr std::string_view PASSIVE_TARGET = "CFAA00FF";

  // Places.
  static constexpr std::string_view STATION = "8A9947FF";
  // The places are interactable but have no stats, so they belong to neither side, have zero hit
  // points and block path finding.
  static constexpr std::string_view MARKET = "8A9957FF";
  static constexpr std::string_view BUILD_POINT = "8A9948FF";
  static constexpr std::string_view PLAYER_BUILDING_1 = "8A9951FF";
  static constexpr std::string_view PLAYER_BUILDING_2 = "8A9952FF";
  static constexpr std::string_view PLAYER_BUILDING_3 = "8A9953FF";
  static constexpr std::string_view PLAYER_BUILDING_4 = "8A9954FF";
  static constexpr std::string_view LVLS_ENTRANCE = "8A9949FF";
  static constexpr std::string_view LVL_EXIT = "8A9950FF";

  // Pickups and support items.
  static constexpr std::string_view RESOURCES = "0C00FFFF";
  // The six pickups down to DEF_POINT are interactable and exempt from the routing check, so paths
  // may run through them. Artifacts are interactable but not exempt.
  static constexpr std::string_view TECH = "5900FFFF";
  static constexpr std::string_view UNDEFINED_BOX = "FF00A3FF";
  static constexpr std::string_view AID = "0CA05FFF";
  static constexpr std::string_view TIME_SLOW = "0CA06FFF";
  static constexpr std::string_view DEF_POINT = "0CA07FFF";
  static constexpr std::string_view ARTIFACT_01 = "FF00E0FF";
  static constexpr std::string_view ARTIFACT_02 = "FF00E1FF";
  static constexpr std::string_view ARTIFACT_03 = "FF00E2FF";
  static constexpr std::string_view ARTIFACT_04 = "FF00E3FF";
  static constexpr std::string_view ARTIFACT_05 = "FF00E4FF";
  static constexpr std::string_view ARTIFACT_06 = "FF00E5FF";
  static constexpr std::string_view ARTIFACT_07 = "FF00E6FF";
  static constexpr std::string_view ARTIFACT_08 = "FF00E7FF";
  static constexpr std::string_view ARTIFACT_09 = "FF00E8FF";
  static constexpr std::string_view ARTIFACT_10 = "FF00E9FF";
  // Blue goes from E9 to F0 here, not to EA: the second digit counts 0 to 9. Artifact 10 is E9 and
  // artifact 19 is F8.
  static constexpr std::string_view ARTIFACT_11 = "FF00F0FF";
  static constexpr std::string_view ARTIFACT_12 = "FF00F1FF";
  static constexpr std::string_view ARTIFACT_13 = "FF00F2FF";
  static constexpr std::string_view ARTIFACT_14 = "FF00F3FF";
  static constexpr std::string_view ARTIFACT_15 = "FF00F4FF";
  static constexpr std::string_view ARTIFACT_16 = "FF00F5FF";
  static constexpr std::string_view ARTIFACT_17 = "FF00F6FF";
  static constexpr std::string_view ARTIFACT_18 = "FF00F7FF";
  static constexpr std::string_view ARTIFACT_19 = "FF00F8FF";

  // Mines, hazards and area effects.
  static constexpr std::string_view MAP_MINE = "FF0090FF";
  static constexpr std::string_view MAP_MINE_GUN = "FF0091FF";
  static constexpr std::string_view MAP_MINE_ROCKET = "FF0092FF";
  // Level lists use it from level 3 on.
  static constexpr std::string_view MAP_MINE_AIR_STRIKE = "FF00A8FF";
  static constexpr std::string_view SMOKE_MINE = "FF00A5FF";
  static constexpr std::string_view TOXIC_CLOUD = "FF00A0FF";
  static constexpr std::string_view TOXIC_CLOUD_PERIODIC = "FF00A2FF";
  static constexpr std::string_view LAVA_POINT = "FF00A1FF";
  // The lava kind in the generator's obstacle lists; LAVA_POINT does not appear there.
  static constexpr std::string_view LAVA_POINT_2 = "FF00B0FF";
  static constexpr std::string_view SMOKE_SCREEN = "FF00A4FF";
  static constexpr std::string_view SMOKE_SCREEN_TEMP = "FF00A6FF";
  static constexpr std::string_view TOXIC_SCREEN_TEMP = "FF00B6FF";
  static constexpr std::string_view SLOW_AREA = "FF00A7FF";
  static constexpr std::string_view SLOW_AREA_2 = "FF00A9FF";

  // Tips.
  static constexpr std::string_view TIP_01 = "AAAA01FF";
  static constexpr std::string_view TIP_02 = "AAAA02FF";
  static constexpr std::string_view TIP_03 = "AAAA03FF";
  static constexpr std::string_view TIP_04 = "AAAA04FF";
  static constexpr std::string_view TIP_05 = "AAAA05FF";
  // Respawn intervals, milliseconds.
  static constexpr int enemiesRespInterval = 50000;
  static constexpr int bossRespInterval = 80000;
  // getRespInterval() does not read this or the next one: for RESOURCES it returns
  // enemiesRespInterval, which has the same value today. Changing this constant alone leaves that
  // result as it is.
  static constexpr int resourcesRespInterval = 50000;
  static constexpr int decorStoneRespInterval = 50000;

  static bool isArtifact(std::string_view type);
  // The eight plain ground kinds only, not their tiles.
  static bool isGround(std::string_view type);
  // True for kinds whose stats row carries the enemy side, towers and aircraft included; an
  // unknown kind is not an enemy.
  static bool isEnemy(std::string_view type);
  static bool isPlayerAlly(std::string_view type);
  static int32_t getAlliance(std::string_view type);
  static bool isInteractable(std::string_view type);
  static bool isMovable(std::string_view type);
  // True means the kind does not block path finding even though it stands still.
  static bool forceSkipCollisionCheck(std::string_view type);
  static bool isFlying(std::string_view type);
  // Zero for a kind without stats, and free of the edition factor, which makes it the one fit for
  // caching.
  static float getMaxHpInternal(std::string_view type);
  // x1.2 in the levels edition, in single precision.
  static float getMaxHp(std::string_view type);
  static float getMaxShield(std::string_view type);
  // Falls back to 3 and not to 0 for an unknown kind, whose maximum shield is 0.
  static float getShieldRegen(std::string_view type);
  static int getRespInterval(std::string_view type);
  // In map points, and zero for everything but the bosses.
  static float getExtraHitDist(std::string_view type);

  // A fully initialised record at (x, y), filed in no chunk.
  static std::shared_ptr<BaseObj> create(std::string_view type, float x, float y);
  // Everything create() sets for one kind, looked up once by code that makes many
  // records of a few kinds.
  struct Profile;
  // The reference stays valid for the rest of the process, so a loop can hold on to it.
  static const Profile& profileOf(std::string_view type);
  static std::shared_ptr<BaseObj> create(const Profile& profile, std::string_view type, float x, float y);

  // The engine object of a kind, from its template; nullptr for a kind without one.
  static eng::GameObject* createGameObj(std::string_view type, float x, float y);
  // Templates are loaded once per process; misses are remembered too.
  static eng::GameObject* loadAndInstantiate(std::string_view path, float x, float y);
  // The template path of a kind, if it has one.
  static const std::string* templatePath(std::string_view type);
};
