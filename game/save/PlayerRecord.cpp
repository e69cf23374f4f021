// The player's stored record: one key per field, lists as comma-separated strings.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "game/player/Player.h"
#include "game/player/PlayerTankType.h"
#include "game/quests/Quest.h"
#include "game/weapons/WeaponId.h"
#include "game/world/Region.h"
#include "game/world/RegionsCache.h"

namespace {

// fillCodes keeps only pieces of exactly this many characters. Others are dropped without a log
// line, including the empty piece that follows the trailing separator.
constexpr size_t kColorCodeLength = 8;

// Ranges of the stored values. A value outside them is not one this game writes: it is
// healed on reading, so nothing downstream (level numbers + 1, prices, cell indices) can
// overflow on it. Ids out of range fall back to the default (clamping would pick an
// arbitrary item); amounts and levels are clamped.
constexpr int kCountMax = 1'000'000'000;
// Upper ends for clampedInt: a stored level of 5000 is read as 999, not as the default.
constexpr int kUpgradeLvlMax = 999;
constexpr int kFinishedLvlMax = 999;
// Side of the square world in points. Stored coordinates are checked against it inclusively, so a
// position exactly on the far edge is still accepted.
constexpr float kWorldSide = static_cast<float>(RegionsCache::MAX_INDEX * Region::POINTS_IN_REGION);
constexpr float kVitalMax = 1'000'000.0f;
constexpr float kAngleMax = 1'000'000.0f;
// Used as an exclusive bound: valid global cells run from 0 to kCellsInWorld - 1.
constexpr int kCellsInWorld = RegionsCache::MAX_INDEX * Region::CELLS_IN_REGION;

// These checks accept every number between two named ids, so they lean on the order of the
// constants. An id added outside its range would be refused on loading, and the player would get
// the default instead.
bool isTopWeapon(int id) { return id >= WeaponId::TOP_GUN_50 && id <= WeaponId::TOP_PLASMA; }
bool isModule(int id) { return id >= WeaponId::GUN_20 && id <= WeaponId::MINES_SHOOTING; }
bool isWeaponOrModule(int id) { return isTopWeapon(id) || isModule(id); }
// -1 is the default loadIfNeeded gives both slots; apart from that a slot takes modules only,
// never a top weapon.
bool isSlot(int id) { return id == -1 || isModule(id); }
bool isTankType(int id) { return id >= PlayerTankType::T01 && id <= PlayerTankType::T04; }
bool isQuestType(int id) { return id >= Quest::TYPE_EMPTY && id <= Quest::TYPE_SOS_FIX; }
bool isFlag(int v) { return v == 0 || v == 1; }
// Adds in 64 bits, since the sum of two ints may not fit an int, then brings the result into the
// range loading accepts: 999,999,990 + 50 is stored as 1,000,000,000, and a sum below zero as 0.
int withGain(int amount, int gain) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{amount} + gain, 0, kCountMax));
}

const char* kindName(eng::KeyValueStore::Kind kind) {
  switch (kind) {
    case eng::KeyValueStore::Kind::INT: return "an int";
    case eng::KeyValueStore::Kind::FLOAT: return "a float";
    case eng::KeyValueStore::Kind::STRING: return "text";
    case eng::KeyValueStore::Kind::MISSING: break;
  }
  return "nothing";
}

// Reads one key at a time; a value of the wrong type or outside its range is logged once,
// by its stored name, and replaced.
class RecordReader {
 public:
  // The prefix is kept by reference, so the string passed in must outlive the reader. A temporary
  // is good only for a single expression, as in loadX; a named reader needs a named string, as in
  // loadIfNeeded.
  explicit RecordReader(const std::string& prefix) : store(eng::KeyValueStore::global()), prefix(prefix) {}

