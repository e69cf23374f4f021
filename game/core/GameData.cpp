/*
 * Runs the world side of the menu, world and level scenes: shared data is set up once, regions are
 * kept loaded around a point and the chunks near the view are kept alive. Each scene update
 * streams regions first, then derives the chunk window and the nearest cache from them. The
 * current region is built at once, while neighbours go through image requests and a pool task
 * whose result is picked up on a later frame. A lock and a clean counter guard the state shared
 * with those tasks, and clean() drops it all when a scene ends.
 */
#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TaskPool.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "game/objects/BaseObj.h"
#include "game/projectiles/EnergyProj.h"
#include "game/projectiles/LaserLine.h"
#include "game/core/BuildConfig.h"
#include "game/core/DamagedContent.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/ScenesTracker.h"
#include "game/core/Settings.h"
#include "game/levels/LvlFinishedDialogUpdater.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Sounds.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/Bubble.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

constexpr float kCell = static_cast<float>(Cell::POINTS_IN_CELL);
constexpr float kRegion = static_cast<float>(Region::POINTS_IN_REGION);
// Raising this number makes the next start of the non-levels edition delete the world save and put
// the player back at the origin.
constexpr int kRegionsVersion = 4;
constexpr const char* kRegionsVersionKey = "regionsVersion";

Player& player() { return Instance::GET().player; }

bool hasKind(const Region& region, std::string_view kind) {
  for (const auto& column : region.chunks)
    for (const Chunk& chunk : column)
      if (chunk.findType(kind)) return true;
  return false;
}

// Region indices the cache can hold; streaming near the world's edge asks for none beyond.
bool inWorld(int x, int y) { return x >= 0 && y >= 0 && x < RegionsCache::MAX_INDEX && y < RegionsCache::MAX_INDEX; }

}  // namespace

// A point closer to a region's edge than CELLS_TO_LOAD_REGION cells asks for the neighbour there;
// these are the low and high limits within a region, the same for both axes.
GameData::GameData()
    : minThresholdToLoadRegion(CELLS_TO_LOAD_REGION * kCell),
      maxThresholdToLoadRegion(kRegion - CELLS_TO_LOAD_REGION * kCell) {}

// Builds still running keep the shared loading state alive; clean() makes them drop
// their results.
GameData::~GameData() { loading_->cleanCnt.fetch_add(1); }

bool GameData::isLvlsGameScene() const { return scene == ScenesTracker::LEVELS_GAME; }
bool GameData::isLvlsMenuScene() const { return scene == ScenesTracker::LEVELS_MENU; }

bool GameData::isSoundEnabledScene() const {
  return scene == ScenesTracker::GAME || scene == ScenesTracker::LEVELS_GAME || scene == ScenesTracker::LEVELS_MENU;
}

LvlInfo GameData::getLvlInfo() const {
  const Player& p = player();
  return LvlInfo{p.requestedLvl, p.lvlStage, p.lvlStageMax};
}

// Taken by value on the calling thread, so a build in the pool works from numbers that no longer
// change with the live player.
RegionBuildPlayer GameData::snapshotPlayerForBuild() const { return RegionBuildPlayer::from(player()); }

// ---- Scene operations -------------------------------------------------------------

void GameData::initIfNot() {
  if (inited) return;
  // Set before the work, so the setup runs once per GameData even though each scene start calls in
  // here.
  inited = true;
  // Must come before resetIfRegionsChanged(), which deletes the file at this path.
  fullSavesPath = eng::Files::dataDir() + "/" + WORLD_SAVE_FILE_NAME;
  eng::Files::removeStaleTempFiles(eng::Files::dataDir());
  timeController = &Instance::GET().timeController;
  preload();
  if (!BuildConfig::IS_LEVELS) resetIfRegionsChanged();
  preloadWorldToCache();
  Instance::GET().openedMapController.loadAllSavedToCache();
}

