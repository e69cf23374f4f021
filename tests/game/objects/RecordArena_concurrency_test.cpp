// A worker cuts records from its arena while the main thread drops records of earlier
// builds: each block goes back once, after its last record.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "game/objects/BaseObj.h"
#include "game/objects/RecordArena.h"
#include "game/world/ObjFactory.h"

namespace {

TEST(RecordArenaConcurrency, RecordsMadeOnWorkersDieOnTheMainThread) {
  constexpr int kRounds = 20, kRecords = 400;
  std::vector<std::vector<std::shared_ptr<BaseObj>>> built(kRounds);
  std::vector<std::thread> workers;
  for (int round = 0; round < kRounds; ++round)
    workers.emplace_back([&built, round] {
      RecordArena arena;
      for (int i = 0; i < kRecords; ++i)
        built[static_cast<size_t>(round)].push_back(ObjFactory::create("008204FF", static_cast<float>(round), 0.0f));
    });
  for (std::thread& w : workers) w.join();
  // Every other record goes now, the rest while other threads make and drop more.
  for (auto& records : built)
    for (size_t i = 0; i < records.size(); i += 2) records[i].reset();
  std::thread churn([] {
    for (int i = 0; i < kRounds; ++i) {
      RecordArena arena;
      for (int j = 0; j < kRecords; ++j) ObjFactory::create("TREE_2", -1.0f, -1.0f);
    }
  });
  for (int round = 0; round < kRounds; ++round)
    for (size_t i = 1; i < built[static_cast<size_t>(round)].size(); i += 2) {
      EXPECT_EQ(built[static_cast<size_t>(round)][i]->x, static_cast<float>(round));
      built[static_cast<size_t>(round)][i].reset();
    }
  churn.join();
}

}  // namespace
