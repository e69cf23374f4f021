// Fixed-size memory blocks for the world's bulk storage (records, chunk lists). Regions
// are built and dropped all the time; handing their blocks back to the system and faulting
// fresh pages in for the next region costs more than the build itself, so a few freed
// blocks are kept for reuse. Any thread may take and give blocks.
#pragma once

#include <cstddef>

namespace BlockCache {

inline constexpr size_t BLOCK_BYTES = 32 * 1024;

// BLOCK_BYTES of memory aligned for any object.
void* take();
void give(void* block);

}  // namespace BlockCache
