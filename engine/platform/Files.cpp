/*
 * Wraps POSIX calls and std::filesystem in helpers that report failure by return value, and keeps
 * one process-wide answer to where persistent data lives. The atomic write fills a hidden temp
 * file beside its target, syncs it, renames it over the target and then syncs the folder. The
 * stale-file cleanup recognises leftovers by the same naming scheme, so the two must change
 * together. The data folder is resolved and created lazily under a mutex, and choosing another one
 * resets that state.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace eng::Files {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::strerror(err); }

// A temp file of writeFileAtomic: "." + the file's name + ".tmp-" + six characters of mkstemp.
constexpr std::string_view kTempInfix = ".tmp-";
constexpr size_t kTempRandomLength = 6;

// Checks from the end, because the target's name in the middle can hold anything. The shortest
// match has a one-letter name: 1 + 1 + 5 + 6 = 13 characters, as in ".a.tmp-Ab12Cd". The length
// test must come first, or the substr offsets below would wrap around.
bool isOurTempName(std::string_view name) {
  if (name.size() < 1 + 1 + kTempInfix.size() + kTempRandomLength || name.front() != '.') return false;
  const std::string_view random = name.substr(name.size() - kTempRandomLength);
  const std::string_view infix = name.substr(name.size() - kTempRandomLength - kTempInfix.size(), kTempInfix.size());
  return infix == kTempInfix &&
         std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// write may take only part of the data or be interrupted by a signal, so this loops until nothing
// is left. On false errno still holds the cause, and callers must read it before they call close.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Splits "a/b/name" into "a/b" and "name"; a bare name lives in ".".
std::pair<std::string, std::string> splitPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  // Keeps the root as a folder: "/a" gives "/" and "a", where the general case would give an empty
  // folder name.
  if (slash == 0) return {"/", path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// Some filesystems cannot sync a directory (EINVAL); that is not a lost write.
bool syncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

struct DataDirState {
  std::mutex mutex;
  std::string chosen;  // from setDataDir
  std::string resolved;
  bool created = false;
  bool failed = false;  // logged once, not retried
};

DataDirState& dataDirState() {
  static DataDirState s;
  return s;
}

std::string homeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string defaultDataDir() {
  // XDG says relative values are to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/gridtanks";
  return homeDir() + "/.local/share/gridtanks";
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::error("Cannot read \"" + path + "\": " + errnoText(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is only a hint for the allocation. The loop reads until end of file, so a file that
  // reports 0 or grows meanwhile is not cut off at it.
  out.reserve(static_cast<size_t>(std::max<off_t>(st.st_size, 0)));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::error("Cannot read \"" + path + "\": " + errnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFile(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::error("Cannot write \"" + path + "\": " + errnoText(errno));
    return false;
  }
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  // Saved before close, which can overwrite errno. A failing close counts as a failed write, since
  // some filesystems report a late error there, but an earlier write error is the one logged.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) Log::error("Cannot write \"" + path + "\": " + errnoText(err));
  return ok;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
  auto [dir, name] = splitPath(path);
  // Same folder means same filesystem, which rename needs. For "saves/a.json" the template is
  // "saves/.a.json.tmp-XXXXXX"; mkostemp replaces the six X in place, so temp then holds the real
  // name.
  std::string temp = dir + "/." + name + std::string(kTempInfix) + "XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::error("Cannot write \"" + path + "\": " + errnoText(errno));
    return false;
  }
  // mkostemp makes the file 0600; keep the mode of the file being replaced.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

  const char* step = "write";
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  if (ok) {
    // The data must reach the disk before the rename; otherwise a power loss could leave the
    // target's name on an empty or partial file.
    step = "fsync";
    ok = ::fsync(fd) == 0;
  }
  int err = errno;
  if (::close(fd) != 0 && ok) {
    step = "close";
    ok = false;
    err = errno;
  }
  if (ok) {
    step = "rename";
    ok = ::rename(temp.c_str(), path.c_str()) == 0;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::error("Cannot write \"" + path + "\" (" + step + "): " + errnoText(err));
    return false;
  }
  // By now the new content is already visible under path, so false here means that the rename may
  // not survive a power loss.
  if (!syncDir(dir)) {
    Log::error("Wrote \"" + path + "\" but could not sync its folder: " + errnoText(errno));
    return false;
  }
  return true;
}

bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  return writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int removeStaleTempFiles(const std::string& dir) {
  int removed = 0;
  for (const std::string& name : listDir(dir)) {
    if (!isOurTempName(name)) continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    // lstat does not follow links, so a symbolic link or folder with a matching name is left
    // alone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  if (removed > 0) Log::info("Removed " + std::to_string(removed) + " temp files of interrupted saves in " + dir);
  return removed;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool renameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  Log::error("Cannot rename \"" + from + "\" to \"" + to + "\": " + errnoText(errno));
  return false;
}

bool makeDirs(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories also returns false for a folder that already exists, so success is judged
  // by whether a directory is there now.
  if (fs::is_directory(path, ec)) return true;
  Log::error("Cannot create folder \"" + path + "\"");
  return false;
}

std::vector<std::string> listDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void setDataDir(std::string dir) {
  DataDirState& s = dataDirState();
  std::lock_guard lock(s.mutex);
  s.chosen = std::move(dir);
  s.resolved.clear();
  s.created = false;
  s.failed = false;
}

std::string dataDir() {
  DataDirState& s = dataDirState();
  std::lock_guard lock(s.mutex);
  if (s.resolved.empty()) s.resolved = s.chosen.empty() ? defaultDataDir() : s.chosen;
  // A failed attempt is remembered, so later calls return the same path without trying or logging
  // again until setDataDir clears the flag.
  if (!s.created && !s.failed) {
    s.created = makeDirs(s.resolved);
    s.failed = !s.created;
  }
  return s.resolved;
}

}  // namespace eng::Files