void GameData::preload() {
  Bubble::preload();
  Bubble2::preload();
  Crater01::preload();
  Explosion02::preload();
  Explosion03::preload();
  Explosion03_2::preload();
  Explosion03_Laser::preload();
  Explosion04::preload();
  Explosion04_2::preload();
  Explosion04_3::preload();
  ShootEffect01::preload();
  PlasmaProj::preload();
  LaserLine::preload();
  Explosion04_3Plasma::preload();
  // Sound classes are skipped while sounds are off, and initIfNot() does not come back here if
  // they are switched on later.
  if (!Settings::soundsEnabled) return;
  TakeSound::preload();
  DestroySound01::preload();
  ShootSound01::preload();
  ShootSound02::preload();
  ShootSound08::preload();
  ShootSound09::preload();
  RocketLaunchSound::preload();
}

// Places the player's record at the profile's current x and y, so callers load or set the position
// first.
void GameData::createPlayerRecord(float originRotation) {
  Player& p = player();
  std::shared_ptr<BaseObj> record = ObjFactory::create(ObjFactory::PLAYER, p.x, p.y);
  record->isPlayer = true;
  record->originRotation = originRotation;
  record->getOrCreate();
}

void GameData::onMenuSceneStart() {
  Instance::GET().menuCamPosition.reset();
  scene = ScenesTracker::MENU;
  initIfNot();
  Instance::GET().monetisation.initAdsIfNeeded();
  // This region is built before the call returns, so the menu has something to show; the two after
  // it load in the background.
  loadRegionIfNotSync(0, 1);
  loadRegionIfNot(0, 2);
  loadRegionIfNot(0, 3);
}

void GameData::onMenuSceneUpdate() {
  MenuSceneCamPosition& cam = Instance::GET().menuCamPosition;
  cam.cycle();
  // The menu follows its moving camera instead of a player. Regions go first, because the chunk
  // window can only take chunks from regions already in the cache.
  updateRegionsForXY(cam.x, cam.y);
  updateChunksForXY(cam.x, cam.y);
}

void GameData::onMenuSceneDestroy() { clean(); }

void GameData::onGameSceneStart() {
  scene = ScenesTracker::GAME;
  eng::Log::setEnabled(false);
  initIfNot();
  fillWorldFromCache();
  // Has to precede the record's creation, which reads the position and angle from the profile.
  player().loadIfNeeded();
  createPlayerRecord(player().angle);
}

void GameData::onGameSceneUpdate() {
  updateRegionsForXY(player().x, player().y);
  updateChunksForXY(player().x, player().y);
  debugNearestDuplication();
  if (timeController) timeController->cycle();
  Instance::GET().openedMapController.cycle();
  Instance::GET().questController.cycle();
}

void GameData::onGameScenePause() {
  player().save();
  saveWorld(false);
  Instance::GET().openedMapController.save();
}

void GameData::onGameSceneDestroy() {
  player().save();
  saveWorld(true);
  Instance::GET().openedMapController.save();
  Instance::GET().questController.onGameSceneDestroy();
  // Comes last, after the saves, because it empties the regions cache.
  clean();
}

void GameData::onLevelsMenuSceneStart() {
  scene = ScenesTracker::LEVELS_MENU;
  initIfNot();
  Instance::GET().monetisation.initAdsIfNeeded();
  Player& p = player();
  p.loadIfNeeded();
  p.xOrigin = p.x = p.playerLevelsMenuStartX;
  p.yOrigin = p.y = p.playerLevelsMenuStartY;
  p.angle = 90.0f;
  p.hp = p.hpMax;
  p.shield = p.shieldMax;
  const bool finished = p.lvlSuccessFinished;
  // Kept in a local because the flag is cleared below, before the save that depends on it.
  if (finished) {
    p.resources += p.onLvlResources;
    p.technology += p.onLvlTechnology;
    LvlFinishedDialogUpdater::show();
    // Compared before the maximum moves: finishing level 5 with a maximum of 4 logs it and raises
    // the maximum to 5, while a replay of level 5 or lower does neither.
    if (p.maxFinishedLvl < p.requestedLvl) {
      logLvlFirstFinish(p.requestedLvl);
      p.maxFinishedLvl = p.requestedLvl;
    }
  }
  // Cleared after the gains were added to the totals, so the next visit to this scene cannot add
  // them again.
  p.onLvlResources = p.onLvlTechnology = p.respOnLvlCnt = p.lvlResBonus = p.lvlTechBonus = 0;
  p.lvlSuccessFinished = false;
  // A finished level is the biggest gain there is: stored before anything else can happen.
  if (finished) p.save();
  createPlayerRecord(90.0f);
}

