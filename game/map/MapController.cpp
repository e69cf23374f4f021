/*
 * Builds the map scene in one pass at start; per frame, the code here just pulses the markers'
 * glow. MapController::start fills the mask cache, then creates a tile per listed region, then the
 * player and quest markers. MapCell::create takes the region's mask from that cache, loads the
 * region's images and has paint turn them into a picture plus a list of marker places, which it
 * then instantiates.
 */
#include "game/map/MapController.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ColorText.h"
#include "engine/resources/Image.h"
#include "engine/resources/Template.h"
#include "game/core/Instance.h"
#include "game/core/ScenesTracker.h"
#include "game/services/VellAnalytics.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "game/world/RegionPixels.h"
#include "game/world/RegionsLoader.h"

namespace {

using F = ObjFactory;
constexpr int kSide = Region::CELLS_IN_REGION;
constexpr float kRegionPoints = static_cast<float>(Region::POINTS_IN_REGION);
constexpr eng::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};

bool sameBytes(eng::Color a, eng::Color b) { return eng::toColor32(a) == eng::toColor32(b); }

eng::SpriteRenderer* spriteOf(eng::GameObject* object) {
  return object ? object->getComponent<eng::SpriteRenderer>() : nullptr;
}

}  // namespace

// Both the tiles drawn here and the masks preloaded by OpenedMapController follow this list. Each
// index has to lie within 0..29, because the mask cache throws outside that range.
const std::vector<XYInt>& MapController::getRegionsIndices() {
  static const std::vector<XYInt> list = {{10, 10}, {10, 11}, {10, 12}, {11, 11}, {11, 12}, {11, 13},
                                          {11, 14}, {11, 15}, {12, 12}, {12, 13}, {12, 14}, {12, 15},
                                          {13, 12}, {13, 13}, {13, 14}, {13, 15}, {14, 13}};
  return list;
}

// Divides by the region's size in points to get a position in regions, then scales by 48.4375 map
// units (0.78125 * 62) per region. A world x of 10.5 regions lands on 508.59375.
eng::Vec2 MapController::mapPositionOfWorld(float worldX, float worldY) {
  const float s = getPointsInCellScaled();
  return {s * worldX / kRegionPoints, s * worldY / kRegionPoints};
}

// Cell and region index together give a position in regions, to which half a cell is added: cell
// 25 of 50 in region 10 gives 0.484375 + 48.4375 * 10.5 = 509.078125.
eng::Vec2 MapController::mapPositionOfCell(int i, int j, int regionX, int regionY) {
  const float s = getPointsInCellScaled();
  const float side = static_cast<float>(kSide);
  return {CELL_CENTRE + s * (static_cast<float>(i) / side + static_cast<float>(regionX)),
          CELL_CENTRE + s * (static_cast<float>(j) / side + static_cast<float>(regionY))};
}

void MapController::start() {
  Instance& instance = Instance::GET();
  // Has to run before the tiles are created, since MapCell::create looks only in the cache and
  // draws a region without a cached mask as wholly black.
  instance.openedMapController.loadAllSavedToCache();
  Player& p = instance.player;
  p.loadIfNeeded();
  const float s = getPointsInCellScaled();
  for (const XYInt& index : getRegionsIndices())
    MapCell::create(index.x, index.y, s * static_cast<float>(index.x), s * static_cast<float>(index.y));
  const eng::Vec2 at = mapPositionOfWorld(p.x, p.y);
  MapPlayerPoint::create(at.x, at.y);
  if (p.currentQuest.type != Quest::TYPE_EMPTY) {
    const eng::Vec2 q = mapPositionOfWorld(p.currentQuest.targetX, p.currentQuest.targetY);
    MapQuest::create(CELL_CENTRE + q.x, CELL_CENTRE + q.y);
  }
  VellAnalytics::log("map_open");
}

// ---- Tiles ----------------------------------------------------------------------------