  // Out of [lo, hi]: clamped.
  int clampedInt(const char* name, int dflt, int lo, int hi) {
    const std::optional<int> v = typedInt(name, dflt);
    // Nothing here means missing or of another type; expect has already logged the second case, so
    // no further message is needed.
    if (!v) return dflt;
    if (*v >= lo && *v <= hi) return *v;
    const int healed = *v < lo ? lo : hi;
    heal(name, std::to_string(*v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi),
         std::to_string(healed));
    return healed;
  }
  // Not accepted by `valid`: the default.
  template <class Valid>
  int checkedInt(const char* name, int dflt, Valid valid) {
    // The default is returned without going through `valid`, so it has to be a value the caller
    // can use as it is.
    const std::optional<int> v = typedInt(name, dflt);
    if (!v) return dflt;
    if (valid(*v)) return *v;
    heal(name, std::to_string(*v) + " is not a valid value", std::to_string(dflt));
    return dflt;
  }
  // Not finite or outside [lo, hi]: the default.
  float boundedFloat(const char* name, float dflt, float lo, float hi) {
    const std::optional<float> v = typedFloat(name, dflt);
    if (!v) return dflt;
    if (std::isfinite(*v) && *v >= lo && *v <= hi) return *v;
    heal(name, std::to_string(*v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi),
         std::to_string(dflt));
    return dflt;
  }
  // Not finite: the default; outside [lo, hi]: clamped.
  float clampedFloat(const char* name, float dflt, float lo, float hi) {
    const std::optional<float> v = typedFloat(name, dflt);
    if (!v) return dflt;
    // Has to come before the clamping: NaN fails both comparisons, so it would fall through to the
    // `hi` branch and an unreadable hp would turn into the largest one allowed.
    if (!std::isfinite(*v)) {
      heal(name, std::to_string(*v) + " is not a number", std::to_string(dflt));
      return dflt;
    }
    if (*v >= lo && *v <= hi) return *v;
    const float healed = *v < lo ? lo : hi;
    heal(name, std::to_string(*v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi),
         std::to_string(healed));
    return healed;
  }
  // Checks the type only. What the text holds is checked later by the fill functions, piece by
  // piece.
  std::string string(const char* name, const char* dflt) {
    if (!expect(name, eng::KeyValueStore::Kind::STRING, dflt)) return dflt;
    return store.getString(prefix + name, dflt);
  }

 private:
  // Nothing when the key is missing or holds another type (logged).
  std::optional<int> typedInt(const char* name, int dflt) {
    // The default goes along only to be named in the log line and to satisfy getInt; the callers
    // choose their own replacement when they get nothing.
    if (!expect(name, eng::KeyValueStore::Kind::INT, std::to_string(dflt))) return std::nullopt;
    return store.getInt(prefix + name, dflt);
  }
  std::optional<float> typedFloat(const char* name, float dflt) {
    if (!expect(name, eng::KeyValueStore::Kind::FLOAT, std::to_string(dflt))) return std::nullopt;
    return store.getFloat(prefix + name, dflt);
  }
  // True only when the key holds the wanted type. A missing key is normal, for example on a first
  // start, and so passes without a warning; a key of another type is logged.
  bool expect(const char* name, eng::KeyValueStore::Kind wanted, const std::string& dflt) {
    const eng::KeyValueStore::Kind held = store.kindOf(prefix + name);
    if (held == wanted) return true;
    if (held != eng::KeyValueStore::Kind::MISSING)
      heal(name, std::string("holds ") + kindName(held) + ", expected " + kindName(wanted), dflt);
    return false;
  }
  // Only logs. The store keeps the bad value until the next save() writes the field back, so the
  // same warning can return on each start until then.
  void heal(const char* name, const std::string& what, const std::string& replacement) {
    eng::Log::warning("Stored \"" + prefix + name + "\" " + what + ": read as " + replacement);
  }

  eng::KeyValueStore& store;
  // Not a copy; see the constructor for how long the string must live.
  const std::string& prefix;
};

// Gives one piece more than there are separators, empty ones included: "1,3," split at commas
// gives "1", "3" and "", and an empty text gives one empty piece. The pieces are views into
// `text`, so it must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// The whole piece must be a decimal number: "13x" is not 13.
std::optional<int> parseWholeInt(std::string_view piece) {
  // from_chars takes a minus sign but no plus, so one leading plus is removed first: "+5" gives 5,
  // while "++5" is still refused.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // `end` marks where the digits stopped, so anything left over fails the comparison. A number too
  // large for an int, such as 3000000000, arrives as an error code and is refused too, not
  // wrapped.
  if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
  return value;
}

// Adds to the set without clearing it; a code listed twice ends up in it once.
void fillCodes(std::set<std::string>& out, const std::string& text) {
  if (text.empty()) return;
  for (std::string_view piece : split(text, Player::SEPARATOR))
    if (piece.size() == kColorCodeLength) out.emplace(piece);
}