void GameData::onLevelsMenuSceneUpdate() {
  updateRegionsForXY(player().x, player().y);
  updateChunksForXY(player().x, player().y);
}

void GameData::onLevelsMenuScenePause() { player().save(); }

void GameData::onLevelsMenuSceneDestroy() {
  player().save();
  clean();
}

void GameData::onLevelsGameSceneStart() {
  scene = ScenesTracker::LEVELS_GAME;
  eng::Log::setEnabled(false);
  initIfNot();
  Player& p = player();
  p.loadIfNeeded();
  // The start position becomes both the current place and the origin, overriding whatever position
  // was loaded.
  p.xOrigin = p.x = p.playerLevelsGameStartX;
  p.yOrigin = p.y = p.playerLevelsGameStartY;
  p.lvlResBonus = Player::calcResBonus(p.requestedLvl);
  p.lvlTechBonus = Player::calcTechBonus(p.requestedLvl);
  createPlayerRecord(p.angle);
  showLvlStage();
}

void GameData::onLevelsGameSceneUpdate() {
  updateRegionsForXY(player().x, player().y);
  updateChunksForXY(player().x, player().y);
  debugNearestDuplication();
  if (timeController) timeController->cycle();
  Instance::GET().openedMapController.cycle();
}

void GameData::onLevelsGameScenePause() {
  player().save();
  saveWorld(false);
}

void GameData::onLevelsGameSceneDestroy() {
  player().save();
  Instance::GET().openedMapController.save();
  clean();
  if (timeController) timeController->reset();
}

// Shows the stage progress over the player, such as "2 / 5" for stage 2 of 5. It runs after the
// level's start position has been set, since the bubble is placed from the profile.
void GameData::showLvlStage() {
  const Player& p = player();
  Bubble2* bubble = Bubble2::create(p.x, p.y + 0.6f * kCell, eng::Color::white(),
                                    std::to_string(p.lvlStage) + " / " + std::to_string(p.lvlStageMax), 1.5f, 1.5f,
                                    0.5f, Settings::textsOnBuildings ? 2.0f : 1.0f);
  if (bubble) bubble->withUnscaledTime();
}

// Only these milestone levels are logged; finishing level 4, for instance, sends nothing.
void GameData::logLvlFirstFinish(int lvlNum) {
  switch (lvlNum) {
    case 1: case 2: case 3: case 5: case 10: case 15: case 20: case 30: case 40: case 50:
      VellAnalytics::log("lvl_finish_" + std::to_string(lvlNum));
      break;
    default:
      break;
  }
}

// ---- Region streaming -------------------------------------------------------------

int GameData::generateLvlPatternNum() const { return RegionsLoader::generateLvlPatternNum(getLvlInfo()); }

// Collects finished builds and advances pending image requests before asking for more. The region
// under the point is checked on each call and built on the spot if absent; neighbours are
// considered only every fifth frame.
void GameData::updateRegionsForXY(float x, float y) {
  pickLoadedRegionsIfHas();
  checkRegionsResRequests();
  int xIndex = Region::getIndexForWorldPosition(x);
  int yIndex = Region::getIndexForWorldPosition(y);
  loadRegionIfNotSync(xIndex, yIndex);
  if (eng::Time::frameCount() % 5 != 0) return;

  float inX = Region::getInRegionPosition(x);
  if (inX < minThresholdToLoadRegion) {
    loadRegionIfNot(xIndex - 1, yIndex);
  } else if (inX > maxThresholdToLoadRegion) {
    loadRegionIfNot(xIndex + 1, yIndex);
  }
  float inY = Region::getInRegionPosition(y);
  // The row above or below, if the point is near that edge. Near a corner three neighbours are
  // requested: one sideways, one in this row and the diagonal one. Without a near edge in y the
  // function ends here.
  int rowY;
  if (inY < minThresholdToLoadRegion) {
    rowY = yIndex - 1;
  } else if (inY > maxThresholdToLoadRegion) {
    rowY = yIndex + 1;
  } else {
    return;
  }
  loadRegionIfNot(xIndex, rowY);
  if (inX < minThresholdToLoadRegion) {
    loadRegionIfNot(xIndex - 1, rowY);
  } else if (inX > maxThresholdToLoadRegion) {
    loadRegionIfNot(xIndex + 1, rowY);
  }
}

