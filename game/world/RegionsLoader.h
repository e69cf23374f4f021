// Turns a region's object image and ground image into a Region of plain records:
// tiles and look-only records in each chunk's decor, everything that acts or blocks in
// its objects. Also the image paths per scene and the level generator's steps.
//
// build() touches only its arguments and locked static tables, so it may run on a
// worker: the caller snapshots the player's fields and hands it its own generator.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/world/LvlInfo.h"
#include "game/world/Region.h"
#include "game/world/RegionBuildPlayer.h"
#include "game/world/RegionPixels.h"
#include "game/world/XY.h"

namespace eng {
class Image;
template <class T>
class ResourceRequest;
}  // namespace eng

class BaseObj;
class GameRandom;

using RegionImageRequest = std::shared_ptr<eng::ResourceRequest<eng::Image>>;

class RegionsLoader {
 public:
  static constexpr int decorChanceBase = 40;
  static constexpr int decorChanceIncrement = 30;
  static constexpr int LVL_PATTERNS_CNT = 20;

  // Pattern markers: the pattern's two ground colours and its enemy spots.
  static constexpr std::string_view lvlsGround01 = "00FF0055";
  static constexpr std::string_view lvlsGround02 = "A0550055";
  static constexpr std::string_view lvlsEnemy = "FF0002FF";

  // Resource paths ("regions/3_5"); nothing for a scene without region images.
  static std::optional<std::string> getFilePathObj(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                   int patternNum);
  static std::optional<std::string> getFilePathGround(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                      int patternNum);
  // Load the image now; nothing when the scene has no images or the file is missing.
  static std::shared_ptr<RegionPixels> loadSyncObj(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                   int patternNum);
  static std::shared_ptr<RegionPixels> loadSyncGround(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                      int patternNum);
  // Start loading on the worker pool; poll isDone() on the main thread, then decode the
  // result with textureToPixels. Nothing for a scene without images.
  static RegionImageRequest loadAsyncObj(std::string_view scene, int regionGlobalX, int regionGlobalY, int patternNum);
  static RegionImageRequest loadAsyncGround(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                            int patternNum);
  // Nothing for a missing or empty image.
  static std::shared_ptr<RegionPixels> textureToPixels(const eng::Image* tex);

  // The menu's last row shows the images of its start row, so the background loops.
  static int replaceMaxMenuRegionY(int regionGlobalY);

  // A missing image, or one that is not 50 x 50 (logged), gives an empty region.
  // In "Levels_GameScene" both images are recoloured in place first. `rnd` serves the
  // draws the game makes from its shared generator; `decorRnd` the decoration draws
  // (nullptr: a generator seeded from the clock).
  static std::shared_ptr<Region> build(std::string_view scene, const std::shared_ptr<RegionPixels>& pixelsObj,
                                       const std::shared_ptr<RegionPixels>& pixelsGround, int regionGlobalX,
                                       int regionGlobalY, const LvlInfo& lvlInfo, const RegionBuildPlayer& player,
                                       GameRandom& rnd, GameRandom* decorRnd = nullptr);

  // Another bird less than 10 cells away on both axes from a bird at (x, y).
  static bool hasAnotherBirdsNear(float x, float y, const std::vector<std::shared_ptr<BaseObj>>& birds);
  // Replaces build points by the player's buildings of this region.
  static void applyPlayerBuildings(Region& region, int regionGlobalX, int regionGlobalY,
                                   const std::vector<PlayerBuilding>& buildings);

  static std::vector<std::string> getDecorIds();
  static std::vector<std::string> getDecorIdsForTiles();

  // Ground tiling.
  static const std::unordered_map<std::string_view, int>& groundAltitude();
  // Strictly higher; false when either kind has no altitude.
  static bool isAbove(std::string_view groundType1, std::string_view groundType2);
  static std::string_view getBigGroudType(std::string_view originGroundType);
  static std::string_view getLeftAdjoin(std::string_view groundType);
  static std::string_view getBotRightAdjoin(std::string_view groundType);
  static std::string_view getBotRightSmallAdjoin(std::string_view groundType);

  // Level generator.
  static const std::vector<LvlGroundCombination>& lvlGroundCombinations();
  static int generateLvlPatternNum(const LvlInfo& lvlInfo);
  // The four scatter steps, run in this order after the passes; `added` keeps them
  // off each other's cells.
  static void addLvlObstacles(const LvlInfo& lvlInfo, int lvlGroundCount, const std::vector<XYIntStruct>& freeLvlGround,
                              std::vector<XYIntStruct>& added, Region& region, int regionGlobalX, int regionGlobalY,
                              bool lavaCanBeAdded, const RegionBuildPlayer& player, GameRandom& rnd);
  static void addLvlRes(const LvlInfo& lvlInfo, int lvlGroundCount, const std::vector<XYIntStruct>& freeLvlGround,
                        std::vector<XYIntStruct>& added, Region& region, int regionGlobalX, int regionGlobalY,
                        const RegionBuildPlayer& player, GameRandom& rnd);
  static void addLvlSupport(const LvlInfo& lvlInfo, int lvlGroundCount, const std::vector<XYIntStruct>& freeLvlGround,
                            std::vector<XYIntStruct>& added, Region& region, int regionGlobalX, int regionGlobalY,
                            const RegionBuildPlayer& player, GameRandom& rnd);
  static void addLvlDecorBuildings(const LvlInfo& lvlInfo, int lvlGroundCount,
                                   const std::vector<XYIntStruct>& freeLvlGround, std::vector<XYIntStruct>& added,
                                   Region& region, int regionGlobalX, int regionGlobalY,
                                   const RegionBuildPlayer& player, GameRandom& rnd);
};
