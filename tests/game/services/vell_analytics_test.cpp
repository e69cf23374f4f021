/*
 * Checks that analytics events are appended to analytics.jsonl in the data folder, one JSON object
 * to a line, with a name, parameters and a time in milliseconds. The file tests point the engine's
 * data folder at a temporary directory, log events, then read the file back either parsed or as
 * raw text. They also cover a last line without its newline, invalid UTF-8 and a folder that
 * cannot be written. The last test needs no files: it runs the functions that turn a count into an
 * event name over a range of counts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/log_capture.h"
#include "game/core/TimeUtils.h"
#include "game/services/VellAnalytics.h"
#include "support/TempDir.h"

namespace {

class VellAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Files::setDataDir(dir.path().string()); }
  void TearDown() override { eng::Files::setDataDir(""); }

  std::vector<nlohmann::json> lines() {
    std::vector<nlohmann::json> out;
    // A missing file reads as no lines, so a test sees an event count of zero instead of a crash.
    // A line that is not complete JSON makes parse throw, which fails the test.
    std::istringstream in(eng::Files::readFile(dir.file("analytics.jsonl")).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  TempDir dir;
};

}  // namespace

TEST_F(VellAnalyticsTest, AppendsOneLinePerEventWithNameParametersAndTime) {
  // Clock readings on both sides of the calls bound the recorded times without needing a fixed
  // clock. Equal values are allowed, as all of this may happen within one millisecond.
  const int64_t before = TimeUtils::getMillis();
  VellAnalytics::log(VellAnalytics::FIRST_START_LVLS);
  VellAnalytics::log(VellAnalytics::TIP_01, {{std::string(VellAnalytics::LANG), "Russian"}});
  const int64_t after = TimeUtils::getMillis();

  const auto events = lines();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "first_start_lvls");
  // An event without parameters still carries an empty object, so a reader can rely on the key.
  EXPECT_EQ(events[0]["params"], nlohmann::json::object());
  EXPECT_EQ(events[1]["name"], "tip_01");
  EXPECT_EQ(events[1]["params"], (nlohmann::json{{"lang", "Russian"}}));
  for (const auto& e : events) {
    EXPECT_GE(e["time"].get<int64_t>(), before);
    EXPECT_LE(e["time"].get<int64_t>(), after);
  }
}

TEST_F(VellAnalyticsTest, KeepsEarlierEventsAndCompletesABrokenLastLine) {
  // The stored line has no newline at its end. Appending straight after it would put two objects
  // on one line and parse would throw, so the logger has to end the old line first.
  ASSERT_TRUE(eng::Files::writeFile(dir.file("analytics.jsonl"), "{\"name\":\"map_open\",\"params\":{},\"time\":1}"));
  VellAnalytics::log(VellAnalytics::MAP_OPEN);
  const auto events = lines();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["time"], 1);
  EXPECT_EQ(events[1]["name"], "map_open");
}

TEST_F(VellAnalyticsTest, TextThatIsNotUtf8IsReplacedNotThrown) {
  // The byte E7 opens a three-byte UTF-8 sequence, but the text ends there, so it is invalid. The
  // three bytes expected below are U+FFFD, the replacement character.
  VellAnalytics::log(VellAnalytics::TIP_01, {{"lang", std::string("Fran\xE7", 5)}});
  const auto events = lines();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"]["lang"], "Fran\xEF\xBF\xBD");
}

TEST_F(VellAnalyticsTest, TextIsWrittenAsPlainUtf8NotEscaped) {
  VellAnalytics::log(VellAnalytics::TIP_01, {{"lang", "Русский"}});
  const std::string text = eng::Files::readFile(dir.file("analytics.jsonl")).value_or("");
  const std::string head =
      "{\"name\":\"tip_01\",\"params\":{\"lang\":\"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\"},"
      "\"time\":";
  ASSERT_EQ(text.substr(0, head.size()), head);
  const std::string tail = text.substr(head.size());
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail.substr(tail.size() - 2), "}\n");
  // The first character that is not a digit must be the closing brace, so the time is a plain
  // whole number without quotes, sign or fraction.
  EXPECT_EQ(tail.find_first_not_of("0123456789"), tail.size() - 2) << tail;
}

TEST_F(VellAnalyticsTest, AFailedWriteIsLoggedAndChangesNothingElse) {
  // A data folder that is a file: nothing can be written into it.
  ASSERT_TRUE(eng::Files::writeFile(dir.file("plain"), "x"));
  eng::Files::setDataDir(dir.file("plain"));
  test::LogCapture log;
  EXPECT_NO_THROW(VellAnalytics::log(VellAnalytics::STORE_OPENED));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("Analytics event not recorded: store_opened"), std::string::npos);
  // The file standing in the folder's place must keep its content.
  EXPECT_EQ(eng::Files::readFile(dir.file("plain")), "x");
}

TEST(VellAnalyticsSeries, NameOnlyTheListedMilestones) {
  struct Series {
    std::optional<std::string_view> (*event)(int);
    std::map<int, std::string> named;
  };
  const Series series[] = {
      {VellAnalytics::questEvent,
       {{1, "quest_01"}, {2, "quest_02"}, {3, "quest_03"}, {5, "quest_05"}, {10, "quest_10"}, {20, "quest_20"}}},
      {VellAnalytics::lvlEvent,
       {{2, "lvl_2"}, {3, "lvl_3"}, {5, "lvl_5"}, {10, "lvl_10"}, {20, "lvl_20"}, {50, "lvl_50"}, {99, "lvl_99"}}},
      {VellAnalytics::lvlFinishEvent,
       {{1, "lvl_finish_1"},
        {2, "lvl_finish_2"},
        {3, "lvl_finish_3"},
        {5, "lvl_finish_5"},
        {10, "lvl_finish_10"},
        {15, "lvl_finish_15"},
        {20, "lvl_finish_20"},
        {30, "lvl_finish_30"},
        {40, "lvl_finish_40"},
        {50, "lvl_finish_50"}}},
      {VellAnalytics::artifactEvent,
       {{0, "artifact_01"}, {1, "artifact_02"}, {2, "artifact_03"}, {4, "artifact_05"}, {9, "artifact_10"}}},
      {VellAnalytics::buildingEvent, {{1, "building_1"}, {2, "building_2"}, {3, "building_3"}, {5, "building_5"}}},
  };
  for (const Series& s : series)
    for (int count = -1; count <= 120; ++count) {
      // Counts outside the table, including -1 and those past the last milestone, must give no
      // event. Artifacts count from zero, so 0 gives artifact_01 and 9 gives artifact_10.
      auto it = s.named.find(count);
      if (it == s.named.end())
        EXPECT_FALSE(s.event(count)) << s.named.begin()->second << " series at " << count;
      else
        EXPECT_EQ(s.event(count), it->second);
    }
}