// What the region a scene starts in cannot do without: a stage its exit door, the hub its
// level entrance. Other regions need nothing.
std::string_view GameData::requiredKind(int xIndex, int yIndex) const {
  if (isLvlsGameScene()) return ObjFactory::LVL_EXIT;
  const int hub = Region::getIndexForWorldPosition(player().playerLevelsMenuStartX);
  if (isLvlsMenuScene() && xIndex == hub && yIndex == hub) return ObjFactory::LVLS_ENTRANCE;
  return {};
}

std::shared_ptr<Region> GameData::buildSync(int xIndex, int yIndex, int patternNum) {
  auto obj = RegionsLoader::loadSyncObj(scene, xIndex, yIndex, patternNum);
  auto ground = RegionsLoader::loadSyncGround(scene, xIndex, yIndex, patternNum);
  GameRandom& rnd = Instance::GET().random;
  // One draw from the shared generator seeds a separate generator that is handed over for the
  // decor.
  GameRandom decorRnd(static_cast<uint32_t>(rnd.range(0, 0x7fffffff)));
  return RegionsLoader::build(scene, obj, ground, xIndex, yIndex, getLvlInfo(), snapshotPlayerForBuild(), rnd,
                              &decorRnd);
}

// Builds a region on the calling thread and adds it before returning. Indices outside the world
// and regions already cached are left alone.
void GameData::loadRegionIfNotSync(int xIndex, int yIndex) {
  if (!inWorld(xIndex, yIndex) || regions.get(xIndex, yIndex)) return;
  const std::string_view required = requiredKind(xIndex, yIndex);
  const int first = generateLvlPatternNum();
  // A damaged pattern is passed over for the next one; other scenes have one pair of images.
  const int tries = isLvlsGameScene() ? RegionsLoader::LVL_PATTERNS_CNT : 1;
  std::shared_ptr<Region> region;
  for (int i = 0; i < tries; ++i) {
    // Pattern numbers start at 1, hence the shift down and up around the modulo. With 5 patterns
    // and a first of 4, the order would be 4, 5, 1, 2, 3.
    const int patternNum = (first - 1 + i) % RegionsLoader::LVL_PATTERNS_CNT + 1;
    auto built = buildSync(xIndex, yIndex, patternNum);
    // The first build is kept as a fallback: if no pattern contains the required object, this one
    // is still used and the damage is reported on the last try.
    if (!region) region = built;
    if (required.empty() || hasKind(*built, required)) {
      region = built;
      break;
    }
    const std::vector<std::string> paths = {
        RegionsLoader::getFilePathObj(scene, xIndex, yIndex, patternNum).value_or("?"),
        RegionsLoader::getFilePathGround(scene, xIndex, yIndex, patternNum).value_or("?")};
    if (i + 1 < tries) {
      eng::Log::warning("Level pattern " + std::to_string(patternNum) + " has no " + std::string(required) +
                        " (" + paths[0] + ", " + paths[1] + "); trying another");
    } else {
      DamagedContent::report("region " + std::to_string(xIndex) + "_" + std::to_string(yIndex) + " of " + scene +
                                 " has no " + std::string(required),
                             paths);
    }
  }
  // A door or an entrance whose template does not load is not there for the player either.
  if (const std::string* path = required.empty() ? nullptr : ObjFactory::templatePath(required);
      path && !eng::Resources::loadTemplate(*path))
    DamagedContent::report("the template of " + std::string(required) + " does not load", {*path + ".json"});
  regions.addIfNotContains(region);
  // The level's enemy count starts from the region just built, which may be a later pattern than
  // the one first drawn.
  if (isLvlsGameScene()) player().enemiesOnLlvRemains = region->enemiesCount;
}