// Adds the accepted numbers to the set without clearing it. A bad entry is logged and skipped, so
// it costs the player that one item and not the rest of the list.
template <class Valid>
void fillInts(std::set<int>& out, const std::string& text, const char* what, Valid valid) {
  for (std::string_view piece : split(text, Player::SEPARATOR)) {
    // The writer ends each list with a separator, so the last piece is normally empty and is no
    // error.
    if (piece.empty()) continue;
    if (auto v = parseWholeInt(piece); v && valid(*v)) {
      out.insert(*v);
    } else {
      eng::Log::error(std::string("Can't parse ") + what + " entry: " + std::string(piece));
    }
  }
}

// Writes a separator after each member, the last included: {1, 3} becomes "1,3," and an empty set
// becomes "". The fill functions above ignore the empty piece this leaves.
template <class Set>
std::string joinWithTrailing(const Set& set) {
  std::string out;
  for (const auto& member : set) {
    // The choice must be made at compile time, as to_string takes no std::string. Appending an int
    // directly would compile, but would add a single character with that code instead of the
    // digits.
    if constexpr (std::is_same_v<typename Set::value_type, int>) {
      out += std::to_string(member);
    } else {
      out += member;
    }
    out += Player::SEPARATOR;
  }
  return out;
}

}  // namespace

// Put in front of every key, so the levels build and the other one keep separate records. Changing
// either prefix would make existing records look missing, and every field would start from its
// default.
std::string Player::getSavePrefix() { return BuildConfig::IS_LEVELS ? "lvls_" : ""; }

std::string Player::getStringFromArtifacts(const std::set<std::string>& artifacts) {
  return joinWithTrailing(artifacts);
}
std::string Player::getStringFromPurchasedWeapon(const std::set<int>& weapons) { return joinWithTrailing(weapons); }
std::string Player::getStringFromBosses(const std::set<std::string>& bosses) { return joinWithTrailing(bosses); }
std::string Player::getStringFromTanks(const std::set<int>& tanks) { return joinWithTrailing(tanks); }

// One entry is cell column, cell row and type joined by underscores, then the separator: column
// 120, row 45 gives "120_45_" and the type. The reader takes the type up to the next underscore,
// so a type must contain neither an underscore nor the separator.
std::string Player::getStringFromBuildings(const PlayerBuildingsCache& buildings) {
  std::string out;
  for (const PlayerBuilding& b : buildings.get())
    out += std::to_string(b.calcCellGlobalX()) + "_" + std::to_string(b.calcCellGlobalY()) + "_" + b.type + SEPARATOR;
  return out;
}

void Player::fillArtifactsFromString(std::set<std::string>& artifacts, const std::string& artifactsString) {
  fillCodes(artifacts, artifactsString);
}
void Player::fillBossesFromString(std::set<std::string>& bosses, const std::string& bossesString) {
  fillCodes(bosses, bossesString);
}
void Player::fillPurchasedWeaponFromString(std::set<int>& weapons, const std::string& weaponsString) {
  // The one list holds both top weapons and modules, hence the wider check.
  fillInts(weapons, weaponsString, "weapon", isWeaponOrModule);
}
void Player::fillTanksFromString(std::set<int>& tanks, const std::string& storedString) {
  fillInts(tanks, storedString, "tank", isTankType);
}

// Reads back what getStringFromBuildings writes. An entry with fewer than three parts, a part that
// is no number or a cell outside the world is logged and skipped, and the others are kept.
void Player::fillBuildingsFromString(PlayerBuildingsCache& buildings, const std::string& storedString) {
  std::vector<PlayerBuilding> list;
  for (std::string_view piece : split(storedString, SEPARATOR)) {
    if (piece.empty()) continue;
    std::vector<std::string_view> parts = split(piece, '_');
    // The size is tested before the parts are touched; an entry that is too short leaves both
    // numbers empty and is refused by the check below.
    std::optional<int> cx = parts.size() >= 3 ? parseWholeInt(parts[0]) : std::nullopt;
    std::optional<int> cy = parts.size() >= 3 ? parseWholeInt(parts[1]) : std::nullopt;
    // Cells outside the world would overflow the point coordinates computed from them.
    if (!cx || !cy || *cx < 0 || *cy < 0 || *cx >= kCellsInWorld || *cy >= kCellsInWorld) {
      eng::Log::error("Can't parse building entry: " + std::string(piece));
      continue;
    }
    list.push_back(PlayerBuilding::fromCellGlobalXY(*cx, *cy, std::string(parts[2])));
  }
  // Replaces the whole cache, unlike the set fills, which add to what is there.
  buildings.set(list);
}

