// Arbitrary text as a world save file and as each list string of the player record.
// Nothing may crash or throw, and whatever loads must save to text that loads back to
// the same text: a file accepted once stays readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/player/Player.h"
#include "game/save/SaveSerializer.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void worldSave(std::string_view text) {
  auto loaded = SaveSerializer::fromJson(text);
  if (!loaded) return;
  const std::string saved = SaveSerializer::toJson(*loaded);
  auto again = SaveSerializer::fromJson(saved);
  check(again.has_value());
  check(SaveSerializer::toJson(*again) == saved);
}

// Parsing, then writing and parsing the result, must give the same list.
template <class Set, class Fill, class Write>
void playerList(const std::string& text, Fill fill, Write write) {
  Set first;
  fill(first, text);
  const std::string written = write(first);
  Set second;
  fill(second, written);
  check(write(second) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::Log::setSink([](eng::Log::Level, std::string_view) {}), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  worldSave(text);
  playerList<std::set<int>>(text, Player::fillPurchasedWeaponFromString, Player::getStringFromPurchasedWeapon);
  playerList<std::set<int>>(text, Player::fillTanksFromString, Player::getStringFromTanks);
  playerList<std::set<std::string>>(text, Player::fillArtifactsFromString, Player::getStringFromArtifacts);
  playerList<std::set<std::string>>(text, Player::fillBossesFromString, Player::getStringFromBosses);
  playerList<PlayerBuildingsCache>(text, Player::fillBuildingsFromString, Player::getStringFromBuildings);
  return 0;
}