// Starts loading a region in the background. Its key stays in the queue from here until the pool
// build ends, which keeps repeated calls near an edge from requesting the same region again.
void GameData::loadRegionIfNot(int xIndex, int yIndex) {
  if (!inWorld(xIndex, yIndex) || regions.get(xIndex, yIndex)) return;
  XYInt key = XYInt::create(xIndex, yIndex);
  {
    // The lock is needed because pool tasks remove their keys from this same queue.
    std::lock_guard lock(loading_->lock);
    auto& queue = loading_->regionsLoadingQueue;
    if (std::find(queue.begin(), queue.end(), key) != queue.end()) return;
    queue.push_back(key);
  }
  int patternNum = generateLvlPatternNum();
  resRequestsObj[key] = RegionsLoader::loadAsyncObj(scene, xIndex, yIndex, patternNum);
  resRequestsGround[key] = RegionsLoader::loadAsyncGround(scene, xIndex, yIndex, patternNum);
}

// Moves requests whose images have both arrived on to the pool, looking every fourth frame.
// Requests still in progress stay in the maps for a later pass.
void GameData::checkRegionsResRequests() {
  if (resRequestsObj.empty() || eng::Time::frameCount() % 4 != 0) return;
  // The keys are copied first, because the loop erases from the map it would otherwise be
  // iterating over.
  std::vector<XYInt> keys;
  keys.reserve(resRequestsObj.size());
  for (const auto& [key, request] : resRequestsObj) keys.push_back(key);
  for (const XYInt& key : keys) {
    const RegionImageRequest& obj = resRequestsObj[key];
    const RegionImageRequest& ground = resRequestsGround[key];
    // A scene without images has no request: that side is finished and empty.
    if ((obj && !obj->isDone()) || (ground && !ground->isDone())) continue;
    auto pixelsObj = RegionsLoader::textureToPixels(obj ? obj->result().get() : nullptr);
    auto pixelsGround = RegionsLoader::textureToPixels(ground ? ground->result().get() : nullptr);
    GameRandom& rnd = Instance::GET().random;
    // Both seeds are drawn here, on the calling thread, so the task builds with generators of its
    // own and does not touch the shared one.
    auto seed = static_cast<uint32_t>(rnd.range(0, 0x7fffffff));
    auto decorSeed = static_cast<uint32_t>(rnd.range(0, 0x7fffffff));
    // Everything is captured by value and nothing refers to this object. The shared pointer keeps
    // the loading state alive even if GameData is destroyed before the task runs.
    eng::TaskPool::shared().submit([loading = loading_, sceneName = scene, pixelsObj, pixelsGround, key,
                                    generation = loading_->cleanCnt.load(), lvlInfo = getLvlInfo(),
                                    snapshot = snapshotPlayerForBuild(), seed, decorSeed]() mutable {
      buildRegion(loading, std::move(sceneName), std::move(pixelsObj), std::move(pixelsGround), key, generation,
                  lvlInfo, std::move(snapshot), seed, decorSeed);
    });
    // Only the image requests end here; the key remains in the loading queue until the build
    // finishes.
    resRequestsObj.erase(key);
    resRequestsGround.erase(key);
  }
}

