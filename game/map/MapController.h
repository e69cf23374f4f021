// "MapScene": one tile per region of a fixed list, drawn from the region's images with
// simple colours under its explored-area mask, with markers for the player, the quest
// and the places worth finding.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/world/XY.h"

namespace eng {
class Image;
}

class RegionPixels;

class MapController : public eng::Component {
 public:
  static const std::vector<XYInt>& getRegionsIndices();
  // Map units per region: 0.78125 of a cell's points.
  static constexpr float getPointsInCellScaled() { return 0.78125f * 62.0f; }
  // Half a cell of the map, so a marker sits on its cell's centre.
  static constexpr float CELL_CENTRE = 0.484375f;

  // The map point of a world position.
  static eng::Vec2 mapPositionOfWorld(float worldX, float worldY);
  // The map point of cell (i, j) of region (x, y), on the cell's centre.
  static eng::Vec2 mapPositionOfCell(int i, int j, int regionX, int regionY);

  void start() override;
};

enum class MapMarkerKind { PLAYER, QUEST, STATION, BUILD_POINT, BUILDED, BOSS, ARTIFACT_NEW, ARTIFACT_TAKEN };

struct MapMarkerPlace {
  MapMarkerKind kind;
  eng::Vec2 at;
  bool operator==(const MapMarkerPlace&) const = default;
};

class MapCell {
 public:
  static constexpr eng::Color GRASS_1_ORIGIN{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr eng::Color GRASS_2_ORIGIN{0.0f, 1.0f, 0.5647059f, 1.0f};
  static constexpr eng::Color BLACK_GROUND_ORIGIN{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr eng::Color STONE_REPLACE_COLOR{0.7f, 0.7f, 0.7f, 1.0f};
  static constexpr eng::Color TREE_REPLACE_COLOR{0.2f, 0.7f, 0.2f, 1.0f};
  static constexpr const char* PREFAB = "prefabs/map/map-cell";

  static void create(int indexX, int indexY, float x, float y);
  // The tile's picture from the region's two images, and the markers it calls for.
  static eng::Image paint(const RegionPixels& ground, const RegionPixels* obj, int indexX, int indexY,
                          std::vector<MapMarkerPlace>& markers);
  // The ground's colour on the map (opaque).
  static eng::Color recolorGround(eng::Color ground);
  static std::shared_ptr<const eng::Image> blackTex();
};

// A pulsing marker: its "glow" child's alpha swings between 0.25 and 1.
class MapMarker : public eng::Component {
 public:
  static constexpr float MIN_ALPHA = 0.25f;
  static constexpr float SPEED = 1.0f;

  float direction = -1.0f;
  float alpha = 1.0f;
  eng::Color glowColor;

  static const char* templateOf(MapMarkerKind kind);
  static void create(MapMarkerKind kind, float x, float y);
  // One frame of the pulse.
  void step(float dt);

  void start() override;
  void update() override;

 private:
  void apply();
};

struct MapPlayerPoint {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::PLAYER, x, y); }
};
struct MapQuest {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::QUEST, x, y); }
};
struct MapStation {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::STATION, x, y); }
};
struct MapBuildPoint {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::BUILD_POINT, x, y); }
};
struct MapBuilded {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::BUILDED, x, y); }
};
struct MapBoss {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::BOSS, x, y); }
};
struct MapArtifactNew {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::ARTIFACT_NEW, x, y); }
};
struct MapArtifactTaken {
  static void create(float x, float y) { MapMarker::create(MapMarkerKind::ARTIFACT_TAKEN, x, y); }
};
