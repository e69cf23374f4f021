// The map scene's arithmetic and tiles: positions, camera height, colours, markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ColorText.h"
#include "engine/resources/Image.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/map/MapCamUpdater.h"
#include "game/map/MapController.h"
#include "game/world/RegionPixels.h"
#include "support/EngineFixture.h"

namespace {

// The parse result is dereferenced unchecked, so the code has to be valid hex.
eng::Color hex(const char* code) { return eng::toColor(*eng::parseHex(code)); }

// The tolerance of 0.003 is below one 8-bit step (1/255, about 0.0039) but above the rounding
// error of half a step, so a colour stored in bytes matches and one a full step off does not.
void expectColor(eng::Color got, eng::Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 0.003f) << what;
  EXPECT_NEAR(got.g, want.g, 0.003f) << what;
  EXPECT_NEAR(got.b, want.b, 0.003f) << what;
  EXPECT_NEAR(got.a, want.a, 0.003f) << what;
}

// 2500 is 50 x 50, one pixel per cell of a region. A null code gives a fully clear layer, which
// the object test uses as "no objects anywhere".
RegionPixels filledPixels(const char* code) {
  return RegionPixels(std::vector<eng::Color>(2500, code ? hex(code) : eng::Color::clear()), 50, 50);
}

class MapScene : public EngineFixture {
 protected:
  // The edition flag and the Instance are global. The flag is set before the Instance is rebuilt,
  // so that the new one is made for the open world, and TearDown resets both.
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::IS_LEVELS = false;
    Instance::resetForTests();
    registerGameComponents();
    eng::registerRenderComponents();
  }
  void TearDown() override {
    Instance::resetForTests();
    BuildConfig::reset();
    EngineFixture::TearDown();
  }
};

}  // namespace

// A region is 3100 world points and 48.4375 map units wide. 35650 / 3100 is 11.5, and 11.5 x
// 48.4375 is 557.03125; whole-number division would lose the half.
TEST_F(MapScene, ThePlayerAndCellsSitWhereRealDivisionPutsThem) {
  // 40300 is 13 regions, 35650 eleven and a half.
  const eng::Vec2 p = MapController::mapPositionOfWorld(40300.0f, 35650.0f);
  EXPECT_FLOAT_EQ(p.x, 629.6875f);
  EXPECT_FLOAT_EQ(p.y, 557.03125f);
  // Cell (10, 25) of region (12, 13): a fifth and a half into the region, plus half a cell.
  const eng::Vec2 c = MapController::mapPositionOfCell(10, 25, 12, 13);
  // (12 + 10.5 / 50) x 48.4375 = 12.21 x 48.4375 = 591.421875.
  EXPECT_FLOAT_EQ(c.x, 591.421875f);
  EXPECT_FLOAT_EQ(c.y, 654.390625f);
  const eng::Vec2 corner = MapController::mapPositionOfCell(49, 0, 12, 13);
  // 0.484375 is half a cell in map units (48.4375 / 100), and 12.98 is region 12 plus 49 / 50.
  EXPECT_FLOAT_EQ(corner.x, 0.484375f + 48.4375f * 12.98f);
}

TEST_F(MapScene, TheMapHasSeventeenRegionsInItsOrder) {
  const std::vector<XYInt> want = {{10, 10}, {10, 11}, {10, 12}, {11, 11}, {11, 12}, {11, 13},
                                   {11, 14}, {11, 15}, {12, 12}, {12, 13}, {12, 14}, {12, 15},
                                   {13, 12}, {13, 13}, {13, 14}, {13, 15}, {14, 13}};
  // Comparing vectors also checks the order: by x, then by y.
  EXPECT_EQ(MapController::getRegionsIndices(), want);
}

