/*
 * Answers what an object kind is and can do, and makes records with those properties filled in. A
 * table of stats and a few sets of kinds, each built on first use, feed the query methods.
 * profileFor() runs these queries once per listed kind and profiles() keeps the results, so
 * create() needs one lookup instead of many. A kind missing from the tables is no error: it gets
 * the default profile. Changes to the stats or sets therefore reach both the queries and new
 * records, but the cached data is not rebuilt while the process runs.
 */
#include "game/world/ObjFactory.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "game/core/BuildConfig.h"
#include "game/objects/BaseObj.h"
#include "game/objects/RecordArena.h"
#include "game/world/Cell.h"

namespace {

using F = ObjFactory;
using KindSet = std::unordered_set<std::string_view>;

// The rows of props() fill these fields by position, so changing their order here means changing
// every row.
struct KindProps {
  int32_t alliance;
  bool movable;
  bool flying;
  float hp;
  float shield;
  float shieldRegen;
};

constexpr int32_t P = Alliance::PLAYER;
constexpr int32_t E = Alliance::ENEMY;
constexpr int32_t D = Alliance::DEFAULT;

// A row does more than give stats: it also makes the kind interactable, and an enemy row is what
// isEnemy() looks for. The player's side is read from playerAllies() instead, so a new player kind
// needs an entry in both. The row of TANK_02 reads: enemy, movable, not flying, 50 hit points, 10
// shield, regeneration 3.
const std::unordered_map<std::string_view, KindProps>& props() {
  static const std::unordered_map<std::string_view, KindProps> table = {
      {F::PLAYER, {P, true, false, 100, 20, 3}},
      {F::TANK_01, {P, true, false, 120, 40, 3}},
      {F::AIRPLANE_01, {P, true, true, 100, 70, 3}},
      {F::PLACED_DRONE_PLAYER, {P, true, true, 70, 5, 3}},
      {F::PLACED_DRONE_PLAYER_D, {P, true, true, 70, 5, 3}},
      {F::STATION_TOWER, {P, false, false, 200, 100, 25}},
      {F::STATION_TOWER_2, {P, false, false, 200, 300, 50}},
      {F::TANK_02, {E, true, false, 50, 10, 3}},
      {F::TANK_02_2, {E, true, false, 70, 10, 3}},
      {F::TANK_02_3, {E, true, false, 30, 10, 3}},
      {F::TANK_03, {E, true, false, 100, 20, 3}},
      {F::TANK_03_2, {E, true, false, 100, 20, 3}},
      {F::TANK_04, {E, true, false, 100, 30, 3}},
      {F::TANK_05, {E, true, false, 150, 50, 3}},
      {F::TANK_06, {E, true, false, 80, 10, 3}},
      {F::TANK_07, {E, true, false, 120, 40, 3}},
      {F::TANK_08, {E, true, false, 120, 50, 3}},
      {F::TANK_09, {E, true, false, 80, 5, 3}},
      {F::TANK_10, {E, true, false, 150, 25, 3}},
      {F::TANK_11, {E, true, false, 100, 20, 3}},
      {F::TANK_12, {E, true, false, 100, 20, 3}},
      {F::TANK_13, {E, true, false, 210, 60, 3}},
      {F::TANK_14, {E, true, false, 210, 50, 3}},
      {F::TANK_15, {E, true, false, 150, 20, 3}},
      {F::TANK_16, {E, true, false, 150, 50, 3}},
      {F::TANK_17, {E, true, false, 120, 30, 3}},
      {F::TANK_18, {E, true, false, 100, 10, 3}},
      {F::TANK_19, {E, true, false, 120, 80, 3}},
      {F::BOSS_01, {E, true, false, 400, 700, 5}},
      {F::BOSS_02, {E, true, false, 700, 1500, 12}},
      {F::BOSS_03, {E, true, false, 500, 1200, 15}},
      {F::BOSS_04, {E, true, false, 1000, 1500, 20}},
      {F::DRON_01, {E, true, true, 40, 5, 3}},
      {F::DRON_02, {E, true, true, 70, 5, 3}},
      {F::AIRSHIP_01, {E, true, true, 200, 15, 3}},
      {F::AIRPLANE_02, {E, true, true, 100, 10, 3}},
      {F::ENEMY_ROCKET_TOWER, {E, false, false, 120, 20, 3}},
      {F::ENEMY_150_TOWER, {E, false, false, 200, 50, 3}},
      {F::BUNKER_01, {E, false, false, 250, 20, 3}},
      {F::ENEMY_50_TOWER, {E, false, false, 80, 10, 3}},
      {F::ENEMY_50_TOWER_2, {E, false, false, 100, 10, 3}},
      {F::ENEMY_50_TOWER_3, {E, false, false, 100, 40, 3}},
      {F::ENEMY_TOWER_2, {E, false, false, 200, 10, 3}},
      {F::PASSIVE_TARGET, {E, false, false, 9999999, 9999999, 3}},
      {F::DECOR_STONE, {D, true, false, 5, 0, 3}},
      {F::DECOR_WOOD, {D, true, false, 5, 0, 3}},
  };
  return table;
}

// Returns nullptr for a kind without a row; each caller tests for that and supplies its own
// default. The pointer leads into the static table and stays valid.
const KindProps* findProps(std::string_view type) {
  const auto& table = props();
  auto it = table.find(type);
  return it == table.end() ? nullptr : &it->second;
}

const KindSet& artifacts() {
  static const KindSet set = {F::ARTIFACT_01, F::ARTIFACT_02, F::ARTIFACT_03, F::ARTIFACT_04, F::ARTIFACT_05,
                              F::ARTIFACT_06, F::ARTIFACT_07, F::ARTIFACT_08, F::ARTIFACT_09, F::ARTIFACT_10,
                              F::ARTIFACT_11, F::ARTIFACT_12, F::ARTIFACT_13, F::ARTIFACT_14, F::ARTIFACT_15,
                              F::ARTIFACT_16, F::ARTIFACT_17, F::ARTIFACT_18, F::ARTIFACT_19};
  return set;
}

const KindSet& grounds() {
  static const KindSet set = {F::GRASS_01,    F::GRASS_02, F::DIRT,  F::SAND,
                              F::DARK_GROUND, F::SNOW,     F::TILES, F::TILES_LOW};
  return set;
}

// Names the same seven kinds as the P rows of props(), and the two must be kept in step.
const KindSet& playerAllies() {
  static const KindSet set = {
      F::PLAYER,      F::STATION_TOWER, F::STATION_TOWER_2, F::PLACED_DRONE_PLAYER, F::PLACED_DRONE_PLAYER_D,
      F::AIRPLANE_01, F::TANK_01};
  return set;
}

// The union of every kind with stats, the artifacts and the list below. A kind with a row in
// props() needs no mention here.
const KindSet& interactable() {
  static const KindSet set = [] {
    KindSet s;
    for (const auto& [kind, p] : props()) s.insert(kind);
    for (std::string_view k : artifacts()) s.insert(k);
    for (std::string_view k : {F::STATION,
                               F::MARKET,
                               F::BUILD_POINT,
                               F::PLAYER_BUILDING_1,
                               F::PLAYER_BUILDING_2,
                               F::PLAYER_BUILDING_3,
                               F::PLAYER_BUILDING_4,
                               F::LVLS_ENTRANCE,
                               F::LVL_EXIT,
                               F::RESOURCES,
                               F::TECH,
                               F::UNDEFINED_BOX,
                               F::AID,
                               F::TIME_SLOW,
                               F::DEF_POINT,
                               F::MAP_MINE,
                               F::MAP_MINE_GUN,
                               F::MAP_MINE_ROCKET,
                               F::MAP_MINE_GUN_PLAYER,
                               F::SMOKE_MINE,
                               F::TOXIC_CLOUD,
                               F::TOXIC_CLOUD_PERIODIC,
                               F::LAVA_POINT,
                               F::LAVA_POINT_2,
                               F::SMOKE_SCREEN,
                               F::SMOKE_SCREEN_TEMP,
                               F::TOXIC_SCREEN_TEMP,
                               F::SLOW_AREA,
                               F::SLOW_AREA_2})
      s.insert(k);
    return s;
  }();
  return set;
}

// Matters for things that stand still, since profileFor() already exempts movable kinds such as
// DECOR_STONE from blocking paths.
const KindSet& skipCollisionCheck() {
  static const KindSet set = {F::MAP_MINE_GUN_PLAYER, F::AID,     F::TIME_SLOW,   F::DEF_POINT,  F::RESOURCES,
                              F::UNDEFINED_BOX,       F::TECH,    F::SMOKE_MINE,  F::SLOW_AREA,  F::SLOW_AREA_2,
                              F::MAP_MINE_AIR_STRIKE, F::BIRD_01, F::DECOR_STONE, F::DECOR_WOOD, F::SMOKE_SCREEN,
                              F::SMOKE_SCREEN_TEMP};
  return set;
}

// Drives the respawn interval alone; getExtraHitDist() names the bosses itself, so a new boss must
// be added in both places.
bool isBoss(std::string_view type) {
  return type == F::BOSS_01 || type == F::BOSS_02 || type == F::BOSS_03 || type == F::BOSS_04;
}

}  // namespace

