// Memory for the lists of one region's chunks. A build fills hundreds of lists at once and
// the region drops them together, so they are cut from a few large blocks that go with the
// region instead of one allocation each. A list without a region (a chunk made on its own)
// and every copy of a list use the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "game/world/RegionListMemory.h"

template <class T>
class RegionListAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  RegionListAllocator() = default;
  explicit RegionListAllocator(RegionListMemory* memory) : memory_(memory) {}
  template <class U>
  RegionListAllocator(const RegionListAllocator<U>& other) : memory_(other.memory()) {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    return static_cast<T*>(memory_ ? memory_->allocate(bytes, alignof(T)) : ::operator new(bytes));
  }
  // The region's memory goes with the region.
  void deallocate(T* p, size_t) {
    if (!memory_) ::operator delete(p);
  }
  // A copy is a list of its own, often short-lived: it must not grow the region's memory.
  RegionListAllocator select_on_container_copy_construction() const { return {}; }

  RegionListMemory* memory() const { return memory_; }
  template <class U>
  bool operator==(const RegionListAllocator<U>& other) const {
    return memory_ == other.memory();
  }

 private:
  RegionListMemory* memory_ = nullptr;
};
