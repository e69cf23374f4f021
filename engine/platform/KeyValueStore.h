// The game's key-value store: typed values kept in memory, written to one SQLite file
// by an explicit save. Unsaved changes die with the process; saved ones survive a crash.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace eng {

class KeyValueStore {
 public:
  KeyValueStore() = default;
  // Closes without saving.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Loads the whole file, creating it when absent. A file that is not a valid store is
  // logged, moved aside to "<path>.bad" and replaced by an empty one. False when the file
  // cannot be used at all: the store then works in memory only and save() fails.
  bool open(const std::string& path);
  // Drops unsaved changes.
  void close();
  std::string path() const;

  // What a key holds; a row whose value does not match its declared type is read as
  // the type it really holds, so callers can tell a damaged value from a missing one.
  enum class Kind { MISSING, INT, FLOAT, STRING };
  Kind kindOf(std::string_view key) const;

  // A missing key, or one holding another type, gives the default.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every change since the last save in one transaction. On failure nothing is
  // written and the changes stay pending for the next save. A file locked by another
  // process is waited for a few milliseconds only, so a frame never stalls on it.
  bool save();

  // The process-wide store at <data folder>/prefs.sqlite, opened on first use.
  static KeyValueStore& global();
  // Closes the process-wide store (unsaved changes are lost); the next global() opens
  // `path`, or the default file when it is empty. For tests and --data-dir.
  static void resetGlobal(std::string path = {});

 private:
  using Value = std::variant<int, float, std::string>;

  void set(std::string_view key, Value value);
  void closeLocked();

  mutable std::mutex mutex_;
  std::string path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Changes since the last save; an empty optional is a deletion.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool pendingClear_ = false;
  bool busyLogged_ = false;  // one line per run of saves refused by a lock or a closed file
};

}  // namespace eng
