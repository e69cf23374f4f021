/*
 * Keeps typed settings in memory and mirrors them to a SQLite table only when asked. open() goes
 * through loadFile(), which checks the file and reads its rows into values_; from then on the
 * getters answer from that map alone. Each set or deletion changes values_ at once and records the
 * change for save(), which replays it inside one transaction and forgets it after the commit. A
 * null db_ means memory-only work: reads and writes still succeed, but saving changes is refused.
 * A mutex guards this state, and closeLocked() expects its caller to hold it, so it must not lock
 * again.
 */
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

// Values of the "type" column: part of the file format, never renumber.
enum TypeCode : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

constexpr int kOpenBusyMs = 2000;
constexpr int kSaveBusyMs = 3;

// The value column has no declared type, so SQLite stores what is bound without converting it and
// loadFile() can ask which storage class a row really holds. The primary key is what turns INSERT
// OR REPLACE into an overwrite.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int prepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Tells open() how to react: damaged sends the file aside and starts over, while a failure without
// it, such as a lock held too long, leaves the file where it is.
struct LoadResult {
  bool ok = false;
  bool damaged = false;  // the file is there but is not a usable store
  std::string message;
};

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xFF gives 11, SQLITE_CORRUPT.
bool isDamageCode(int code) {
  int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Copies the message out of the connection, so it must run before db is closed.
LoadResult failure(sqlite3* db, int code, bool damaged) {
  return {false, damaged || isDamageCode(code), sqlite3_errmsg(db)};
}

// A new store is built beside its path and renamed into place, so a process killed while
// creating it never leaves the empty file that reads as a store that lost its content.
void createIfMissing(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return;
  const std::string fresh = path + ".new";
  std::remove(fresh.c_str());
  std::remove((fresh + "-journal").c_str());
  sqlite3* db = nullptr;
  bool built = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
               sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closing comes first in the expression so that it happens even when building failed, and the
  // file is linked only after SQLite has let go of it.
  built = sqlite3_close(db) == SQLITE_OK && built;
  // link, not rename: a store another process made meanwhile is never replaced.
  if (built) ::link(fresh.c_str(), path.c_str());
  std::remove(fresh.c_str());
}

// Opens (or creates) the file, checks it and reads every row into `values`.
template <typename Values>
LoadResult loadFile(const std::string& path, sqlite3** dbOut, Values& values) {
  createIfMissing(path);
  // SQLite takes an empty file for an empty store; for us it is a store that lost its content.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
    return {false, true, "the file is empty"};
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, bool damaged) {
    LoadResult r = failure(db, code, damaged);
    // close_v2: a statement of the failing step may still be open; it closes after it.
    sqlite3_close_v2(db);
    return r;
  };
  if (rc != SQLITE_OK) return fail(rc, false);
  // Loading happens once, before the first frame; a short wait for another process is fine there.
  sqlite3_busy_timeout(db, kOpenBusyMs);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);

  {
    // Catches files that open but are torn or overwritten inside.
    Statement check(db, "PRAGMA quick_check");
    // Opening does not read the file's contents, so one that is no database at all is first
    // noticed by a later statement; SQLITE_NOTADB then marks it damaged inside failure().
    if (!check.ok()) return fail(check.prepareCode(), false);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc, false);
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
      LoadResult r{false, true, verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed"};
      sqlite3_close_v2(db);
      return r;
    }
  }
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, false);

  // An existing kv table passes CREATE TABLE IF NOT EXISTS whatever its columns, so a wrong shape
  // shows only when this query is prepared.
  Statement select(db, "SELECT key, type, value FROM kv");
  // A "kv" table of another shape: not our file.
  if (!select.ok()) return fail(select.prepareCode(), (select.prepareCode() & 0xFF) == SQLITE_ERROR);
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    const int declared = sqlite3_column_int(s, 1);
    // Read before any conversion of this column, because SQLite no longer defines the type after
    // one.
    const int held = sqlite3_column_type(s, 2);
    if (declared < kTypeInt || declared > kTypeString) {
      ++skipped;
      continue;
    }
    // The value's own storage class wins over the declared type: an "int" row holding
    // text is text, not 0.
    if (held == SQLITE_INTEGER && declared != kTypeFloat) {
      // Reached for rows declared int or string: an integer 12 under kTypeString loads as int 12,
      // and getString() then returns its default.
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      // SQLite integers have 64 bits. 3000000000 is above 2147483647, so the row is skipped rather
      // than cut down to a wrong int.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ++skipped;
        continue;
      }
      values[key] = static_cast<int>(v);
    } else if (held == SQLITE_INTEGER || held == SQLITE_FLOAT) {
      // An integer 3 declared float becomes 3.0f, and a real 2.5 declared int becomes 2.5f.
      values[key] = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (held == SQLITE_NULL && declared == kTypeFloat) {
      values[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
    } else if (held == SQLITE_TEXT) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      values[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    } else {
      ++skipped;
    }
  }
  // Any other code means the read stopped midway; values may be partly filled, and open() clears
  // it.
  if (rc != SQLITE_DONE) return fail(rc, false);
  if (skipped > 0) {
    Log::warning("Key-value store \"" + path + "\": skipped " + std::to_string(skipped) + " unreadable entries");
  }
  sqlite3_busy_timeout(db, kSaveBusyMs);
  *dbOut = db;
  return {true, false, {}};
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

struct GlobalStore {
  std::mutex mutex;
  KeyValueStore store;
  std::string path;  // empty: the default file in the data folder
  bool opened = false;
};

GlobalStore& globalStore() {
  static GlobalStore g;
  return g;
}

}  // namespace

