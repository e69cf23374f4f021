/*
 * Writes files on a worker thread, in the order their paths were queued. mutex_ guards the queue,
 * flags and counters, while producing and writing the content run without it. Work still queued
 * when the destructor runs is written before the thread ends.
 */
#include "engine/platform/BackgroundWriter.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

struct SharedWriter {
  std::mutex mutex;
  std::unique_ptr<BackgroundWriter> writer;
};

SharedWriter& sharedWriter() {
  static SharedWriter s;
  return s;
}

}  // namespace

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::write(const std::string& path, Produce produce) {
  {
    std::lock_guard lock(mutex_);
    // A write under way has already left the queue, so a new one for its path is added behind it
    // instead of replacing it.
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const auto& entry) { return entry.first == path; });
    if (queued != queue_.end()) {
      queued->second = std::move(produce);
      ++superseded_;
    } else {
      queue_.emplace_back(path, std::move(produce));
    }
    // Started on the first write, so a run that never saves has no extra thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_one();
}

void BackgroundWriter::drain() {
  std::unique_lock lock(mutex_);
  // Both are checked because an entry leaves the queue before it is written. A produce that called
  // this would wait for itself.
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

int BackgroundWriter::supersededCount() const {
  std::lock_guard lock(mutex_);
  return superseded_;
}

int BackgroundWriter::failedCount() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void BackgroundWriter::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping and drained
    auto [path, produce] = std::move(queue_.front());
    queue_.erase(queue_.begin());
    writing_ = true;
    lock.unlock();
    bool ok = false;
    try {
      ok = Files::writeFileAtomic(path, produce());
    } catch (const std::exception& e) {
      Log::error("Cannot write \"" + path + "\": " + e.what());
    }
    produce = nullptr;  // its captures go before the write counts as finished
    lock.lock();
    writing_ = false;
    // Counts a false return and a caught exception alike.
    if (!ok) ++failed_;
    if (queue_.empty()) idle_.notify_all();
  }
}

BackgroundWriter& BackgroundWriter::shared() {
  SharedWriter& s = sharedWriter();
  std::lock_guard lock(s.mutex);
  if (!s.writer) s.writer = std::make_unique<BackgroundWriter>();
  return *s.writer;
}

void BackgroundWriter::shutdownShared() {
  std::unique_ptr<BackgroundWriter> writer;
  {
    SharedWriter& s = sharedWriter();
    std::lock_guard lock(s.mutex);
    writer = std::move(s.writer);
  }
  // Destroyed outside the lock: the destructor waits for the queue to be written, and a produce
  // that calls shared() meanwhile needs that mutex.
  writer.reset();
}

}  // namespace eng
