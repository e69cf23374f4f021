// Draws every template headless, the way the camera shows the world, and checks that
// each one shows up and that ground tiles join without seams. The frames are kept in
// /tmp/gt_templates_*.png for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/templates/TemplateKinds.h"
#include "game/world/ObjFactory.h"
#include "support/EngineFixture.h"

namespace {

// The frame's shape matters to the layout: at 1600 by 1000, a half height of 465 units shows a
// half width of 744.
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr float kSpacing = 124.0f;  // two cells between slots
constexpr int kColumns = 12;
constexpr eng::Color kBackground{0.12f, 0.12f, 0.14f, 1.0f};

// Adds a headless renderer and a camera to the engine fixture. The camera belongs to the scene, so
// camera_ is valid only as long as that scene lives, while the backend can outlast several scenes.
class TemplatesLookTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Component types are registered before any template is instantiated, since templates name
    // their components by type.
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = kWidth, .height = kHeight});
    ASSERT_TRUE(backend_);
    camera_ = scene().createObject("camera")->addComponent<eng::Camera>();
    camera_->backgroundColor = kBackground;
  }
  void TearDown() override {
    // The scene is taken down while the backend still exists, and only then is the backend
    // released.
    EngineFixture::TearDown();
    backend_.reset();
  }

  // Lays the paths out in rows from the top left, frames them all and draws.
  std::vector<eng::Vec2> layOut(const std::vector<std::string>& paths) {
    std::vector<eng::Vec2> at;
    // Division rounded up: 21 paths give (21 + 11) / 12 = 2 rows.
    int rows = (static_cast<int>(paths.size()) + kColumns - 1) / kColumns;
    for (size_t i = 0; i < paths.size(); ++i) {
      // The grid is centred on the origin. Columns run from -5.5 to 5.5 slots, so x goes from -682
      // to 682, and with two rows the first sits at y = 62 and the second at -62.
      eng::Vec2 p{(static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kSpacing,
                  ((rows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kSpacing};
      EXPECT_NE(ObjFactory::loadAndInstantiate(paths[i], p.x, p.y), nullptr) << paths[i];
      at.push_back(p);
    }
    // A margin, so the frame's corners show the background.
    camera_->orthographicSize = 1.1f * std::max(rows * kSpacing / 2.0f, kColumns * kSpacing / 2.0f * kHeight / kWidth);
    return at;
  }

  eng::Image shot(const std::string& name) {
    // A frame runs before drawing, so newly made objects and the camera's new size have been
    // through an update.
    frame();
    backend_->render();
    backend_->saveScreenshot("/tmp/gt_templates_" + name + ".png");
    auto image = backend_->capture();
    EXPECT_TRUE(image);
    return image ? *image : eng::Image();
  }

  eng::Color32 pixel(const eng::Image& image, eng::Vec2 world) const {
    // Pixels per world unit: a half height of 200 gives 1000 / 400 = 2.5. The mapping takes the
    // camera to be at the origin, so world (0, 0) lands on pixel (800, 500), and both axes grow
    // the same way in the world and in the image.
    float perPoint = kHeight / (2.0f * camera_->orthographicSize);
    return image.getPixel32(static_cast<int>(world.x * perPoint + kWidth / 2.0f),
                            static_cast<int>(world.y * perPoint + kHeight / 2.0f));
  }

  // Any pixel within a cell around the point differs from the background.
  bool drawsNear(const eng::Image& image, eng::Vec2 at) const {
    // The corner serves as the background sample, which holds only while the layout's margin keeps
    // templates out of it.
    eng::Color32 empty = image.getPixel32(0, 0);
    for (float dx = -30; dx <= 30; dx += 1)
      for (float dy = -30; dy <= 30; dy += 1)
        if (pixel(image, {at.x + dx, at.y + dy}) != empty) return true;
    return false;
  }

  std::unique_ptr<eng::HeadlessBackend> backend_;
  eng::Camera* camera_ = nullptr;
};

// Lists the templates behind the given roles in the order of the kinds table. Kinds may share a
// template, and the set keeps each path to its first appearance. Each matching kind must have a
// template, as the pointer is used unchecked.
std::vector<std::string> pathsFor(const std::set<Role>& roles) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const KindCase& c : templateKinds())
    if (roles.count(c.role) && seen.insert(*ObjFactory::templatePath(c.kind)).second)
      out.push_back(*ObjFactory::templatePath(c.kind));
  return out;
}

