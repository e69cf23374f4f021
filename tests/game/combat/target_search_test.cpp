/*
 * Runs TargetSearcher cycles from the origin against a hand-filled list of nearby objects and
 * checks which target is held after each cycle. The list sits in the Instance singleton and its
 * order matters, since searchers choose by position in the list and, when smart, by priority
 * before that. A static counter shared by the searchers spreads their scans over different cycles,
 * so expected cycle numbers depend on how many phases were drawn before. For that reason the
 * fixture resets the counter along with Instance and Settings.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "game/objects/BaseObj.h"
#include "game/combat/TargetSearcher.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/world/ObjFactory.h"

namespace {

class TargetSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    TargetSearcher::resetForTests();
  }
  void TearDown() override {
    Instance::resetForTests();
    Settings::reset();
    TargetSearcher::resetForTests();
  }

  // The searcher stands at the origin; records are placed along +x.
  static std::shared_ptr<BaseObj> at(std::string_view kind, float x, float y = 0) {
    return ObjFactory::create(kind, x, y);
  }
  // Replaces the whole list of candidates, in the given order. Calling it with no objects empties
  // the list.
  static void nearest(std::initializer_list<std::shared_ptr<BaseObj>> objs) {
    NearestCache& cache = Instance::GET().gameData.nearestInteractable;
    cache.prepareToFill();
    for (const auto& obj : objs) cache.add(obj);
    cache.endFill();
  }
  // Cycles until a target is found; the number of the finding cycle, or 0.
  static int cyclesToFind(TargetSearcher& searcher, int maxCycles) {
    for (int i = 1; i <= maxCycles; ++i) {
      searcher.cycle(0, 0);
      if (searcher.getTarget()) return i;
    }
    return 0;
  }
};

TEST_F(TargetSearchTest, SmartByDefaultOnlyForThePlayersSide) {
  EXPECT_TRUE(TargetSearcher(Alliance::PLAYER, 100).isSmart);
  EXPECT_FALSE(TargetSearcher(Alliance::ENEMY, 100).isSmart);
  TargetSearcher searcher(Alliance::PLAYER, 100);
  EXPECT_EQ(&searcher.setSmartSearch(false), &searcher);
  EXPECT_FALSE(searcher.isSmart);
}

// Each draw raises the shared counter by one. The starting phase is the new counter modulo the
// skip count, or the counter itself when the count is 0. From 30 with a skip of 12, the counter
// becomes 31 and the phase 7.
TEST_F(TargetSearchTest, PhaseDrawDependsOnTheSkipCount) {
  struct Case {
    int32_t skip;
    int32_t counterBefore;
    int32_t skipped;
  };
  const Case cases[] = {{0, 0, 1}, {0, 40, 41}, {-1, 7, 0}, {12, 0, 1}, {12, 12, 1}, {12, 30, 7}, {1, 5, 0}};
  for (const Case& c : cases) {
    TargetSearcher::randomizeCounter = c.counterBefore;
    TargetSearcher searcher(Alliance::ENEMY, 100);
    searcher.setSkipCyclesOptimisation(c.skip);
    EXPECT_EQ(TargetSearcher::randomizeCounter, c.counterBefore + 1);
    EXPECT_EQ(searcher.skippedCycles, c.skipped) << c.skip << " " << c.counterBefore;
  }
}

// A searcher with phase p first scans in cycle 12 - p. The first two draw 1 and 2 and so find the
// enemy in cycles 11 and 10. Each find draws again, which brings the counter to 4.
TEST_F(TargetSearchTest, SkippingSearchersScanInDifferentCyclesOnceEveryTwelve) {
  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart" : "simple");
    // The expected numbers assume a counter that starts at 0, so the second pass needs its own
    // reset.
    TargetSearcher::resetForTests();
    auto enemy = at(ObjFactory::TANK_02, 50);
    nearest({enemy});
    TargetSearcher first(Alliance::PLAYER, 100);
    TargetSearcher second(Alliance::PLAYER, 100);
    first.setSmartSearch(smart).setSkipCyclesOptimisation(12);
    second.setSmartSearch(smart).setSkipCyclesOptimisation(12);
    EXPECT_EQ(cyclesToFind(first, 30), 11);
    EXPECT_EQ(cyclesToFind(second, 30), 10);
    // A successful scan draws a fresh phase.
    EXPECT_EQ(TargetSearcher::randomizeCounter, 4);

    // Without anything in reach the scans still come once every 12 cycles.
    TargetSearcher late(Alliance::PLAYER, 100);
    late.setSmartSearch(smart).setSkipCyclesOptimisation(12);  // counter 5: scans in cycle 7, 19, 31
    // At 500 the enemy is beyond the reach of 100, so the scan in cycle 7 finds nothing. An empty
    // scan draws no new phase, and the next one comes exactly 12 cycles later.
    enemy->x = 500;
    for (int i = 1; i <= 7; ++i) late.cycle(0, 0);
    enemy->x = 50;
    EXPECT_EQ(cyclesToFind(late, 30), 12);
  }
}

// Skip counts of 0 and 1, and a searcher that never had one set, all scan in their first cycle,
// whatever phase the counter gave them.
TEST_F(TargetSearchTest, WithoutSkippingEveryCycleScans) {
  auto enemy = at(ObjFactory::TANK_02, 50);
  nearest({enemy});
  for (int32_t skip : {0, 1}) {
    TargetSearcher searcher(Alliance::PLAYER, 100);
    searcher.setSkipCyclesOptimisation(skip);
    EXPECT_EQ(cyclesToFind(searcher, 1), 1);
  }
  TargetSearcher plain(Alliance::ENEMY, 100);
  nearest({at(ObjFactory::TANK_01, 50)});
  EXPECT_EQ(cyclesToFind(plain, 1), 1);
}

// A new target must be strictly closer than the attack distance. A simple searcher applies the
// same test to the target it holds, while a smart one still keeps it at exactly 100 and lets go at
// 100.01.
TEST_F(TargetSearchTest, ExactAttackDistanceIsOutsideForNewTargetsAndForSimpleHolders) {
  struct Case {
    bool smart;
    bool keptAtExactDistance;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.smart ? "smart" : "simple");
    auto enemy = at(ObjFactory::TANK_02, 100);
    nearest({enemy});
    TargetSearcher searcher(Alliance::PLAYER, 100);
    searcher.setSmartSearch(c.smart);

    searcher.cycle(0, 0);
    EXPECT_FALSE(searcher.getTarget());
    enemy->x = 99.9f;
    searcher.cycle(0, 0);
    EXPECT_EQ(searcher.getTarget(), enemy);
    enemy->x = 100;
    searcher.cycle(0, 0);
    EXPECT_EQ(searcher.getTarget() == enemy, c.keptAtExactDistance);
    enemy->x = 100.01f;
    searcher.cycle(0, 0);
    EXPECT_FALSE(searcher.getTarget());
  }
}

// The distances are chosen to mislead: the closer tank at 10 does not draw the gun from the one at
// 90, but a TANK_09 at 80 does, because its priority is higher.
TEST_F(TargetSearchTest, SmartSearcherSwitchesOnlyToAHigherPriority) {
  ASSERT_EQ(TargetSearcher::getPriority(nullptr), -1);
  auto held = at(ObjFactory::TANK_02, 90);
  auto closer = at(ObjFactory::TANK_02, 10);
  auto tank09 = at(ObjFactory::TANK_09, 80);
  auto tank06 = at(ObjFactory::TANK_06, 20);
  TargetSearcher gun(Alliance::PLAYER, 100);

  nearest({held});
  gun.cycle(0, 0);
  ASSERT_EQ(gun.getTarget(), held);
  nearest({held, closer});
  gun.cycle(0, 0);
  EXPECT_EQ(gun.getTarget(), held);
  nearest({closer, held, tank09});
  gun.cycle(0, 0);
  EXPECT_EQ(gun.getTarget(), tank09);
  nearest({tank06, closer, held, tank09});
  gun.cycle(0, 0);
  EXPECT_EQ(gun.getTarget(), tank09);  // equal priority keeps the held one

  // Without a target: the first of the best priority in list order, not the closest.
  TargetSearcher fresh(Alliance::PLAYER, 100);
  nearest({closer, tank09, at(ObjFactory::TANK_14, 5)});
  fresh.cycle(0, 0);
  EXPECT_EQ(fresh.getTarget(), tank09);

  // A simple searcher keeps what it has.
  TargetSearcher simple(Alliance::PLAYER, 100);
  simple.setSmartSearch(false);
  // The higher-priority tank is in reach from the start. The simple searcher still takes the first
  // entry and does not change its mind in the second cycle.
  nearest({held, tank09});
  simple.cycle(0, 0);
  simple.cycle(0, 0);
  EXPECT_EQ(simple.getTarget(), held);
}

// Skipping delays switching as well as finding. The better target is in reach for nine cycles, but
// the gun turns to it only when its next scan comes.
TEST_F(TargetSearchTest, SmartSearcherWithSkippingSwitchesOnlyOnItsScanCycles) {
  auto held = at(ObjFactory::TANK_02, 50);
  auto tank09 = at(ObjFactory::TANK_09, 50);
  nearest({held});
  TargetSearcher gun(Alliance::PLAYER, 100);
  gun.setSkipCyclesOptimisation(12);  // counter 1: first scan in cycle 11
  ASSERT_EQ(cyclesToFind(gun, 11), 11);
  nearest({held, tank09});  // the found target drew phase 2: next scan in cycle 10
  for (int i = 1; i <= 9; ++i) {
    gun.cycle(0, 0);
    ASSERT_EQ(gun.getTarget(), held) << i;
  }
  gun.cycle(0, 0);
  EXPECT_EQ(gun.getTarget(), tank09);
}

// The unsuitable candidates stand first and close by, so a missing check would select one of them.
// Of the two valid tanks, the one at 60 wins over the one at 20 because it comes earlier in the
// list.
TEST_F(TargetSearchTest, CandidatesMustBeHostileLivingOutOfSmokeAndReachable) {
  auto friendTank = at(ObjFactory::TANK_01, 10);
  auto scenery = at(ObjFactory::STONE, 10);
  auto dead = at(ObjFactory::TANK_02, 10);
  dead->isDeath = true;
  auto smoked = at(ObjFactory::TANK_02, 10);
  smoked->smokeCounter = 1;
  auto flying = at(ObjFactory::TANK_02, 10);
  flying->isFlying = true;
  auto valid = at(ObjFactory::TANK_02, 60);
  auto alsoValid = at(ObjFactory::TANK_02, 20);
  ASSERT_EQ(friendTank->alliance, Alliance::PLAYER);
  ASSERT_EQ(scenery->alliance, Alliance::DEFAULT);

  for (bool smart : {false, true}) {
    SCOPED_TRACE(smart ? "smart" : "simple");
    nearest({friendTank, scenery, dead, smoked, flying, valid, alsoValid});
    TargetSearcher searcher(Alliance::PLAYER, 100);
    searcher.setSmartSearch(smart);
    searcher.canSearchFlying = false;
    searcher.cycle(0, 0);
    EXPECT_EQ(searcher.getTarget(), valid);

    nearest({flying});
    TargetSearcher groundOnly(Alliance::PLAYER, 100);
    groundOnly.setSmartSearch(smart);
    groundOnly.canSearchFlying = false;
    groundOnly.cycle(0, 0);
    EXPECT_FALSE(groundOnly.getTarget());
    TargetSearcher any(Alliance::PLAYER, 100);
    any.setSmartSearch(smart);
    any.cycle(0, 0);
    EXPECT_EQ(any.getTarget(), flying);

    // Held targets: leaving the list alone keeps them; smoke or death drops them.
    nearest({});
    searcher.cycle(0, 0);
    EXPECT_EQ(searcher.getTarget(), valid);
    valid->smokeCounter = 1;
    searcher.cycle(0, 0);
    EXPECT_FALSE(searcher.getTarget());
    valid->smokeCounter = 0;
    // The list was emptied above, so the tank must be put back before the searcher can find it
    // again.
    nearest({valid});
    searcher.cycle(0, 0);
    ASSERT_EQ(searcher.getTarget(), valid);
    valid->isDeath = true;
    searcher.cycle(0, 0);
    EXPECT_FALSE(searcher.getTarget());
    // The same tank is used in the smart pass, so it has to be alive again by then.
    valid->isDeath = false;
  }
}

// There is a tank of each side within reach, so an empty result comes from the setting and not
// from a lack of hostile candidates.
TEST_F(TargetSearchTest, NoWarFindsNothing) {
  Settings::noWar = true;
  nearest({at(ObjFactory::TANK_02, 10), at(ObjFactory::TANK_01, 10)});
  for (int32_t side : {Alliance::PLAYER, Alliance::ENEMY, Alliance::ATTACK_ALL}) {
    TargetSearcher searcher(side, 100);
    searcher.cycle(0, 0);
    EXPECT_FALSE(searcher.getTarget()) << side;
  }
}

// AttackDist2 takes the distance for movable targets first and the one for immovable targets
// second. Both objects stand 150 away, so (200, 100) reaches only the moving one, although the
// other is listed first, and (100, 200) reaches only the tower.
TEST_F(TargetSearchTest, AttackDistanceMayDependOnWhetherTheTargetMoves) {
  auto moving = at(ObjFactory::TANK_02, 150);
  auto fixed = at(ObjFactory::ENEMY_50_TOWER, 0, 150);
  ASSERT_TRUE(moving->isMovable);
  ASSERT_FALSE(fixed->isMovable);
  const AttackDist2 dist(200, 100);
  EXPECT_FLOAT_EQ(dist.get(*moving), 200);
  EXPECT_FLOAT_EQ(dist.get(*fixed), 100);

  for (bool smart : {false, true}) {
    nearest({fixed, moving});
    TargetSearcher mines(Alliance::PLAYER, std::make_unique<AttackDist2>(200, 100));
    mines.setSmartSearch(smart);
    mines.cycle(0, 0);
    EXPECT_EQ(mines.getTarget(), moving);

    nearest({fixed});
    TargetSearcher reversed(Alliance::PLAYER, std::make_unique<AttackDist2>(100, 200));
    reversed.setSmartSearch(smart);
    reversed.cycle(0, 0);
    EXPECT_EQ(reversed.getTarget(), fixed);
  }
}

}  // namespace
