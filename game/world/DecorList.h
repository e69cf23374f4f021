// A chunk's decor in laying order. Its tiles are plain data, so a region with thousands
// of them goes without visiting each; the full records some tiles stand for are owned
// here, beside them.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "game/world/DecorTile.h"
#include "game/world/RegionListAllocator.h"

class DecorList {
 public:
  using Tiles = std::vector<DecorTile, RegionListAllocator<DecorTile>>;

  DecorList() = default;
  // The lists' memory (a region's, or the heap for nullptr).
  explicit DecorList(RegionListMemory* memory)
      : tiles_(Tiles::allocator_type(memory)), records_(Records::allocator_type(memory)) {}

  // A look-only kind becomes a tile, any other kind a full record (rotation and origin
  // rotation both `originRotation`).
  void add(std::string_view type, float x, float y, float originRotation);
  void add(DecorTile::Kind kind, float x, float y, float originRotation) {
    tiles_.emplace_back(kind, x, y, originRotation);
  }
  void reserve(size_t count) { tiles_.reserve(count); }

  size_t size() const { return tiles_.size(); }
  DecorTile& operator[](size_t i) { return tiles_[i]; }
  const DecorTile& operator[](size_t i) const { return tiles_[i]; }
  Tiles::iterator begin() { return tiles_.begin(); }
  Tiles::iterator end() { return tiles_.end(); }
  Tiles::const_iterator begin() const { return tiles_.begin(); }
  Tiles::const_iterator end() const { return tiles_.end(); }

 private:
  using Records = std::vector<std::shared_ptr<BaseObj>, RegionListAllocator<std::shared_ptr<BaseObj>>>;
  Tiles tiles_;
  Records records_;
};
