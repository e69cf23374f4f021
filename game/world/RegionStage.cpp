#include "game/world/RegionStage.h"

#include <array>

#include "game/objects/BaseObj.h"

namespace {

constexpr size_t CHUNK_COUNT = static_cast<size_t>(Region::CHUNKS_IN_REGION * Region::CHUNKS_IN_REGION);

}  // namespace

RegionStage::RegionStage(Region& region) : region_(region) {
  // Walls of trees make some regions one record for every two cells.
  objects_.reserve(static_cast<size_t>(Region::CELLS_IN_REGION * Region::CELLS_IN_REGION / 2));
}

void RegionStage::fileAll() {
  std::array<uint16_t, CHUNK_COUNT> counts{};
  for (const auto& entry : objects_) ++counts[static_cast<size_t>(entry.first)];
  for (size_t i = 0; i < CHUNK_COUNT; ++i)
    if (counts[i]) {
      Chunk& chunk = chunkAt(static_cast<int>(i));
      chunk.objects.reserve(chunk.objects.size() + counts[i]);
    }
  for (auto& [slot, obj] : objects_) chunkAt(slot).objects.push_back(std::move(obj));
  objects_.clear();
}
