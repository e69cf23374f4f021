/*
 * Tests the command line parser by itself, then the whole program inside the test process. The
 * parser cases hand argument lists to parseProgramOptions and compare the options it returns or
 * the exact error text. The fixture cases call runProgram, often through a helper that supplies
 * headless mode and a scratch data folder, and check the exit code, the JSON summary, stored files
 * and captured log lines. Program runs change process-wide state such as the log sink, summary
 * hook, Instance and BuildConfig, so the fixture restores or resets these after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/RunSummary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ClickActions.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "support/TempDir.h"

namespace {

// The full message is compared, so rewording an error in the parser means editing the matching
// row. The arguments start at the first option, without a program name.
struct BadCommandLine {
  std::vector<std::string> args;
  const char* error;
};

TEST(ProgramOptions, EveryMalformedOptionIsNamed) {
  // Numeric rows sit just outside the accepted ranges: -1 and 4294967296 are one step beyond
  // either end of the seed range, and 0 is one below the smallest screenshot interval.
  // "--screenshot-every 5" fails because the option takes two values, an interval and a folder.
  std::vector<BadCommandLine> cases{
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"stray"}, "unexpected argument 'stray' (see --help)"},
      {{"--frames"}, "--frames is missing its value"},
      {{"--frames", "ten"}, "--frames needs a whole number of 0 or more, not 'ten'"},
      {{"--frames", "-3"}, "--frames needs a whole number of 0 or more, not '-3'"},
      {{"--screenshot-every", "5"}, "--screenshot-every is missing its value"},
      {{"--screenshot-every", "0", "shots"}, "--screenshot-every needs a whole number of 1 or more, not '0'"},
      {{"--screenshot-every=5"}, "--screenshot-every takes its values as separate arguments"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--lang", "de"}, "--lang takes en or ru, not 'de'"},
      {{"--seed", "-1"}, "--seed needs a whole number in 0..4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number in 0..4294967295, not '4294967296'"},
      {{"--size", "800"}, "--size needs WxH in pixels (1..16384), not '800'"},
      {{"--size", "0x600"}, "--size needs WxH in pixels (1..16384), not '0x600'"},
      {{"--debug", "god,fly"}, "--debug: unknown switch 'fly' (god, ghost, nowar, fps)"},
      {{"--debug", ""}, "--debug: unknown switch '' (god, ghost, nowar, fps)"},
      {{"--input="}, "--input needs a value"},
      {{"--edition", "lvls"}, "--edition takes levels or open, not 'lvls'"},
      {{"--edition"}, "--edition is missing its value"},
      {{"--scene", ""}, "--scene needs a value"},
  };
  for (const BadCommandLine& c : cases) {
    // Declared inside the loop, so a message left by an earlier row can't satisfy a later one.
    std::string error;
    // The first argument labels a failing row, so a row needs at least one argument.
    EXPECT_FALSE(parseProgramOptions(c.args, error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

// Joined values (--frames=120, --lang=ru), separate values and bare flags share one command line.
// This also shows that an option consumes just its own values: after --screenshot-every takes "30"
// and "shots", --data-dir is read as a new option.
TEST(ProgramOptions, ReadsEveryOptionInBothForms) {
  std::string error;
  auto o = parseProgramOptions({"--headless",
                                "--frames=120",
                                "--input",
                                "in.txt",
                                "--screenshot",
                                "end.png",
                                "--screenshot-every",
                                "30",
                                "shots",
                                "--data-dir",
                                "/tmp/d",
                                "--lang=ru",
                                "--seed",
                                "4294967295",
                                "--scene",
                                "Levels_GameScene",
                                "--size",
                                "640x480",
                                "--debug",
                                "god,fps",
                                "--record",
                                "rec.txt",
                                "--fixed-step"},
                               error);
  // Stops here on failure, because the checks below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->fixedStep);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->input, "in.txt");
  EXPECT_EQ(o->screenshot, "end.png");
  EXPECT_EQ(o->screenshotEvery, 30);
  EXPECT_EQ(o->screenshotDir, "shots");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->lang, "ru");
  // The largest accepted seed, 2^32 - 1. It doesn't fit a signed 32-bit integer, so storing it in
  // one along the way would show up here.
  EXPECT_EQ(o->seed, 4294967295u);
  EXPECT_EQ(o->scene, "Levels_GameScene");
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 480);
  // A set ignores the order of the switches: "god,fps" on the command line equals {"fps", "god"}
  // here.
  EXPECT_EQ(o->debug, (std::set<std::string, std::less<>>{"fps", "god"}));
  EXPECT_EQ(o->record, "rec.txt");

  // An empty command line is valid and yields the defaults.
  auto defaults = parseProgramOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->edition, "levels");
  EXPECT_EQ(defaults->scene, "Levels_MenuScene");
  EXPECT_FALSE(defaults->seed);
  EXPECT_FALSE(defaults->frames);
}

TEST(ProgramOptions, EachEditionOpensOnItsOwnSceneUnlessOneIsNamed) {
  struct Row {
    std::vector<std::string> args;
    const char* edition;
    const char* scene;
  };
  // The fourth row names the scene before the edition: if reading --edition overwrote the scene at
  // once, GameScene would turn into MenuScene. The last row shows that naming a scene leaves the
  // edition at its default.
  for (const Row& row : std::vector<Row>{{{"--edition", "levels"}, "levels", "Levels_MenuScene"},
                                         {{"--edition=open"}, "open", "MenuScene"},
                                         {{"--edition", "open", "--scene", "GameScene"}, "open", "GameScene"},
                                         {{"--scene", "GameScene", "--edition", "open"}, "open", "GameScene"},
                                         {{"--scene", "MapScene"}, "levels", "MapScene"}}) {
    std::string error;
    auto o = parseProgramOptions(row.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->edition, row.edition) << row.args[0];
    EXPECT_EQ(o->scene, row.scene) << row.args[0];
  }
}

// Runs the program in-process with its data in a scratch folder, capturing log lines.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Info lines are dropped, so logged() can match only lines of other levels. Each kept line is
    // copied into a string, since the view need not outlive the call.
    previousSink_ = eng::Log::setSink([this](eng::Log::Level level, std::string_view l) {
      if (level != eng::Log::Level::Info) log_.emplace_back(l);
    });
  }
  void TearDown() override {
    // The installed sink captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    eng::Log::setSink(std::move(previousSink_));
    // Tests install their own hooks, and runs can switch the edition; without these resets either
    // could leak into the next test.
    eng::RunSummary::setHook({});
    Instance::resetForTests();
    BuildConfig::reset();
  }

  ProgramResult run(std::vector<std::string> args) {
    // Every run in one test shares the same data folder, so a later run starts with whatever files
    // an earlier one stored.
    args.insert(args.begin(), {"--headless", "--data-dir", dir_.file("data")});
    return runProgram(args);
  }

  std::string writeScript(const std::string& text) {
    // The path is the same on each call, so a new script replaces the previous one. Run a script
    // before writing the next.
    std::string path = dir_.file("input.txt");
    // A fatal ASSERT isn't possible here, because GoogleTest allows it only in functions that
    // return void.
    EXPECT_TRUE(eng::Files::writeFile(path, text));
    return path;
  }

  bool logged(const std::string& text) const {
    // Searches lines from all runs since the test began; the log isn't cleared between runs.
    for (const std::string& l : log_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir_;
  std::vector<std::string> log_;

 private:
  eng::Log::Sink previousSink_;
};

TEST_F(ProgramTest, HelpAndBadCommandLines) {
  EXPECT_EQ(runProgram({"--help"}).exitCode, 0);
  ProgramResult bad = runProgram({"--frames", "many"});
  EXPECT_EQ(bad.exitCode, 2);
  // A rejected command line leaves the summary empty, which tells it apart from a run that
  // started.
  EXPECT_TRUE(bad.summary.empty());
  EXPECT_TRUE(logged("--frames needs a whole number"));
}

TEST_F(ProgramTest, TheEditionIsSetBeforeTheFirstSceneStarts) {
  // Neither run names a scene, so the scene comes from the edition as well. The player's position
  // in the summary differs between editions and would expose an edition applied too late.
  ProgramResult open = run({"--frames", "2", "--edition", "open"});
  EXPECT_EQ(open.exitCode, 0);
  EXPECT_FALSE(BuildConfig::IS_LEVELS);
  EXPECT_NE(open.summary.find("\"scene\":\"MenuScene\""), std::string::npos) << open.summary;
  EXPECT_NE(open.summary.find("\"x\":32550,\"y\":31248"), std::string::npos) << open.summary;
  // Drops the game state of the open run, so the levels run reports its own starting position.
  Instance::resetForTests();

  ProgramResult levels = run({"--frames", "2"});
  EXPECT_TRUE(BuildConfig::IS_LEVELS);
  EXPECT_NE(levels.summary.find("\"scene\":\"Levels_MenuScene\""), std::string::npos) << levels.summary;
  EXPECT_NE(levels.summary.find("\"x\":10850,\"y\":10850"), std::string::npos) << levels.summary;

  EXPECT_EQ(runProgram({"--edition", "both"}).exitCode, 2);
  EXPECT_TRUE(logged("--edition takes levels or open, not 'both'"));
}

TEST_F(ProgramTest, UnknownSceneIsABadCommandLineThatNamesTheScenes) {
  ProgramResult bad = runProgram({"--frames", "5", "--scene", "Nope"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.summary.empty());
  // The message lists the known scenes in alphabetical order, so registering another scene changes
  // this text.
  EXPECT_TRUE(
      logged("--scene: unknown scene 'Nope' (GameScene, Levels_GameScene, Levels_MenuScene, MapScene, "
             "MenuScene)"));
}

// The scene's own object count is the engine's; the rest is the game's to fill.
std::string withoutObjectCount(const std::string& summary) {
  // The pattern needs digits: "liveObjects":12 becomes "liveObjects":N, while a null count stays
  // as it is and fails the comparison.
  return std::regex_replace(summary, std::regex("\"liveObjects\":[0-9]+"), "\"liveObjects\":N");
}

TEST_F(ProgramTest, TheSummaryHasEveryKey) {
  eng::RunSummary::setHook([](eng::RunSummary&) {});  // a game that fills nothing
  ProgramResult r = run({"--frames", "5", "--scene", "MapScene"});
  EXPECT_EQ(r.exitCode, 0);
  // Comparing the whole string pins the key order too, and shows that unfilled values appear as
  // null instead of being left out.
  EXPECT_EQ(withoutObjectCount(r.summary),
            "{\"scene\":\"MapScene\",\"frames\":5,\"player\":null,\"resources\":null,\"technology\":null,"
            "\"level\":null,\"exp\":null,\"enemiesRemaining\":null,\"liveObjects\":N,\"activeChunks\":null}");
  auto logFile = eng::Files::readFile(dir_.file("data/gridtanks.log"));
  ASSERT_TRUE(logFile);
  EXPECT_NE(logFile->find("MapScene"), std::string::npos);
}

TEST_F(ProgramTest, TheGameFillsTheRestOfTheSummaryThroughItsHook) {
  eng::RunSummary::setHook([](eng::RunSummary& s) {
    // The values go in as x, y, angle, hp, hpMax, shield, shieldMax. They also exercise number
    // output: -2 prints without decimals and 0.1f prints as 0.1.
    s.player = eng::RunSummary::Player{1.5f, -2, 90, 80, 100, 0, 20};
    s.resources = 12;
    s.technology = 3;
    s.level = 2;
    s.exp = 0.1f;
    // Zero is a real value and must print as 0, unlike an unfilled field, which prints as null.
    s.enemiesRemaining = 0;
    s.activeChunks = 49;
    // Replaces the engine's scene name, and its quotes must come out escaped in the JSON.
    s.scene = "renamed \"by\" the game";
  });
  ProgramResult r = run({"--frames", "1", "--scene", "MapScene"});
  EXPECT_EQ(withoutObjectCount(r.summary),
            "{\"scene\":\"renamed \\\"by\\\" the game\",\"frames\":1,\"player\":{\"x\":1.5,\"y\":-2,\"angle\":90,"
            "\"hp\":80,\"hpMax\":100,\"shield\":0,\"shieldMax\":20},\"resources\":12,\"technology\":3,\"level\":2,"
            "\"exp\":0.1,\"enemiesRemaining\":0,\"liveObjects\":N,\"activeChunks\":49}");
}

TEST_F(ProgramTest, MalformedInputFileIsRejectedWithItsLine) {
  std::string path = writeScript("1 axis Horizontal 1\n\n3 touch 0 push 1 2\n");
  ProgramResult r = run({"--input", path});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.summary.empty());
  // The 3 after the path is the line in the file, counting the blank second line; it merely
  // happens to equal the frame number that starts the bad event. The valid first line doesn't lead
  // to a partial run.
  EXPECT_TRUE(logged(path + ":3: unknown phase 'push'"));
}

TEST_F(ProgramTest, HeadlessRunLastsUntilTheScriptEndsOrQuits) {
  // With no frame limit, the last event sets the length: an event on frame 7 gives 7 frames.
  EXPECT_NE(run({"--scene", "MapScene", "--input", writeScript("7 axis Vertical 1\n")}).summary.find("\"frames\":7,"),
            std::string::npos);
  // The quit frame itself isn't counted, so a quit on 9 gives 8 frames. Pausing on 3 and resuming
  // on 4 doesn't shorten that.
  EXPECT_NE(
      run({"--scene", "MapScene", "--input", writeScript("3 pause\n4 resume\n9 quit\n")}).summary.find("\"frames\":8,"),
      std::string::npos);
  // The frame limit wins when it comes before the scripted quit.
  EXPECT_NE(
      run({"--scene", "MapScene", "--frames", "4", "--input", writeScript("9 quit\n")}).summary.find("\"frames\":4,"),
      std::string::npos);
  // With neither a limit nor a script, a headless run lasts one frame.
  EXPECT_NE(run({"--scene", "MapScene"}).summary.find("\"frames\":1,"), std::string::npos);
}

TEST_F(ProgramTest, SeedAndDebugSwitchesReachTheGame) {
  run({"--frames", "1", "--scene", "MapScene", "--seed", "77", "--debug", "nowar,ghost"});
  EXPECT_EQ(eng::LaunchOptions::seed(), 77u);
  EXPECT_TRUE(eng::LaunchOptions::debugSwitch("ghost"));
  EXPECT_TRUE(eng::LaunchOptions::debugSwitch("nowar"));
  EXPECT_FALSE(eng::LaunchOptions::debugSwitch("god"));
  // A second run in the same process without these options must clear the seed and switches, not
  // inherit them.
  run({"--frames", "1", "--scene", "MapScene"});
  EXPECT_FALSE(eng::LaunchOptions::seed());
  EXPECT_TRUE(eng::LaunchOptions::debugSwitches().empty());
}

TEST_F(ProgramTest, ScreenshotsEveryNthFrameAndAtTheEnd) {
  std::string shots = dir_.file("shots");
  ProgramResult r = run({"--frames", "4", "--scene", "MapScene", "--screenshot-every", "2", shots, "--screenshot",
                         dir_.file("end.png"), "--size", "320x200"});
  EXPECT_EQ(r.exitCode, 0);
  // Four frames at an interval of 2 keep frames 2 and 4. The test doesn't create the folder, so
  // the run has to.
  EXPECT_EQ(eng::Files::listDir(shots), (std::vector<std::string>{"frame-000002.png", "frame-000004.png"}));
  EXPECT_TRUE(eng::Files::fileExists(dir_.file("end.png")));
}

TEST_F(ProgramTest, AScreenshotThatCannotBeSavedFailsTheRun) {
  std::string blocker = writeScript("");  // a file where the folder would have to be
  // The parent of end.png is a regular file, so the path can't be created. The exit code is 1, not
  // the 2 used for a bad command line.
  ProgramResult r = run({"--frames", "1", "--scene", "MapScene", "--screenshot", blocker + "/end.png"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(logged("could not be saved"));
}

TEST_F(ProgramTest, ScriptedClickPressesTheNamedButton) {
  std::vector<int> clickFrames;
  // The scene file below refers to this action by name in its onClick value.
  eng::ui::addClickAction("ProgramTest.click",
                          [&](eng::GameObject&) { clickFrames.push_back(eng::Time::frameCount()); });
  std::string assets = dir_.file("assets");
  ASSERT_TRUE(eng::Files::makeDirs(assets + "/scenes"));
  ASSERT_TRUE(eng::Files::writeFile(assets + "/scenes/Clicky.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button Play", "components": [
          {"type": "RectTransform", "anchoredPosition": [300, -100], "sizeDelta": [200, 80]},
          {"type": "Image"},
          {"type": "Button", "onClick": "ProgramTest.click"}]}]}]})"));
  // The assets folder is process-wide, so it is set back right after the run, before the checks.
  eng::Resources::setAssetsDir(assets);
  // Quitting on frame 10 still leaves frame 9 for the second click's release. The unknown button
  // on frame 5 is logged and doesn't stop the run, or the click on 8 would be lost.
  ProgramResult r = run({"--scene", "Clicky", "--input",
                         writeScript("3 click Button Play\n5 click Button Nope\n8 click Button Play\n10 quit\n")});
  eng::Resources::setAssetsDir("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(clickFrames, (std::vector<int>{4, 9}));  // on the release, the frame after the press
  EXPECT_TRUE(logged(":2: no active interface element named 'Button Nope' to click"));
  EXPECT_NE(r.summary.find("\"scene\":\"Clicky\""), std::string::npos);
}

}  // namespace