bool ObjFactory::isArtifact(std::string_view type) { return artifacts().count(type) > 0; }

bool ObjFactory::isGround(std::string_view type) { return grounds().count(type) > 0; }

bool ObjFactory::isEnemy(std::string_view type) {
  const KindProps* p = findProps(type);
  return p && p->alliance == Alliance::ENEMY;
}

bool ObjFactory::isPlayerAlly(std::string_view type) { return playerAllies().count(type) > 0; }

// The enemy test comes first, so a kind listed on both sides would count as an enemy. Whatever is
// on neither side is DEFAULT.
int32_t ObjFactory::getAlliance(std::string_view type) {
  if (isEnemy(type)) return Alliance::ENEMY;
  if (isPlayerAlly(type)) return Alliance::PLAYER;
  return Alliance::DEFAULT;
}

bool ObjFactory::isInteractable(std::string_view type) { return interactable().count(type) > 0; }

bool ObjFactory::isMovable(std::string_view type) {
  const KindProps* p = findProps(type);
  return p && p->movable;
}

bool ObjFactory::forceSkipCollisionCheck(std::string_view type) { return skipCollisionCheck().count(type) > 0; }

bool ObjFactory::isFlying(std::string_view type) {
  const KindProps* p = findProps(type);
  return p && p->flying;
}

