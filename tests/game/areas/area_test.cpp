// Area effects on their real templates: smoke screens hiding what stands in them and
// the temporary screen's end, toxic clouds, screens and lava burning over time with the
// screen tint, lava spitting only when left alone, slowing areas and their end, the
// protection pad, and the time-slow pickup in both editions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/areas/DefPoint.h"
#include "game/areas/LavaPoint.h"
#include "game/areas/MapMine.h"
#include "game/areas/SetMarkers.h"
#include "game/areas/SmokeScreen.h"
#include "game/areas/TimeSlow.h"
#include "game/areas/ToxicCloud.h"
#include "game/areas/area_fixture.h"
#include "game/combat/HitController.h"
#include "game/objects/LifeController.h"
#include "game/presentation/Sounds.h"
#include "game/projectiles/LavaProj.h"

namespace {

// Runs areas made from their real templates frame by frame and reads the outcome from records, the
// player's profile and engine components. A test files an area with live or with the game's own
// placing call, sets tanks or the player just inside and outside its edge, lets time pass with
// seconds and compares counters, damage, tints or speeds with numbers worked out beforehand. Areas
// act at intervals, so a test waits longer than one interval before it reads a change. Tests that
// loop over cases share one scene, so a round either clears away its records and engine objects or
// moves several cells on.
class AreaEffectsTest : public AreaTest {
 protected:
  // The record of the given kind filed at (x, y) by a placing call.
  static std::shared_ptr<BaseObj> filedAt(std::string_view kind, float x, float y) {
    // The placing calls hand nothing back that the tests use, so the record is looked up by its
    // kind. The first match wins, so there should be one record of the kind in the chunk; null
    // means that nothing of the kind was filed there.
    for (const auto& o : data().getChunkForPosition(x, y)->objects())
      if (o->type == kind) return o;
    return nullptr;
  }
  // Compares pointers, so another record of the same kind does not count. The position only picks
  // the chunk: pass the place where the record was filed.
  static bool inChunk(const std::shared_ptr<BaseObj>& obj, float x, float y) {
    const auto& list = data().getChunkForPosition(x, y)->objects();
    return std::find(list.begin(), list.end(), obj) != list.end();
  }
};

// The screens stand 2 cells apart, so a tank at 1 cell is in both, one at -0.5 only in the first
// and one at -1.3 in neither. Each screen has to add one to a record's counter when it comes in
// and take that one back when it leaves, or the record would stay hidden for good or show too
// early.
TEST_F(AreaEffectsTest, OverlappingSmokeScreensAddUpAndEachLetsGoWhenTheRecordLeaves) {
  live(ObjFactory::SMOKE_SCREEN, kX, kY);
  auto second = live(ObjFactory::SMOKE_SCREEN, kX + 2 * kCell, kY);
  auto t = tank(kX + kCell, kY);
  auto dead = tank(kX, kY + 0.5f * kCell);
  // Marked dead before another frame runs, so no check sees it alive.
  dead->isDeath = true;
  filed(ObjFactory::DECOR_STONE, kX, kY - 0.5f * kCell);
  seconds(0.3f);
  EXPECT_EQ(t->smokeCounter, 2);
  EXPECT_EQ(dead->smokeCounter, 0);
  // The stone was filed last, which makes it records.back().
  EXPECT_EQ(records.back()->smokeCounter, 0) << "neutral scenery is not hidden";
  // Further checks find the tank still in place. If each check added to the counter, it would be
  // past 2 by now.
  seconds(0.5f);
  EXPECT_EQ(t->smokeCounter, 2) << "counted once per screen";

  // 0.5 cells from the first screen but 2.5 from the second, so just one of the two counts may go.
  t->updatePosition(kX - 0.5f * kCell, kY);
  seconds(0.3f);
  EXPECT_EQ(t->smokeCounter, 1) << "still hidden by the first";
  t->updatePosition(kX - 1.3f * kCell, kY);
  seconds(0.3f);
  EXPECT_EQ(t->smokeCounter, 0);

  // Both now stand in the second screen only: the tank at its centre, the player half a cell
  // beside it and 2.5 cells from the first. So each has one count, and it hangs on the screen
  // destroyed below.
  t->updatePosition(kX + 2 * kCell, kY);
  movePlayer(kX + 2.5f * kCell, kY);
  seconds(0.3f);
  EXPECT_EQ(t->smokeCounter, 1);
  EXPECT_EQ(player->smokeCounter, 1);
  EXPECT_FLOAT_EQ(profile().screenTintTime, 0.3f);
  EXPECT_EQ(profile().screenTintColor, (eng::Color{0.7f, 0.7f, 0.7f, 1.0f}));
  // Only the engine object is destroyed, not the record. No later check of this screen can lower
  // the counters, so they have to be given back as it goes.
  eng::destroy(second->gameObj.get());
  frame();
  EXPECT_EQ(t->smokeCounter, 0) << "a screen's counts go with it";
  EXPECT_EQ(player->smokeCounter, 0);
}

// Times add up from the placing: the tank is still hidden at 3.4 s, no longer at 3.7 s, and the
// record has left its chunk by 4.05 s. The room on both sides of 3.5 s allows for the interval
// between checks.
TEST_F(AreaEffectsTest, TemporarySmokeStopsHidingHalfASecondBeforeItIsRemoved) {
  auto t = tank(kX, kY);
  MapMineSmoke::placeSmoke(kX, kY);
  auto smoke = filedAt(ObjFactory::SMOKE_SCREEN_TEMP, kX, kY);
  ASSERT_TRUE(smoke);
  EXPECT_TRUE(smoke->removeOnDeath);
  ASSERT_TRUE(smoke->gameObj);
  seconds(0.3f);
  EXPECT_EQ(t->smokeCounter, 1);
  seconds(3.1f);  // 3.4 s
  EXPECT_EQ(t->smokeCounter, 1);
  seconds(0.3f);  // 3.7 s
  EXPECT_EQ(t->smokeCounter, 0) << "thinned out";
  seconds(0.35f);
  EXPECT_FALSE(inChunk(smoke, kX, kY));
  EXPECT_FALSE(smoke->gameObj);
  // The count went down before the removal. Giving it back a second time here would take the
  // counter below 0.
  EXPECT_EQ(t->smokeCounter, 0);
}

// The tanks stand 0.05 cells inside and outside the reach, for the cloud at 1.30 cells along x and
// 1.40 along y. After four checks the cloud has taken 16 HP from either side, the temporary screen
// 24 from the player but 6 from an enemy.
TEST_F(AreaEffectsTest, ToxicAreasBurnEverySideOverTimeAndTintThePlayersScreen) {
  struct Case {
    std::string_view kind;
    float reach;          // cells
    float player, enemy;  // damage per 0.25 s
  };
  const Case cases[] = {
      {ObjFactory::TOXIC_CLOUD, 1.35f, 4.0f, 4.0f},
      {ObjFactory::TOXIC_SCREEN_TEMP, 1.0f, 6.0f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    if (c.kind == ObjFactory::TOXIC_SCREEN_TEMP) {
      // The placing call files the record and makes its engine object without the fixture, so the
      // record is added to records by hand. The clean-up at the end of the round goes through that
      // list.
      ToxicScreenTemp::place(kX, kY);
      records.push_back(filedAt(c.kind, kX, kY));
      frame();
    } else {
      live(c.kind, kX, kY);
    }
    auto inside = tank(kX + (c.reach - 0.05f) * kCell, kY);
    auto outside = tank(kX, kY + (c.reach + 0.05f) * kCell);
    auto smoked = tank(kX, kY - 0.2f * kCell);
    // The counter is set by hand, with no smoke screen near that would lower it again.
    smoked->smokeCounter = 1;
    movePlayer(kX - 0.3f * kCell, kY);
    // HP is filled up again so that the damage of the last round is not counted in this one.
    player->hp = player->hpMax;
    // Cleared so that a tint found later must come from this kind and not from the one before.
    profile().screenTintTime = 0.0f;
    // Four intervals of 0.25 s end at 1.0 s and a fifth would need 1.25 s, so 1.1 s keeps clear of
    // both.
    seconds(1.1f);  // four checks
    EXPECT_FLOAT_EQ(damageTaken(*inside), 4 * c.enemy);
    EXPECT_FLOAT_EQ(damageTaken(*player), 4 * c.player);
    EXPECT_EQ(damageTaken(*outside), 0.0f);
    EXPECT_EQ(damageTaken(*smoked), 0.0f) << "smoke protects";
    EXPECT_GT(profile().screenTintTime, 0.0f);
    EXPECT_EQ(profile().screenTintColor, (eng::Color{0.4323956f, 0.745283f, 0.0f, 1.0f}));
    for (const auto& r : records)
      if (r != player && r->gameObj) eng::destroy(r->gameObj.get());
    // The player was filed in SetUp before the areas and tanks, so keeping one record keeps the
    // player.
    records.resize(1);
    refill();
    frame();
  }
}

// It thickens over its first half second and thins over its last.
TEST_F(AreaEffectsTest, ToxicScreenRemovesItselfAfterFiveSeconds) {
  ToxicScreenTemp::place(kX, kY);
  auto screen = filedAt(ObjFactory::TOXIC_SCREEN_TEMP, kX, kY);
  ASSERT_TRUE(screen && screen->gameObj);
  // Finds the renderer anew at each call, on the screen's engine object or below it, so it can be
  // used only while that object exists.
  auto alpha = [&] {
    std::vector<eng::Renderer*> renderers;
    screen->gameObj->getComponentsInChildren(renderers);
    return renderers.at(0)->color().a;
  };
  seconds(0.25f);
  // Half of the first half second has gone by, so half of the full alpha is expected.
  const float thickening = alpha();
  seconds(1.75f);
  // Taken 2 s after the placing, clear of both fades: 115 / 255 * 0.75 is about 0.338. The later
  // values are compared with this one.
  const float full = alpha();
  // Three quarters of the template's own alpha, 0x73.
  EXPECT_NEAR(full, 115.0f / 255.0f * 0.75f, 1e-4f);
  EXPECT_NEAR(thickening / full, 0.5f, 0.05f);
  seconds(2.5f);
  EXPECT_NEAR(alpha() / full, 1.0f, 1e-4f) << "4.5 s: not thinning yet";
  // At 4.75 s half of the last half second is left. At 4.9 s, after the next step, it is 0.1 of
  // 0.5 s, a fifth.
  seconds(0.25f);
  EXPECT_NEAR(alpha() / full, 0.5f, 0.05f);
  seconds(0.15f);
  EXPECT_NEAR(alpha() / full, 0.2f, 0.05f);
  EXPECT_TRUE(inChunk(screen, kX, kY));
  seconds(0.2f);
  EXPECT_FALSE(inChunk(screen, kX, kY));
  EXPECT_FALSE(screen->gameObj);
}

// Once the state is set by hand, the test runs from 0 to 5.7 s: dense until 3 s, faint until 6 s.
// It ends before the cloud would turn dense again.
TEST_F(AreaEffectsTest, PeriodicCloudIsHarmfulForThreeSecondsThenFaintAndHarmlessForThree) {
  auto cloud = live(ObjFactory::TOXIC_CLOUD_PERIODIC, kX, kY);
  auto* b = cloud->gameObj.get()->getComponent<ToxicCloudPeriodic>();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->dps, 20.0f);
  EXPECT_GE(b->stateTimer, 0.7f);
  EXPECT_LT(b->stateTimer, 2.31f);
  // The cloud draws its starting time, so state, state timer and check timer are all set here.
  // Without that the times below would shift from run to run.
  b->isInDamageState = true;
  b->stateTimer = 0.0f;
  b->timeSinceCheck = 0.0f;
  auto t = tank(kX, kY);
  seconds(1.5f);
  EXPECT_FLOAT_EQ(b->alpha, 1.0f) << "fully dense between its fades";
  seconds(1.4f);
  // 2.9 s have passed, which is 11 checks of 0.25 s. 20 per second makes 5 per check, so 55 in
  // all, with one check more or less allowed.
  EXPECT_NEAR(damageTaken(*t), 11 * 5.0f, 5.0f) << "20 per second while dense";
  // About 0.1 s is left of the dense state, so alpha is near 0.5 + 0.5 * 0.1 / 0.5 = 0.6. The
  // timer itself is used so that rounding over many frames does not matter.
  EXPECT_FLOAT_EQ(b->alpha, 0.5f + 0.5f * (3.0f - b->stateTimer) / 0.5f);
  const float dense = damageTaken(*t);
  // Crosses the turn at 3 s. At most one more check can fall into the rest of the dense state, and
  // the total read here must then stay as it is.
  seconds(0.3f);
  const float atTurn = damageTaken(*t);
  EXPECT_LE(atTurn - dense, 5.0f);
  seconds(1.5f);
  EXPECT_FALSE(b->isInDamageState);
  EXPECT_FLOAT_EQ(b->alpha, 0.0f) << "faint";
  seconds(1.0f);
  EXPECT_FLOAT_EQ(damageTaken(*t), atTurn) << "harmless";
}

TEST_F(AreaEffectsTest, APeriodicCloudTurnsOverHalfASecondAtEachEndOfItsState) {
  auto cloud = live(ObjFactory::TOXIC_CLOUD_PERIODIC, kX, kY);
  auto* b = cloud->gameObj.get()->getComponent<ToxicCloudPeriodic>();
  ASSERT_NE(b, nullptr);
  struct Case {
    bool dense;
    float at, alpha;
  };
  // Both states have alpha 0.5 at their ends, so the turn makes no jump. A faint cloud goes from
  // 0.5 down to 0 in its first half second and back up in its last: 0.5 - 0.25 = 0.25 at 0.25 s. A
  // dense one goes up to 1 and back: 0.5 + (3 - 2.875) = 0.625 at 2.875 s.
  const Case cases[] = {
      {false, 0.25f, 0.25f},   {false, 0.5f, 0.0f},    {false, 2.5f, 0.0f},  {false, 2.75f, 0.25f},
      {false, 2.875f, 0.375f}, {true, 0.125f, 0.625f}, {true, 0.25f, 0.75f}, {true, 0.5f, 1.0f},
      {true, 1.5f, 1.0f},      {true, 2.5f, 1.0f},     {true, 2.75f, 0.75f}, {true, 2.875f, 0.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.dense ? "dense " : "faint ") << c.at);
    b->isInDamageState = c.dense;
    b->stateTimer = c.at;
    // A frame of no length works out alpha while the timer stays at the value just set.
    frame(0.0f);
    EXPECT_FLOAT_EQ(b->alpha, c.alpha);
  }
}