// Reads the position straight from the store and leaves the fields and isLoaded alone. The default
// is playerAnyStartX as it stands at the time of the call; loadIfNeeded is what sets it here.
float Player::loadX() const {
  return RecordReader(getSavePrefix()).boundedFloat("player_x", playerAnyStartX, 0.0f, kWorldSide);
}
float Player::loadY() const {
  return RecordReader(getSavePrefix()).boundedFloat("player_y", playerAnyStartY, 0.0f, kWorldSide);
}

// Fills the fields from the store once; later calls return at once and so cannot overwrite
// progress made since. Each field is healed on its own, so one bad value does not cost the rest of
// the record.
void Player::loadIfNeeded() {
  if (isLoaded) return;
  // Must be set before the reads below, which use the pair as the default for all three stored
  // positions.
  playerAnyStartX = BuildConfig::IS_LEVELS ? playerLevelsMenuStartX : playerVellStartX;
  playerAnyStartY = BuildConfig::IS_LEVELS ? playerLevelsMenuStartY : playerVellStartY;
  const std::string p = getSavePrefix();
  RecordReader r(p);
  x = r.boundedFloat("player_x", playerAnyStartX, 0.0f, kWorldSide);
  y = r.boundedFloat("player_y", playerAnyStartY, 0.0f, kWorldSide);
  levelsMenuX = r.boundedFloat("player_x_levels_menu", playerAnyStartX, 0.0f, kWorldSide);
  levelsMenuY = r.boundedFloat("player_y_levels_menu", playerAnyStartY, 0.0f, kWorldSide);
  xOrigin = r.boundedFloat("player_x_origin", playerAnyStartX, 0.0f, kWorldSide);
  yOrigin = r.boundedFloat("player_y_origin", playerAnyStartY, 0.0f, kWorldSide);
  // The angle is not brought into one turn here; the wide bound only shuts out absurd values,
  // which read as 90.
  angle = r.boundedFloat("player_angle", 90.0f, -kAngleMax, kAngleMax);
  // Vitals are clamped: -5 reads as 0 and 2,000,000 as 1,000,000. Only a value that is not finite
  // falls back to the default.
  hp = r.clampedFloat("hp", 100.0f, 0.0f, kVitalMax);
  shield = r.clampedFloat("shield", 20.0f, 0.0f, kVitalMax);
  hpMax = r.clampedFloat("hp_max", 100.0f, 0.0f, kVitalMax);
  shieldMax = r.clampedFloat("shield_max", 20.0f, 0.0f, kVitalMax);
  config.topWeapon = r.checkedInt("player_top_weapon", 1, isTopWeapon);
  config.slot1 = r.checkedInt("player_slot_1", -1, isSlot);
  config.slot2 = r.checkedInt("player_slot_2", -1, isSlot);
  config.hpLvl = r.clampedInt("hp_lvl", 1, 1, kUpgradeLvlMax);
  config.shieldLvl = r.clampedInt("sh_lvl", 1, 1, kUpgradeLvlMax);
  config.tankType = r.checkedInt("tank_type", 1, isTankType);
  resources = r.clampedInt("resources", 0, 0, kCountMax);
  technology = r.clampedInt("technology", 0, 0, kCountMax);
  std::string artifactsString = r.string("artifacts", "");
  // The default lists name id 1, the same id that player_top_weapon and tank_type default to, so a
  // new record lists what it has equipped.
  std::string weaponsString = r.string("pw", "1");
  std::string bossesString = r.string("bosses", "");
  std::string tanksString = r.string("tanks", "1");
  std::string buildingsString = r.string("buildings", "");
  currentQuest.type = r.checkedInt("cqt", 0, isQuestType);
  currentQuest.targetX = r.boundedFloat("cqx", 0.0f, 0.0f, kWorldSide);
  currentQuest.targetY = r.boundedFloat("cqy", 0.0f, 0.0f, kWorldSide);
  lastQuest1 = r.checkedInt("lq1", 0, isQuestType);
  lastQuest2 = r.checkedInt("lq2", 0, isQuestType);
  sosCombatEnemyAddedType = r.string("sceat", "");
  completedQuests = r.clampedInt("c_q", 0, 0, kCountMax);
  // Must be read before exp, whose upper limit is worked out from this level.
  lvl = r.clampedInt("lvl", 1, 1, LVL_MAX);
  // More experience than the next level needs never comes from play; a huge value would
  // keep the levelling loop from ever ending.
  exp = r.clampedFloat("exp", 0.0f, 0.0f, calcExpForNextLvl(lvl));
  maxFinishedLvl = r.clampedInt("mfinl", 0, 0, kFinishedLvlMax);
  confirmedPrivacyPolicyVersion = r.clampedInt("priv", 0, 0, kCountMax);
  // Stored as an int; anything but 0 or 1 is logged and counts as not yet logged.
  firstStartLogged = r.checkedInt("fstlo", 0, isFlag) == 1;

  fillArtifactsFromString(artifacts, artifactsString);
  fillPurchasedWeaponFromString(purchasedWeapon, weaponsString);
  fillBossesFromString(defeatedBosses, bossesString);
  fillTanksFromString(purchasedTanks, tanksString);
  fillBuildingsFromString(buildings, buildingsString);
  // Set last: from here on save() is allowed to write.
  isLoaded = true;
}

