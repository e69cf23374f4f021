#include "game/objects/RecordArena.h"

#include <atomic>
#include <cstddef>
#include <new>

#include "game/core/BlockCache.h"
#include "game/objects/BaseObj.h"

namespace {

thread_local RecordArena* openArena = nullptr;

}  // namespace

// Records are cut from the front. `refs` starts at a bias far above any count of records;
// each record gone takes one off, and when the arena moves on it takes off the bias less
// the records it cut, so the count reaches zero exactly when the block is unused.
struct RecordArena::Block {
  static constexpr size_t BYTES = BlockCache::BLOCK_BYTES - 64;
  static constexpr size_t BIAS = size_t{1} << 40;
  // A record with its shared count; anything larger is allocated on its own.
  static constexpr size_t RECORD_BYTES = sizeof(BaseObj) + 64;

  std::atomic<size_t> refs{BIAS};
  size_t used = 0;
  size_t cutCount = 0;
  alignas(std::max_align_t) std::byte data[BYTES];

  static Block* make() { return new (BlockCache::take()) Block; }

  bool hasRoom() const { return BYTES - used >= RECORD_BYTES; }
  void* cut(size_t size, size_t align) {
    const size_t start = (used + align - 1) / align * align;
    if (start + size > BYTES) return nullptr;
    used = start + size;
    ++cutCount;
    return data + start;
  }
  bool owns(const void* p) const {
    const auto* b = static_cast<const std::byte*>(p);
    return b >= data && b < data + BYTES;
  }
  void release() { drop(1); }
  // The arena cuts no more from it.
  void retire() { drop(BIAS - cutCount); }

 private:
  void drop(size_t n) {
    if (refs.fetch_sub(n, std::memory_order_acq_rel) == n) {
      this->~Block();
      BlockCache::give(this);
    }
  }
};
static_assert(sizeof(RecordArena::Block) <= BlockCache::BLOCK_BYTES);

namespace {

// The allocator a record's shared count keeps: it knows the block to give the memory back to.
template <class T>
struct BlockAllocator {
  using value_type = T;

  explicit BlockAllocator(RecordArena::Block* block) : block(block) {}
  template <class U>
  BlockAllocator(const BlockAllocator<U>& other) : block(other.block) {}  // NOLINT: rebinding

  T* allocate(size_t n) {
    if (void* p = block->cut(n * sizeof(T), alignof(T))) return static_cast<T*>(p);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t) {
    if (block->owns(p))
      block->release();
    else
      ::operator delete(p);
  }
  template <class U>
  bool operator==(const BlockAllocator<U>& other) const {
    return block == other.block;
  }

  RecordArena::Block* block;
};

}  // namespace

RecordArena::RecordArena() : outer_(openArena) { openArena = this; }

RecordArena::~RecordArena() {
  openArena = outer_;
  if (block_) block_->retire();
}

RecordArena* RecordArena::current() { return openArena; }

std::shared_ptr<BaseObj> RecordArena::make(std::string_view type, float x, float y) {
  if (!block_ || !block_->hasRoom()) {
    if (block_) block_->retire();
    block_ = Block::make();
  }
  return std::allocate_shared<BaseObj>(BlockAllocator<BaseObj>(block_), type, x, y);
}
