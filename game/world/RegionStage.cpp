/*
 * Files staged records in two passes: one counts them per chunk and kind, the next appends them in
 * staging order.
 */
#include "game/world/RegionStage.h"

#include <array>

#include "game/objects/BaseObj.h"

namespace {

constexpr size_t CHUNK_COUNT = static_cast<size_t>(Region::CHUNKS_IN_REGION * Region::CHUNKS_IN_REGION);

}  // namespace

RegionStage::RegionStage(Region& region) : region_(region) {
  // Walls of trees make some regions one record for every two cells.
  entries_.reserve(static_cast<size_t>(Region::CELLS_IN_REGION * Region::CELLS_IN_REGION / 2));
}

void RegionStage::fileAll() {
  std::array<uint16_t, CHUNK_COUNT> objects{}, plain{};
  // Plain trees and objects go to separate lists, so each kind has its own count per slot.
  for (const Entry& e : entries_) ++(e.plain ? plain : objects)[e.slot];
  for (size_t i = 0; i < CHUNK_COUNT; ++i) {
    Chunk& chunk = chunkAt(static_cast<int>(i));
    if (objects[i]) chunk.reserveObjects(objects[i]);
    if (plain[i]) chunk.reservePlainTrees(plain[i]);
  }
  for (Entry& e : entries_) {
    Chunk& chunk = chunkAt(e.slot);
    if (e.plain)
      chunk.appendPlainTree(e.x, e.y, e.originRotation, e.join);
    else
      chunk.appendObject(std::move(e.obj));
  }
  // Emptied so that a second call files nothing twice.
  entries_.clear();
}
