// Writes files on a thread of its own, so a save never holds up a frame. The content is
// made on that thread too, from whatever the caller captured; of the writes queued for
// one file and not yet begun, only the newest runs. Every write is atomic (Files).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

class BackgroundWriter {
 public:
  using Produce = std::function<std::string()>;

  BackgroundWriter() = default;
  // Writes everything queued, then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `produce()` to be written to `path`, replacing a write to `path` that has not begun.
  void write(const std::string& path, Produce produce);
  // Blocks until every queued write is finished.
  void drain();
  // Queued writes dropped for a newer one of the same file.
  int supersededCount() const;
  // Finished writes that failed (each is logged).
  int failedCount() const;

  // The process-wide writer, created on first use.
  static BackgroundWriter& shared();
  // Drains and stops the shared writer; call before exit. A later shared() starts a new one.
  static void shutdownShared();

 private:
  void loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<std::pair<std::string, Produce>> queue_;  // one entry per file, oldest first
  bool writing_ = false;
  bool stopping_ = false;
  int superseded_ = 0;
  int failed_ = 0;
  std::thread thread_;
};

}  // namespace eng
