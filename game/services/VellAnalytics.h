// Milestone events for the analytics service: fire and forget. Each event is one JSON
// line (name, parameters, wall-clock time) appended to "analytics.jsonl" in the data
// folder; a failed write is logged and changes nothing else.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class VellAnalytics {
 public:
  using EventData = std::map<std::string, std::string>;

  static constexpr std::string_view FILE_NAME = "analytics.jsonl";

  static constexpr std::string_view FIRST_START_LVLS = "first_start_lvls";
  static constexpr std::string_view TIP_01 = "tip_01";
  static constexpr std::string_view TIP_02 = "tip_02";
  static constexpr std::string_view TIP_03 = "tip_03";
  // Parameter of TIP_01: the name of the device's system language.
  static constexpr std::string_view LANG = "lang";
  static constexpr std::string_view CONFIG_FIRST_OPEN = "config_first_open";
  static constexpr std::string_view MAP_OPEN = "map_open";
  static constexpr std::string_view STORE_OPENED = "store_opened";
  static constexpr std::string_view STORE_RES = "store_res";
  static constexpr std::string_view STORE_TECH = "store_tech";
  static constexpr std::string_view RETURN_RES_ADS_ASK = "return_res_ads_ask";
  static constexpr std::string_view RETURN_RES_ADS_SUCCESS = "return_res_ads_success";

  // The milestone series: the event for a count, nothing for counts between the listed ones.
  // Completed quests 1, 2, 3, 5, 10, 20: "quest_01" ... "quest_20".
  static std::optional<std::string_view> questEvent(int completedQuests);
  // Experience level 2, 3, 5, 10, 20, 50, 99: "lvl_2" ... "lvl_99".
  static std::optional<std::string_view> lvlEvent(int playerLvl);
  // First finish of level 1, 2, 3, 5, 10, 15, 20, 30, 40, 50: "lvl_finish_1" ... "lvl_finish_50".
  static std::optional<std::string_view> lvlFinishEvent(int lvlNum);
  // Artifacts held before the pickup 0, 1, 2, 4, 9: "artifact_01" ... "artifact_10".
  static std::optional<std::string_view> artifactEvent(int artifactsBefore);
  // Buildings owned after building 1, 2, 3, 5: "building_1" ... "building_5".
  static std::optional<std::string_view> buildingEvent(int buildingsOwned);

  static void log(std::string_view eventName, const EventData& eventData = {});
};