// The bigger point is probed at 1.00 and 1.10 cells, the smaller at 0.67 and 0.77, so each kind
// shows its own reach.
TEST_F(AreaEffectsTest, LavaBurnsWithinItsTemplatesReachAndTintsTheScreenOrange) {
  struct Case {
    std::string_view kind;
    float reach;
  };
  const Case cases[] = {{ObjFactory::LAVA_POINT, 1.05f}, {ObjFactory::LAVA_POINT_2, 0.72f}};
  float x = kX;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    live(c.kind, x, kY);
    auto in = tank(x + (c.reach - 0.05f) * kCell, kY);
    auto out = tank(x, kY + (c.reach + 0.05f) * kCell);
    movePlayer(x, kY - 0.3f * kCell);
    player->hp = player->hpMax;
    seconds(1.1f);
    EXPECT_FLOAT_EQ(damageTaken(*in), 16.0f);
    EXPECT_FLOAT_EQ(damageTaken(*player), 16.0f);
    EXPECT_EQ(damageTaken(*out), 0.0f);
    EXPECT_EQ(profile().screenTintColor, (eng::Color{0.8f, 0.3f, 0.0f, 1.0f}));
    // The next point lies 6 cells on, out of reach of this one, so nothing needs to be cleared
    // away between the rounds.
    x += 6 * kCell;
  }
}

