/*
 * Runs submitted tasks on a fixed set of threads, taken in queue order, several at a time.
 * submit() adds to the queue and raises unfinished_; a worker takes a task, runs it unlocked and
 * lowers the count afterwards, and waitIdle() sleeps until that reaches zero. One mutex guards
 * queue, count and stop flag, and the shared pool has a separate one for its creation and removal.
 */
#include "engine/platform/TaskPool.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

thread_local const TaskPool* currentPool = nullptr;

struct SharedPool {
  std::mutex mutex;
  std::unique_ptr<TaskPool> pool;
};

SharedPool& sharedPool() {
  static SharedPool s;
  return s;
}

int sharedWorkerCount() {
  // hardware_concurrency() may return 0 when the count is unknown, which the clamp raises to 2; 16
  // cores give 4.
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 2, 4);
}

}  // namespace

TaskPool::TaskPool(int workers) {
  int count = std::max(workers, 1);
  threads_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that a worker between its test and its sleep cannot miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void TaskPool::submit(std::function<void()> task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
    ++unfinished_;
  }
  wake_.notify_one();
}

void TaskPool::waitIdle() {
  if (currentPool == this) {
    Log::error("TaskPool::waitIdle called from one of its own tasks; not waiting");
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return unfinished_ == 0; });
}

void TaskPool::workerLoop() {
  currentPool = this;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping and drained
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    // Lets other workers go on, and lets the task itself call submit() without deadlock.
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      Log::error(std::string("Worker task failed: ") + e.what());
    } catch (...) {
      Log::error("Worker task failed with an unknown exception");
    }
    // Destroy the task's captures before it counts as finished.
    task = nullptr;
    lock.lock();
    if (--unfinished_ == 0) idle_.notify_all();
  }
}

TaskPool& TaskPool::shared() {
  SharedPool& s = sharedPool();
  std::lock_guard lock(s.mutex);
  if (!s.pool) s.pool = std::make_unique<TaskPool>(sharedWorkerCount());
  return *s.pool;
}

void TaskPool::shutdownShared() {
  SharedPool& s = sharedPool();
  TaskPool* running = nullptr;
  {
    std::lock_guard lock(s.mutex);
    running = s.pool.get();
  }
  if (!running) return;
  // Drain while the pool is still the shared one, so tasks that queue follow-ups reach it.
  running->waitIdle();
  std::unique_ptr<TaskPool> pool;
  {
    std::lock_guard lock(s.mutex);
    pool = std::move(s.pool);
  }
  // Joins outside the lock, so a task still running can call shared() without blocking for good.
  pool.reset();
}

}  // namespace eng
