// Collects log lines for the lifetime of one test instead of printing them.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      std::lock_guard lock(mutex_);
      if (level != eng::Log::Level::Info) lines_.emplace_back(line);
    });
  }
  ~LogCapture() { eng::Log::setSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Warnings and errors so far.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  eng::Log::Sink previous_;
};

}  // namespace test
