// The blocks a region's chunk lists are cut from (see RegionListAllocator), taken from
// and given back to the BlockCache. A list that grows or moves leaves its old space until
// the region goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RegionListMemory {
 public:
  RegionListMemory() = default;
  RegionListMemory(const RegionListMemory&) = delete;
  RegionListMemory& operator=(const RegionListMemory&) = delete;
  ~RegionListMemory();

  void* allocate(size_t bytes, size_t alignment) {
    const size_t pad = (alignment - reinterpret_cast<uintptr_t>(next_) % alignment) % alignment;
    if (pad + bytes > left_) return allocateSlow(bytes, alignment);
    std::byte* p = next_ + pad;
    next_ = p + bytes;
    left_ -= pad + bytes;
    return p;
  }

 private:
  void* allocateSlow(size_t bytes, size_t alignment);

  std::vector<void*> blocks_;  // from the cache
  struct Large {
    void* memory;
    size_t alignment;
  };
  std::vector<Large> large_;  // larger than a block
  std::byte* next_ = nullptr;
  size_t left_ = 0;
};