// Two things must come together for a spit: the drawn interval has run out, and nobody has stood
// in the lava for a second. The first part keeps a tank in it and then lets it leave; the second
// sets both timers by hand.
TEST_F(AreaEffectsTest, LavaSpitsOnlyOnceEverybodyHasBeenOutForASecond) {
  live(ObjFactory::LAVA_POINT, kX, kY);
  auto t = tank(kX + 0.5f * kCell, kY);
  // Twice the longest interval of 3 s, so only the tank can be holding the spit back.
  seconds(6.0f);
  EXPECT_TRUE(scene().findComponents<LavaProj>().empty()) << "someone stands in it";
  t->updatePosition(kX + 5 * kCell, kY);
  seconds(0.9f);
  EXPECT_TRUE(scene().findComponents<LavaProj>().empty());
  LavaProj* blob = nullptr;
  // Stops at the frame in which the first blob shows up; four seconds are more than the longest
  // interval.
  for (int i = 0; i < 4 * 60 && blob == nullptr; ++i) {
    frame();
    if (auto blobs = scene().findComponents<LavaProj>(); !blobs.empty()) blob = blobs[0];
  }
  ASSERT_NE(blob, nullptr) << "spits within 1 to 3 s";
  EXPECT_EQ(blob->srcAlliance, Alliance::ATTACK_ALL);
  EXPECT_TRUE(blob->isHighFly && blob->hasGroundTarget);
  const float dist = ProjectMath::getDistance(kX, kY, blob->groundTarget.x, blob->groundTarget.y);
  EXPECT_GE(dist, 1.5f * kCell - 0.01f);
  EXPECT_LE(dist, 3.5f * kCell + 0.01f);
  EXPECT_NEAR(dist, blob->distToGroundTargetAtStart, 0.01f);

  // Right at the end of the quiet second: the shot is due, only the quiet decides.
  struct Quiet {
    float quietAfterFrame;
    bool spits;
  };
  const float dt = 1.0f / 60.0f;
  // The first point's blobs land at most 3.5 cells from it, so 10 cells away they cannot be taken
  // for those of the points tested here.
  float x = kX + 10 * kCell;
  for (const Quiet& q : {Quiet{0.97f, false}, Quiet{0.99f, false}, Quiet{1.01f, true}, Quiet{1.05f, true}}) {
    SCOPED_TRACE(q.quietAfterFrame);
    LavaPoint* point = live(ObjFactory::LAVA_POINT, x, kY)->gameObj->getComponent<LavaPoint>();
    ASSERT_NE(point, nullptr);
    frame();
    point->timeSinceShoot = point->shootInterval;
    // The frame below adds its own time first, so one frame is taken off. The timer then stands at
    // the wanted value, such as 0.99 or 1.01, when the lava decides.
    point->timeSinceSomeoneStayInLava = q.quietAfterFrame - dt;
    frame();
    int fromThisPoint = 0;
    // Blobs of the other points may be in the air too. The points are 6 cells apart, so a blob
    // less than half a cell from this one, in the frame of the shot, was spat here.
    for (LavaProj* b : scene().findComponents<LavaProj>()) {
      const eng::Vec2 at = b->transform().position();
      if (ProjectMath::getDistance(at.x, at.y, x, kY) < 0.5f * kCell) ++fromThisPoint;
    }
    EXPECT_EQ(fromThisPoint, q.spits ? 1 : 0);
    x += 6 * kCell;
  }
}

