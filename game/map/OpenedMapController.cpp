/*
 * Keeps the explored-area masks in memory and moves them to and from disk. The cycle call adds up
 * frame time and, when the interval has passed, clears the cells round the player in the cached
 * masks; that alone writes nothing. Only save encodes the cached masks and hands the bytes to the
 * writer. Masks enter the cache through loadAllSavedToCache for the map's fixed list, or through
 * getOrCreateRegion as the player reaches a region.
 */
#include "game/map/OpenedMapController.h"

#include <algorithm>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/resources/Image.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/map/MapController.h"
#include "game/world/Region.h"

namespace {
constexpr int kSide = Region::CELLS_IN_REGION;
constexpr float kCell = static_cast<float>(Cell::POINTS_IN_CELL);

bool inCache(int x, int y) {
  return x >= 0 && y >= 0 && x < RegionPixelsMapCache::MAX_INDEX && y < RegionPixelsMapCache::MAX_INDEX;
}
}  // namespace

void OpenedMapController::loadAllSavedToCache() {
  if (loadCalled) return;
  loadCalled = true;
  for (const XYInt& index : MapController::getRegionsIndices()) {
    // A cached mask may hold cells cleared since the file was saved, so it must not be replaced by
    // the file. Skipping it also avoids a second entry in the cache's list.
    if (cache.get(index.x, index.y)) continue;
    if (auto region = loadRegion(index.x, index.y)) cache.add(region);
  }
}

std::shared_ptr<OpenedMapRegion> OpenedMapController::decode(int regionIndexX, int regionIndexY,
                                                             const std::string& bytes, std::string* why) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::optional<eng::Image> image = eng::decodePng(std::span<const uint8_t>(data, bytes.size()));
  if (!image) {
    if (why) *why = "not a PNG image";
    return nullptr;
  }
  if (image->width() != kSide || image->height() != kSide) {
    if (why) *why = std::to_string(image->width()) + " x " + std::to_string(image->height()) + ", expected 50 x 50";
    return nullptr;
  }
  auto region = std::make_shared<OpenedMapRegion>(regionIndexX, regionIndexY);
  region->pixels.pixels = image->getPixels();
  return region;
}

std::shared_ptr<OpenedMapRegion> OpenedMapController::loadRegion(int regionIndexX, int regionIndexY) {
  const std::string path = getSavePath(regionIndexX, regionIndexY);
  if (!eng::Files::fileExists(path)) return nullptr;
  std::optional<std::string> bytes = eng::Files::readFile(path);
  std::string why = "cannot be read";
  std::shared_ptr<OpenedMapRegion> region = bytes ? decode(regionIndexX, regionIndexY, *bytes, &why) : nullptr;
  if (region) return region;
  eng::Log::error("Map file unreadable, moved aside: " + path + ": " + why);
  // Renaming frees the path, so the next save of this region does not overwrite the damaged file.
  eng::Files::renameFile(path, path + ".bad");
  return nullptr;
}

std::shared_ptr<OpenedMapRegion> OpenedMapController::getOrCreateRegion(int regionIndexX, int regionIndexY) {
  if (auto cached = cache.get(regionIndexX, regionIndexY)) return cached;
  std::shared_ptr<OpenedMapRegion> region = loadRegion(regionIndexX, regionIndexY);
  if (!region) region = std::make_shared<OpenedMapRegion>(regionIndexX, regionIndexY);
  cache.add(region);
  return region;
}

std::string OpenedMapController::getSavePath(int x, int y) {
  // The data folder is looked up once, on first use. A base set beforehand is kept and has to end
  // with its own separator, since the file name is appended directly.
  if (savesPathBase.empty()) savesPathBase = eng::Files::dataDir() + "/";
  return savesPathBase + "map_" + std::to_string(x) + "_" + std::to_string(y);
}

void OpenedMapController::takeSnapshotIfNeeded() {
  sinceLastSnapshot += eng::Time::deltaTime();
  if (!(sinceLastSnapshot > snapshotInterval)) return;
  sinceLastSnapshot = 0.0f;
  const Player& p = Instance::GET().player;
  const int cx = ProjectMath::truncate(p.x / kCell);
  const int cy = ProjectMath::truncate(p.y / kCell);
  // Both bounds are inclusive: a player in cell 503 gives 498..508, which is 11 cells and touches
  // regions 9 and 10.
  minX = cx - SNAPSHOT_HALF;
  minY = cy - SNAPSHOT_HALF;
  maxX = cx + SNAPSHOT_HALF;
  maxY = cy + SNAPSHOT_HALF;
  saveArea();
}

void OpenedMapController::saveArea() {
  for (int i = minX; i <= maxX; ++i)
    for (int j = minY; j <= maxY; ++j) {
      // Cells beyond the world's edges have no mask.
      if (i < 0 || j < 0 || !inCache(i / kSide, j / kSide)) continue;
      // Cell 498 becomes region 9, pixel 48, and cell 500 becomes region 10, pixel 0. Negative
      // cells must be skipped before this, because integer division rounds towards zero: -3 / 50
      // is 0 and would pass as region 0.
      getOrCreateRegion(i / kSide, j / kSide)->pixels.setPixel(i % kSide, j % kSide, transparent);
    }
}

std::vector<uint8_t> OpenedMapController::encode(const OpenedMapRegion& region) {
  return eng::encodePng(eng::Image(kSide, kSide, std::span<const eng::Color>(region.pixels.pixels)));
}

// Encodes each cached mask, changed or not, before anything is queued. The workers receive
// finished bytes, so later snapshots can alter the masks while files are being written.
void OpenedMapController::save() {
  std::vector<RegionPixelsMapTexture> textures;
  textures.reserve(cache.getList().size());
  for (const auto& region : cache.getList())
    textures.push_back({region->globalIndexX, region->globalIndexY, encode(*region)});
  saveInternal(std::move(textures));
}

void OpenedMapController::saveInternal(std::vector<RegionPixelsMapTexture> textures) {
  for (RegionPixelsMapTexture& texture : textures) {
    // Empty bytes mean the encoding failed; skipping them leaves the region's previous file in
    // place.
    if (texture.bytes.empty()) {
      eng::Log::error("Map not encoded: " + std::to_string(texture.globalIndexX) + "_" +
                      std::to_string(texture.globalIndexY));
      continue;
    }
    writer.write(getSavePath(texture.globalIndexX, texture.globalIndexY), std::move(texture.bytes));
  }
}

// The extents are differences of indices, not counts: regions 10 to 13 give 3, and a single region
// gives 0. An empty cache gives a default rectangle.
eng::Rect OpenedMapController::calcOpenedRegionsBounds() const {
  const auto& list = cache.getList();
  if (list.empty()) return {};
  int minIx = list.front()->globalIndexX, maxIx = minIx;
  int minIy = list.front()->globalIndexY, maxIy = minIy;
  for (const auto& r : list) {
    minIx = std::min(minIx, r->globalIndexX);
    maxIx = std::max(maxIx, r->globalIndexX);
    minIy = std::min(minIy, r->globalIndexY);
    maxIy = std::max(maxIy, r->globalIndexY);
  }
  return {static_cast<float>(minIx), static_cast<float>(minIy), static_cast<float>(maxIx - minIx),
          static_cast<float>(maxIy - minIy)};
}