float ObjFactory::getMaxHpInternal(std::string_view type) {
  const KindProps* p = findProps(type);
  return p ? p->hp : 0.0f;
}

// The factor is read on each call: TANK_02 has 50, or about 60 in the levels edition.
float ObjFactory::getMaxHp(std::string_view type) {
  float hp = getMaxHpInternal(type);
  return BuildConfig::IS_LEVELS ? hp * 1.2f : hp;
}

float ObjFactory::getMaxShield(std::string_view type) {
  const KindProps* p = findProps(type);
  return p ? p->shield : 0.0f;
}

float ObjFactory::getShieldRegen(std::string_view type) {
  const KindProps* p = findProps(type);
  return p ? p->shieldRegen : 3.0f;
}

// The player is back after 2 seconds. Any other kind that is not a boss, even an unknown one, gets
// the enemy interval.
int ObjFactory::getRespInterval(std::string_view type) {
  if (type == PLAYER) return 2000;
  if (isBoss(type)) return bossRespInterval;
  return enemiesRespInterval;
}

// Given as a share of a cell, so it follows POINTS_IN_CELL: 0.3 for the first boss, 0.27 for the
// other three.
float ObjFactory::getExtraHitDist(std::string_view type) {
  if (type == BOSS_01) return 0.3f * static_cast<float>(Cell::POINTS_IN_CELL);
  if (type == BOSS_02 || type == BOSS_03 || type == BOSS_04) return 0.27f * static_cast<float>(Cell::POINTS_IN_CELL);
  return 0.0f;
}

// Everything create() sets, per kind, made from the queries above so the two cannot
// disagree.
struct ObjFactory::Profile {
  // These defaults equal what the queries return for an unknown kind. profileFor() overwrites
  // every field, so a new field must be set there and copied in create().
  int32_t alliance = Alliance::DEFAULT;
  bool interactable = false;
  bool movable = false;
  bool flying = false;
  bool checkRouting = true;
  float hp = 0.0f;
  float shield = 0.0f;
  float shieldRegen = 3.0f;
  int respInterval = ObjFactory::enemiesRespInterval;
  float extraHitDist = 0.0f;
};