// Every draw must lie within the limits, and the forty together must spread over them. With an
// even draw, all forty missing the lowest quarter has a chance of 0.75 to the 40th power, about 1
// in 100000.
TEST_F(AreaEffectsTest, LavaDrawsItsSpitIntervalBetweenOneAndThreeSeconds) {
  // Both start outside the range on the wrong side, so the first draw replaces them.
  float lowest = 10.0f, highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    auto lava =
        live(ObjFactory::LAVA_POINT, kX + static_cast<float>(i % 8) * kCell, kY + static_cast<float>(i / 8) * kCell);
    const LavaPoint* point = lava->gameObj->getComponent<LavaPoint>();
    ASSERT_NE(point, nullptr);
    EXPECT_GE(point->shootInterval, 1.0f);
    EXPECT_LT(point->shootInterval, 3.0f);
    lowest = std::min(lowest, point->shootInterval);
    highest = std::max(highest, point->shootInterval);
  }
  EXPECT_LT(lowest, 1.5f);
  EXPECT_GT(highest, 2.5f);
}

TEST_F(AreaEffectsTest, LavaSpitsLandOneAndAHalfToThreeAndAHalfCellsAway) {
  for (int i = 0; i < 16; ++i)
    live(ObjFactory::LAVA_POINT, kX + static_cast<float>(i % 4) * 8 * kCell,
         kY + static_cast<float>(i / 4) * 8 * kCell);
  std::set<LavaProj*> seen;
  float farthest = 0.0f;
  for (int f = 0; f < 4 * 60; ++f) {
    frame();
    for (LavaProj* blob : scene().findComponents<LavaProj>()) {
      // A blob is in the scene for many frames, but its distance is fixed at the start. The set
      // lets each one be checked and counted once.
      if (!seen.insert(blob).second) continue;
      EXPECT_GE(blob->distToGroundTargetAtStart, 1.5f * kCell - 0.01f);
      EXPECT_LE(blob->distToGroundTargetAtStart, 3.5f * kCell + 0.01f);
      farthest = std::max(farthest, blob->distToGroundTargetAtStart);
    }
  }
  EXPECT_GE(seen.size(), 16u) << "each spits within 1 to 3 s";
  // Shows that the distance is really drawn: a fixed one of 1.5 cells would pass the two limits
  // above.
  EXPECT_GT(farthest, 2.5f * kCell);
}