// Runs in a pool task. The slow build happens without the lock, which is taken only to hand over
// the result.
void GameData::buildRegion(const std::shared_ptr<Loading>& loading, std::string sceneName,
                           std::shared_ptr<RegionPixels> pixelsObj, std::shared_ptr<RegionPixels> pixelsGround,
                           XYInt xyIndex, int loadingUid, LvlInfo lvlInfo, RegionBuildPlayer player, uint32_t seed,
                           uint32_t decorSeed) {
  GameRandom rnd(seed);
  GameRandom decorRnd(decorSeed);
  auto region =
      RegionsLoader::build(sceneName, pixelsObj, pixelsGround, xyIndex.x, xyIndex.y, lvlInfo, player, rnd, &decorRnd);
  std::lock_guard lock(loading->lock);
  // A result from before a clean is dropped: submitted at count 3, it no longer matches once
  // clean() has made the count 4.
  if (loadingUid == loading->cleanCnt.load()) {
    loading->regionsLoaded.push_back(std::move(region));
    loading->hasLoadedRegions.store(true);
  }
  std::erase(loading->regionsLoadingQueue, xyIndex);
}

// The atomic flag spares the lock on frames with nothing to collect. It is lowered while the lock
// is still held, so a region pushed afterwards raises it again and is not missed.
void GameData::pickLoadedRegionsIfHas() {
  if (!loading_->hasLoadedRegions.load()) return;
  std::lock_guard lock(loading_->lock);
  for (const auto& region : loading_->regionsLoaded) regions.addIfNotContains(region);
  loading_->regionsLoaded.clear();
  // The view may now reach into the new region although the point has not changed cell, so the
  // chunk window must be rebuilt anyway.
  needRebuildNearestAfterRegionLoaded = true;
  loading_->hasLoadedRegions.store(false);
}

std::vector<XYInt> GameData::loadingQueueSnapshot() const {
  std::lock_guard lock(loading_->lock);
  return loading_->regionsLoadingQueue;
}

// Returns null outside the world and for a region that is not loaded; it does not start a load.
std::shared_ptr<Region> GameData::getRegionForPosition(float x, float y) const {
  const int rx = Region::getIndexForWorldPosition(x);
  const int ry = Region::getIndexForWorldPosition(y);
  return inWorld(rx, ry) ? regions.get(rx, ry) : nullptr;
}

// True once the point is more than CELLS_TO_LOAD_REGION cells beyond the region's edge on either
// axis. The distance is measured from the centre, so half a region is added to the limit.
bool GameData::isRegionFarToDrop(const Region& region, float x, float y) {
  const float half = kRegion * 0.5f;
  const float cx = static_cast<float>(region.globalIndexX) * kRegion + half;
  const float cy = static_cast<float>(region.globalIndexY) * kRegion + half;
  const float limit = CELLS_TO_LOAD_REGION * kCell + half;
  return std::fabs(x - cx) > limit || std::fabs(y - cy) > limit;
}

void GameData::resetIfRegionsChanged() {
  auto& store = eng::KeyValueStore::global();
  // A store without the key reads as 0 and therefore also goes through the reset.
  if (store.getInt(kRegionsVersionKey, 0) == kRegionsVersion) return;
  if (eng::Files::fileExists(fullSavesPath)) eng::Files::removeFile(fullSavesPath);
  Player& p = player();
  p.loadIfNeeded();
  p.x = p.xOrigin;
  p.y = p.yOrigin;
  p.save();
  // Written after the file is removed and the player saved, so a run cut short before this point
  // repeats the reset next time.
  store.setInt(kRegionsVersionKey, kRegionsVersion);
  store.save();
  eng::Log::info("Reset world and position OK");
}

void GameData::clean() {
  // Raised first, so that builds still running see a different count and discard their results.
  loading_->cleanCnt.fetch_add(1);
  regions.clear();
  // These lists hold plain pointers to chunks inside the regions just cleared, so they must be
  // emptied along with them.
  nearestChunksPrev.clear();
  nearestChunks.clear();
  nearestInteractable.clear();
  centralCellXPrev = 0;
  centralCellYPrev = 0;
  resRequestsObj.clear();
  resRequestsGround.clear();
  // A build may have passed its count check just before the count was raised. Clearing under the
  // lock throws that result away too, and later ones fail the check.
  std::lock_guard lock(loading_->lock);
  loading_->regionsLoadingQueue.clear();
  loading_->regionsLoaded.clear();
  loading_->hasLoadedRegions.store(false);
}

// ---- Chunk window -----------------------------------------------------------------

