// The drill: it follows its carrier, cuts one hostile it overlaps per half second (also
// in smoke and also when the cut kills), and hides and rests while the carrier is dead.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/objects/BaseBehaviour.h"
#include "game/weapons/WeaponDrillBehaviour.h"
#include "game/weapons/drone_fixture.h"

namespace {

// Pairs a carrier record with an engine object, hangs a drill on it and puts bodies on the drill's
// tip. Running frames lets physics report the contacts, and the tests then read the damage, the
// sparks and the visibility. The carrier's record steers the drill, through its position, rotation
// and death flag, while its engine object decides how long the drill exists.
class DrillTest : public DroneTest {
 protected:
  void SetUp() override {
    DroneTest::SetUp();
    carrier = place(ObjFactory::TANK_18, at(0), at(0));
    carrierObj = scene().createObject("carrier");
    carrierObj->transform().setPosition({carrier->x, carrier->y});
    // Ties the record to its object; one test destroys this object to see the drill go with it.
    carrier->gameObj = carrierObj;
  }
  WeaponDrillBehaviour& makeDrill() {
    WeaponDrillBehaviour* d = WeaponDrillBehaviour::create(carrier);
    EXPECT_NE(d, nullptr);
    // One frame runs before the tests look at the drill.
    frame();
    return *d;
  }
  // A player-side record with a dynamic body right on the drill's tip.
  std::shared_ptr<BaseObj> victim(float dy = 0.0f, std::string_view kind = ObjFactory::TANK_01) {
    // 0.45 of a cell ahead is where the drill sits when the carrier's rotation is 0. The offset dy
    // lets two victims overlap it side by side.
    auto obj = place(kind, carrier->x + 0.45f * kCell, carrier->y + dy);
    // Without a shield each cut comes straight off the hit points, and 1000 of them outlast many
    // cuts of 12.
    obj->shield = obj->shieldMax = 0.0f;
    obj->hp = obj->hpMax = 1000.0f;
    eng::GameObject* go = scene().createObject("victim");
    go->transform().setPosition({obj->x, obj->y});
    go->addComponent<eng::Rigidbody2D>();
    go->addComponent<eng::BoxCollider2D>()->setSize({0.3f * kCell, 0.3f * kCell});
    go->addComponent<BaseBehaviour>()->attach(obj);
    obj->gameObj = go;
    return obj;
  }
  // Hiding switches the renderer off and leaves the drill object in place.
  static bool shown(WeaponDrillBehaviour& d) { return d.sr->enabled(); }

