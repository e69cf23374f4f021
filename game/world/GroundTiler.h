// The tile records of one ground cell: base or big tile, at most one adjoin tile where
// a higher ground borders it, and the shadow where the ground ends. Reads only the
// ground image; the higher of two grounds draws its edge over the lower one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/world/Chunk.h"
#include "game/world/PixelCodes.h"

class GroundTiler {
 public:
  // A tile kind with its look-only number, or NOT_LOOK_ONLY (a code without a template).
  struct TileKind {
    static constexpr int NOT_LOOK_ONLY = -1;
    std::string_view name;
    int kind = NOT_LOOK_ONLY;

    static TileKind of(std::string_view name);
  };
  // What one ground cell lays, in this order (the builder's ground decor goes between the
  // adjoin tile and the shadow). A null kind lays nothing.
  struct CellTiles {
    const TileKind* base = nullptr;  // at the chunk's centre when `big`
    bool big = false;
    const TileKind* adjoin = nullptr;
    float adjoinRotation = 0.0f;
    const TileKind* shadow = nullptr;
    float shadowRotation = 0.0f;
  };

  // A tile kind and its rotation; no kind for none.
  struct Laid {
    const TileKind* kind = nullptr;
    float rotation = 0.0f;
  };

  // Looks at every cell's neighbours once, in passes over the whole grid.
  explicit GroundTiler(const PixelCodes& ground);

  // Into `tiles`, which starts empty. `chunkIsBig` is the chunk's big-ground flag: set here
  // at the chunk's origin cell and read at its other cells. Inline: called for every cell.
  void tilesOf(int x, int y, bool& chunkIsBig, CellTiles& tiles) const {
    const size_t here = static_cast<size_t>(ground.at(x, y));
    const unsigned has = present[here];
    const TileKinds& own = kinds[static_cast<size_t>(ground.idAt(static_cast<int>(here)))];
    const bool chunkOrigin = x % Chunk::CELLS_IN_CHUNK == 0 && y % Chunk::CELLS_IN_CHUNK == 0;
    // The ground goes on, unbroken, to the right, above and above right.
    if (chunkOrigin) chunkIsBig = (has & ~unsigned{differs[here]} & BIG_SIDES) == BIG_SIDES;
    if (!chunkIsBig) {
      tiles.base = &own.own;
    } else if (chunkOrigin) {
      tiles.base = &own.big;
      tiles.big = true;
    }
    const Laid& adjoin = adjoinTiles[here];
    tiles.adjoin = adjoin.kind;
    tiles.adjoinRotation = adjoin.rotation;
    const Laid& shadow = shadowByPresent[has];
    tiles.shadow = shadow.kind;
    tiles.shadowRotation = shadow.rotation;
  }
  // Whether tilesOf gives (x, y) an adjoin tile.
  bool hasAdjoin(int x, int y) const { return adjoinTiles[static_cast<size_t>(ground.at(x, y))].kind != nullptr; }

 private:
  // The mask bits of the right, upper and upper right neighbours.
  static constexpr unsigned BIG_SIDES = (1u << 1) | (1u << 2) | (1u << 5);
  static constexpr int NO_ROW = -1;
  // The adjoin row that lays a tile at grid index `here`, or NO_ROW; `sideOffsets` are the
  // grid index offsets of the sides.
  int adjoinRow(int here, const int* sideOffsets) const;

  const PixelCodes& ground;
  // Per grid index, a bit per neighbour side: it has a pixel; it is another ground kind.
  std::vector<uint8_t> present;
  std::vector<uint8_t> differs;
  // Per code id of the image, looked up once: altitude (NO_ALTITUDE when none).
  static constexpr int NO_ALTITUDE = -1000000;
  std::vector<int> altitude;
  // Per code id: its own tile, the big tile, then the left, bottom-right and small
  // bottom-right adjoins.
  struct TileKinds {
    TileKind own;
    TileKind big;
    TileKind adjoin[3];
  };
  std::vector<TileKinds> kinds;
  // Per grid index, the adjoin tile it lays.
  std::vector<Laid> adjoinTiles;
  // The shadow for each set of present sides.
  const Laid* shadowByPresent;
};