KeyValueStore::~KeyValueStore() { closeLocked(); }

// Holds the lock through the whole load, so readers on other threads wait instead of seeing half a
// store. Whatever an earlier open() left, unsaved changes included, is dropped first. loadFile()
// sets db_ only on success, so it stays null after a failure.
bool KeyValueStore::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  closeLocked();
  path_ = path;

  LoadResult result = loadFile(path, &db_, values_);
  if (result.ok) return true;
  values_.clear();

  if (result.damaged) {
    std::string bad = path + ".bad";
    if (std::rename(path.c_str(), bad.c_str()) != 0) {
      Log::error("Key-value store \"" + path + "\" is damaged (" + result.message +
                 ") and cannot be moved aside; keeping settings in memory only");
      return false;
    }
    // A leftover journal belongs to the damaged file, never to the fresh one.
    std::string journal = path + "-journal";
    if (Files::fileExists(journal)) std::rename(journal.c_str(), (path + ".bad-journal").c_str());
    Log::error("Key-value store \"" + path + "\" is damaged (" + result.message + "); moved it to \"" + bad +
               "\" and started empty");
    result = loadFile(path, &db_, values_);
    if (result.ok) return true;
    values_.clear();
  }
  Log::error("Key-value store \"" + path + "\" cannot be opened (" + result.message +
             "); keeping settings in memory only");
  return false;
}

void KeyValueStore::close() {
  std::lock_guard lock(mutex_);
  closeLocked();
}

void KeyValueStore::closeLocked() {
  busyLogged_ = false;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  values_.clear();
  pending_.clear();
  pendingClear_ = false;
}

std::string KeyValueStore::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

KeyValueStore::Kind KeyValueStore::kindOf(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return Kind::MISSING;
  if (std::holds_alternative<int>(it->second)) return Kind::INT;
  if (std::holds_alternative<float>(it->second)) return Kind::FLOAT;
  return Kind::STRING;
}

// There is no conversion between types: after setFloat("hp", 5.0f), getInt("hp", 1) returns 1.
int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void KeyValueStore::setInt(std::string_view key, int value) { set(key, value); }
void KeyValueStore::setFloat(std::string_view key, float value) { set(key, value); }
void KeyValueStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