// Keys pan it, a drag keeps the grabbed point under the finger, and it stops a quarter of
// a region short of the explored regions' lower corners and three quarters past the upper.
TEST_F(MapScene, TheCameraPansByKeysAndDragsAndStaysOverTheExploredRegions) {
  eng::Screen::setSize(1280, 720);
  Instance& in = Instance::GET();
  // Two opposite corners are enough to make the bounds 10 to 12 by 10 to 13; the regions between
  // them need no mask.
  in.openedMapController.getOrCreateRegion(10, 10);
  in.openedMapController.getOrCreateRegion(12, 13);
  // The player in the middle of region (11, 11), well inside the bounds.
  in.player.x = 11.5f * 3100.0f;
  in.player.y = 11.5f * 3100.0f;
  eng::GameObject* object = scene().createObject("Main Camera");
  auto* camera = object->addComponent<eng::Camera>();
  auto* updater = object->addComponent<MapCamUpdater>();
  std::vector<std::string> logged;
  // The sink is swapped for the first frame alone, to catch the bounds line that must be logged
  // once, and then put back.
  auto previousSink = eng::Log::setSink([&](eng::Log::Level, std::string_view line) { logged.emplace_back(line); });
  frame();
  eng::Log::setSink(std::move(previousSink));
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "openedBounds x: 10 / 12   y: 10 / 13"), 1);
  EXPECT_FLOAT_EQ(updater->pos_x, 11.5f * 48.4375f);
  // Half the visible height: 55 x 720 / 1280 = 30.9375 map units.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 55.0f * 720.0f / 1280.0f);

  struct Row {
    float h, v;
    float x, y;  // where the camera ends
  };
  // (10 - 0.25) x 50 = 487.5; (12 + 0.75) x 50 = 637.5; (13 + 0.75) x 50 = 687.5.
  const Row rows[] = {
      {-1, 0, 487.5f, 557.03125f}, {0, 1, 487.5f, 687.5f}, {1, 0, 637.5f, 687.5f}, {0, -1, 637.5f, 487.5f}};
  // Each row starts where the one before ended, which takes the camera round the bounds. An axis
  // without input keeps its value, so the first row still has the player's own height, 557.03125.
  // The keys move it one unit a frame, so 400 frames more than cover the longest side of 200
  // units.
  for (const Row& r : rows) {
    eng::Input::setAxis("Horizontal", r.h);
    eng::Input::setAxis("Vertical", r.v);
    frames(400);
    EXPECT_FLOAT_EQ(updater->pos_x, r.x) << r.h << " " << r.v;
    EXPECT_FLOAT_EQ(updater->pos_y, r.y) << r.h << " " << r.v;
  }
  eng::Input::setAxis("Horizontal", 0.0f);
  eng::Input::setAxis("Vertical", 0.0f);
  // Back inside, then a drag of 144 pixels to the right with no key held: a fifth of the
  // 720 pixels that show 2 x 30.9375 map units, so the camera goes 12.375 units left.
  eng::Input::setAxis("Vertical", 1.0f);
  frames(100);
  eng::Input::setAxis("Vertical", 0.0f);
  frame();
  const float x0 = updater->pos_x, y0 = updater->pos_y;
  ASSERT_FLOAT_EQ(x0, 637.5f);
  // 100 frames up from the lower bound: 487.5 + 100.
  ASSERT_FLOAT_EQ(y0, 587.5f);
  // Press, move and release each get a frame of their own, so that the updater sees the grab
  // before the finger has moved.
  eng::Input::pointerDown(0, {400.0f, 300.0f});
  frame();
  eng::Input::pointerMove(0, {544.0f, 300.0f});
  frame();
  eng::Input::pointerUp(0, {544.0f, 300.0f});
  frame();
  EXPECT_NEAR(updater->pos_x, 625.125f, 1e-3f);
  EXPECT_FLOAT_EQ(updater->pos_y, 587.5f);

  // A finger that lands on the Back button (the lower-left 100 x 100 pixels here) does not
  // pan, however far it then moves; one landing beside it does.
  eng::Input::setPointerOverUIQuery([](eng::Vec2 p) { return p.x < 100.0f && p.y < 100.0f; });
  struct Drag {
    eng::Vec2 from;
    float panned;  // map units to the left
  };
  // All three drags end beyond pixel 100, at x 194, 243 and 245, so what decides is where the
  // finger landed and not where it is now.
  for (const Drag& d : {Drag{{50.0f, 50.0f}, 0.0f}, Drag{{99.0f, 20.0f}, 0.0f}, Drag{{101.0f, 20.0f}, 12.375f}}) {
    SCOPED_TRACE(d.from.x);
    const float before = updater->pos_x;
    eng::Input::pointerDown(0, d.from);
    frame();
    eng::Input::pointerMove(0, {d.from.x + 144.0f, d.from.y});
    frame();
    eng::Input::pointerUp(0, {d.from.x + 144.0f, d.from.y});
    frame();
    EXPECT_NEAR(before - updater->pos_x, d.panned, 1e-3f);
    EXPECT_FLOAT_EQ(updater->pos_y, 587.5f);
  }
  eng::Input::setPointerOverUIQuery(nullptr);

  // A lone finger pans whatever its number.
  const float before = updater->pos_x;
  // Finger 1 with no finger 0 down: the camera must not depend on number 0 being present.
  eng::Input::pointerDown(1, {400.0f, 300.0f});
  frame();
  eng::Input::pointerMove(1, {544.0f, 300.0f});
  frame();
  eng::Input::pointerUp(1, {544.0f, 300.0f});
  frame();
  EXPECT_NEAR(before - updater->pos_x, 12.375f, 1e-3f);

  // Two fingers down, the first lifted: the one left moving does not jump the map to where
  // the first one held it.
  const float still = updater->pos_x;
  eng::Input::pointerDown(0, {400.0f, 300.0f});
  frame();
  eng::Input::pointerDown(1, {600.0f, 300.0f});
  frame();
  eng::Input::pointerUp(0, {400.0f, 300.0f});
  frame();
  eng::Input::pointerMove(1, {610.0f, 300.0f});
  frame();
  eng::Input::pointerUp(1, {610.0f, 300.0f});
  frame();
  // Measured from the first finger's grab at x 400, the move to 610 would shift the map by 210 /
  // 720 x 61.875, about 18 units. The exact comparison shows that the remaining finger's own 10
  // pixels do not pan either.
  EXPECT_FLOAT_EQ(updater->pos_x, still);
}

