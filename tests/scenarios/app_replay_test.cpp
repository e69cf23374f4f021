// Runs the built program as separate processes, as a player and a test machine would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/InputScript.h"
#include "engine/resources/Image.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits the test's environment variables.
extern char** environ;

namespace {

// A code of -1 means the pipe or the spawn failed. It can't be mistaken for a real result, since
// exit codes run from 0 to 255.
struct Exit {
  int code = -1;
  std::string out;
};

// The program's exit code and standard output.
Exit runGridtanks(const std::vector<std::string>& args) {
  std::vector<std::string> all{GT_PROGRAM_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer to the strings in the vector above, which must not change until the
  // process has been spawned.
  for (std::string& a : all) argv.push_back(a.data());
  // The argument array has to end with a null pointer.
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output goes into the pipe; its standard error isn't redirected and so
  // isn't part of the result.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must be closed before reading, otherwise the pipe never
  // reports its end and the loop below hangs.
  close(pipeFds[1]);
  Exit result;
  char buf[4096];
  // Reads to the end before waiting for the child. In the other order, a child that filled the
  // pipe would block on writing while the parent blocked on waiting.
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) result.out.append(buf, size_t(n));
  close(pipeFds[0]);
  // A failed spawn leaves no child to wait for, and pid holds no valid process.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal is reported the way shells do it: signal 11 gives 139.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TEST(ProgramReplay, RecordedWindowRunReplaysHeadlessToTheSameSummary) {
  TempDir dir;
  std::string drive = dir.file("drive.txt");
  std::string rec = dir.file("rec.txt");
  // The last event is on frame 33, so the frame limit of 39, not the script, ends the runs that
  // use this file.
  ASSERT_TRUE(eng::Files::writeFile(drive,
                                    "# hold right and up, tap and drag on the screen, leave and come back\n"
                                    "2 axis Horizontal 1\n"
                                    "5 touch 1 began 600 300\n"
                                    "9 touch 1 moved 640 280\n"
                                    "14 touch 1 ended 640 280\n"
                                    "20 axis Vertical 1\n"
                                    "25 pause\n"
                                    "28 resume\n"
                                    "33 axis Horizontal 0\n"));
  // The window run: SDL's dummy video driver stands in for a display. Its end at the
  // frame limit is recorded as the quit it amounts to.
  Exit window = runGridtanks({"--fixed-step", "--frames", "39", "--seed", "7", "--input", drive, "--record", rec,
                              "--data-dir", dir.file("window")});
  ASSERT_EQ(window.code, 0) << window.out;
  EXPECT_TRUE(window.out.empty()) << "only a headless run prints its summary";

  std::string error;
  auto recorded = eng::InputScript::load(rec, error);
  ASSERT_TRUE(recorded) << error;
  std::vector<std::string> lines;
  // Events are formatted again after loading, so the checks compare parsed events and not the raw
  // text of the file.
  for (const eng::ScriptEvent& e : recorded->events()) lines.push_back(eng::InputScript::formatEvent(e));
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("2 axis Horizontal 1"));
  EXPECT_TRUE(has("5 touch 1 began 600 300"));
  // Not in the driving script: the recording also holds the frames in which a finger rests between
  // its scripted events.
  EXPECT_TRUE(has("6 touch 1 stationary 600 300"));
  EXPECT_TRUE(has("14 touch 1 ended 640 280"));
  EXPECT_TRUE(has("25 pause"));
  EXPECT_TRUE(has("28 resume"));
  // Frames 1 to 39 ran, so the quit falls on frame 40, and a replay that stops there counts 39
  // again.
  EXPECT_EQ(lines.back(), "40 quit");
  EXPECT_EQ(lines.front(), "1 size 1280 720") << "the screen it was made on";

  // The replay gets no frame limit, so its length comes from the recorded quit. The seed is passed
  // again, and a separate data folder keeps files of the other runs out.
  Exit replay = runGridtanks({"--headless", "--seed", "7", "--input", rec, "--data-dir", dir.file("replay")});
  Exit original = runGridtanks(
      {"--headless", "--frames", "39", "--seed", "7", "--input", drive, "--data-dir", dir.file("original")});
  ASSERT_EQ(replay.code, 0);
  ASSERT_EQ(original.code, 0);
  EXPECT_EQ(std::count(replay.out.begin(), replay.out.end(), '\n'), 1) << replay.out;
  EXPECT_NE(replay.out.find("\"frames\":39,"), std::string::npos) << replay.out;
  // Equal output ties three things together: the recording, the window run it came from and a
  // direct headless run of the driving script.
  EXPECT_EQ(replay.out, original.out);
}

