#include "game/world/RegionStage.h"

#include <array>

#include "game/objects/BaseObj.h"

namespace {

constexpr size_t CHUNK_COUNT = static_cast<size_t>(Region::CHUNKS_IN_REGION * Region::CHUNKS_IN_REGION);

}  // namespace

RegionStage::RegionStage(Region& region) : region_(region) {
  // A region's cells lay about one tile and a fifth of an object each.
  const size_t cells = static_cast<size_t>(Region::CELLS_IN_REGION * Region::CELLS_IN_REGION);
  decor_.reserve(cells);
  objects_.reserve(cells / 2);
}

void RegionStage::fileAll() {
  std::array<uint16_t, CHUNK_COUNT> decorCount{}, objectCount{};
  for (const auto& entry : decor_) ++decorCount[static_cast<size_t>(entry.first)];
  for (const auto& entry : objects_) ++objectCount[static_cast<size_t>(entry.first)];
  for (size_t i = 0; i < CHUNK_COUNT; ++i) {
    Chunk& chunk = chunkAt(static_cast<int>(i));
    if (decorCount[i]) chunk.decor.reserve(chunk.decor.size() + decorCount[i]);
    if (objectCount[i]) chunk.objects.reserve(chunk.objects.size() + objectCount[i]);
  }
  for (auto& [slot, tile] : decor_) chunkAt(slot).decor.push_back(std::move(tile));
  for (auto& [slot, obj] : objects_) chunkAt(slot).objects.push_back(std::move(obj));
  decor_.clear();
  objects_.clear();
}