namespace {

// One axis of the window: the shifts (start, end) around the point's chunk and the
// number of whole chunks in half the view.
struct Extent {
  // Added to the first and last chunk of the window: a start of -1 or an end of 1 widens it, a
  // start of 1 or an end of -1 narrows it.
  int start = 0;
  int end = 0;
  int halfChunks = 0;
};

Extent extentFor(int visible, float coordinate) {
  constexpr int chunkPoints = Chunk::POINTS_IN_CHUNK;  // 124
  // A visible size of 700 gives a half of 350, which is 2 whole chunks and a rest of 102 points.
  const int half = visible / 2;
  Extent e;
  e.halfChunks = half / chunkPoints;
  const int rest = half % chunkPoints;
  // Shifted by half a cell, like the cell and chunk indices in updateChunksForXY, so that both
  // agree on where a chunk begins.
  const float inChunk = std::fmod(coordinate + static_cast<float>(Cell::HALF_CELL), static_cast<float>(chunkPoints));
  // A large rest reaches one chunk further: before the point when it is in its chunk's first cell,
  // otherwise after it. A small rest drops one chunk on the opposite side instead, and a rest in
  // between changes nothing.
  if (rest > Cell::POINTS_IN_CELL) {
    if (inChunk < static_cast<float>(Cell::POINTS_IN_CELL)) e.start = -1; else e.end = 1;
  } else if (rest < Cell::HALF_CELL) {
    if (inChunk < static_cast<float>(Cell::POINTS_IN_CELL)) e.end = -1; else e.start = 1;
  }
  return e;
}

int truncDiv(int a, int b) { return a / b; }

}  // namespace

// Keeps the engine objects of the chunks around the point alive and lets go of those left behind.
// The window itself is recomputed only on a change, but the nearest cache is refilled on each call
// that has a camera size.
void GameData::updateChunksForXY(float x, float y) {
  const CamEdgesTracker& cam = Instance::GET().camEdgesTracker;
  const int w = ProjectMath::truncate(cam.width);
  const int h = ProjectMath::truncate(cam.height);
  // Without a camera size there is no window to compute, and the previous one stays as it is.
  if (w == 0 || h == 0) return;

  const float half = static_cast<float>(Cell::POINTS_IN_CELL / 2);
  const int cx = ProjectMath::truncate((x + half) / kCell);
  const int cy = ProjectMath::truncate((y + half) / kCell);
  // Rebuilds when a region has arrived, the point has entered another cell, or the view has
  // changed by more than 2 points; smaller size changes are ignored.
  const bool rebuild = needRebuildNearestAfterRegionLoaded || cx != centralCellXPrev || std::abs(heightPrev - h) > 2 ||
                       std::abs(widthPrev - w) > 2 || cy != centralCellYPrev;
  if (rebuild) {
    needRebuildNearestAfterRegionLoaded = false;
    const int d = Chunk::globalChunkIndexForPosition(x + half);
    const int e = Chunk::globalChunkIndexForPosition(y + half);
    centralCellXPrev = cx;
    centralCellYPrev = cy;
    widthPrev = w;
    heightPrev = h;

    const Extent ex = extentFor(w, x);
    const Extent ey = extentFor(h, y);
    // One chunk of margin beyond the view on both sides. With 2 whole chunks in half the view and
    // no shifts, the window runs from d - 3 to d + 3, seven chunks across.
    int mX = ex.halfChunks + 1;
    int mY = ey.halfChunks + 1;
    if (isLvlsGameScene()) {
      // Level scenes get one more chunk at both ends of the view's shorter axis, or of x when the
      // sides are equal.
      if (w <= h) ++mX; else ++mY;
    }

    nearestChunks.clear();
    for (int gx = d + ex.start - mX; gx <= d + ex.end + mX; ++gx) {
      for (int gy = e + ey.start - mY; gy <= e + ey.end + mY; ++gy) {
        const int rx = truncDiv(gx, Region::CHUNKS_IN_REGION);
        const int ry = truncDiv(gy, Region::CHUNKS_IN_REGION);
        std::shared_ptr<Region> region = inWorld(rx, ry) ? regions.get(rx, ry) : nullptr;
        // A region still loading leaves a gap here; the rebuild flag set when it is picked up
        // fills the gap later.
        if (!region) continue;
        Chunk& chunk = region->getChunkForGlobalIndex(gx, gy);
        // Only chunks entering the window create their objects; those already active are just
        // listed again.
        if (!chunk.isActive) {
          // Copies: creating an object may re-file records between chunk lists.
          auto objects = chunk.objects();
          for (const auto& obj : objects) obj->getOrCreate();
          for (DecorTile& tile : chunk.decor) tile.getOrCreate();
          chunk.isActive = true;
        }
        nearestChunks.push_back(&chunk);
        // Crossing off each chunk that is still in the window leaves the previous list with only
        // the chunks that have gone out of it.
        removeChunkByXY(nearestChunksPrev, &chunk);
      }
    }
    for (Chunk* left : nearestChunksPrev) {
      // Copied for the same reason as above: the chunk's own list could change while its objects
      // are being destroyed.
      auto objects = left->objects();
      for (const auto& obj : objects) obj->destroy();
      for (DecorTile& tile : left->decor) tile.destroy();
      // Lets the chunk create its objects again when it returns to the window.
      left->isActive = false;
    }
    nearestChunksPrev = nearestChunks;
    nearestChunksCount = static_cast<int>(nearestChunks.size());
  }
  // Outside the rebuild branch, because records can change chunk or interactability while the
  // window stays the same.
  fillNearestObjects();
}

