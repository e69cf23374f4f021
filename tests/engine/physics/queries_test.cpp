/*
 * Asks the physics world what lies at a point, inside a circle or along a ray, and compares the
 * answers with edges worked out by hand. The fixture lays a stone, a trigger area and a wall along
 * the x axis, and tests that need other shapes put them far above or below that row. The last test
 * feeds in shapes without area, which must be reported in the log and leave no body behind.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using eng::Collider2D;
using eng::GameObject;
using eng::TriggerFilter;
using eng::Vec2;

// Box2D keeps a skin of b2_polygonRadius (0.01 m) around polygons.
constexpr float kSkin = 0.01f * eng::kPointsPerMeter;

class PhysicsQueries : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // Along the x axis the wall covers 90 to 110, the area -20 to 20 and the stone -110 to -90.
    // The wall reaches from -50 to 50 in y.
    wall_ = &collider(box("wall", {100, 0}, {20, 100}));
    area_ = &collider(box("area", {0, 0}, {40, 40}));
    area_->setIsTrigger(true);
    stone_ = &collider(ball("stone", {-100, 0}, 10));
  }

  Collider2D* wall_ = nullptr;
  Collider2D* area_ = nullptr;
  Collider2D* stone_ = nullptr;
};

TEST_F(PhysicsQueries, OverlapPointHonoursTheTriggerFilter) {
  struct Case {
    Vec2 point;
    TriggerFilter filter;
    Collider2D* expected;
  };
  // The points lie close to the edges on purpose: (100, 45) is 5 below the top of the wall, and
  // (-89, 0) is 1 past the stone.
  const Case cases[] = {
      {{100, 45}, TriggerFilter::Any, wall_},       {{5, 5}, TriggerFilter::Any, area_},
      {{5, 5}, TriggerFilter::SolidOnly, nullptr},  {{100, 0}, TriggerFilter::TriggersOnly, nullptr},
      {{-95, 0}, TriggerFilter::SolidOnly, stone_}, {{-89, 0}, TriggerFilter::Any, nullptr},
      {{50, 0}, TriggerFilter::Any, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(world().overlapPoint(c.point, c.filter), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST_F(PhysicsQueries, OverlapCircleListsEachColliderOnce) {
  std::vector<Collider2D*> found{stone_};  // replaced, not appended to
  // The circle reaches from x = 5 to 95, so it overlaps the area, which ends at 20, and the wall,
  // which begins at 90.
  EXPECT_EQ(world().overlapCircle({50, 0}, 45, found), 2u);
  EXPECT_NE(std::find(found.begin(), found.end(), wall_), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), area_), found.end());
  EXPECT_EQ(world().overlapCircle({50, 0}, 45, found, TriggerFilter::SolidOnly), 1u);
  EXPECT_EQ(found.front(), wall_);
  EXPECT_EQ(world().overlapCircle({50, 0}, 5, found), 0u);
  EXPECT_EQ(world().overlapCircle({50, 0}, -1, found), 0u);

  // A round outline of 24 points is more than one Box2D polygon.
  GameObject* disc = object("disc", {0, 300});
  std::vector<Vec2> points;
  // 24 corners 15° apart close the full circle.
  for (int i = 0; i < 24; ++i) points.push_back(Vec2{50, 0}.rotated(15.0f * i));
  auto* polygon = disc->addComponent<eng::PolygonCollider2D>();
  polygon->setPoints(points);
  // Box2D allows 8 corners in a polygon, so the disc consists of several shapes, and the query has
  // to report their collider once.
  EXPECT_EQ(world().overlapCircle({0, 300}, 60, found), 1u);
  EXPECT_EQ(found.front(), polygon);
  // Halfway along a side the outline is still 50 · cos 7.5° = 49.6 from the centre, so 47 is
  // inside in every direction. The four angles test different parts of the disc.
  for (float angle : {10.0f, 100.0f, 190.0f, 280.0f})
    EXPECT_EQ(world().overlapPoint(Vec2{0, 300} + Vec2{47, 0}.rotated(angle)), polygon) << angle;
}

TEST_F(PhysicsQueries, RaycastGivesTheFirstHit) {
  auto hit = world().raycast({-200, 0}, {200, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, stone_);
  EXPECT_NEAR(hit->point.x, -110.0f, 1e-2f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  // The ray is 400 long and meets the stone's left edge at -110, after 90 points: 90 / 400 =
  // 0.225.
  EXPECT_NEAR(hit->fraction, 90.0f / 400.0f, 1e-4f);
  EXPECT_NEAR(hit->distance, 90.0f, 1e-2f);

  // This ray starts to the right of the stone, so the trigger area at -20 comes first. With
  // SolidOnly it passes through to the wall.
  hit = world().raycast({-50, 0}, {200, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, area_);
  hit = world().raycast({-50, 0}, {200, 0}, TriggerFilter::SolidOnly);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall_);
  // The wall is a polygon, so its hit may be off by the skin of 0.62 points. The stone is a
  // circle, and its hit above needs no such allowance.
  EXPECT_NEAR(hit->point.x, 90.0f, kSkin + 1e-2f);

  EXPECT_FALSE(world().raycast({-50, 0}, {-50, 0}));                             // no length: no hit, no abort
  EXPECT_FALSE(world().raycast({100, 0}, {100, 40}, TriggerFilter::SolidOnly));  // starts inside
  EXPECT_FALSE(world().raycast({-200, 200}, {200, 200}));
}

TEST_F(PhysicsQueries, BoxTurnsAboutItsOffsetAndScalesWithTheObject) {
  GameObject* o = object("plank", {0, -300});
  // The scale has to apply after the box's own turn. Stretched first, the plank would be 80 long
  // and then stand 10 wide and 80 tall, which would miss (9, -280) and cover (0, -301).
  o->transform().setLocalScale({2, 1});
  auto* plank = o->addComponent<eng::BoxCollider2D>();
  plank->setSize({40, 10});
  plank->setOffset({0, 20});
  plank->setAngle(90.0f);
  // Turned upright at local (0, 20), then stretched along x: x in [-10, 10], y in [0, 40].
  // Point tests leave out the skin.
  EXPECT_EQ(world().overlapPoint({9, -280}), plank);
  // Upright, the plank reaches from y = -300 to -260, so -261 is inside and -259 outside.
  EXPECT_EQ(world().overlapPoint({0, -261}), plank);
  EXPECT_EQ(world().overlapPoint({11, -280}), nullptr);
  EXPECT_EQ(world().overlapPoint({0, -301}), nullptr);
  EXPECT_EQ(world().overlapPoint({0, -259}), nullptr);
}

TEST_F(PhysicsQueries, OutlinesWithoutAreaMakeNoShapeAndAreReported) {
  std::vector<std::string> warnings;
  auto previous = eng::Log::setSink([&](eng::Log::Level level, std::string_view line) {
    if (level == eng::Log::Level::Warning) warnings.emplace_back(line);
  });
  // The fixture's own shapes already have bodies, so the count is compared with this number and
  // not with zero.
  size_t before = world().bodyCount();
  const std::vector<std::vector<Vec2>> outlines = {
      {},
      {{0, 0}, {10, 0}},
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}},  // collinear
      {{0, 0}, {0.001f, 0}, {0, 0.001f}},   // welded into one point
      {{0, 0}, {NAN, 1}, {1, 0}},
  };
  for (const auto& outline : outlines) {
    GameObject* o = object("flat", {0, 500});
    o->addComponent<eng::PolygonCollider2D>()->setPoints(outline);
  }
  object("dot", {0, 600})->addComponent<eng::CircleCollider2D>()->setRadius(0.0f);
  GameObject* flat = object("squashed", {0, 700});
  flat->transform().setLocalScale({1, 0});
  flat->addComponent<eng::BoxCollider2D>();
  eng::Log::setSink(previous);
  EXPECT_EQ(world().bodyCount(), before);
  // A minimum: one warning for each outline, one for the circle without radius and one for the
  // squashed box.
  EXPECT_GE(warnings.size(), outlines.size() + 2);
  // The squashed box is built last, so the last warning must name its object.
  EXPECT_NE(warnings.back().find("\"squashed\""), std::string::npos);
  step();  // and the world still steps
}

}  // namespace
