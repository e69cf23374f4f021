// Records cut from an arena's blocks live as long as anyone holds them, whatever happens
// to the arena, the region and the other records of their block.
#include "game/objects/RecordArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/BaseObj.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

// Enough records to fill several blocks.
constexpr int kMany = 600;

std::vector<std::shared_ptr<BaseObj>> makeMany(std::string_view type, float x) {
  RecordArena arena;
  std::vector<std::shared_ptr<BaseObj>> out;
  for (int i = 0; i < kMany; ++i) out.push_back(ObjFactory::create(type, x + static_cast<float>(i), 7.0f));
  return out;
}

TEST(RecordArena, RecordsOnlyComeFromAnOpenArena) {
  EXPECT_EQ(RecordArena::current(), nullptr);
  {
    RecordArena outer;
    EXPECT_EQ(RecordArena::current(), &outer);
    {
      RecordArena inner;
      EXPECT_EQ(RecordArena::current(), &inner);
    }
    EXPECT_EQ(RecordArena::current(), &outer);
  }
  EXPECT_EQ(RecordArena::current(), nullptr);
}

// An arena cuts record after record from one block: ten of them lie side by side.
TEST(RecordArena, ConsecutiveRecordsShareABlock) {
  RecordArena arena;
  std::vector<std::shared_ptr<BaseObj>> records;
  for (int i = 0; i < 10; ++i) records.push_back(ObjFactory::create("008204FF", 1.0f, 2.0f));
  const auto at = [](const std::shared_ptr<BaseObj>& r) { return reinterpret_cast<uintptr_t>(r.get()); };
  const uintptr_t lo = std::min(at(records.front()), at(records.back()));
  const uintptr_t hi = std::max(at(records.front()), at(records.back()));
  EXPECT_LT(hi - lo, 10 * (sizeof(BaseObj) + 64));
}

TEST(RecordArena, ASurvivorKeepsItsMemoryWhileTheRestOfItsBlockIsReused) {
  auto first = makeMany("008204FF", 100.0f);
  // Keep one record from the first block, one from the middle and the last one.
  std::vector<std::shared_ptr<BaseObj>> survivors = {first[0], first[kMany / 2], first.back()};
  first.clear();
  // Freed blocks are reused: a block freed too early would now hold these records.
  auto second = makeMany("TREE_2", 50000.0f);
  for (auto& r : second) r->hp = -1.0f;
  const float expectedX[] = {100.0f, 100.0f + kMany / 2, 100.0f + kMany - 1};
  for (size_t i = 0; i < survivors.size(); ++i) {
    EXPECT_EQ(survivors[i]->type, "008204FF");
    EXPECT_EQ(survivors[i]->x, expectedX[i]);
    EXPECT_EQ(survivors[i]->y, 7.0f);
    EXPECT_EQ(survivors[i]->hp, 0.0f);
    EXPECT_EQ(survivors[i].use_count(), 1);
    EXPECT_EQ(survivors[i]->weak_from_this().lock(), survivors[i]);
  }
}

TEST(RecordArena, RecordsDroppedWhileTheArenaIsOpenAreFine) {
  RecordArena arena;
  for (int i = 0; i < kMany; ++i) ObjFactory::create("AE8CFFFF", 1.0f, 2.0f);  // dropped at once, like a bird too near
  auto kept = ObjFactory::create("AE8CFFFF", 3.0f, 4.0f);
  EXPECT_EQ(kept->x, 3.0f);
}

TEST(RegionListMemory, CopiesOfARegionsListsOutliveTheRegion) {
  Chunk::ObjectList copy;
  DecorList decorCopy;
  {
    Region region(2, 3);
    Chunk& chunk = region.getChunkForLocalIndex(4, 5);
    for (int i = 0; i < 3000; ++i) {  // several blocks, and a list larger than one
      chunk.objects().push_back(ObjFactory::create("000000FF", static_cast<float>(i), 0.0f));
      chunk.decor.add("GRASS_01_2x2", static_cast<float>(i), 1.0f, 90.0f);
    }
    chunk.decor.add(ObjFactory::DECOR_STONE, 5.0f, 6.0f, 90.0f);  // a full record, owned by the list
    copy = chunk.objects();
    decorCopy = chunk.decor;
    EXPECT_EQ(copy.get_allocator().memory(), nullptr);
  }
  ASSERT_EQ(copy.size(), 3000u);
  EXPECT_EQ(copy[2999]->x, 2999.0f);
  ASSERT_EQ(decorCopy.size(), 3001u);
  EXPECT_EQ(decorCopy[2999].type(), "GRASS_01_2x2");
  EXPECT_EQ(decorCopy[2999].originX(), 2999.0f);
  ASSERT_TRUE(decorCopy[3000].record());
  EXPECT_EQ(decorCopy[3000].record()->type, "AB8CFFFF");
  EXPECT_EQ(decorCopy[3000].originY(), 6.0f);
}

}  // namespace