// Headless frames are drawn only when kept as screenshots; what the game does, prints and
// stores must not depend on that.
TEST(ProgramReplay, ScreenshotsChangeNeitherTheSummaryNorTheStoredFiles) {
  TempDir dir;
  std::string script = dir.file("level.txt");
  ASSERT_TRUE(eng::Files::writeFile(script,
                                    "1 axis Vertical 1\n"
                                    "120 axis Vertical 0\n"
                                    "120 axis Horizontal -1\n"
                                    "300 touch 1 began 600 300\n"
                                    "310 touch 1 moved 700 300\n"
                                    "400 touch 1 ended 700 300\n"
                                    "400 axis Horizontal 0\n"
                                    "400 axis Vertical -1\n"
                                    "700 axis Horizontal 1\n"
                                    "900 axis Vertical 1\n"
                                    "1100 axis Horizontal -1\n"
                                    "1300 pause\n"
                                    "1310 resume\n"
                                    "# the exit dialog, then its layout-placed cancel button\n"
                                    "1500 click exit\n"
                                    "1540 click cancel\n"
                                    "1600 quit\n"));
  // Both runs share seed, scene, switches, size and script; only the data folder and the
  // screenshot options differ, so any difference in results comes from those.
  auto runLevel = [&](const std::string& data, std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--seed",  "7",       "--scene", "Levels_GameScene", "--debug", "god",
                                  "--size",     "640x360", "--input", script,    "--data-dir",       data};
    args.insert(args.end(), extra.begin(), extra.end());
    return runGridtanks(args);
  };
  std::string plain = dir.file("plain"), shot = dir.file("shot");
  Exit withoutShots = runLevel(plain, {});
  Exit withShots = runLevel(shot, {"--screenshot-every", "40", dir.file("shots"), "--screenshot", dir.file("end.png")});
  ASSERT_EQ(withoutShots.code, 0);
  ASSERT_EQ(withShots.code, 0);
  // The quit on frame 1600 isn't counted, which leaves 1599 frames.
  EXPECT_NE(withoutShots.out.find("\"frames\":1599,"), std::string::npos) << withoutShots.out;
  EXPECT_EQ(withoutShots.out, withShots.out);
  // One image per 40 frames of 1599: frames 40, 80 and so on up to 1560, which makes 39. The final
  // screenshot goes to a separate path outside this folder.
  EXPECT_EQ(eng::Files::listDir(dir.file("shots")).size(), 39u);
  EXPECT_TRUE(eng::Files::fileExists(dir.file("end.png")));

  // The log names the command line; everything else must match byte for byte.
  std::vector<std::string> stored = eng::Files::listDir(plain);
  std::erase(stored, "gridtanks.log");
  // A stage also keeps the explored masks of the regions it played in.
  EXPECT_EQ(stored, (std::vector<std::string>{"lvls_world_save.json", "map_3_2", "map_3_3", "prefs.sqlite"}));
  for (const std::string& name : stored) {
    auto a = eng::Files::readFile(plain + "/" + name), b = eng::Files::readFile(shot + "/" + name);
    // A file missing from the screenshot run stops the test here, before the contents are
    // dereferenced.
    ASSERT_TRUE(a && b) << name;
    // Comparing inside EXPECT_TRUE makes a failure print the file's name and not the contents,
    // which may be binary.
    EXPECT_TRUE(*a == *b) << name << " differs";
  }
}

// Which chunks come alive depends on the screen, so a recording carries its size.
TEST(ProgramReplay, ARecordingReplaysOnItsOwnScreenUnlessSizeIsGiven) {
  TempDir dir;
  std::string script = dir.file("portrait.txt");
  ASSERT_TRUE(eng::Files::writeFile(script, "1 size 720 1280\n3 axis Vertical 1\n"));
  struct Case {
    std::vector<std::string> extra;
    int width, height;
  };
  // With no extra arguments the size in the script applies; an explicit --size overrides it.
  const Case cases[] = {{{}, 720, 1280}, {{"--size", "800x480"}, 800, 480}};
  for (const Case& c : cases) {
    // The width in the name keeps the two images apart, so one case can't pass on the picture left
    // by the other.
    std::string shot = dir.file("shot-" + std::to_string(c.width) + ".png");
    std::vector<std::string> args{"--headless",   "--scene", "MapScene",   "--input",       script,
                                  "--screenshot", shot,      "--data-dir", dir.file("data")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(runGridtanks(args).code, 0);
    auto image = eng::loadPngFile(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), c.width);
    EXPECT_EQ(image->height(), c.height);
  }
  // Replaces the earlier script with one that sets the size on frame 2, which is rejected like any
  // malformed input file.
  ASSERT_TRUE(eng::Files::writeFile(script, "2 size 720 1280\n"));
  EXPECT_EQ(runGridtanks({"--headless", "--input", script, "--data-dir", dir.file("data")}).code, 2)
      << "the screen is set before the first frame";
}

TEST(ProgramReplay, BadInputFileExitsWithTwoAndPrintsNoSummary) {
  TempDir dir;
  std::string bad = dir.file("bad.txt");
  ASSERT_TRUE(eng::Files::writeFile(bad, "1 touch 0 push 1 2\n"));
  Exit r = runGridtanks({"--headless", "--input", bad, "--data-dir", dir.file("data")});
  EXPECT_EQ(r.code, 2);
  // Standard output is reserved for the summary, so the error message must not appear there.
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
