// A small pool of worker threads for region builds and file writes.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class TaskPool {
 public:
  explicit TaskPool(int workers);
  // Runs every queued task (including ones queued by tasks), then joins.
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // A task that throws is logged; the worker carries on.
  void submit(std::function<void()> task);
  // Blocks until the queue is empty and no task runs. Not from one of this pool's tasks.
  void waitIdle();
  int workerCount() const { return static_cast<int>(threads_.size()); }

  // The process-wide pool, created on first use.
  static TaskPool& shared();
  // Drains and joins the shared pool; call before exit. A later shared() starts a new one.
  static void shutdownShared();

 private:
  void workerLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  int unfinished_ = 0;  // queued + running
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng
