// The tile records of one ground cell: base or big tile, at most one adjoin tile where
// a higher ground borders it, and the shadow where the ground ends. Reads only the
// ground image; the higher of two grounds draws its edge over the lower one.
#pragma once

#include <string_view>
#include <vector>

#include "game/world/Chunk.h"
#include "game/world/DecorTile.h"
#include "game/world/PixelCodes.h"

class RegionStage;

class GroundTiler {
 public:
  explicit GroundTiler(const PixelCodes& ground);

  // Base or big tile, then the adjoin tile. True when an adjoin tile was laid.
  bool layTiles(RegionStage& stage, Chunk& chunk, int x, int y, float u, float w) const;
  void layShadow(RegionStage& stage, const Chunk& chunk, int x, int y, float u, float w) const;

  // A tile kind with its look-only number, or NOT_LOOK_ONLY (a code without a template).
  struct TileKind {
    static constexpr int NOT_LOOK_ONLY = -1;
    std::string_view name;
    int kind = NOT_LOOK_ONLY;

    static TileKind of(std::string_view name);
  };

 private:
  const PixelCodes& ground;
  // Per code id of the image, looked up once: altitude (NO_ALTITUDE when none).
  static constexpr int NO_ALTITUDE = -1000000;
  std::vector<int> altitude;
  // Per code id: big tile, then the left, bottom-right and small bottom-right adjoins.
  struct TileKinds {
    TileKind own;
    TileKind big;
    TileKind adjoin[3];
  };
  std::vector<TileKinds> kinds;
};
