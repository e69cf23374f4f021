/*
 * Filters log lines and sends them to a sink or stderr, and also to a file if one is open. The
 * info, warning and error calls all go through write. One mutex guards the settings and the
 * output, so lines from several threads don't mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng::Log {
namespace {

struct State {
  std::mutex mutex;
  bool enabled = true;
  Level minLevel = Level::Info;
  std::FILE* file = nullptr;
  Sink sink;
};

State& state() {
  static State s;
  return s;
}

const char* tag(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

void write(Level level, std::string_view message) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Relies on Level being declared in rising severity. Error is the highest, so it passes any
  // minimum level, and the next check lets it through while logging is disabled.
  if (level < s.minLevel) return;
  if (!s.enabled && level != Level::Error) return;
  if (s.sink) {
    // Runs with the mutex held, and std::mutex isn't recursive, so a sink must not log or change
    // settings here.
    s.sink(level, message);
  } else {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", tag(level), static_cast<int>(message.size()), message.data());
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", tag(level), static_cast<int>(message.size()), message.data());
    std::fflush(s.file);
  }
}

void info(std::string_view message) { write(Level::Info, message); }
void warning(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

void setEnabled(bool on) {
  std::lock_guard lock(state().mutex);
  state().enabled = on;
}

bool enabled() {
  std::lock_guard lock(state().mutex);
  return state().enabled;
}

void setMinLevel(Level level) {
  std::lock_guard lock(state().mutex);
  state().minLevel = level;
}

void setFile(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // If the file can't be opened, the pointer is null and write simply skips the file.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

Sink setSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  Sink old = std::move(state().sink);
  state().sink = std::move(sink);
  return old;
}

}  // namespace eng::Log
