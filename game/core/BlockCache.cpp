#include "game/core/BlockCache.h"

#include <mutex>
#include <new>
#include <vector>

namespace {

// About what the regions of a driven scene free when the window moves on.
constexpr size_t KEPT_BLOCKS = 96;

struct Cache {
  std::mutex mutex;
  std::vector<void*> free;
  Cache() { free.reserve(KEPT_BLOCKS); }
};

// Never destroyed: regions held by other statics give their blocks back at exit.
Cache& cache() {
  static Cache& instance = *new Cache;
  return instance;
}

}  // namespace

void* BlockCache::take() {
  {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (!c.free.empty()) {
      void* block = c.free.back();
      c.free.pop_back();
      return block;
    }
  }
  return ::operator new(BLOCK_BYTES);
}

void BlockCache::give(void* block) {
  {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (c.free.size() < KEPT_BLOCKS) {
      c.free.push_back(block);
      return;
    }
  }
  ::operator delete(block);
}