TEST_F(AreaEffectsTest, SlowAreasSlowByDistanceAndTheSpeedComesBackSoonAfterLeaving) {
  struct Case {
    std::string_view kind;
    float dx, dy;  // cells
    float slowed;
  };
  // 0.35 means that 35 percent of the speed is left, 1 that nothing is slowed. Offsets of 0.5 and
  // 0.6 are 0.78 cells in a straight line, in the outer ring of the first area. The second takes
  // 0.65 and 0.65 in full although that is 0.92 cells away.
  const Case cases[] = {
      {ObjFactory::SLOW_AREA, 0.7f, 0.0f, 0.35f},
      {ObjFactory::SLOW_AREA, 0.5f, 0.6f, 0.55f},
      {ObjFactory::SLOW_AREA, 1.06f, 0.0f, 1.0f},
      {ObjFactory::SLOW_AREA_2, 0.65f, 0.65f, 0.4f},
      {ObjFactory::SLOW_AREA_2, 0.71f, 0.0f, 1.0f},
      // The first area measures straight distance: full within 0.75 cells, some within 1.05.
      {ObjFactory::SLOW_AREA, 0.74f, 0.0f, 0.35f},
      {ObjFactory::SLOW_AREA, 0.76f, 0.0f, 0.55f},
      {ObjFactory::SLOW_AREA, 1.04f, 0.0f, 0.55f},
      {ObjFactory::SLOW_AREA, 0.6f, 0.6f, 0.55f},
      {ObjFactory::SLOW_AREA, 0.75f, 0.75f, 1.0f},
      // The second tests each axis against 0.7 cells.
      {ObjFactory::SLOW_AREA_2, 0.69f, -0.69f, 0.4f},
      {ObjFactory::SLOW_AREA_2, 0.69f, 0.71f, 1.0f},
  };
  scene().createObject("life")->addComponent<LifeController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
    auto areaObj = live(c.kind, kX, kY);
    auto t = tank(kX + c.dx * kCell, kY + c.dy * kCell);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(t->slowDownEffect, c.slowed);
    // 5 cells are beyond both areas, so no check renews the slowing. It must still hold after 0.05
    // s and be gone after 0.35 s.
    t->updatePosition(kX + 5 * kCell, kY);
    seconds(0.05f);
    EXPECT_FLOAT_EQ(t->slowDownEffect, c.slowed) << "lasts a little past the check";
    seconds(0.3f);
    EXPECT_FLOAT_EQ(t->slowDownEffect, 1.0f);
    eng::destroy(areaObj->gameObj.get());
    records.resize(1);
    refill();
    frame();
  }
}

