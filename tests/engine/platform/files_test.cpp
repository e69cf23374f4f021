/*
 * Runs the file helpers on real files, with a temporary folder for each test: plain reading,
 * writing and listing, writes that replace a file as a whole, the removal of leftover temp files,
 * and the choice of the data folder. The full disk and the sudden kill are played out in a forked
 * child, so the limit or the signal hits only that process while the parent checks what is left on
 * disk. The data folder test changes environment variables of the whole process and puts them back
 * afterwards.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/platform/log_capture.h"
#include "support/TempDir.h"

namespace {

namespace Files = eng::Files;

// Everything in the folder except the named file.
std::vector<std::string> othersIn(const std::string& dir, const std::string& except) {
  // The listing includes names that begin with a dot, so a forgotten temp file shows up here.
  std::vector<std::string> names = Files::listDir(dir);
  std::erase(names, except);
  return names;
}

TEST(FilesTest, BasicOperations) {
  TempDir dir;
  // The length is given because the text holds a zero byte, where a string made from the bare
  // literal would end.
  const std::string bytes("PNG\0\x01\xFFtail", 10);
  ASSERT_TRUE(Files::writeFile(dir.file("a.bin"), bytes));
  EXPECT_EQ(Files::readFile(dir.file("a.bin")), bytes);
  EXPECT_EQ(Files::readFile(dir.file("absent")), std::nullopt);
  // A folder cannot be read as a file, and the result is nullopt rather than an empty string.
  EXPECT_EQ(Files::readFile(dir.path().string()), std::nullopt);

  EXPECT_TRUE(Files::fileExists(dir.file("a.bin")));
  EXPECT_FALSE(Files::fileExists(dir.path().string()));
  EXPECT_FALSE(Files::fileExists(dir.file("absent")));

  ASSERT_TRUE(Files::makeDirs(dir.file("x/y/z")));
  // A folder that already exists counts as success.
  EXPECT_TRUE(Files::makeDirs(dir.file("x/y/z")));
  ASSERT_TRUE(Files::renameFile(dir.file("a.bin"), dir.file("x/map_11_12")));
  EXPECT_EQ(Files::listDir(dir.path().string()), (std::vector<std::string>{"x"}));
  EXPECT_EQ(Files::listDir(dir.file("x")), (std::vector<std::string>{"map_11_12", "y"}));
  EXPECT_TRUE(Files::listDir(dir.file("absent")).empty());

  EXPECT_TRUE(Files::removeFile(dir.file("x/map_11_12")));
  // The second removal finds nothing to remove and says so.
  EXPECT_FALSE(Files::removeFile(dir.file("x/map_11_12")));
}

TEST(FilesTest, AtomicWriteReplacesTheWholeFileAndKeepsItsMode) {
  TempDir dir;
  std::string path = dir.file("world_save.json");
  ASSERT_TRUE(Files::writeFileAtomic(path, std::string_view("old")));
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(Files::writeFileAtomic(path, std::string_view("new content")));
  EXPECT_EQ(Files::readFile(path), "new content");
  struct stat st {};
  ::stat(path.c_str(), &st);
  // An atomic write puts a new file in the place of the old one, so the 0640 has to be carried
  // over. The mask drops the bits that give the file type.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_TRUE(othersIn(dir.path().string(), "world_save.json").empty());
}

TEST(FilesTest, FailedAtomicWriteLeavesTheOldFileAndNoTempFile) {
  TempDir dir;
  test::LogCapture logs;
  std::string path = dir.file("map_3_4");
  ASSERT_TRUE(Files::writeFileAtomic(path, std::string_view("old content")));

  // The disk fills up half way through: the child may write at most 64 KiB.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // turns into an ordinary write error that writeFileAtomic() has to handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The content is 1 MiB, 16 times the limit, so the write cannot finish. Status 0 stands for
    // the expected failure. _exit() leaves without running the exit handlers or flushing the
    // buffers that the child inherited from the test program.
    _exit(Files::writeFileAtomic(path, std::string(1 << 20, 'n')) ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit status has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(Files::readFile(path), "old content");
  EXPECT_TRUE(othersIn(dir.path().string(), "map_3_4").empty());

  // The target cannot be replaced (it is a folder), or its folder is missing.
  ASSERT_TRUE(Files::makeDirs(dir.file("taken")));
  EXPECT_FALSE(Files::writeFileAtomic(dir.file("taken"), std::string_view("x")));
  EXPECT_FALSE(Files::writeFileAtomic(dir.file("nowhere/file"), std::string_view("x")));
  // Neither failed write may leave a temp file next to the target.
  EXPECT_EQ(Files::listDir(dir.path().string()), (std::vector<std::string>{"map_3_4", "taken"}));
  EXPECT_TRUE(Files::listDir(dir.file("taken")).empty());
  // One line for each of the two failures in this process. Whatever the child logged went into its
  // own copy of the memory.
  EXPECT_EQ(logs.lines().size(), 2u);
}

// A writer killed at any moment leaves one complete version of the file, old or new.
// Only the leftovers of atomic writes go: a dot, the file's name, ".tmp-", six characters.
TEST(FilesTest, StaleTempFilesOfAtomicWritesAreRemovedAndNothingElse) {
  TempDir dir;
  const char* ours[] = {".world_save.json.tmp-AbC123", ".lvls_world_save.json.tmp-x1y2z3", ".map_3_4.tmp-000000"};
  // Near misses, most of them wrong in one respect: five or seven characters at the end instead of
  // six, no leading dot, no file name before ".tmp-", or an underscore among the six. The last two
  // are unrelated files.
  const char* others[] = {"world_save.json",          ".world_save.json.tmp-AbC12", ".world_save.json.tmp-AbC1234",
                          "world_save.json.tmp-AbC123", ".tmp-AbC123",              ".world_save.json.tmp-AbC_23",
                          "prefs.sqlite",             ".hidden"};
  for (const char* name : ours) ASSERT_TRUE(Files::writeFile(dir.file(name), "partial"));
  for (const char* name : others) ASSERT_TRUE(Files::writeFile(dir.file(name), "keep"));
  // The name fits the pattern, but it is a folder, and only files may be removed.
  ASSERT_TRUE(Files::makeDirs(dir.file(".folder.tmp-ABCDEF")));

  EXPECT_EQ(Files::removeStaleTempFiles(dir.path().string()), 3);
  std::vector<std::string> left = Files::listDir(dir.path().string());
  std::vector<std::string> expected(std::begin(others), std::end(others));
  expected.push_back(".folder.tmp-ABCDEF");
  // listDir() gives names in sorted order, so the expected list is sorted too, with the folder
  // included.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(Files::removeStaleTempFiles(dir.file("absent")), 0);
}

TEST(FilesTest, AtomicWriteKilledMidwayLeavesAWholeVersion) {
  TempDir dir;
  std::string path = dir.file("big");
  // The versions differ in both length and letter, so a shortened file or a mixture of the two
  // equals neither.
  const std::string versionA(4 << 20, 'a');
  const std::string versionB(3 << 20, 'b');
  ASSERT_TRUE(Files::writeFileAtomic(path, versionA));

  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The loop has no end of its own; the parent's SIGKILL stops it. It begins with versionB so
      // that the first write changes the content.
      for (int i = 0;; ++i) Files::writeFileAtomic(path, i % 2 ? versionA : versionB);
    }
    // The waits are 15, 38, 61, 84 and 107 ms, so the kill falls at different moments of the
    // write.
    std::this_thread::sleep_for(std::chrono::milliseconds(15 + round * 23));
    kill(pid, SIGKILL);
    // Waiting for the child makes sure it is gone before the file is read, and leaves no zombie
    // process.
    waitpid(pid, nullptr, 0);

    std::optional<std::string> content = Files::readFile(path);
    ASSERT_TRUE(content);
    EXPECT_TRUE(*content == versionA || *content == versionB) << "torn file of " << content->size() << " bytes";
    // The killed writer may leave its temp file, never under the real name.
    for (const std::string& name : othersIn(dir.path().string(), "big"))
      EXPECT_EQ(name.rfind(".big.tmp-", 0), 0u) << name;
  }
}

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, so TearDown can tell it from one that was set but
      // empty, and unsets it again.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // The data folder is a setting of the whole process, so it is set anew here and later tests do
    // not inherit a path inside this test's temporary folder.
    Files::setDataDir("");
  }

  TempDir dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataDirTest, ChosenFromOptionThenXdgThenHome) {
  struct Case {
    const char* name;
    std::string option;
    std::optional<std::string> xdg;
    std::string expected;
  };
  // An option is used exactly as given, while the folders from XDG_DATA_HOME and HOME get a
  // subfolder for the game.
  const Case cases[] = {
      {"option wins", dir.file("opt"), dir.file("xdg"), dir.file("opt")},
      {"xdg", "", dir.file("xdg"), dir.file("xdg/gridtanks")},
      {"relative xdg is ignored", "", "relative/path", dir.file("home/.local/share/gridtanks")},
      {"home", "", std::nullopt, dir.file("home/.local/share/gridtanks")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // HOME is set in every case, also where it must lose, so the order of preference is really put
    // to the test.
    setenv("HOME", dir.file("home").c_str(), 1);
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    Files::setDataDir(c.option);
    EXPECT_EQ(Files::dataDir(), c.expected);
    struct stat st {};
    // The path alone is not enough: the folder must also exist by the time dataDir() has returned
    // it.
    EXPECT_EQ(::stat(c.expected.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
  }
}

}  // namespace
