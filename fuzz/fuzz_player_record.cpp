// Arbitrary stored values under the player record's keys, one "name=type:value" a line
// (type i, f or s). Reading must give a record inside its ranges, saving and reading
// again must give the same record with nothing left to heal, and nothing may crash or
// overflow on the way.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "game/player/Player.h"
#include "game/player/PlayerVehicle.h"

namespace {

// Unlike assert, this still stops the run in a build with NDEBUG defined.
void check(bool ok) {
  if (!ok) std::abort();
}

// For "hp=f:12.5", eq is 2, the type is at 3, the colon at 4 and the value starts at 5. The length
// test comes before line[eq + 2] is read, so shorter lines are dropped. An empty value is allowed.
void storeLine(eng::KeyValueStore& store, std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq + 2 >= line.size() || line[eq + 2] != ':') return;
  const std::string key = Player::getSavePrefix() + std::string(line.substr(0, eq));
  const std::string value(line.substr(eq + 3));
  switch (line[eq + 1]) {
    case 'i': {
      int v = 0;
      // An empty or out-of-range number stores nothing, while "12abc" stores 12 because the rest
      // of the text isn't examined.
      if (std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc()) store.setInt(key, v);
      break;
    }
    // strtof also accepts "nan" and "inf" and gives 0 for text that is no number, so non-finite
    // values can reach the loader.
    case 'f': store.setFloat(key, std::strtof(value.c_str(), nullptr)); break;
    case 's': store.setString(key, value); break;
    default: break;
  }
}

void checkRanges(const Player& p) {
  for (float v : {p.x, p.y, p.levelsMenuX, p.levelsMenuY, p.xOrigin, p.yOrigin, p.angle, p.hp, p.shield, p.hpMax,
                  p.shieldMax, p.exp, p.currentQuest.targetX, p.currentQuest.targetY})
    check(std::isfinite(v));
  check(p.lvl >= 1 && p.lvl <= Player::LVL_MAX);
  check(p.maxFinishedLvl >= 0 && p.maxFinishedLvl <= 999);
  check(p.resources >= 0 && p.technology >= 0 && p.completedQuests >= 0);
  check(p.config.tankType >= 1 && p.config.tankType <= 4);
  check(p.config.topWeapon >= 1 && p.config.topWeapon <= 8);
  // The limit depends on the level, which has been checked above by the time it is used here.
  check(p.exp >= 0.0f && p.exp <= Player::calcExpForNextLvl(p.lvl));
}

// Floats are compared exactly, so saving and loading must not round them. Buildings are compared
// through their string form.
bool sameRecord(const Player& a, const Player& b) {
  return a.resources == b.resources && a.technology == b.technology && a.lvl == b.lvl && a.exp == b.exp &&
         a.maxFinishedLvl == b.maxFinishedLvl && a.config.isSame(b.config) && a.x == b.x && a.hp == b.hp &&
         a.purchasedWeapon == b.purchasedWeapon && a.purchasedTanks == b.purchasedTanks && a.artifacts == b.artifacts &&
         a.defeatedBosses == b.defeatedBosses &&
         Player::getStringFromBuildings(a.buildings) == Player::getStringFromBuildings(b.buildings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the log sink, which is installed once per process, can count into it on later runs;
  // Info messages don't count.
  static int logged = 0;
  static const bool setUp = [] {
    eng::Log::setSink([](eng::Log::Level level, std::string_view) {
      if (level != eng::Log::Level::Info) ++logged;
    });
    eng::KeyValueStore::resetGlobal(":memory:");
    return true;
  }();
  (void)setUp;
  eng::KeyValueStore& store = eng::KeyValueStore::global();
  // The store is shared between runs, so it is emptied to make the result depend on this input
  // alone.
  store.deleteAll();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Ends without needing a final newline: for "a\nb" the starts are 0 and 2, and the next, 4, is
  // past the size of 3. Empty input makes one pass with an empty line, which storeLine() drops.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    storeLine(store, text.substr(start, end - start));
    start = end + 1;
  }

  Player first;
  first.loadIfNeeded();
  checkRanges(first);
  (void)PlayerVehicle::calcMaxHp(first);
  (void)PlayerVehicle::calcMaxShield(first);
  (void)first.getDamageTotalMult();
  (void)Player::calcResBonus(first.maxFinishedLvl + 1);
  (void)Player::calcTechBonus(first.maxFinishedLvl + 1);
  first.save();

  // The first load may warn while it heals bad values. After save() the second load must be
  // silent, so the count restarts here.
  logged = 0;
  Player second;
  second.loadIfNeeded();
  check(logged == 0);
  check(sameRecord(first, second));
  // A very large gain on the reloaded record must get through without crashing; its result isn't
  // compared.
  second.addExp(1e6f);
  return 0;
}