std::shared_ptr<const eng::Image> MapCell::blackTex() {
  static const auto tex = std::make_shared<const eng::Image>(kSide, kSide, eng::Color32{0, 0, 0, 255});
  return tex;
}

// An unknown ground keeps its own colour with alpha raised to 1. The byte comparisons ignore the
// input's alpha, but the hex code further down is built from the unaltered input.
eng::Color MapCell::recolorGround(eng::Color ground) {
  const eng::Color opaque = ground.withAlpha(1.0f);
  if (sameBytes(opaque, GRASS_1_ORIGIN)) return {0.2f, 0.6f, 0.2f, 1.0f};
  if (sameBytes(opaque, GRASS_2_ORIGIN)) return {opaque.r, 0.45f, 0.25f, 1.0f};
  if (sameBytes(opaque, BLACK_GROUND_ORIGIN)) return {0.25f, 0.25f, 0.25f, 1.0f};
  const std::string code = eng::toHex(ground);
  if (code == "FFDD0055") return {0.95f, 0.75f, 0.35f, 1.0f};
  if (code == "A0550055") return {0.65f, 0.45f, 0.25f, 1.0f};
  return opaque;
}

// The output starts from the ground's pixels, so a skipped cell keeps its ground pixel. Places are
// appended to markers, and the caller creates the objects.
eng::Image MapCell::paint(const RegionPixels& ground, const RegionPixels* obj, int indexX, int indexY,
                          std::vector<MapMarkerPlace>& markers) {
  const Player& p = Instance::GET().player;
  const auto& built = p.buildings.getByGlobalCellPosition();
  eng::Image out(kSide, kSide, std::span<const eng::Color>(ground.pixels));
  for (int col = 0; col < kSide; ++col)
    for (int row = 0; row < kSide; ++row) {
      const eng::Color g = ground.getPixel(col, row);
      // Ground pixels with alpha exactly 0 or 1 are left as they are and get no marker, whatever
      // the object image holds there.
      if (!(g.a > 0.0f && g.a < 1.0f)) continue;
      const eng::Vec2 at = MapController::mapPositionOfCell(col, row, indexX, indexY);
      const eng::Color o = obj ? obj->getPixel(col, row) : eng::Color::clear();
      if (o.a == 1.0f) {
        const std::string code = eng::toHex(o);
        if (code == F::TREE) {
          out.setPixel(col, row, TREE_REPLACE_COLOR);
          continue;
        }
        if (code == F::STONE) {
          out.setPixel(col, row, STONE_REPLACE_COLOR);
          continue;
        }
        if (code == F::BUILD_POINT) {
          // Buildings are keyed by world-wide cell index: column 7 of region 11 is 11 * 50 + 7 =
          // 557.
          const bool has = built.count(XYInt2(indexX * kSide + col, indexY * kSide + row)) > 0;
          markers.push_back({has ? MapMarkerKind::BUILDED : MapMarkerKind::BUILD_POINT, at});
          continue;
        }
        if (code == F::STATION) {
          out.setPixel(col, row, kYellow);
          markers.push_back({MapMarkerKind::STATION, at});
          continue;
        }
        if (code == F::WATER_2x2) {
          out.setPixel(col, row, o);
          continue;
        }
        if (code == F::BOSS_01 || code == F::BOSS_02 || code == F::BOSS_03 || code == F::BOSS_04) {
          markers.push_back({MapMarkerKind::BOSS, at});
          continue;
        }
        // No continue here, unlike the branches above, so the ground under an artifact is still
        // recoloured. The same holds for codes matching no branch.
        if (F::isArtifact(code))
          markers.push_back(
              {p.artifacts.count(code) ? MapMarkerKind::ARTIFACT_TAKEN : MapMarkerKind::ARTIFACT_NEW, at});
      }
      out.setPixel(col, row, recolorGround(g));
    }
  return out;
}

