// Pushable stones and logs keep where they were pushed in their record, hide at death
// and come back where their record is; the spinning building parts turn at their rates.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "game/GameComponents.h"
#include "game/actors/Rotator.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/combat/HitController.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
// The centre of a chunk in region (3, 3).
constexpr float kX = 80 * 124.0f + 62.0f;
constexpr float kY = kX;

// Files region (3, 3) and activates the chunks around the test position, so records can be placed
// and pushed there as in the running game.
class SceneryTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    // Must come before the region is added, since the region goes into the game data held by this
    // instance.
    Instance::resetForTests();
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    data().regions.add(std::make_shared<Region>(3, 3));
    // Steps one cell at a time from -6 to +6 on both axes, which leaves room around a push of two
    // cells. Positions that share a chunk just set its flag again.
    for (float dx = -6 * C; dx <= 6 * C; dx += C)
      for (float dy = -6 * C; dy <= 6 * C; dy += C) data().getChunkForPosition(kX + dx, kY + dy)->isActive = true;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
    Settings::reset();
    BuildConfig::reset();
  }
  static GameData& data() { return Instance::GET().gameData; }
  // Needs a live engine object with a renderer on its root; neither is checked for null.
  static bool drawn(const BaseObj& obj) { return obj.gameObj->getComponent<eng::Renderer>()->enabled(); }
};

TEST_F(SceneryTest, APushedStoneStaysWhereItWasPushedAcrossChunkReactivation) {
  for (std::string_view kind : {ObjFactory::DECOR_STONE, ObjFactory::DECOR_WOOD}) {
    SCOPED_TRACE(std::string(kind));
    auto stone = ObjFactory::create(kind, kX, kY);
    stone->updateBaseChunk();
    ASSERT_NE(stone->getOrCreate(), nullptr);
    frame();

    // The pusher gets a player record, so what touches the stone is an actor with a behaviour and
    // not a bare body.
    auto pusherRecord = ObjFactory::create(ObjFactory::PLAYER, kX - 40, kY);
    eng::GameObject* pusher = scene().createObject("pusher");
    pusher->transform().setPosition({kX - 40, kY});
    auto* rb = pusher->addComponent<eng::Rigidbody2D>();
    pusher->addComponent<eng::CircleCollider2D>()->setRadius(20);
    pusher->addComponent<BaseBehaviour>()->attach(pusherRecord);
    // Watches the record's x, not the object's, so the loop ends early only if the push is written
    // to the record. The velocity is set again each frame because contact can slow the body.
    for (int i = 0; i < 120 && stone->x < kX + 2 * C; ++i) {
      rb->setVelocity({150, 0});
      frame();
    }
    ASSERT_GE(stone->x, kX + 2 * C) << "pushed two cells";
    EXPECT_NEAR(stone->y, kY, 0.5f * C);
    const eng::Vec2 pushedTo{stone->x, stone->y};
    // Removed before the stone returns, or it could push the stone again and spoil the exact
    // comparison below.
    eng::destroy(pusher);

    stone->destroy();  // its chunk goes out of the window...
    // A frame passes between the two objects, so the old one is gone before its successor is made.
    frame();
    eng::GameObject* again = stone->getOrCreate();  // ...and comes back
    frame();
    EXPECT_EQ(again->transform().position(), pushedTo);
    EXPECT_FLOAT_EQ(stone->x, pushedTo.x);
    stone->destroy();
    frame();
  }
}

TEST_F(SceneryTest, ADeadStoneHidesAndComesBackWhereItsRecordIs) {
  auto stone = ObjFactory::create(ObjFactory::DECOR_STONE, kX, kY);
  stone->updateBaseChunk();
  stone->getOrCreate();
  frame();
  // Fetched while alive and used again after death and revival: the object stays, and only its
  // parts are switched off and on.
  auto* collider = stone->gameObj->getComponent<eng::Collider2D>();
  // Ten damage against 5 HP kills at once and sets the flag; the hiding is checked one frame
  // later.
  HitController::hit(10.0f, *stone, DamageOwner::PLAYER);
  ASSERT_TRUE(stone->isDeath) << "5 HP";
  frame();
  EXPECT_FALSE(drawn(*stone));
  EXPECT_FALSE(collider->enabled());

  // Only the object is shifted, by 30 points, while the record stays at kX. Coming back at kX
  // shows that the record decides the place.
  stone->gameObj->transform().setPosition({kX + 30, kY});
  stone->isDeath = false;
  frame();
  EXPECT_TRUE(drawn(*stone));
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(stone->gameObj->transform().position(), (eng::Vec2{kX, kY}));
}

TEST_F(SceneryTest, SpinningPartsTurnAtTheirRates) {
  eng::GameObject* prop = scene().createObject("prop");
  prop->addComponent<Prop>();
  eng::GameObject* ventil = scene().createObject("ventil");
  ventil->addComponent<Ventil>();
  eng::GameObject* ventil02 = scene().createObject("ventil02");
  ventil02->addComponent<Ventil02>();
  eng::GameObject* rotator = scene().createObject("rotator");
  rotator->addComponent<Rotator>();
  frames(40, 0.05f);  // two seconds
  // Where each part points after two seconds, with whole turns dropped.
  const std::pair<eng::GameObject*, float> expected[] = {
      {prop, 180.0f}, {ventil, 180.0f}, {ventil02, 260.0f}, {rotator, 0.0f}};
  for (const auto& [object, angle] : expected) {
    SCOPED_TRACE(object->name);
    const float r = object->transform().rotation();
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 360.0f);
    // Compared the short way round, so 359.98 is only 0.02 away from an expected 0.
    EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(r, angle), 0.0f, 0.05f);
  }
}

}  // namespace
