/*
 * Maps progress counts to milestone names and appends events to a JSON Lines file. The series
 * methods only look names up and log nothing; the caller passes a found name to log(). log()
 * builds the line first, then under a lock reads the whole file, adds the line and writes
 * everything back, so its cost grows with the file.
 */
#include "game/services/VellAnalytics.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/core/TimeUtils.h"

namespace {

using Series = std::initializer_list<std::pair<int, std::string_view>>;

// Matches exact counts, not thresholds: quest count 5 gives "quest_05", while 4 and 6 give
// nothing. A counter that jumps over a listed value therefore skips that event. The returned view
// points into a string literal, so it outlives the temporary series.
std::optional<std::string_view> find(Series series, int count) {
  for (const auto& [at, name] : series)
    if (at == count) return name;
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> VellAnalytics::questEvent(int completedQuests) {
  return find({{1, "quest_01"}, {2, "quest_02"}, {3, "quest_03"}, {5, "quest_05"}, {10, "quest_10"}, {20, "quest_20"}},
              completedQuests);
}

std::optional<std::string_view> VellAnalytics::lvlEvent(int playerLvl) {
  return find(
      {{2, "lvl_2"}, {3, "lvl_3"}, {5, "lvl_5"}, {10, "lvl_10"}, {20, "lvl_20"}, {50, "lvl_50"}, {99, "lvl_99"}},
      playerLvl);
}

std::optional<std::string_view> VellAnalytics::lvlFinishEvent(int lvlNum) {
  return find({{1, "lvl_finish_1"},
               {2, "lvl_finish_2"},
               {3, "lvl_finish_3"},
               {5, "lvl_finish_5"},
               {10, "lvl_finish_10"},
               {15, "lvl_finish_15"},
               {20, "lvl_finish_20"},
               {30, "lvl_finish_30"},
               {40, "lvl_finish_40"},
               {50, "lvl_finish_50"}},
              lvlNum);
}

// The key is the count before the pickup, one less than the number in the name: 4 held means the
// fifth is being taken, "artifact_05".
std::optional<std::string_view> VellAnalytics::artifactEvent(int artifactsBefore) {
  return find({{0, "artifact_01"}, {1, "artifact_02"}, {2, "artifact_03"}, {4, "artifact_05"}, {9, "artifact_10"}},
              artifactsBefore);
}

std::optional<std::string_view> VellAnalytics::buildingEvent(int buildingsOwned) {
  return find({{1, "building_1"}, {2, "building_2"}, {3, "building_3"}, {5, "building_5"}}, buildingsOwned);
}

void VellAnalytics::log(std::string_view eventName, const EventData& eventData) {
  nlohmann::ordered_json event;
  event["name"] = eventName;
  // Set up front so that an event without data is written with an empty object rather than without
  // "params".
  event["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : eventData) event["params"][key] = value;
  event["time"] = TimeUtils::getMillis();
  // Texts from the system (the language name) may not be valid UTF-8: replace, never throw.
  const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  // Whole-file atomic rewrite: a crash never leaves half a line. Events are rare.
  static std::mutex mutex;
  // Held from the read to the write: two threads that read the same old content would otherwise
  // overwrite each other's event.
  std::lock_guard lock(mutex);
  const std::string path = eng::Files::dataDir() + "/" + std::string(FILE_NAME);
  std::optional<std::string> old = eng::Files::readFile(path);
  if (!old && eng::Files::fileExists(path)) {
    // Rewriting a file we cannot read would drop the events already in it.
    eng::Log::warning("Analytics event not recorded, " + path + " cannot be read: " + std::string(eventName));
    return;
  }
  std::string content = old.value_or("");
  // Ends an unterminated last line, so the new event does not run into it.
  if (!content.empty() && content.back() != '\n') content += '\n';
  content += line;
  if (!eng::Files::writeFileAtomic(path, content))
    eng::Log::warning("Analytics event not recorded: " + std::string(eventName));
}
