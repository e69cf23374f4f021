// Two by two cells of one region: the unit that gets live engine objects near the player.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/ProjectMath.h"
#include "game/world/Cell.h"
#include "game/world/DecorList.h"
#include "game/world/RegionListAllocator.h"

class BaseObj;

class Chunk {
 public:
  using ObjectList = std::vector<std::shared_ptr<BaseObj>, RegionListAllocator<std::shared_ptr<BaseObj>>>;

  // A tree or a tree join as the region build lays it: nothing but its place. A region
  // has a thousand of them and most are never looked at, so their records are made only
  // when the chunk's list is first asked for.
  struct PlainTree {
    float x;
    float y;
    float originRotation;
    uint16_t at;  // its index in the list once the records are made
    bool join;
  };
  using PlainTreeList = std::vector<PlainTree, RegionListAllocator<PlainTree>>;

  static constexpr int CELLS_IN_CHUNK = 2;
  static constexpr int POINTS_IN_CHUNK = CELLS_IN_CHUNK * Cell::POINTS_IN_CELL;

  static int globalChunkIndexForPosition(float worldPosition) {
    return ProjectMath::truncate(worldPosition / static_cast<float>(POINTS_IN_CHUNK));
  }

  Chunk() = default;
  // A copy would make its own records of the plain trees: a chunk is one place.
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  Chunk(Chunk&&) = default;
  Chunk& operator=(Chunk&&) = default;

  int inRegionIndexX = 0;
  int inRegionIndexY = 0;
  bool isActive = false;
  bool isBigGround = false;
  // Ground tiles and other look-only records; they never move.
  DecorList decor;

  // Everything that acts, blocks or can be picked up; re-filed as it moves. Asking makes
  // the records of the plain trees, so one chunk is asked from one thread at a time.
  ObjectList& objects() {
    if (!plainTrees_.empty()) makeTreeRecords();
    return objects_;
  }
  const ObjectList& objects() const {
    if (!plainTrees_.empty()) makeTreeRecords();
    return objects_;
  }

  // The first record of `type` in list order, or nullptr. Makes the plain trees' records
  // only when `type` is a tree kind.
  const BaseObj* findType(std::string_view type) const;
  // Compared by identity.
  void addIfNotContains(const std::shared_ptr<BaseObj>& obj);

  // For the region build, which files every chunk's list once: room for `count` more,
  // then appended in list order without making the plain trees' records.
  void reserveObjects(size_t count) { objects_.reserve(objects_.size() + count); }
  void reservePlainTrees(size_t count) { plainTrees_.reserve(plainTrees_.size() + count); }
  void appendObject(std::shared_ptr<BaseObj> obj) { objects_.push_back(std::move(obj)); }
  void appendPlainTree(float x, float y, float originRotation, bool join) {
    plainTrees_.push_back({x, y, originRotation, static_cast<uint16_t>(objects_.size() + plainTrees_.size()), join});
  }
  // The lists' memory (a region's, or the heap for nullptr); for empty lists only.
  void useListMemory(RegionListMemory* memory) {
    objects_ = ObjectList(ObjectList::allocator_type(memory));
    plainTrees_ = PlainTreeList(PlainTreeList::allocator_type(memory));
    decor = DecorList(memory);
  }

 private:
  void makeTreeRecords() const;

  mutable ObjectList objects_;
  mutable PlainTreeList plainTrees_;
};