// Both maps change under one lock, so memory and the pending write cannot disagree. A later change
// to the same key replaces the earlier one, so save() writes just the last value.
void KeyValueStore::set(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

bool KeyValueStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // A null entry, rather than no entry, is what makes save() delete the row; it also replaces an
  // unsaved set of the same key.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier pending changes are moot once the table is emptied. Changes made afterwards collect in
// pending_ again, and save() applies them after the DELETE, so set, deleteAll, set keeps just the
// second set.
void KeyValueStore::deleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  pending_.clear();
  pendingClear_ = true;
}

bool KeyValueStore::save() {
  std::lock_guard lock(mutex_);
  if (pending_.empty() && !pendingClear_) return true;
  if (!db_) {
    // Said once: a store that could not be opened stays so for the whole run.
    if (!busyLogged_) Log::error("Key-value store \"" + path_ + "\" is not open; changes not saved");
    busyLogged_ = true;
    return false;
  }

  auto fail = [&] {
    // Code and message are taken first because the ROLLBACK overwrites both.
    const int code = sqlite3_extended_errcode(db_) & 0xFF;
    const std::string why = sqlite3_errmsg(db_);
    // Autocommit is on when BEGIN itself failed or SQLite has already rolled back; a ROLLBACK
    // would then be an error.
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      if (!busyLogged_)
        Log::warning("Key-value store \"" + path_ + "\" is locked by another process; changes kept for the next save");
      busyLogged_ = true;
      return false;
    }
    Log::error("Key-value store \"" + path_ + "\": save failed (" + why + ")");
    return false;
  };
  // IMMEDIATE takes the write lock now, so a competing writer is met before any row is touched.
  if (!exec(db_, "BEGIN IMMEDIATE")) return fail();
  if (pendingClear_ && !exec(db_, "DELETE FROM kv")) return fail();
  {
    Statement upsert(db_, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?, ?, ?)");
    Statement erase(db_, "DELETE FROM kv WHERE key = ?");
    if (!upsert.ok() || !erase.ok()) return fail();
    for (const auto& [key, change] : pending_) {
      sqlite3_stmt* s = change ? upsert.get() : erase.get();
      // A statement that has been stepped must be reset before new values can be bound.
      sqlite3_reset(s);
      // SQLITE_STATIC makes SQLite use the bytes in place; pending_ is not changed during the
      // loop, so they outlive the step.
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (change) {
        if (const int* i = std::get_if<int>(&*change)) {
          sqlite3_bind_int(s, 2, kTypeInt);
          sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&*change)) {
          sqlite3_bind_int(s, 2, kTypeFloat);
          // Widening to double is exact, so the cast on loading restores the same float. NaN is
          // stored as NULL and recognised later by kTypeFloat.
          sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
          const std::string& text = std::get<std::string>(*change);
          sqlite3_bind_int(s, 2, kTypeString);
          sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
      }
      if (sqlite3_step(s) != SQLITE_DONE) return fail();
    }
  }
  if (!exec(db_, "COMMIT")) return fail();
  pending_.clear();
  pendingClear_ = false;
  if (busyLogged_) Log::info("Key-value store \"" + path_ + "\" saved again");
  busyLogged_ = false;
  return true;
}

KeyValueStore& KeyValueStore::global() {
  GlobalStore& g = globalStore();
  std::lock_guard lock(g.mutex);
  if (!g.opened) {
    g.store.open(g.path.empty() ? Files::dataDir() + "/prefs.sqlite" : g.path);
    // Records the attempt, not its success: a store that failed to open stays in memory and is not
    // retried on each call.
    g.opened = true;
  }
  return g.store;
}

// The store object itself is reused, so references handed out by global() stay valid; they see an
// empty, closed store until global() is called again.
void KeyValueStore::resetGlobal(std::string path) {
  GlobalStore& g = globalStore();
  std::lock_guard lock(g.mutex);
  g.store.close();
  g.path = std::move(path);
  g.opened = false;
}

}  // namespace eng
