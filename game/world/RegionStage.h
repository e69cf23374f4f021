// The records a region build makes, held until the passes end and then filed chunk by
// chunk, so every chunk's list is allocated once at its final size. Each chunk keeps
// the order in which its records were made.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/world/Region.h"

class BaseObj;

class RegionStage {
 public:
  explicit RegionStage(Region& region);

  void addObject(const Chunk& chunk, std::shared_ptr<BaseObj> obj) {
    entries_.push_back({slot(chunk), false, false, 0.0f, 0.0f, 0.0f, std::move(obj)});
  }
  // A tree (or a join) kept as its place: see Chunk::PlainTree.
  void addPlainTree(const Chunk& chunk, float x, float y, float originRotation, bool join) {
    entries_.push_back({slot(chunk), true, join, x, y, originRotation, nullptr});
  }
  // Appends everything staged to the chunks' lists and empties the stage.
  void fileAll();

 private:
  struct Entry {
    uint16_t slot;
    bool plain;
    bool join;
    float x, y, originRotation;
    std::shared_ptr<BaseObj> obj;
  };

  static uint16_t slot(const Chunk& chunk) {
    return static_cast<uint16_t>(chunk.inRegionIndexX * Region::CHUNKS_IN_REGION + chunk.inRegionIndexY);
  }
  Chunk& chunkAt(int slot) {
    return region_.chunks[static_cast<size_t>(slot / Region::CHUNKS_IN_REGION)]
                         [static_cast<size_t>(slot % Region::CHUNKS_IN_REGION)];
  }

  Region& region_;
  std::vector<Entry> entries_;
};
