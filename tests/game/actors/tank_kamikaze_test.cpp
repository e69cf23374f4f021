/*
 * Puts the charging tank of kind TANK_09 in contact with different bodies and checks which
 * contacts set it off and what the blast costs the touched record. place() builds the touched body
 * and returns the record whose life the table test compares before and after twenty frames. The
 * second test kills the tank by a hit instead and expects its blast to reach a player standing
 * beside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/tank_fixture.h"
#include "game/combat/HitController.h"

namespace {

enum class Touched { WALL, OWN_ALLIANCE, NEUTRAL, PLAYER, ALLIED_TANK, BARE_BODY, UNSERVED_BEHAVIOUR };

class KamikazeTest : public TankFixture {
 protected:
  std::shared_ptr<BaseObj> place(Touched what, float x, float y) {
    switch (what) {
      case Touched::WALL: {
        auto stone = record(ObjFactory::STONE, x, y);
        stone->getOrCreate();
        return stone;
      }
      case Touched::OWN_ALLIANCE: return standing(ObjFactory::TANK_02, x, y);
      case Touched::NEUTRAL: {
        auto obj = standing(ObjFactory::TANK_02, x, y);
        // Same kind as the OWN_ALLIANCE case, so the alliance is all that differs between the two.
        obj->alliance = Alliance::DEFAULT;
        return obj;
      }
      case Touched::PLAYER: return playerAt(x, y);
      case Touched::ALLIED_TANK: return standing(ObjFactory::TANK_01, x, y);
      case Touched::BARE_BODY: {
        // A body with nothing behind it; the record returned stands for "nobody hurt".
        eng::GameObject* go = scene().createObject("bare");
        go->transform().setPosition({x, y});
        go->addComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Static);
        go->addComponent<eng::BoxCollider2D>()->setSize({0.8f * kTankCell, 0.8f * kTankCell});
        return record(ObjFactory::TANK_01, x, y);
      }
      case Touched::UNSERVED_BEHAVIOUR: {
        auto obj = standing(ObjFactory::TANK_01, x, y);
        // The behaviour stays on the body but loses its record, so a contact finds the component
        // and must cope with a null baseObj. The record is still returned, to show that its life
        // did not change.
        obj->baseBehavoiur.get()->baseObj = nullptr;
        return obj;
      }
    }
    // Every enumerator returns above; this serves a value outside the enum.
    return nullptr;
  }
};

// Only the touch counts here: the touched record is kept out of the near list, so the
// charge's own search never finds it.
TEST_F(KamikazeTest, ExplodesOnTouchingOnlyWhatItsAllianceMustAttack) {
  struct Case {
    const char* name;
    Touched what;
    bool explodes;
    bool wreck = false;  // the kamikaze is dead before it first moves
  };
  const std::vector<Case> cases = {
      {"a wall", Touched::WALL, false},
      {"a tank of its own alliance", Touched::OWN_ALLIANCE, false},
      {"a neutral record", Touched::NEUTRAL, false},
      {"the player", Touched::PLAYER, true},
      {"the allied tank", Touched::ALLIED_TANK, true},
      {"a body without a behaviour", Touched::BARE_BODY, false},
      {"a behaviour serving no record", Touched::UNSERVED_BEHAVIOUR, false},
      {"the player, by a wreck", Touched::PLAYER, false, true},
  };
  float row = -10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx = CountingWeaponFx();
    nearest({});
    // Earlier bodies are not destroyed in this loop, so each case gets its own row, from -6 for
    // the first to 22 for the eighth.
    row += 4;
    // Overlapping from the start: the first step reports the contact.
    auto touched = place(c.what, at(0.7f), at(row));
    const float lifeBefore = touched->hp + touched->shield;
    auto tank = record(ObjFactory::TANK_09, at(0), at(row));
    ASSERT_NE(tank->getOrCreate(), nullptr);
    if (c.wreck) HitController::makeDeath(*tank);
    // Read after makeDeath, so effects of the death itself are not counted against the wreck.
    const int effectsBefore = fx.effects;
    frames(20);
    EXPECT_EQ(tank->isDeath, c.explodes || c.wreck);
    if (c.explodes) {
      EXPECT_FLOAT_EQ(touched->hp + touched->shield, lifeBefore - 100.0f);
      EXPECT_FLOAT_EQ(fx.lastExplosionScale, 16.0f);
      EXPECT_EQ(enabledRenderers(*tank->gameObj.get()), 0);
    } else {
      EXPECT_FLOAT_EQ(touched->hp + touched->shield, lifeBefore);
      EXPECT_EQ(fx.effects, effectsBefore);
    }
  }
}

TEST_F(KamikazeTest, ShotDeadItStillBlowsUpAroundItself) {
  auto player = playerAt(at(1), at(0));
  auto tank = spawn(ObjFactory::TANK_09, at(0), at(0));
  // Here both records are in the near list, so the blast can find the player by search rather than
  // by touch.
  nearest({tank, player});
  HitController::hit(tank->hpMax + tank->shieldMax + 1.0f, *tank, DamageOwner::PLAYER);
  EXPECT_TRUE(tank->isDeath);
  EXPECT_LT(player->hp, 1000.0f);
  EXPECT_FLOAT_EQ(fx.lastExplosionScale, 16.0f);
}

}  // namespace
