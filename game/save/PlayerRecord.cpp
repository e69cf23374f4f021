// The player's stored record: one key per field, lists as comma-separated strings.
#include <charconv>
#include <optional>
#include <type_traits>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "game/player/Player.h"

namespace {

constexpr size_t kColorCodeLength = 8;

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
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
  return value;
}

void fillCodes(std::set<std::string>& out, const std::string& text) {
  if (text.empty()) return;
  for (std::string_view piece : split(text, Player::SEPARATOR))
    if (piece.size() == kColorCodeLength) out.emplace(piece);
}

void fillInts(std::set<int>& out, const std::string& text, const char* what) {
  for (std::string_view piece : split(text, Player::SEPARATOR)) {
    if (piece.empty()) continue;
    if (auto v = parseWholeInt(piece)) {
      out.insert(*v);
    } else {
      eng::Log::error(std::string("Can't parse ") + what + " entry: " + std::string(piece));
    }
  }
}

template <class Set>
std::string joinWithTrailing(const Set& set) {
  std::string out;
  for (const auto& member : set) {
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

std::string Player::getSavePrefix() { return BuildConfig::IS_LEVELS ? "lvls_" : ""; }

std::string Player::getStringFromArtifacts(const std::set<std::string>& artifacts) {
  return joinWithTrailing(artifacts);
}
std::string Player::getStringFromPurchasedWeapon(const std::set<int>& weapons) { return joinWithTrailing(weapons); }
std::string Player::getStringFromBosses(const std::set<std::string>& bosses) { return joinWithTrailing(bosses); }
std::string Player::getStringFromTanks(const std::set<int>& tanks) { return joinWithTrailing(tanks); }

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
  fillInts(weapons, weaponsString, "weapon");
}
void Player::fillTanksFromString(std::set<int>& tanks, const std::string& storedString) {
  fillInts(tanks, storedString, "tank");
}

void Player::fillBuildingsFromString(PlayerBuildingsCache& buildings, const std::string& storedString) {
  std::vector<PlayerBuilding> list;
  for (std::string_view piece : split(storedString, SEPARATOR)) {
    if (piece.empty()) continue;
    std::vector<std::string_view> parts = split(piece, '_');
    std::optional<int> cx = parts.size() >= 3 ? parseWholeInt(parts[0]) : std::nullopt;
    std::optional<int> cy = parts.size() >= 3 ? parseWholeInt(parts[1]) : std::nullopt;
    if (!cx || !cy) {
      eng::Log::error("Can't parse building entry: " + std::string(piece));
      continue;
    }
    list.push_back(PlayerBuilding::fromCellGlobalXY(*cx, *cy, std::string(parts[2])));
  }
  buildings.set(list);
}

float Player::loadX() const {
  return eng::KeyValueStore::global().getFloat(getSavePrefix() + "player_x", playerAnyStartX);
}
float Player::loadY() const {
  return eng::KeyValueStore::global().getFloat(getSavePrefix() + "player_y", playerAnyStartY);
}

void Player::loadIfNeeded() {
  if (isLoaded) return;
  playerAnyStartX = BuildConfig::IS_LEVELS ? playerLevelsMenuStartX : playerVellStartX;
  playerAnyStartY = BuildConfig::IS_LEVELS ? playerLevelsMenuStartY : playerVellStartY;
  auto& s = eng::KeyValueStore::global();
  const std::string p = getSavePrefix();
  x = s.getFloat(p + "player_x", playerAnyStartX);
  y = s.getFloat(p + "player_y", playerAnyStartY);
  levelsMenuX = s.getFloat(p + "player_x_levels_menu", playerAnyStartX);
  levelsMenuY = s.getFloat(p + "player_y_levels_menu", playerAnyStartY);
  xOrigin = s.getFloat(p + "player_x_origin", playerAnyStartX);
  yOrigin = s.getFloat(p + "player_y_origin", playerAnyStartY);
  angle = s.getFloat(p + "player_angle", 90.0f);
  hp = s.getFloat(p + "hp", 100.0f);
  shield = s.getFloat(p + "shield", 20.0f);
  hpMax = s.getFloat(p + "hp_max", 100.0f);
  shieldMax = s.getFloat(p + "shield_max", 20.0f);
  config.topWeapon = s.getInt(p + "player_top_weapon", 1);
  config.slot1 = s.getInt(p + "player_slot_1", -1);
  config.slot2 = s.getInt(p + "player_slot_2", -1);
  config.hpLvl = s.getInt(p + "hp_lvl", 1);
  config.shieldLvl = s.getInt(p + "sh_lvl", 1);
  config.tankType = s.getInt(p + "tank_type", 1);
  resources = s.getInt(p + "resources", 0);
  technology = s.getInt(p + "technology", 0);
  std::string artifactsString = s.getString(p + "artifacts", "");
  std::string weaponsString = s.getString(p + "pw", "1");
  std::string bossesString = s.getString(p + "bosses", "");
  std::string tanksString = s.getString(p + "tanks", "1");
  std::string buildingsString = s.getString(p + "buildings", "");
  currentQuest.type = s.getInt(p + "cqt", 0);
  currentQuest.targetX = s.getFloat(p + "cqx", 0.0f);
  currentQuest.targetY = s.getFloat(p + "cqy", 0.0f);
  lastQuest1 = s.getInt(p + "lq1", 0);
  lastQuest2 = s.getInt(p + "lq2", 0);
  sosCombatEnemyAddedType = s.getString(p + "sceat", "");
  completedQuests = s.getInt(p + "c_q", 0);
  lvl = s.getInt(p + "lvl", 1);
  exp = s.getFloat(p + "exp", 0.0f);
  maxFinishedLvl = s.getInt(p + "mfinl", 0);
  confirmedPrivacyPolicyVersion = s.getInt(p + "priv", 0);
  firstStartLogged = s.getInt(p + "fstlo", 0) == 1;

  fillArtifactsFromString(artifacts, artifactsString);
  fillPurchasedWeaponFromString(purchasedWeapon, weaponsString);
  fillBossesFromString(defeatedBosses, bossesString);
  fillTanksFromString(purchasedTanks, tanksString);
  fillBuildingsFromString(buildings, buildingsString);
  isLoaded = true;
}

void Player::save() {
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
  s.setInt(p + "resources", resources);
  s.setInt(p + "technology", technology);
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
  s.setInt(p + "mfinl", maxFinishedLvl);
  s.setInt(p + "priv", confirmedPrivacyPolicyVersion);
  s.setInt(p + "fstlo", firstStartLogged ? 1 : 0);
  s.save();
}