// Writes the same keys loadIfNeeded reads. Each key must keep its type in both places: a field
// saved as an int but read as a float would be taken for a wrong value and replaced by its
// default.
void Player::save() {
  // Before loading, the fields do not hold the stored values, and writing them would replace the
  // player's progress.
  if (!isLoaded) {
    eng::Log::error("Player not loaded");
    return;
  }
  auto& s = eng::KeyValueStore::global();
  const std::string p = getSavePrefix();
  s.setFloat(p + "player_x", x);
  s.setFloat(p + "player_y", y);
  s.setFloat(p + "player_x_levels_menu", levelsMenuX);
  s.setFloat(p + "player_y_levels_menu", levelsMenuY);
  s.setFloat(p + "player_x_origin", xOrigin);
  s.setFloat(p + "player_y_origin", yOrigin);
  s.setFloat(p + "player_angle", angle);
  s.setFloat(p + "hp", hp);
  s.setFloat(p + "shield", shield);
  s.setFloat(p + "hp_max", hpMax);
  s.setFloat(p + "shield_max", shieldMax);
  s.setInt(p + "player_top_weapon", config.topWeapon);
  s.setInt(p + "player_slot_1", config.slot1);
  s.setInt(p + "player_slot_2", config.slot2);
  s.setInt(p + "hp_lvl", config.hpLvl);
  s.setInt(p + "sh_lvl", config.shieldLvl);
  s.setInt(p + "tank_type", config.tankType);
  // A won level's gains are added when the hub starts; they are stored from the moment the
  // level is won, so a process killed on the way home still keeps the level.
  const bool won = lvlSuccessFinished;
  // Only the stored number includes the gain; the field stays as it was. With 500 held and 120
  // won, 620 is written each time, so saving repeatedly does not add the gain twice.
  s.setInt(p + "resources", won ? withGain(resources, onLvlResources) : resources);
  s.setInt(p + "technology", won ? withGain(technology, onLvlTechnology) : technology);
  s.setString(p + "artifacts", getStringFromArtifacts(artifacts));
  s.setString(p + "pw", getStringFromPurchasedWeapon(purchasedWeapon));
  s.setString(p + "bosses", getStringFromBosses(defeatedBosses));
  s.setString(p + "tanks", getStringFromTanks(purchasedTanks));
  s.setString(p + "buildings", getStringFromBuildings(buildings));
  s.setInt(p + "cqt", currentQuest.type);
  s.setFloat(p + "cqx", currentQuest.targetX);
  s.setFloat(p + "cqy", currentQuest.targetY);
  s.setInt(p + "lq1", lastQuest1);
  s.setInt(p + "lq2", lastQuest2);
  s.setString(p + "sceat", sosCombatEnemyAddedType);
  s.setInt(p + "c_q", completedQuests);
  s.setInt(p + "lvl", lvl);
  s.setFloat(p + "exp", exp);
  // Replaying an earlier level does not lower the mark: with 7 finished, winning level 8 stores 8,
  // and winning level 3 stores 7.
  s.setInt(p + "mfinl", won ? std::clamp(std::max(maxFinishedLvl, requestedLvl), 0, kFinishedLvlMax) : maxFinishedLvl);
  s.setInt(p + "priv", confirmedPrivacyPolicyVersion);
  s.setInt(p + "fstlo", firstStartLogged ? 1 : 0);
  // Comes after all the setters, so that it covers every value above.
  s.save();
}