void MapCell::create(int indexX, int indexY, float x, float y) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return;
  eng::GameObject* tile = eng::instantiate(PREFAB, *scene, {x, y}, 0.0f);
  if (!tile) return;
  eng::SpriteRenderer* picture = spriteOf(tile);
  eng::SpriteRenderer* shadow = spriteOf(tile->findChild("shadow"));
  std::shared_ptr<OpenedMapRegion> mask = Instance::GET().openedMapController.cache.get(indexX, indexY);
  // Without a mask the tile is a black cover alone, and returning here avoids loading the region's
  // images and placing its markers.
  if (!mask) {
    if (picture) picture->setEnabled(false);
    if (shadow) shadow->setImage(blackTex());
    return;
  }
  if (shadow)
    shadow->setImage(
        std::make_shared<const eng::Image>(kSide, kSide, std::span<const eng::Color>(mask->pixels.pixels)));
  auto ground = RegionsLoader::loadSyncGround(ScenesTracker::GAME, indexX, indexY, 1);
  auto obj = RegionsLoader::loadSyncObj(ScenesTracker::GAME, indexX, indexY, 1);
  // paint expects 50 x 50 images. A missing or wrongly sized ground costs the picture and the
  // markers, while a wrongly sized object image is dropped and the ground still painted.
  if (!ground || ground->width != kSide || ground->height != kSide) {
    if (picture) picture->setEnabled(false);
    return;
  }
  if (obj && (obj->width != kSide || obj->height != kSide)) obj.reset();
  std::vector<MapMarkerPlace> markers;
  eng::Image image = paint(*ground, obj.get(), indexX, indexY, markers);
  if (picture) picture->setImage(std::make_shared<const eng::Image>(std::move(image)));
  for (const MapMarkerPlace& m : markers) MapMarker::create(m.kind, m.at.x, m.at.y);
}

// ---- Markers --------------------------------------------------------------------------

const char* MapMarker::templateOf(MapMarkerKind kind) {
  switch (kind) {
    case MapMarkerKind::PLAYER: return "prefabs/map/map-player-point";
    case MapMarkerKind::QUEST: return "prefabs/map/map-quest-target";
    case MapMarkerKind::STATION: return "prefabs/map/map-station";
    case MapMarkerKind::BUILD_POINT: return "prefabs/map/map-build-point";
    case MapMarkerKind::BUILDED: return "prefabs/map/map-builded";
    case MapMarkerKind::BOSS: return "prefabs/map/map-boss";
    case MapMarkerKind::ARTIFACT_NEW: return "prefabs/map/map-artifact-new";
    case MapMarkerKind::ARTIFACT_TAKEN: return "prefabs/map/map-artifact-taken";
  }
  return "";
}

void MapMarker::create(MapMarkerKind kind, float x, float y) {
  if (eng::Scene* scene = eng::SceneManager::activeScene()) eng::instantiate(templateOf(kind), *scene, {x, y}, 0.0f);
}

void MapMarker::start() {
  if (eng::SpriteRenderer* glow = spriteOf(gameObject().findChild("glow"))) {
    glowColor = glow->color();
    alpha = glowColor.a;
  }
}

// The direction flips after the move, so a frame may dip under the lower end: alpha 0.3 with dt
// 0.1 goes to 0.2, and the next such frame gives 0.3 again. The clamp keeps long frames within
// 0..1.
void MapMarker::step(float dt) {
  alpha = std::clamp(alpha + direction * SPEED * dt, 0.0f, 1.0f);
  if (alpha >= 1.0f) direction = -1.0f;
  if (alpha <= MIN_ALPHA) direction = 1.0f;
}

void MapMarker::update() {
  step(eng::Time::deltaTime());
  apply();
}

void MapMarker::apply() {
  if (eng::SpriteRenderer* glow = spriteOf(gameObject().findChild("glow"))) glow->setColor(glowColor.withAlpha(alpha));
}
