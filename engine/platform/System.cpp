/*
 * Answers language, web page, quit and screen size requests from state shared by the whole
 * process. The language comes from the override first and the environment second, both reduced by
 * languageFromLocale(); openUrl() checks the address, then starts the opener and leaves a detached
 * thread to wait for it. The two strings sit behind a mutex, while the quit flag and the screen
 * size are atomics read without one.
 */
#include "engine/platform/System.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace eng::System {
namespace {

struct State {
  std::mutex mutex;
  std::string languageOverride;
  std::string urlOpener = "xdg-open";
};

State& state() {
  static State s;
  return s;
}

std::atomic<bool> quitFlag{false};

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only text is lower-cased, so prefix must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (asciiLower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  // Control characters and spaces have no place in an address; refuse rather than guess.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string localeFromEnvironment() {
  // The first variable that is not empty decides: with LC_ALL=C and LANG=ru_RU the result is "C",
  // which names no language, so systemLanguage() gives "en".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
}

}  // namespace

std::string languageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; "ru-RU" is accepted too, for --lang.
  size_t end = 0;
  while (end < locale.size() && isAsciiAlpha(locale[end])) ++end;
  // "C" has one letter and "POSIX" five, so both fail here.
  if (end < 2 || end > 3) return {};
  // The letters must end the name or be followed by a separator: "en1" stops at 2 letters, finds
  // '1' and is rejected.
  if (end < locale.size() && std::string_view("_-.@").find(locale[end]) == std::string_view::npos) return {};
  std::string code(locale.substr(0, end));
  for (char& c : code) c = asciiLower(c);
  return code;
}

std::string systemLanguage() {
  {
    std::lock_guard lock(state().mutex);
    if (!state().languageOverride.empty()) return state().languageOverride;
  }
  std::string code = languageFromLocale(localeFromEnvironment());
  return code.empty() ? "en" : code;
}

void setLanguageOverride(std::string_view language) {
  std::string code = languageFromLocale(language);
  if (code.empty() && !language.empty()) Log::warning("Ignoring language \"" + std::string(language) + "\"");
  std::lock_guard lock(state().mutex);
  state().languageOverride = std::move(code);
}

bool openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    Log::warning("Not opening \"" + url + "\": not a plain http or https address");
    return false;
  }
  // Copied so the lock is not held during the spawn, and so argv gets a writable buffer of its
  // own.
  std::string program;
  {
    std::lock_guard lock(state().mutex);
    program = state().urlOpener;
  }
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno. Success means the opener was
  // started, not that a page was shown.
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::error("Cannot start \"" + program + "\": " + std::strerror(err));
    return false;
  }
  // Reap the opener so it does not linger as a zombie; it usually exits at once.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void setUrlOpener(std::string program) {
  std::lock_guard lock(state().mutex);
  state().urlOpener = std::move(program);
}

// Only raises a flag; nothing stops until some code polls quitRequested().
void requestQuit() { quitFlag.store(true); }
bool quitRequested() { return quitFlag.load(); }
void clearQuitRequest() { quitFlag.store(false); }

}  // namespace eng::System

namespace eng::Screen {
namespace {

std::atomic<int> screenWidth{1280};
std::atomic<int> screenHeight{720};

}  // namespace

int width() { return screenWidth.load(); }
int height() { return screenHeight.load(); }

void setSize(int w, int h) {
  // A minimised window can report 0; callers divide by the size, so keep the last real one.
  if (w <= 0 || h <= 0) return;
  screenWidth.store(w);
  screenHeight.store(h);
}

}  // namespace eng::Screen
