// The blocks a region's chunk lists are cut from (see RegionListAllocator), taken from
// and given back to the BlockCache. A list that grows or moves leaves its old space until
// the region goes.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

class RegionListMemory : public std::pmr::memory_resource {
 public:
  RegionListMemory() = default;
  RegionListMemory(const RegionListMemory&) = delete;
  RegionListMemory& operator=(const RegionListMemory&) = delete;
  ~RegionListMemory() override;

 private:
  void* do_allocate(size_t bytes, size_t alignment) override;
  void do_deallocate(void*, size_t, size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::vector<void*> blocks_;  // from the cache
  struct Large {
    void* memory;
    size_t alignment;
  };
  std::vector<Large> large_;  // larger than a block
  std::byte* next_ = nullptr;
  size_t left_ = 0;
};