  std::shared_ptr<BaseObj> carrier;
  eng::GameObject* carrierObj = nullptr;
};

TEST_F(DrillTest, SitsAheadOfTheCarrierAlongItsHeading) {
  WeaponDrillBehaviour& drill = makeDrill();
  struct Case {
    float rotation, dx, dy;
  };
  // The offset is 0.45 of a cell turned by the heading, so at 90 degrees it lies wholly on the y
  // axis.
  for (const Case& c : {Case{0, 0.45f, 0}, Case{90, 0, 0.45f}, Case{180, -0.45f, 0}}) {
    carrier->rotation = c.rotation;
    frame();
    EXPECT_NEAR(drill.transform().position().x, carrier->x + c.dx * kCell, 0.01f) << c.rotation;
    EXPECT_NEAR(drill.transform().position().y, carrier->y + c.dy * kCell, 0.01f) << c.rotation;
    EXPECT_NEAR(drill.transform().rotation(), c.rotation, 0.01f);
  }
}

TEST_F(DrillTest, SpinsTwoTurnsASecond) {
  WeaponDrillBehaviour& drill = makeDrill();
  eng::GameObject* sprite = drill.rendererObj.get();
  ASSERT_NE(sprite, nullptr);
  struct Step {
    float dt, turned;  // degrees, 720 a second
  };
  for (Step s : {Step{0.125f, 90.0f}, Step{0.0625f, 45.0f}, Step{0.25f, 180.0f}}) {
    const float before = sprite->transform().localRotation();
    frame(s.dt);
    // The remainder folds the difference into -180 to 180, so passing 360 does no harm, and the
    // absolute value leaves the direction of spin open. The 0.25 s step turns 180 degrees, the
    // most that can be told apart this way.
    const float turned = std::remainder(sprite->transform().localRotation() - before, 360.0f);
    EXPECT_NEAR(std::fabs(turned), s.turned, 0.01f) << s.dt;
  }
}

TEST_F(DrillTest, CutsOneOfTwoEnemiesEveryHalfSecondEvenInSmoke) {
  makeDrill();
  // Three points to either side keeps both bodies on the drill at once, so they compete for each
  // cut.
  auto a = victim(-3.0f);
  auto b = victim(3.0f);
  a->smokeCounter = b->smokeCounter = 1;
  frames(120);  // 2 s: a cut at the first touch, then one each half second
  // Cuts fall at about 0, 0.5, 1 and 1.5 s, making 48 in all. Which victim takes which cut is left
  // open; the next check only asks for whole cuts.
  EXPECT_FLOAT_EQ(damageTaken(*a) + damageTaken(*b), 4 * 12.0f);
  for (const auto& v : {a, b}) EXPECT_EQ(static_cast<int>(damageTaken(*v)) % 12, 0);
}

TEST_F(DrillTest, SparesItsOwnSideAndSparksOnlyWhileTouching) {
  WeaponDrillBehaviour& drill = makeDrill();
  auto friendOfCarrier = victim(0.0f, ObjFactory::TANK_02);
  frames(60);
  EXPECT_FLOAT_EQ(damageTaken(*friendOfCarrier), 0.0f);
  EXPECT_FALSE(drill.particles->isPlaying());

  // The foe lands on the same spot as the friend, who stays there, so the drill has to pick it
  // out. Five frames are far less than half a second and allow only the first cut.
  auto foe = victim(0.0f);
  frames(5);
  EXPECT_FLOAT_EQ(damageTaken(*foe), 12.0f);
  EXPECT_TRUE(drill.particles->isPlaying());
  // The friend still touches the drill after this move, so the sparks must stop for want of a foe,
  // not of a contact.
  foe->gameObj.get()->getComponent<eng::Rigidbody2D>()->setPosition({carrier->x + 5 * kCell, carrier->y});
  frames(20);
  EXPECT_FALSE(drill.particles->isPlaying());
}

// Contacts come after the physics step: a cut that kills, removing the victim's body, is safe.
TEST_F(DrillTest, CutThatKillsAndRemovesTheVictimIsSafe) {
  makeDrill();
  auto v = victim();
  // Less than one cut of 12, so the first contact kills.
  v->hp = 5.0f;
  v->removeOnDeath = true;
  frames(10);
  EXPECT_TRUE(v->isDeath);
  EXPECT_EQ(v->gameObj.get(), nullptr);
}

TEST_F(DrillTest, CarrierCreatedDeadThatComesBackShowsAndCutsAgain) {
  // Set before the drill is made, so it starts hidden instead of being hidden later.
  carrier->isDeath = true;
  WeaponDrillBehaviour& drill = makeDrill();
  auto v = victim();
  // A full second, long enough for two cuts if the drill were working.
  frames(60);
  EXPECT_FALSE(shown(drill));
  EXPECT_FALSE(drill.collider2d->enabled());
  EXPECT_FLOAT_EQ(damageTaken(*v), 0.0f);

  carrier->isDeath = false;
  frames(5);
  EXPECT_TRUE(shown(drill));
  EXPECT_TRUE(drill.collider2d->enabled());
  // Exactly one cut: the time spent dead is not made up with extra ones.
  EXPECT_FLOAT_EQ(damageTaken(*v), 12.0f);
}

TEST_F(DrillTest, GoesWithTheCarriersObject) {
  makeDrill();
  ASSERT_EQ(scene().findComponents<WeaponDrillBehaviour>().size(), 1u);
  eng::destroy(carrierObj);
  frames(2);
  EXPECT_TRUE(scene().findComponents<WeaponDrillBehaviour>().empty());
}

}  // namespace
