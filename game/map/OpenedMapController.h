// Remembers which cells the player has seen: every 1.27 s an 11 x 11-cell square around
// the player is cleared in the masks of the regions it touches. The masks are PNG files
// "map_X_Y" in the data folder, encoded on the main thread and written by workers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/map/MapFileWriter.h"
#include "game/map/OpenedMapRegion.h"

struct RegionPixelsMapTexture {
  int globalIndexX;
  int globalIndexY;
  std::vector<uint8_t> bytes;
};

class OpenedMapController {
 public:
  static constexpr eng::Color transparent{0.0f, 0.0f, 0.0f, 0.0f};
  // Half the cleared square, in cells.
  static constexpr int SNAPSHOT_HALF = 5;

  RegionPixelsMapCache cache;
  std::string savesPathBase;
  float snapshotInterval = 1.27f;
  float sinceLastSnapshot = 0.0f;
  int minX = 0;
  int minY = 0;
  int maxX = 0;
  int maxY = 0;
  bool loadCalled = false;

  void loadAllSavedToCache();
  void cycle() { takeSnapshotIfNeeded(); }
  void save();

  std::shared_ptr<OpenedMapRegion> getOrCreateRegion(int regionIndexX, int regionIndexY);
  // The saved mask; nothing when there is no file. A file that is not a 50 x 50 PNG is
  // logged and moved aside ("map_X_Y.bad"), so the region starts unexplored.
  std::shared_ptr<OpenedMapRegion> loadRegion(int regionIndexX, int regionIndexY);
  std::string getSavePath(int x, int y);
  void takeSnapshotIfNeeded();
  void saveArea();
  void saveInternal(std::vector<RegionPixelsMapTexture> textures);
  // (smallest x index, smallest y index, x extent, y extent) of the cached masks.
  eng::Rect calcOpenedRegionsBounds() const;

  // The mask as a 50 x 50 image, its pixels as they are.
  static std::vector<uint8_t> encode(const OpenedMapRegion& region);
  // Nothing unless the bytes are a 50 x 50 PNG; `why` says what was wrong.
  static std::shared_ptr<OpenedMapRegion> decode(int regionIndexX, int regionIndexY, const std::string& bytes,
                                                 std::string* why = nullptr);

  // Blocks until the files handed to the writer are on disk (tests).
  void waitForWrites() { writer.waitIdle(); }

 private:
  MapFileWriter writer;
};