// An effect that is renewed at every check would ring without end if each refresh played the
// sound. It rings when it is new, or when less than 0.3 s was left at the refresh, as 0.31 and
// 0.29 show.
TEST_F(AreaEffectsTest, AProtectionRingsAgainOnlyWhenRefreshedLateAndFadesOutOverItsLastMoments) {
  data().scene = ScenesTracker::GAME;
  Instance::GET().camEdgesTracker.setRect(kX - 10 * kCell, kY - 10 * kCell, kX + 10 * kCell, kY + 10 * kCell);
  auto shieldSounds = [&] {
    int n = 0;
    for (SoundEffect* s : scene().findComponents<SoundEffect>()) n += s->kind == SoundKind::SHIELD ? 1 : 0;
    return n;
  };
  auto t = tank(kX, kY);
  DefPointEffect::createOrUpdate(t, 2.5f);
  frame();
  ASSERT_EQ(shieldSounds(), 1) << "rings when it comes";
  auto* effect = scene().findComponent<DefPointEffect>();
  ASSERT_NE(effect, nullptr);
  struct Case {
    float left;
    int rings;
  };
  for (const Case c : {Case{0.31f, 0}, Case{0.29f, 1}, Case{2.0f, 0}}) {
    SCOPED_TRACE(c.left);
    // No frame runs between the two counts, so a sound that ends cannot cover up one that starts.
    const int before = shieldSounds();
    effect->lifeTime = c.left;
    DefPointEffect::createOrUpdate(t, 2.5f);
    EXPECT_EQ(shieldSounds() - before, c.rings);
    EXPECT_FLOAT_EQ(effect->lifeTime, 2.5f);
  }

  // It fades out over its last 0.6 s, down to nothing: a quarter left at 0.15 s.
  ASSERT_TRUE(effect->firstRenderer && effect->secondRenderer);
  // The share is the time left over 0.6 s, at most 1: 0.3 / 0.6 is a half. It scales each
  // renderer's own full alpha, and these may differ.
  for (auto [left, share] : {std::pair{0.9f, 1.0f}, {0.3f, 0.5f}, {0.15f, 0.25f}}) {
    SCOPED_TRACE(left);
    effect->lifeTime = left + 1.0f / 60.0f;  // one frame's time is taken first
    frame();
    EXPECT_NEAR(effect->firstRenderer->color().a, effect->firstAlpha * share, 1e-3f);
    EXPECT_NEAR(effect->secondRenderer->color().a, effect->secondAlpha * share, 1e-3f);
  }
}