// Lists the interactable records of the window's chunks, which is the set target searches scan. A
// record outside the window cannot be found by them.
void GameData::fillNearestObjects() {
  nearestInteractable.prepareToFill();
  for (Chunk* chunk : nearestChunks)
    for (const auto& obj : chunk->objects())
      if (obj->isInteractable) nearestInteractable.add(obj);
  nearestInteractable.endFill();
}

Chunk* GameData::getChunkForPosition(float x, float y) const {
  return getChunkForIndex(Chunk::globalChunkIndexForPosition(x), Chunk::globalChunkIndexForPosition(y));
}

// Returns null when either index is NO_CHUNK or the region is outside the world or not loaded. The
// result points into the region, so it must not be kept beyond the region's life.
Chunk* GameData::getChunkForIndex(int xGlobalChunkIndex, int yGlobalChunkIndex) const {
  if (xGlobalChunkIndex == BaseObj::NO_CHUNK || yGlobalChunkIndex == BaseObj::NO_CHUNK) return nullptr;
  const int rx = truncDiv(xGlobalChunkIndex, Region::CHUNKS_IN_REGION);
  const int ry = truncDiv(yGlobalChunkIndex, Region::CHUNKS_IN_REGION);
  std::shared_ptr<Region> region = inWorld(rx, ry) ? regions.get(rx, ry) : nullptr;
  if (!region) return nullptr;
  return &region->getChunkForGlobalIndex(xGlobalChunkIndex, yGlobalChunkIndex);
}

// By identity: two regions' chunks share local indices, and matching on those took
// the wrong chunk off the list when the window jumped across regions.
void GameData::removeChunkByXY(std::vector<Chunk*>& list, const Chunk* toRemove) {
  auto it = std::find(list.begin(), list.end(), toRemove);
  // A chunk that has just entered the window is not in the previous list, and then nothing is
  // removed.
  if (it != list.end()) list.erase(it);
}

// Checks in debug builds, once in 60 frames, that no record is in the nearest cache twice. It
// compares each entry with all the others, so the cost grows with the square of the cache size.
void GameData::debugNearestDuplication() const {
#ifndef NDEBUG
  if (eng::Time::frameCount() % 60 != 0) return;
  const auto& cache = nearestInteractable.get();
  for (const auto& r : cache) {
    long count = std::count(cache.begin(), cache.end(), r);
    if (count != 1)
      eng::Log::error("Unexpected object count in nearest cache: " + std::to_string(count) + ", " + r->type);
  }
#endif
}
