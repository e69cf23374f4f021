#include <gtest/gtest.h>

#include <vector>

#include "game/actors/tank_fixture.h"
#include "game/combat/HitController.h"

namespace {

enum class Touched { WALL, OWN_ALLIANCE, NEUTRAL, PLAYER, ALLIED_TANK };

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
        obj->alliance = Alliance::DEFAULT;
        return obj;
      }
      case Touched::PLAYER: return playerAt(x, y);
      case Touched::ALLIED_TANK: return standing(ObjFactory::TANK_01, x, y);
    }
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
  };
  const std::vector<Case> cases = {
      {"a wall", Touched::WALL, false},
      {"a tank of its own alliance", Touched::OWN_ALLIANCE, false},
      {"a neutral record", Touched::NEUTRAL, false},
      {"the player", Touched::PLAYER, true},
      {"the allied tank", Touched::ALLIED_TANK, true},
  };
  float row = -10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx = CountingWeaponFx();
    nearest({});
    row += 4;
    // Overlapping from the start: the first step reports the contact.
    auto touched = place(c.what, at(0.7f), at(row));
    const float lifeBefore = touched->hp + touched->shield;
    auto tank = spawn(ObjFactory::TANK_09, at(0), at(row));
    frames(20);
    EXPECT_EQ(tank->isDeath, c.explodes);
    if (c.explodes) {
      EXPECT_FLOAT_EQ(touched->hp + touched->shield, lifeBefore - 100.0f);
      EXPECT_FLOAT_EQ(fx.lastExplosionScale, 16.0f);
      EXPECT_EQ(enabledRenderers(*tank->gameObj.get()), 0);
    } else {
      EXPECT_FLOAT_EQ(touched->hp + touched->shield, lifeBefore);
      EXPECT_EQ(fx.effects, 0);
    }
  }
}

TEST_F(KamikazeTest, ShotDeadItStillBlowsUpAroundItself) {
  auto player = playerAt(at(1), at(0));
  auto tank = spawn(ObjFactory::TANK_09, at(0), at(0));
  nearest({tank, player});
  HitController::hit(tank->hpMax + tank->shieldMax + 1.0f, *tank, DamageOwner::PLAYER);
  EXPECT_TRUE(tank->isDeath);
  EXPECT_LT(player->hp, 1000.0f);
  EXPECT_FLOAT_EQ(fx.lastExplosionScale, 16.0f);
}

}  // namespace