// The pad reaches further than 0.6 cells, where the tank stands, but not to 0.7 along an axis or
// 0.71 across a corner. Its protection is an effect on the record, so it outlives the visit until
// its own time runs out.
TEST_F(AreaEffectsTest, ProtectionPadCutsDamageWhileStoodOnAndForTwoAndAHalfSecondsAfter) {
  auto pad = live(ObjFactory::DEF_POINT, kX, kY);
  eng::GameObject* go = pad->gameObj.get();
  auto shown = [&](const char* child) { return go->findChild(child)->getComponent<eng::Renderer>()->enabled(); };
  EXPECT_TRUE(shown("on"));
  auto drone = filed(ObjFactory::DRON_01, kX, kY);
  auto t = tank(kX + 0.6f * kCell, kY);
  auto beside = tank(kX, kY - 0.7f * kCell);
  auto corner = tank(kX - 0.5f * kCell, kY + 0.5f * kCell);  // 0.71 cells in a straight line
  seconds(0.2f);
  EXPECT_FALSE(beside->extras.contains(DefPointEffect::key)) << "0.65 cells at most";
  EXPECT_FALSE(corner->extras.contains(DefPointEffect::key));
  beside->updatePosition(kX + 5 * kCell, kY + 5 * kCell);
  corner->updatePosition(kX - 5 * kCell, kY + 5 * kCell);
  EXPECT_FALSE(drone->extras.contains(DefPointEffect::key)) << "flying records are not protected";
  ASSERT_TRUE(t->extras.contains(DefPointEffect::key));
  EXPECT_FALSE(shown("on"));
  EXPECT_TRUE(shown("off"));
  HitController::hit(100.0f, *t, DamageOwner::EMPTY);
  // 100 points arrive as 30: the protection takes off 70 percent.
  EXPECT_FLOAT_EQ(damageTaken(*t), 30.0f);

  t->updatePosition(kX + 3 * kCell, kY);
  seconds(0.2f);
  EXPECT_TRUE(shown("on"));
  auto* effect = scene().findComponent<DefPointEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->transform().position().x, t->x) << "follows its record";
  // The last refresh came before the tank left, so at most about 0.4 s of the 2.5 s remain. That
  // is a share of 0.4 / 0.6, or 0.67, and less if the last check was a little earlier.
  seconds(1.9f);  // 2.1 s after leaving
  ASSERT_TRUE(t->extras.contains(DefPointEffect::key));
  const float alpha = effect->firstRenderer.get()->color().a / effect->firstAlpha;
  EXPECT_GT(alpha, 0.2f);
  EXPECT_LT(alpha, 0.95f) << "fades in its last 0.6 s";
  seconds(0.5f);
  EXPECT_FALSE(t->extras.contains(DefPointEffect::key));
  EXPECT_EQ(scene().findComponent<DefPointEffect>(), nullptr);
  HitController::hit(100.0f, *t, DamageOwner::EMPTY);
  // Damage adds up: the 30 from before and now the full 100.
  EXPECT_FLOAT_EQ(damageTaken(*t), 130.0f);
}

