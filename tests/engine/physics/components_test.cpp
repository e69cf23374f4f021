/*
 * Builds game objects from JSON template text and checks that the settings keys of the physics
 * components reach the live bodies and shapes. SetUp registers the component types first, because
 * the text refers to them by type name. Each test then passes its text to build() and reads the
 * result back through the component getters, the point queries of the world or the log.
 */
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/resources/Template.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::BodyType;
using eng::GameObject;
using eng::Vec2;

class PhysicsTemplates : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    eng::registerPhysicsComponents();
  }
  // Gives nullptr when the text does not parse, so callers assert on the result before they use
  // it.
  GameObject* build(std::string_view text) {
    auto t = eng::parseTemplate(text, "physics-test");
    return t ? eng::instantiate(t, scene()) : nullptr;
  }
};

// Colliders listed before the body, as a template may: they still join it.
TEST_F(PhysicsTemplates, SettingsKeysConfigureTheComponents) {
  GameObject* tank = build(R"({
    "name": "tank", "position": [10, 20],
    "components": [
      {"type": "CircleCollider2D", "radius": 20, "offset": [5, 0], "density": 2, "friction": 0.1,
       "restitution": 0.5},
      {"type": "Rigidbody2D", "bodyType": "kinematic", "drag": 3, "angularDrag": 4, "mass": 7,
       "fixedRotation": true}
    ],
    "children": [
      {"name": "sensor", "position": [40, 0],
       "components": [{"type": "BoxCollider2D", "size": [10, 30], "angle": 90, "isTrigger": true}]},
      {"name": "wedge", "position": [-40, 0],
       "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [10, 0], [0, 10]]}]}
    ]})");
  ASSERT_NE(tank, nullptr);
  auto& body = rb(tank);
  EXPECT_EQ(body.bodyType(), BodyType::Kinematic);
  EXPECT_FLOAT_EQ(body.drag(), 3.0f);
  EXPECT_FLOAT_EQ(body.angularDrag(), 4.0f);
  EXPECT_TRUE(body.fixedRotation());
  EXPECT_FLOAT_EQ(body.mass(), 7.0f);
  // Box2D gives mass only to dynamic bodies, so the configured 7 is checked again after the
  // switch: it has to outlast the change of type.
  body.setBodyType(BodyType::Dynamic);
  EXPECT_NEAR(body.mass(), 7.0f, 1e-4f);
  EXPECT_EQ(world().bodyCount(), 1u);

  auto* circle = tank->getComponent<eng::CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle->radius(), 20.0f);
  EXPECT_EQ(circle->offset(), (Vec2{5, 0}));
  EXPECT_FLOAT_EQ(circle->density(), 2.0f);
  EXPECT_FLOAT_EQ(circle->friction(), 0.1f);
  EXPECT_FLOAT_EQ(circle->restitution(), 0.5f);
  EXPECT_EQ(circle->attachedRigidbody(), &body);
  // The circle's centre is (10, 20) plus the offset (5, 0), so it reaches x = 35. Without the
  // offset it would end at 30 and miss this point.
  EXPECT_EQ(world().overlapPoint({34, 20}), circle);

  auto* sensor = tank->findChild("sensor")->getComponent<eng::BoxCollider2D>();
  EXPECT_TRUE(sensor->isTrigger());
  EXPECT_EQ(sensor->attachedRigidbody(), &body);
  // Turned 90°: 30 wide, 10 tall, around (50, 20).
  EXPECT_EQ(world().overlapPoint({64, 20}, eng::TriggerFilter::TriggersOnly), sensor);
  // 7 above the centre is outside the turned box, whose half height is 5, but would be inside an
  // unturned one, whose half height is 15.
  EXPECT_EQ(world().overlapPoint({50, 27}), nullptr);

  auto* wedge = tank->findChild("wedge")->getComponent<eng::PolygonCollider2D>();
  EXPECT_EQ(wedge->points().size(), 3u);
  // The wedge's origin is at (-30, 20) in the world, so this is its local point (2, 2), inside the
  // slanted edge where x + y = 10.
  EXPECT_EQ(world().overlapPoint({-28, 22}), wedge);
}

TEST_F(PhysicsTemplates, BodyTypeNames) {
  struct Case {
    const char* name;
    BodyType type;
  };
  const Case cases[] = {{"dynamic", BodyType::Dynamic},
                        {"kinematic", BodyType::Kinematic},
                        {"static", BodyType::Static},
                        {"Static", BodyType::Dynamic}};  // names are exact; unknown ones warn
  int warnings = 0;
  auto previous = eng::Log::setSink(
      [&](eng::Log::Level level, std::string_view) { warnings += level == eng::Log::Level::Warning; });
  for (const Case& c : cases) {
    GameObject* o = build(std::string(R"({"components": [{"type": "Rigidbody2D", "bodyType": ")") + c.name + R"("}]})");
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_EQ(rb(o).bodyType(), c.type) << c.name;
  }
  eng::Log::setSink(previous);
  // The three exact names must stay silent, so the single warning belongs to the misspelt one.
  EXPECT_EQ(warnings, 1);
}

}  // namespace