namespace {

ObjFactory::Profile profileFor(std::string_view type) {
  ObjFactory::Profile p;
  p.alliance = ObjFactory::getAlliance(type);
  p.interactable = ObjFactory::isInteractable(type);
  p.movable = ObjFactory::isMovable(type);
  p.flying = ObjFactory::isFlying(type);
  // Fixed obstacles block path finding; movable things and pass-through items do not.
  p.checkRouting = !p.movable && !ObjFactory::forceSkipCollisionCheck(type);
  // The unscaled value, because the profile is cached: a scaled one would freeze the edition of
  // the first lookup, and create() would then apply the factor again.
  p.hp = ObjFactory::getMaxHpInternal(type);
  p.shield = ObjFactory::getMaxShield(type);
  p.shieldRegen = ObjFactory::getShieldRegen(type);
  p.respInterval = ObjFactory::getRespInterval(type);
  p.extraHitDist = ObjFactory::getExtraHitDist(type);
  return p;
}

// Kinds are short: the first and last eight bytes and the length tell them apart well
// enough, and cost far less than hashing every byte.
struct KindHash {
  // Collisions cost time but not correctness, as the map still compares whole strings.
  // PLACED_DRONE_ALLY and PLACED_DRONE_ALLY_D share the head PLACED_D but differ in tail, ONE_ALLY
  // against E_ALLY_D, and in length.
  size_t operator()(std::string_view s) const {
    uint64_t head = 0, tail = 0;
    const size_t n = s.size();
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (n > 0) std::memcpy(&head, s.data(), std::min<size_t>(n, 8));
    if (n > 8) {
      // Stops the tail from overlapping the head: a 12-character kind puts 8 bytes in the head and
      // the last 4 in the tail. Beyond 16 characters the middle is not read.
      const size_t rest = std::min<size_t>(n - 8, 8);
      std::memcpy(&tail, s.data() + n - rest, rest);
    }
    uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ s.size()) * 0xBF58476D1CE4E5B9ull;
    // Multiplication carries upwards, so the well-mixed high bits are folded down into the low
    // ones.
    return static_cast<size_t>(h ^ (h >> 31));
  }
};
using ProfileTable = std::unordered_map<std::string_view, ObjFactory::Profile, KindHash>;

// Only kinds that differ from an unknown kind are listed.
const ProfileTable& profiles() {
  // The sources overlap, and try_emplace keeps the first entry; a repeat would be equal anyway.
  // Each source builds itself when called, so no start-up order is needed.
  static const ProfileTable table = [] {
    ProfileTable t;
    auto add = [&](std::string_view k) { t.try_emplace(k, profileFor(k)); };
    for (const auto& [kind, p] : props()) add(kind);
    for (std::string_view k : interactable()) add(k);
    for (std::string_view k : playerAllies()) add(k);
    for (std::string_view k : skipCollisionCheck()) add(k);
    for (std::string_view k : {F::PLAYER, F::BOSS_01, F::BOSS_02, F::BOSS_03, F::BOSS_04}) add(k);
    return t;
  }();
  return table;
}

}  // namespace

// Kinds without an entry share one static default profile, so the result is a valid reference for
// any string.
const ObjFactory::Profile& ObjFactory::profileOf(std::string_view type) {
  static const Profile unknown = profileFor("");
  const auto& table = profiles();
  auto it = table.find(type);
  return it == table.end() ? unknown : it->second;
}

std::shared_ptr<BaseObj> ObjFactory::create(std::string_view type, float x, float y) {
  return create(profileOf(type), type, x, y);
}

// A profile does not record its kind, so a profile paired with the wrong type goes unnoticed: the
// record would carry one kind's name and another's stats.
std::shared_ptr<BaseObj> ObjFactory::create(const Profile& p, std::string_view type, float x, float y) {
  RecordArena* arena = RecordArena::current();
  // With a current arena the record comes from it, otherwise from its own allocation. The caller
  // gets a shared_ptr either way.
  auto obj = arena ? arena->make(type, x, y) : std::make_shared<BaseObj>(type, x, y);
  obj->alliance = p.alliance;
  obj->isInteractable = p.interactable;
  obj->isMovable = p.movable;
  // The edition can be switched at run time, so its factor is applied here.
  obj->hp = obj->hpMax = BuildConfig::IS_LEVELS ? p.hp * 1.2f : p.hp;
  // Records start with full shield and hit points. The edition factor applies to hit points and
  // not to the shield.
  obj->shield = obj->shieldMax = p.shield;
  obj->shieldRegen = p.shieldRegen;
  obj->respInterval = p.respInterval;
  obj->isFlying = p.flying;
  obj->shouldCheckRoutingCollision = p.checkRouting;
  obj->extraHitDist = p.extraHitDist;
  return obj;
}