// The arguments are width, then height. Landscape scales 55 by height / width, as in 55 x 800 /
// 1000 = 44; square and portrait keep 55. Since this is half the visible height, the long side
// spans 110 map units either way.
TEST_F(MapScene, TheCameraShowsTheSameLongSideInBothOrientations) {
  EXPECT_FLOAT_EQ(MapCamUpdater::cameraHeightFor(720, 1280), 55.0f);
  EXPECT_FLOAT_EQ(MapCamUpdater::cameraHeightFor(1000, 800), 44.0f);
  EXPECT_FLOAT_EQ(MapCamUpdater::cameraHeightFor(2000, 500), 13.75f);
  EXPECT_FLOAT_EQ(MapCamUpdater::cameraHeightFor(800, 800), 55.0f);
  // A screen with no height or width yet keeps the plain height.
  EXPECT_FLOAT_EQ(MapCamUpdater::cameraHeightFor(800, 0), 55.0f);
  EXPECT_FLOAT_EQ(MapCamUpdater::cameraHeightFor(0, 600), 55.0f);
}

TEST_F(MapScene, GroundsTakeTheirMapColours) {
  struct Row {
    const char* ground;
    eng::Color map;
  };
  const Row rows[] = {
      {"00FF0055", {0.2f, 0.6f, 0.2f, 1}},
      {"00FF9055", {0.0f, 0.45f, 0.25f, 1}},
      {"00000055", {0.25f, 0.25f, 0.25f, 1}},
      {"FFDD0055", {0.95f, 0.75f, 0.35f, 1}},
      {"A0550055", {0.65f, 0.45f, 0.25f, 1}},
      {"FFFFFF55", {1, 1, 1, 1}},
      {"9A938055", {154 / 255.0f, 147 / 255.0f, 128 / 255.0f, 1}},
  };
  // The inputs are see-through while the results are opaque. The last row keeps its red, green and
  // blue (154, 147, 128) and changes in alpha alone.
  for (const Row& r : rows) expectColor(MapCell::recolorGround(hex(r.ground)), r.map, r.ground);
}

