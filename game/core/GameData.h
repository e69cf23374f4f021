// Scene hooks, world streaming and the active chunk window: the spine of every scene.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/world/LvlInfo.h"
#include "game/world/NearestCache.h"
#include "game/world/RegionsCache.h"
#include "game/world/RegionsLoader.h"
#include "game/world/XY.h"

class BaseObj;
class Chunk;
class Region;
class TimeController;

class GameData {
 public:
  static constexpr float CELLS_TO_LOAD_REGION = 11.0f;
  static constexpr const char* WORLD_SAVE_FILE_NAME = "world_save.json";

  GameData();
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  std::string fullSavesPath;
  int nearestChunksCount = 0;
  std::vector<std::shared_ptr<Region>> savesCache;
  RegionsCache regions;
  std::unordered_map<XYInt, RegionImageRequest> resRequestsObj;
  std::unordered_map<XYInt, RegionImageRequest> resRequestsGround;
  bool needRebuildNearestAfterRegionLoaded = false;
  NearestCache nearestInteractable;
  std::vector<Chunk*> nearestChunksPrev;
  std::vector<Chunk*> nearestChunks;
  TimeController* timeController = nullptr;
  bool inited = false;
  int centralCellXPrev = 0;
  int centralCellYPrev = 0;
  float minThresholdToLoadRegion;
  float maxThresholdToLoadRegion;
  int widthPrev = 0;
  int heightPrev = 0;
  std::string scene;

  // Scene operations, forwarded by each scene's invoker.
  void onMenuSceneStart();
  void onMenuSceneUpdate();
  void onMenuSceneDestroy();
  void onGameSceneStart();
  void onGameSceneUpdate();
  void onGameScenePause();
  void onGameSceneDestroy();
  void onLevelsMenuSceneStart();
  void onLevelsMenuSceneUpdate();
  void onLevelsMenuScenePause();
  void onLevelsMenuSceneDestroy();
  void onLevelsGameSceneStart();
  void onLevelsGameSceneUpdate();
  void onLevelsGameScenePause();
  void onLevelsGameSceneDestroy();

  const std::string& getCurrentScene() const { return scene; }
  bool isLvlsGameScene() const;
  bool isLvlsMenuScene() const;
  bool isSoundEnabledScene() const;
  LvlInfo getLvlInfo() const;

  void initIfNot();
  void preload();
  void showLvlStage();
  static void logLvlFirstFinish(int lvlNum);

  // Streaming: the point's own region at once, neighbours ahead on workers.
  void updateRegionsForXY(float x, float y);
  void loadRegionIfNotSync(int xIndex, int yIndex);
  void loadRegionIfNot(int xIndex, int yIndex);
  void checkRegionsResRequests();
  void pickLoadedRegionsIfHas();
  std::shared_ptr<Region> findRegionByIndex(int x, int y) const { return regions.get(x, y); }
  std::shared_ptr<Region> getRegionForPosition(float x, float y) const;
  static bool isRegionFarToDrop(const Region& region, float x, float y);
  static bool isNearestRegion(const Region& region, float x, float y) { return !isRegionFarToDrop(region, x, y); }
  void resetIfRegionsChanged();
  void clean();
  int cleanCount() const { return loading_->cleanCnt.load(); }
  bool hasLoadedRegions() const { return loading_->hasLoadedRegions.load(); }
  // Region keys whose background load is under way.
  std::vector<XYInt> loadingQueueSnapshot() const;

  // Chunk window and the nearest cache.
  void updateChunksForXY(float x, float y);
  void fillNearestObjects();
  Chunk* getChunkForPosition(float x, float y) const;
  Chunk* getChunkForIndex(int xGlobalChunkIndex, int yGlobalChunkIndex) const;
  static void removeChunkByXY(std::vector<Chunk*>& list, const Chunk* toRemove);
  void debugNearestDuplication() const;

  // World save file.
  void saveWorld(bool removePlayerAndUpdateCache);
  std::optional<std::vector<std::shared_ptr<Region>>> loadSaved();
  void preloadWorldToCache();
  void fillWorldFromCache();
  static void setDeathTimes(Region& region, int64_t timeMillis);
  void removePlayerFromWorld();
  // Only the open edition's "GameScene" writes the open world's file; every other scene
  // keeps its own, never read back, so a stage never overwrites the open world.
  std::string savePathForScene() const;

  // What a region build reads of the player, copied for a worker.
  RegionBuildPlayer snapshotPlayerForBuild() const;

 private:
  // What builders on workers share with the main thread; outlives this object if a
  // worker is still running when it goes.
  struct Loading {
    std::mutex lock;  // guards regionsLoadingQueue and regionsLoaded
    std::vector<XYInt> regionsLoadingQueue;
    std::vector<std::shared_ptr<Region>> regionsLoaded;
    std::atomic<bool> hasLoadedRegions{false};
    std::atomic<int> cleanCnt{0};
  };

  static void buildRegion(const std::shared_ptr<Loading>& loading, std::string sceneName,
                          std::shared_ptr<RegionPixels> pixelsObj, std::shared_ptr<RegionPixels> pixelsGround,
                          XYInt xyIndex, int loadingUid, LvlInfo lvlInfo, RegionBuildPlayer player,
                          uint32_t seed, uint32_t decorSeed);
  int generateLvlPatternNum() const;
  std::string_view requiredKind(int xIndex, int yIndex) const;
  std::shared_ptr<Region> buildSync(int xIndex, int yIndex, int patternNum);
  void createPlayerRecord(float originRotation);

  std::shared_ptr<Loading> loading_ = std::make_shared<Loading>();
};
