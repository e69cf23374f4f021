// The world save: the regions near the player go to one JSON file on pause and when the
// open world is left; the file is read once per process into savesCache.
#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "game/core/BuildConfig.h"
#include "game/core/GameData.h"
#include "game/core/Instance.h"
#include "game/core/ScenesTracker.h"
#include "game/core/TimeUtils.h"
#include "game/objects/BaseObj.h"
#include "game/save/SaveSerializer.h"
#include "game/world/Chunk.h"
#include "game/world/Region.h"

namespace {

constexpr const char* kLvlsWorldSaveFileName = "lvls_world_save.json";
constexpr const char* kUnreadableSuffix = ".bad";

}  // namespace

std::string GameData::savePathForScene() const {
  if (scene == ScenesTracker::GAME && !BuildConfig::IS_LEVELS) return fullSavesPath;
  return eng::Files::dataDir() + "/" + kLvlsWorldSaveFileName;
}

void GameData::saveWorld(bool removePlayerAndUpdateCache) {
  if (removePlayerAndUpdateCache) removePlayerFromWorld();
  const Player& p = Instance::GET().player;
  std::vector<std::shared_ptr<Region>> nearest;
  for (const auto& region : regions.getList())
    if (!isRegionFarToDrop(*region, p.x, p.y)) nearest.push_back(region);

  // Only the copy is made here; the text, the write and the sync run on the writer's
  // thread. The replace is atomic: a kill while writing leaves the previous save.
  auto world = std::make_shared<const WorldSnapshot>(SaveSerializer::snapshot(nearest));
  eng::BackgroundWriter::shared().write(savePathForScene(), [world] { return SaveSerializer::snapshotToJson(*world); });

  if (removePlayerAndUpdateCache) {
    for (Chunk* chunk : nearestChunks) chunk->isActive = false;
    savesCache = std::move(nearest);
  }
}

std::optional<std::vector<std::shared_ptr<Region>>> GameData::loadSaved() {
  // The open world's file is the open edition's alone.
  if (BuildConfig::IS_LEVELS || !eng::Files::fileExists(fullSavesPath)) return std::nullopt;
  std::optional<std::string> json = eng::Files::readFile(fullSavesPath);
  if (!json) return std::nullopt;
  auto loaded = SaveSerializer::fromJson(*json);
  if (!loaded) {
    // Kept for a look rather than overwritten by the next save.
    const std::string aside = fullSavesPath + kUnreadableSuffix;
    if (eng::Files::renameFile(fullSavesPath, aside))
      eng::Log::error("Starting without the saved world; the file is kept as " + aside);
  }
  return loaded;
}

void GameData::preloadWorldToCache() {
  savesCache.clear();
  if (auto loaded = loadSaved()) savesCache.insert(savesCache.end(), loaded->begin(), loaded->end());
}

void GameData::fillWorldFromCache() {
  if (savesCache.empty()) return;
  const int64_t now = TimeUtils::getMillis();
  for (const auto& region : savesCache) {
    if (regions.get(region->globalIndexX, region->globalIndexY)) continue;
    setDeathTimes(*region, now);
    regions.add(region);
  }
}

// The respawn delay of a destroyed object runs from the moment the world is entered again.
void GameData::setDeathTimes(Region& region, int64_t timeMillis) {
  for (auto& column : region.chunks)
    for (Chunk& chunk : column)
      for (const auto& obj : chunk.objects())
        if (obj->isDeath) obj->lastDeathTime = timeMillis;
}

void GameData::removePlayerFromWorld() {
  const Player& p = Instance::GET().player;
  Chunk* chunk = getChunkForPosition(p.x, p.y);
  if (!chunk) return;
  auto& objects = chunk->objects();
  auto it = std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o->isPlayer; });
  if (it != objects.end()) objects.erase(it);
}
