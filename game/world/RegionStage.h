// The records a region build makes, held until the passes end and then filed chunk by
// chunk, so every chunk's list is allocated once at its final size. Each chunk keeps
// the order in which its records were made.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/world/Region.h"

class BaseObj;

class RegionStage {
 public:
  explicit RegionStage(Region& region);

  void addObject(const Chunk& chunk, std::shared_ptr<BaseObj> obj) {
    objects_.emplace_back(slot(chunk), std::move(obj));
  }
  // Appends everything staged to the chunks' lists and empties the stage.
  void fileAll();

 private:
  static int slot(const Chunk& chunk) { return chunk.inRegionIndexX * Region::CHUNKS_IN_REGION + chunk.inRegionIndexY; }
  Chunk& chunkAt(int slot) {
    return region_.chunks[static_cast<size_t>(slot / Region::CHUNKS_IN_REGION)]
                         [static_cast<size_t>(slot % Region::CHUNKS_IN_REGION)];
  }

  Region& region_;
  std::vector<std::pair<int, std::shared_ptr<BaseObj>>> objects_;
};
