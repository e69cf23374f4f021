/*
 * Refills the list memory when the current block cannot hold a request, and returns everything on
 * destruction.
 */
#include "game/world/RegionListMemory.h"

#include <new>

#include "game/core/BlockCache.h"

RegionListMemory::~RegionListMemory() {
  for (void* block : blocks_) BlockCache::give(block);
  for (const Large& large : large_) ::operator delete(large.memory, std::align_val_t(large.alignment));
}

void* RegionListMemory::allocateSlow(size_t bytes, size_t alignment) {
  if (bytes + alignment > BlockCache::BLOCK_BYTES) {
    // Growing the vector first means push_back cannot throw and leak the memory just taken.
    large_.reserve(large_.size() + 1);
    void* p = ::operator new(bytes, std::align_val_t(alignment));
    large_.push_back({p, alignment});
    return p;
  }
  blocks_.reserve(blocks_.size() + 1);
  // What is left of the previous block stays unused.
  next_ = static_cast<std::byte*>(BlockCache::take());
  blocks_.push_back(next_);
  left_ = BlockCache::BLOCK_BYTES;
  // Blocks are aligned for anything.
  std::byte* p = next_;
  next_ += bytes;
  left_ -= bytes;
  return p;
}