TEST_F(MapScene, ObjectsPaintTheTileAndPlaceTheirMarkers) {
  Player& p = Instance::GET().player;
  p.artifacts.insert("FF00E1FF");
  // Cell (5, 0) of region (12, 13), given in world cells. It turns the build point at x 5 into a
  // built one, while the same code at x 6 stays an open build point.
  p.buildings.add(PlayerBuilding::fromCellGlobalXY(12 * 50 + 5, 13 * 50 + 0, "FFC44BFF"));
  RegionPixels ground = filledPixels("00FF0055");
  // A cell without ground that gets a tree below, to show that objects are skipped where there is
  // no ground.
  ground.setPixel(9, 9, eng::Color::clear());
  RegionPixels obj = filledPixels(nullptr);
  // The objects lie along row 0 with x as their number, so the same x finds the painted pixel and
  // the expected marker.
  const std::pair<int, const char*> objects[] = {{0, "008204FF"}, {1, "000000FF"}, {2, "8A9947FF"},  {3, "00A8FFFF"},
                                                 {4, "FF502DFF"}, {5, "8A9948FF"}, {6, "8A9948FF"},  {7, "FF00E1FF"},
                                                 {8, "FF00E2FF"}, {9, "FF0002FF"}, {10, "FF500DFF"}, {11, "FF501DFF"},
                                                 {12, "FF503DFF"}};
  for (auto [x, code] : objects) obj.setPixel(x, 0, hex(code));
  obj.setPixel(9, 9, hex("008204FF"));
  // Opaque ground is the tile's own picture: neither recoloured nor drawn over.
  ground.setPixel(8, 8, hex("00FF00FF"));
  ground.setPixel(9, 8, hex("00FF00FF"));
  obj.setPixel(9, 8, hex("008204FF"));

  std::vector<MapMarkerPlace> markers;
  // paint returns the picture and adds the markers to the list passed in, which starts empty here.
  const eng::Image tile = MapCell::paint(ground, &obj, 12, 13, markers);
  auto px = [&](int x, int y) { return tile.getPixel(x, y); };
  expectColor(px(0, 0), MapCell::TREE_REPLACE_COLOR, "tree");
  expectColor(px(1, 0), MapCell::STONE_REPLACE_COLOR, "stone");
  expectColor(px(2, 0), {1.0f, 0.92f, 0.016f, 1}, "station");
  expectColor(px(3, 0), hex("00A8FFFF"), "water");
  expectColor(px(4, 0), hex("00FF0055"), "under the boss the ground stays as it is");
  expectColor(px(5, 0), hex("00FF0055"), "under a build point too");
  expectColor(px(7, 0), {0.2f, 0.6f, 0.2f, 1}, "an artifact's ground is recoloured");
  expectColor(px(9, 0), {0.2f, 0.6f, 0.2f, 1}, "a tank is not drawn");
  expectColor(px(9, 9), eng::Color::clear(), "no ground, nothing painted");
  expectColor(px(8, 8), hex("00FF00FF"), "opaque grass stays");
  expectColor(px(9, 8), hex("00FF00FF"), "a tree on opaque ground is not drawn");
  expectColor(px(20, 20), {0.2f, 0.6f, 0.2f, 1}, "plain grass");

  auto at = [](int x) { return MapController::mapPositionOfCell(x, 0, 12, 13); };
  // In order of x. The tree, stone, water and tank at 0, 1, 3 and 9 give no marker. Of the two
  // artifacts, the one the player holds is marked as taken.
  const std::vector<MapMarkerPlace> want = {
      {MapMarkerKind::STATION, at(2)},     {MapMarkerKind::BOSS, at(4)},           {MapMarkerKind::BUILDED, at(5)},
      {MapMarkerKind::BUILD_POINT, at(6)}, {MapMarkerKind::ARTIFACT_TAKEN, at(7)}, {MapMarkerKind::ARTIFACT_NEW, at(8)},
      {MapMarkerKind::BOSS, at(10)},       {MapMarkerKind::BOSS, at(11)},          {MapMarkerKind::BOSS, at(12)},
  };
  EXPECT_EQ(markers, want);
}

TEST_F(MapScene, ARegionWithoutAMaskIsABlackSquareWithNoMarkers) {
  // Counting the roots before and after shows that create added exactly one, so back() below is
  // the new tile.
  const size_t before = scene().roots().size();
  MapCell::create(12, 13, 48.4375f * 12, 48.4375f * 13);
  ASSERT_EQ(scene().roots().size(), before + 1);
  eng::GameObject* tile = scene().roots().back();
  auto* picture = tile->getComponent<eng::SpriteRenderer>();
  auto* shadow = tile->findChild("shadow")->getComponent<eng::SpriteRenderer>();
  // With no mask the ground picture is switched off, and the shadow alone, opaque black, fills the
  // square.
  EXPECT_FALSE(picture->enabled());
  ASSERT_TRUE(shadow->image());
  EXPECT_EQ(shadow->image()->getPixel32(17, 33), (eng::Color32{0, 0, 0, 255}));
}

// The two ends behave differently. Going down, 0.5 - 0.3 leaves 0.2, which is kept as it is and
// just turns the direction. Going up, 0.9 + 0.2 would be 1.1 and is cut to 1 before turning.
TEST_F(MapScene, MarkersPulseBetweenAQuarterAndFull) {
  MapMarker m;
  m.step(0.5f);
  EXPECT_FLOAT_EQ(m.alpha, 0.5f);
  m.step(0.3f);
  EXPECT_FLOAT_EQ(m.alpha, 0.2f);
  EXPECT_EQ(m.direction, 1.0f);
  m.step(0.7f);
  EXPECT_FLOAT_EQ(m.alpha, 0.9f);
  m.step(0.2f);
  EXPECT_FLOAT_EQ(m.alpha, 1.0f);
  EXPECT_EQ(m.direction, -1.0f);
}