// In each edition an enemy takes one pickup and the player another. Both pickups are used up, but
// only the second may change the time scales.
TEST_F(AreaEffectsTest, TimeSlowSlowsTheWorldWithTheEditionsNumbersOnlyForThePlayer) {
  struct Case {
    bool levels;
    float slow, fast, remains;
  };
  for (const Case c : {Case{true, 0.4f, 1.2f, 3.0f}, Case{false, 0.3f, 1.4f, 2.5f}}) {
    SCOPED_TRACE(c.levels ? "levels" : "open world");
    BuildConfig::IS_LEVELS = c.levels;
    TimeController& time = Instance::GET().timeController;
    // Starts each round at normal speed, so the enemy's pickup is not judged by a scale left from
    // the round before.
    time.reset();
    auto byEnemy = live(ObjFactory::TIME_SLOW, kX + 4 * kCell, kY);
    tank(kX + 4 * kCell, kY + 0.2f * kCell);
    frames(6);
    ASSERT_TRUE(byEnemy->isDeath);
    EXPECT_FLOAT_EQ(time.scaleTarget, 1.0f) << "only the player slows time";

    auto pickup = live(ObjFactory::TIME_SLOW, kX, kY);
    movePlayer(kX + 0.3f * kCell, kY);
    frames(6);
    ASSERT_TRUE(pickup->isDeath);
    EXPECT_FLOAT_EQ(time.scaleTarget, c.slow);
    EXPECT_FLOAT_EQ(time.playerScaleUnscaledTarget, c.fast);
    EXPECT_FLOAT_EQ(time.remains, c.remains);
    ASSERT_TRUE(player->extras.contains(TimeEffect::key));
    auto* effect = scene().findComponent<TimeEffect>();
    ASSERT_NE(effect, nullptr);
    // The six frames since the pickup have already used up to 0.1 s of it.
    EXPECT_NEAR(effect->lifeTime, c.remains, 0.2f);
    // Were the effect counted in slowed time, 3 s at a scale of 0.4 would last 7.5 s and the key
    // would still be there.
    seconds(c.remains + 0.1f);
    EXPECT_FALSE(player->extras.contains(TimeEffect::key)) << "counts real time";
    // Sent away again, or the player would stand on the next round's pickup the moment it is
    // filed.
    movePlayer(kX - 8 * kCell, kY);
    records.resize(1);
    refill();
    frame();
  }
  // The controller belongs to the shared Instance, so a slowed scale would carry over into later
  // tests.
  Instance::GET().timeController.reset();
}

TEST_F(AreaEffectsTest, ShellsLayRealScreensAndTheMarkersGrowOrShrinkAwayInASecond) {
  // Takes out the recording sink. The calls below then reach the real effects, which file records
  // and make engine objects.
  WeaponFx::set(nullptr);
  WeaponFx::get().placeSmoke(kX, kY);
  WeaponFx::get().placeToxicScreen(kX + 3 * kCell, kY);
  auto smoke = filedAt(ObjFactory::SMOKE_SCREEN_TEMP, kX, kY);
  auto toxic = filedAt(ObjFactory::TOXIC_SCREEN_TEMP, kX + 3 * kCell, kY);
  ASSERT_TRUE(smoke && toxic);
  EXPECT_TRUE(smoke->gameObj && toxic->gameObj);
  EXPECT_TRUE(smoke->removeOnDeath && toxic->removeOnDeath);

  WeaponFx::get().artSetEffect(kX, kY, true);
  WeaponFx::get().artSetEffect(kX, kY, false);
  MineSetEffect::create(kX, kY);
  MineSetEffect2::create(kX, kY);
  frame();
  ASSERT_EQ(scene().findComponents<ArtSetEffect>().size(), 2u);
  // The lookup finds the markers of both create calls, so the second sort counts as a
  // MineSetEffect too.
  ASSERT_EQ(scene().findComponents<MineSetEffect>().size(), 2u);
  seconds(0.45f);  // 0.47 s old
  ArtSetEffect* art = scene().findComponent<ArtSetEffect>();
  EXPECT_NEAR(art->transform().localScale().x, 1.37f, 0.03f);
  EXPECT_FLOAT_EQ(art->alpha, 1.0f);
  EXPECT_NEAR(scene().findComponent<MineSetEffect>()->transform().localScale().x, 0.49f, 0.03f);
  // About 0.77 s old now: 0.23 of the last 0.5 s are left, a share of 0.47. The last step below
  // takes the age past 1 s.
  seconds(0.3f);
  EXPECT_NEAR(art->alpha, 0.5f, 0.05f) << "fades over its last half second";
  seconds(0.3f);
  EXPECT_TRUE(scene().findComponents<ArtSetEffect>().empty());
  EXPECT_TRUE(scene().findComponents<MineSetEffect>().empty());
}

}  // namespace
