/*
 * Checks a key-value store against real SQLite files in a temporary folder. Tests of saved data
 * write through one store, save, then open the same path again, so the later reads show what
 * reached the disk and not what the first store held in memory. Two tests fork a child that ends
 * by SIGKILL, to see what the file holds when no destructor runs. Others replace the file with
 * damaged bytes, or lock it through a raw sqlite3 connection, and count the logged warnings to
 * check how the store reports trouble.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/log_capture.h"
#include "support/TempDir.h"

namespace {

using eng::KeyValueStore;

// gtest builds a new fixture object for each test, so dir is constructed again every time and no
// test finds keys saved by another.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  std::string dbPath() const { return dir.file("prefs.sqlite"); }

  TempDir dir;
};

TEST_F(KeyValueStoreTest, ReadsOfAnotherTypeOrAbsentKeysGiveTheDefault) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(dbPath()));
  store.setInt("i", 7);
  store.setFloat("f", 2.5f);
  store.setString("s", "hello");

  // Each row holds what the three getters must return for one key. The fallbacks passed below (-1,
  // -1.0f, "dflt") differ from the stored values, so a fallback cannot be mistaken for a hit.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Numbers are not converted into each other: "i" holds the int 7, yet getFloat gives -1.0f and
  // not 7.0f, and "f" holds 2.5f, yet getInt gives -1 and not 2.
  const Case cases[] = {
      {"i", 7, -1.0f, "dflt"},
      {"f", -1, 2.5f, "dflt"},
      {"s", -1, -1.0f, "hello"},
      {"absent", -1, -1.0f, "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.getFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store.getString(c.key, "dflt"), c.asString);
  }

  // Overwriting with another type changes the type.
  store.setString("i", "now text");
  EXPECT_EQ(store.getInt("i", -1), -1);
  EXPECT_EQ(store.getString("i"), "now text");

  EXPECT_TRUE(store.hasKey("f"));
  store.deleteKey("f");
  EXPECT_FALSE(store.hasKey("f"));
  EXPECT_EQ(store.getFloat("f", 9.0f), 9.0f);
  // Nothing has been saved here, so both kinds of delete must show in reads straight away.
  store.deleteAll();
  EXPECT_FALSE(store.hasKey("i"));
  EXPECT_FALSE(store.hasKey("s"));
}

TEST_F(KeyValueStoreTest, SavedChangesSurviveReopeningAndUnsavedOnesDoNot) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath()));
    store.setInt("kept", 1);
    store.setString("gone", "x");
    ASSERT_TRUE(store.save());
    // One unsaved change of each kind: an overwrite, a new key and a delete. The closing brace
    // destroys the store without a save, and the destructor must not write them.
    store.setInt("kept", 2);
    store.setInt("unsaved", 3);
    store.deleteKey("gone");
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(dbPath()));
  EXPECT_EQ(store.getInt("kept"), 1);
  EXPECT_FALSE(store.hasKey("unsaved"));
  EXPECT_EQ(store.getString("gone"), "x");

  store.deleteKey("gone");
  ASSERT_TRUE(store.save());
  // Opening a store that is already open drops what it holds and reads the file again, so the
  // checks below see the disk.
  store.open(dbPath());
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_TRUE(store.hasKey("kept"));

  // deleteAll followed by new keys saves as exactly the new keys.
  store.deleteAll();
  // "kept" is still in the file at this point. A save that wrote the new key without also carrying
  // out the deleteAll would bring it back on reopening.
  store.setInt("fresh", 5);
  ASSERT_TRUE(store.save());
  store.open(dbPath());
  EXPECT_FALSE(store.hasKey("kept"));
  EXPECT_EQ(store.getInt("fresh"), 5);
}

TEST_F(KeyValueStoreTest, ValuesReadBackExactly) {
  // Values that a detour through decimal text or double could spoil: 0.1f has no exact binary
  // form, -0.0f has a sign that is easily lost, and 1e-45f rounds to the smallest subnormal float.
  const float floats[] = {
      0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(), 57.2958f};
  const int ints[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
  // The string with a zero byte is built with its length, 3, because construction from a plain
  // literal would stop at the zero and leave just "a".
  const std::string strings[] = {"", "FF00E0FF,FF00E3FF,", "Хорошо", std::string("a\0b", 3), "1,9,13,"};
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath()));
    for (size_t i = 0; i < std::size(floats); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) store.setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store.setString("s" + std::to_string(i), strings[i]);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.setInt("Ключ с пробелом", 42);
    ASSERT_TRUE(store.save());
  }
  KeyValueStore store;
  ASSERT_TRUE(store.open(dbPath()));
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The fallbacks 123.0f, 123 and "?" are not among the stored values, so a missing key fails
    // the comparison.
    float got = store.getFloat("f" + std::to_string(i), 123.0f);
    // -0.0f == 0.0f is true, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(got), std::signbit(floats[i]));
    EXPECT_EQ(got, floats[i]);
  }
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store.getInt("i" + std::to_string(i), 123), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(store.getString("s" + std::to_string(i), "?"), strings[i]);
  // NaN is unequal to itself, which is why it has its own key and isnan instead of a place in the
  // floats table.
  EXPECT_TRUE(std::isnan(store.getFloat("nan", 0.0f)));
  EXPECT_EQ(store.getInt("Ключ с пробелом"), 42);
}

// A process killed while saving leaves the last complete save: every key from one save,
// never a mix of two.
TEST_F(KeyValueStoreTest, KilledWhileSavingKeepsOneWholeSave) {
  // A save puts one generation number into all 300 keys, so a file mixing two saves shows up as
  // two different numbers.
  constexpr int kKeys = 300;
  // The rounds share one file, so each later child starts from whatever the previous kill left.
  // Generations restart at 1 in every child.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      KeyValueStore store;
      // _exit skips destructors and gtest's own shutdown, which belong to the parent; a normal
      // exit could remove the shared temporary folder. The codes 2 and 3 reach the parent's
      // message below.
      if (!store.open(dbPath())) _exit(2);
      for (int generation = 1;; ++generation) {
        for (int k = 0; k < kKeys; ++k) store.setInt("k" + std::to_string(k), generation);
        // Ties the text's length to the generation: both 7 and 57 give 700 characters, and a
        // multiple of 50 gives an empty text.
        store.setString("text", std::string(static_cast<size_t>(generation % 50) * 100, 'x'));
        if (!store.save()) _exit(3);
      }
    }
    // The delay grows from 20 ms to 205 ms over the six rounds, so the kill lands at different
    // points of the child's work.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + round * 37));
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, and its file locks with it, before the parent opens
    // the file.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    test::LogCapture logs;
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath()));
    // An interrupted save is not damage: the store must open the file without a warning.
    EXPECT_TRUE(logs.lines().empty());
    // 0 means no save had completed before the kill. The other keys then also fall back to 0, and
    // there is no text to compare.
    int generation = store.getInt("k0", 0);
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.getInt("k" + std::to_string(k), 0), generation) << k;
    if (generation > 0) {
      EXPECT_EQ(store.getString("text").size(), static_cast<size_t>(generation % 50) * 100);
    }
  }
}

TEST_F(KeyValueStoreTest, UnsavedChangesDieWithTheProcess) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    KeyValueStore store;
    store.open(dbPath());
    store.setInt("saved", 1);
    store.save();
    store.setInt("saved", 2);
    store.setInt("unsaved", 1);
    // The process dies here with its store still open, so not even the destructor gets a chance to
    // write, and the child does not run on into the parent's checks.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  KeyValueStore store;
  ASSERT_TRUE(store.open(dbPath()));
  EXPECT_EQ(store.getInt("saved"), 1);
  EXPECT_FALSE(store.hasKey("unsaved"));
}

// A damaged file: one line naming it, moved aside whole, an empty working store in its place.
TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  std::string valid;
  {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath()));
    // 400 values of 120 bytes make 48000 bytes of text, enough for a file of many pages, so that
    // cutting it in half or overwriting it hits stored data.
    for (int k = 0; k < 400; ++k) store.setString("key" + std::to_string(k), std::string(120, 'v'));
    ASSERT_TRUE(store.save());
    // Closed first, so the bytes are read while this store no longer has the file open.
    store.close();
    valid = *eng::Files::readFile(dbPath());
    ASSERT_GT(valid.size(), 16384u);
  }
  std::string garbage(5000, '\0');
  // Computed from the index, so every run gets the same bytes. The first is 0, which already
  // differs from the text that starts an SQLite file.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919u) >> 3);
  std::string foreign;  // a healthy database of some other program
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("foreign.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE kv (name TEXT, data BLOB); INSERT INTO kv VALUES ('a', x'00')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    foreign = *eng::Files::readFile(dir.file("foreign.db"));
  }
  std::string overwrittenInside = valid;
  // Leaves the first 4096 bytes alone, including SQLite's 100-byte header, and then changes every
  // third byte (4096, 4099, 4102). The file keeps its size and still begins like a database.
  for (size_t i = 4096; i < overwrittenInside.size(); i += 3) overwrittenInside[i] = '\x5A';

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", garbage},
      {"text file", "player_x=12\nplayer_y=40\n"},
      {"cut inside the header", valid.substr(0, 50)},
      {"cut in half", valid.substr(0, valid.size() / 2)},
      {"pages overwritten", overwrittenInside},
      {"another program's database", foreign},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's leftover, so the .bad file read below must come from this case.
    eng::Files::removeFile(dbPath() + ".bad");
    ASSERT_TRUE(eng::Files::writeFile(dbPath(), c.bytes));

    test::LogCapture logs;
    KeyValueStore store;
    // Recovery counts as success: open returns true although the old contents are not in use.
    EXPECT_TRUE(store.open(dbPath()));
    EXPECT_FALSE(store.hasKey("key0"));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find(dbPath()), std::string::npos) << logs.lines()[0];
    EXPECT_EQ(eng::Files::readFile(dbPath() + ".bad"), c.bytes);

    store.setInt("after", 1);
    ASSERT_TRUE(store.save());
    // The replacement must be a proper database: it reopens with its key, and the log stays at one
    // line because nothing is moved aside again.
    store.open(dbPath());
    EXPECT_EQ(store.getInt("after"), 1);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

// Another process holding the file's write lock: a save gives up at once, keeps its
// changes, says so once, and the first save after the lock goes writes them all.
TEST_F(KeyValueStoreTest, ALockedFileDefersTheSaveToTheNextOne) {
  KeyValueStore store;
  ASSERT_TRUE(store.open(dbPath()));
  store.setInt("before", 1);
  ASSERT_TRUE(store.save());

  sqlite3* other = nullptr;
  // A second connection in this same process stands in for the other one; SQLite keeps separate
  // connections apart by the same locking rules.
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once, while a plain BEGIN would wait until the first read or
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  test::LogCapture logs;
  store.setInt("during", 2);
  EXPECT_FALSE(store.save());
  // Changes the pending value between two failed saves. The save that finally succeeds must write
  // 3, the latest value, and not 2.
  store.setInt("during", 3);
  EXPECT_FALSE(store.save());
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find("locked"), std::string::npos) << logs.lines()[0];
  EXPECT_EQ(store.getInt("during"), 3);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.save());
  store.open(dbPath());
  EXPECT_EQ(store.getInt("during"), 3);
  EXPECT_EQ(store.getInt("before"), 1);
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(KeyValueStoreTest, UnopenableFileKeepsWorkingInMemory) {
  test::LogCapture logs;
  KeyValueStore store;
  // SQLite can create a missing file but not a missing folder, so this open fails. It must not be
  // handled as damage, hence the check that no .bad file appears.
  EXPECT_FALSE(store.open(dir.file("missing-folder/prefs.sqlite")));
  store.setInt("a", 3);
  EXPECT_EQ(store.getInt("a"), 3);
  EXPECT_FALSE(store.save());
  EXPECT_FALSE(logs.lines().empty());
  EXPECT_FALSE(eng::Files::fileExists(dir.file("missing-folder/prefs.sqlite.bad")));
}

TEST_F(KeyValueStoreTest, GlobalStoreOpensLazilyInTheDataFolder) {
  eng::Files::setDataDir(dir.path().string());
  // Must follow setDataDir: the global store takes its path when it is next used, and one left
  // open by earlier code would keep the old path.
  KeyValueStore::resetGlobal();
  EXPECT_EQ(KeyValueStore::global().path(), dir.file("prefs.sqlite"));
  KeyValueStore::global().setInt("regionsVersion", 4);
  ASSERT_TRUE(KeyValueStore::global().save());

  // An explicit path replaces the data folder's file for this global store; the next reset without
  // a path goes back to prefs.sqlite and finds the saved 4.
  KeyValueStore::resetGlobal(dir.file("other.sqlite"));
  EXPECT_FALSE(KeyValueStore::global().hasKey("regionsVersion"));
  KeyValueStore::resetGlobal();
  EXPECT_EQ(KeyValueStore::global().getInt("regionsVersion"), 4);

  // The global store outlives the fixture, so it is dropped before the temporary folder goes away.
  KeyValueStore::resetGlobal();
  eng::Files::setDataDir("");
}

}  // namespace