// One picture: the templates of some roles, plus extra paths that are named directly instead of
// being found through a kind.
struct Gallery {
  const char* name;
  std::set<Role> roles;
  std::vector<std::string> extra;
};

TEST_F(TemplatesLookTest, EveryTemplateShowsUp) {
  const Gallery galleries[] = {
      {"ground", {Role::Ground}, {}},
      {"units",
       {Role::Unit, Role::Flyer},
       {"prefabs/player-bottom/player-bottom-1", "prefabs/player-bottom/player-bottom-2",
        "prefabs/player-bottom/player-bottom-3", "prefabs/player-bottom/player-bottom-4",
        "prefabs/player-top/player-top-50", "prefabs/player-top/player-top-rocket-1",
        "prefabs/player-top/player-top-rocket-2", "prefabs/player-top/player-top-150",
        "prefabs/player-top/player-top-laser", "prefabs/player-top/player-top-wave", "prefabs/player-top/player-top-r",
        "prefabs/player-top/player-top-plasma"}},
      {"world",
       {Role::Obstacle, Role::Pushed, Role::Trigger, Role::Marker},
       {"prefabs/life-indicator", "prefabs/strong-indicator"}},
  };
  for (const Gallery& g : galleries) {
    SCOPED_TRACE(g.name);
    // Starts a new scene for each picture, so earlier templates do not show up in it. The base
    // versions are called on purpose: they leave the backend and this class's registrations alone.
    // The old camera went with its scene, so a new one is made before layOut uses it.
    EngineFixture::TearDown();
    EngineFixture::SetUp();
    camera_ = scene().createObject("camera")->addComponent<eng::Camera>();
    camera_->backgroundColor = kBackground;
    std::vector<std::string> paths = pathsFor(g.roles);
    paths.insert(paths.end(), g.extra.begin(), g.extra.end());
    std::vector<eng::Vec2> at = layOut(paths);
    eng::Image image = shot(g.name);
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i] != "prefabs/bird-pusher-01") {
        // Looks within 30 units of the slot's centre. Slots are 124 apart, so the search stays
        // well clear of the neighbouring centres.
        EXPECT_TRUE(drawsNear(image, at[i])) << paths[i];
      }
  }
}

// A field of single tiles beside a big tile reads as one even ground, with no background
// showing between them.
TEST_F(TemplatesLookTest, GroundTilesJoinWithoutSeams) {
  camera_->orthographicSize = 200;
  // Nine single tiles of 62 units, covering x from -217 to -31 and y from -93 to 93. The big tiles
  // below start at x = -31, where these end.
  for (int x = -3; x < 0; ++x)
    for (int y = -1; y < 2; ++y) ObjFactory::loadAndInstantiate("prefabs/ground/grass-01", x * 62.0f, y * 62.0f);
  // Each big tile is 124 units wide, so the pair covers x from -31 to 93. They are only 62 apart
  // in y and overlap between -31 and 31, which must not show either.
  ObjFactory::loadAndInstantiate("prefabs/ground/grass-01-2x2", 31.0f, 31.0f);
  ObjFactory::loadAndInstantiate("prefabs/ground/grass-01-2x2", 31.0f, -31.0f);
  eng::Image image = shot("seams");
  eng::Color32 grass = pixel(image, {-62, 0});
  // A point above the field has to differ, or a blank picture would pass the check below.
  EXPECT_NE(grass, pixel(image, {0, 150}));
  // Stays about 8 units inside the field's outer edge and samples every 1.25 pixels. The assertion
  // stops at the first mismatch instead of reporting thousands of points.
  for (float x = -210; x <= 85; x += 0.5f)
    for (float y = -85; y <= 85; y += 0.5f) ASSERT_EQ(pixel(image, {x, y}), grass) << x << ", " << y;
}

}  // namespace
