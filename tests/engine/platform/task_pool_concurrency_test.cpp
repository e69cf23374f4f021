/*
 * Checks that a pool of worker threads loses no task. Small tasks raise an atomic counter, and the
 * exact total is compared after waitIdle, after the destructor or after shutdownShared, each of
 * which must let queued work finish first. Tasks that throw or that wait on their own pool must
 * leave a log line and a working pool.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "engine/platform/TaskPool.h"
#include "engine/platform/log_capture.h"

namespace {

using eng::TaskPool;

TEST(TaskPoolTest, RunsEveryTaskBeforeWaitIdleReturns) {
  TaskPool pool(3);
  std::atomic<int> done{0};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; ++i) pool.submit([&] { done.fetch_add(1); });
    pool.waitIdle();
    EXPECT_EQ(done.load(), (round + 1) * 5000);
  }
}

TEST(TaskPoolTest, DestructorDrainsTasksQueuedByTasks) {
  // Declared outside the inner block so that it outlives the pool, whose destructor still runs
  // tasks that use it.
  std::atomic<int> done{0};
  {
    TaskPool pool(2);
    for (int i = 0; i < 200; ++i) {
      pool.submit([&] {
        pool.submit([&] { done.fetch_add(1); });
        done.fetch_add(1);
      });
    }
  }
  // 200 outer tasks each add 1 and queue one more that adds 1, giving 400.
  EXPECT_EQ(done.load(), 400);
}

TEST(TaskPoolTest, ThrowingTaskIsLoggedAndTheWorkerCarriesOn) {
  test::LogCapture logs;
  TaskPool pool(1);
  std::atomic<int> done{0};
  pool.submit([] { throw std::runtime_error("region build broke"); });
  // An int is not a std::exception, so this needs a handler for any type. With a single worker,
  // the third task runs only if that thread survived both throws.
  pool.submit([] { throw 42; });
  pool.submit([&] { done.fetch_add(1); });
  pool.waitIdle();
  EXPECT_EQ(done.load(), 1);
  ASSERT_EQ(logs.lines().size(), 2u);
  EXPECT_NE(logs.lines()[0].find("region build broke"), std::string::npos);
}

TEST(TaskPoolTest, WaitIdleFromOwnTaskDoesNotDeadlock) {
  test::LogCapture logs;
  TaskPool pool(1);
  // The task would be waiting for itself to finish, so the inner call has to return early, with
  // one warning.
  pool.submit([&] { pool.waitIdle(); });
  pool.waitIdle();
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(TaskPoolTest, SharedPoolIsSmallAndDrainsOnShutdown) {
  TaskPool& shared = TaskPool::shared();
  EXPECT_EQ(&shared, &TaskPool::shared());
  EXPECT_GE(shared.workerCount(), 2);
  EXPECT_LE(shared.workerCount(), 4);

  std::atomic<int> done{0};
  for (int i = 0; i < 500; ++i) {
    TaskPool::shared().submit([&] {
      TaskPool::shared().submit([&] { done.fetch_add(1); });
      done.fetch_add(1);
    });
  }
  TaskPool::shutdownShared();
  EXPECT_EQ(done.load(), 1000);

  // Usable again after a shutdown.
  TaskPool::shared().submit([&] { done.fetch_add(1); });
  TaskPool::shutdownShared();
  EXPECT_EQ(done.load(), 1001);
}

}  // namespace
