// Towers, the bunker and the training target on their real templates: firing at a
// target in range, the twin gun's magazine, hiding at death and showing again, the
// station towers' starting turret in the levels hub, and the target's huge HP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "game/GameComponents.h"
#include "game/actors/PassiveTarget.h"
#include "game/actors/Tower150.h"
#include "game/combat/HitController.h"
#include "game/combat/TargetSearcher.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/core/Settings.h"
#include "game/objects/BaseObj.h"
#include "game/weapons/WeaponFx.h"
#include "game/weapons/WeaponRange.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"

namespace {

constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
// The centre of a chunk in region (3, 3).
constexpr float kX = 80 * 124.0f + 62.0f;
// Both coordinates come to 80 * 124 + 62 = 9982.
constexpr float kY = kX;
// Length of every simulated step in seconds; the timing checks below allow an error of about one
// step.
constexpr float kDt = 0.02f;

// Counts shots: sounds played at a muzzle next to (kX, kY), not the impacts at the target.
class ShotCounter : public WeaponFx {
 public:
  void sound(Sound kind, float x, float y, float) override {
    // The targets stand three cells or more from the tower, so a radius of one cell separates
    // muzzle from impact. The destruction sound is left out because it can come from the tower's
    // own place without a shot.
    if (kind != Sound::DESTROY_01 && ProjectMath::getDistance(x, y, kX, kY) < C) ++shots;
  }
  // Runs on through a whole test without a reset; untilShot() compares it with the count at its
  // own start.
  int shots = 0;
};

class TowersTest : public EngineFixture {
 protected:
  // Shared state is reset before anything is built on it, and the regions are added before chunks
  // are looked up by position. The nine regions surround (3, 3), and the chunks within 12 cells of
  // the tower are made active, which covers every distance used around it.
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    TargetSearcher::resetForTests();
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    WeaponFx::set(&fx);
    for (int rx = 2; rx <= 4; ++rx)
      for (int ry = 2; ry <= 4; ++ry) data().regions.add(std::make_shared<Region>(rx, ry));
    for (float dx = -12 * C; dx <= 12 * C; dx += C)
      for (float dy = -12 * C; dy <= 12 * C; dy += C) data().getChunkForPosition(kX + dx, kY + dy)->isActive = true;
  }
  // The counter is detached only after the engine is torn down, so sounds played during the
  // teardown still reach a live object.
  void TearDown() override {
    records.clear();
    EngineFixture::TearDown();
    WeaponFx::set(nullptr);
    Instance::resetForTests();
    Settings::reset();
    BuildConfig::reset();
  }
  static GameData& data() { return Instance::GET().gameData; }

  // Makes a record without an engine object. The near list is refilled from all records, so a
  // target added after a tower leaves both in it; the new record must be stored before the refill
  // or it would be missing.
  std::shared_ptr<BaseObj> placed(std::string_view kind, float x, float y) {
    auto obj = ObjFactory::create(kind, x, y);
    obj->updateBaseChunk();
    records.push_back(obj);
    NearestCache& cache = data().nearestInteractable;
    cache.prepareToFill();
    for (const auto& r : records) cache.add(r);
    cache.endFill();
    return obj;
  }
  // Also makes the engine object and runs one frame, so the behaviour has been updated once before
  // the test looks at it. EXPECT is used because a fatal assertion cannot stand in a function that
  // returns a value.
  std::shared_ptr<BaseObj> live(std::string_view kind, float x, float y) {
    auto obj = placed(kind, x, y);
    EXPECT_NE(obj->getOrCreate(), nullptr) << kind;
    frame(kDt);
    return obj;
  }
  // Frames until the next shot; the time it took, or a negative number after limit seconds.
  float untilShot(float limit) {
    const int before = fx.shots;
    // Time starts at one step, so the frame that brings the shot is counted: a shot in the
    // fifteenth frame gives 0.3.
    for (float t = kDt; t <= limit; t += kDt) {
      frame(kDt);
      if (fx.shots > before) return t;
    }
    return -1.0f;
  }
  // Null for a tower without a part of that name; callers check before using it.
  static eng::GameObject* top(const BaseObj& tower) { return tower.gameObj->findChild("top"); }
  // One enabled renderer is enough for true, so false means that every part is hidden.
  static bool drawn(const BaseObj& obj) {
    std::vector<eng::Renderer*> all;
    obj.gameObj->getComponentsInChildren<eng::Renderer>(all, true);
    for (eng::Renderer* r : all)
      if (r->enabled()) return true;
    return false;
  }

  ShotCounter fx;
  std::vector<std::shared_ptr<BaseObj>> records;
};

TEST_F(TowersTest, TowersFireAtAPlayerInRangeOnly) {
  struct Case {
    std::string_view kind;
    float range;
  };
  const Case cases[] = {
      {ObjFactory::ENEMY_50_TOWER, WeaponRange::MEDIUM()},
      {ObjFactory::ENEMY_50_TOWER_3, WeaponRange::MEDIUM()},
      {ObjFactory::ENEMY_TOWER_2, WeaponRange::LARGE()},
      {ObjFactory::ENEMY_ROCKET_TOWER, WeaponRange::MEDIUM_PLUS()},
      {ObjFactory::ENEMY_150_TOWER, WeaponRange::EXTRA_LARGE()},
      {ObjFactory::BUNKER_01, WeaponRange::MEDIUM_PLUS()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind));
    // Drops the previous pair, so the near list refilled for the next tower does not hold the old
    // target.
    records.clear();
    auto tower = live(c.kind, kX, kY);
    // The same target stands 0.2 cells beyond the reach and is then moved to 0.2 cells inside it,
    // so distance is the only thing that changes between silence and fire. It is straight above
    // the tower, which is why the turret should end near 90 degrees.
    auto target = placed(ObjFactory::PLAYER, kX, kY + c.range + 0.2f * C);
    target->isPlayer = true;
    // Below zero means that no shot came within the three seconds.
    EXPECT_LT(untilShot(3.0f), 0.0f) << "out of range";
    target->updatePosition(kX, kY + c.range - 0.2f * C);
    EXPECT_GT(untilShot(4.0f), 0.0f) << "in range";
    if (eng::GameObject* t = top(*tower)) {
      EXPECT_NEAR(ProjectMath::getClosestRotationToTarget(t->transform().rotation(), 90.0f), 0.0f, 10.0f)
          << "turret on the target";
    }
    eng::destroy(tower->gameObj.get());
    frame(kDt);
  }
}

TEST_F(TowersTest, EachKindsReachAndRhythmInTheLevelsEdition) {
  struct Case {
    const char* kind;
    float cells;  // reach: medium 4.7, medium plus 4.8, large 5.1, extra large 5.5
    // Waits between successive shots, counted from the first one. The last row, 0.25, 0.25, 1.5,
    // is three quick shots and then a long reload; 0.3, 1.1, 0.3 is a magazine of two.
    std::vector<float> gaps;
  };
  const Case cases[] = {
      {"FFAA06FF", 4.7f, {1.2f, 1.2f, 1.2f}},   {"FFAA08FF", 4.7f, {1.2f, 1.2f, 1.2f}},
      {"FFAA07FF", 4.7f, {0.3f, 1.1f, 0.3f}},   {"FEAA08FF", 5.1f, {0.35f, 2.0f, 0.35f}},
      {"FFAA03FF", 4.8f, {1.6f, 1.6f, 1.6f}},   {"FFAA05FF", 5.5f, {2.0f, 2.0f, 2.0f}},
      {"FFAA02FF", 4.8f, {0.25f, 0.25f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    records.clear();
    auto tower = live(c.kind, kX, kY);
    // A narrow margin pins the reach down: for 4.7 cells the target is ignored at 4.75 and shot at
    // from 4.65.
    auto target = placed(ObjFactory::PLAYER, kX, kY + (c.cells + 0.05f) * C);
    target->isPlayer = true;
    target->hp = target->hpMax = 1e6f;  // outlives every shot
    EXPECT_LT(untilShot(3.0f), 0.0f) << "just out of reach";
    target->updatePosition(kX, kY + (c.cells - 0.05f) * C);
    ASSERT_GT(untilShot(4.0f), 0.0f) << "just in reach";
    // Each call starts right after the frame of the previous shot, so the time it returns is the
    // gap itself.
    for (float gap : c.gaps) EXPECT_NEAR(untilShot(3.0f), gap, kDt + 0.001f);
    eng::destroy(tower->gameObj.get());
    frame(kDt);
  }
}

TEST_F(TowersTest, TwinTowerFiresTwoShotsThenWaitsForTheFullReload) {
  live(ObjFactory::ENEMY_50_TOWER_2, kX, kY);
  placed(ObjFactory::PLAYER, kX + 3 * C, kY)->isPlayer = true;
  ASSERT_GT(untilShot(4.0f), 0.0f);
  const float second = untilShot(2.0f);
  EXPECT_NEAR(second, 0.3f, kDt + 0.001f);
  const float third = untilShot(3.0f);
  EXPECT_GE(third, 1.1f);
  // The reload may start anew after the second shot or take in part of the gap before it, so the
  // wait is bounded and not fixed: from 1.1 to 1.1 + 0.3 + 0.04 = 1.44 seconds.
  EXPECT_LE(third, 1.1f + 0.3f + 2 * kDt);
  EXPECT_NEAR(untilShot(2.0f), 0.3f, kDt + 0.001f) << "a full magazine again";
}

TEST_F(TowersTest, ADeadTowerHidesAndComesBackWhereItWasWithItsTurretAngle) {
  auto tower = live(ObjFactory::ENEMY_50_TOWER, kX, kY);
  // The turret and collider pointers are kept across death and return, which works because the
  // tower is hidden and not destroyed.
  eng::GameObject* turret = top(*tower);
  ASSERT_NE(turret, nullptr);
  const float angle = turret->transform().rotation();
  auto* collider = tower->gameObj->getComponent<eng::Collider2D>();
  HitController::makeDeath(*tower);
  frame(kDt);
  EXPECT_FALSE(drawn(*tower));
  EXPECT_FALSE(collider->enabled());

  tower->isDeath = false;
  frame(kDt);
  EXPECT_TRUE(drawn(*tower));
  EXPECT_TRUE(collider->enabled());
  EXPECT_FLOAT_EQ(turret->transform().rotation(), angle);
  EXPECT_EQ(tower->gameObj->transform().position(), (eng::Vec2{kX, kY}));
}

TEST_F(TowersTest, StationTowersInTheHubStartLookingAwayFromTheHubStart) {
  // Set before any tower is made, since the starting angle is chosen for the scene in force.
  data().scene = ScenesTracker::LEVELS_MENU;
  const Player& p = Instance::GET().player;
  for (std::string_view kind : {ObjFactory::STATION_TOWER, ObjFactory::STATION_TOWER_2}) {
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(std::string(kind) + " #" + std::to_string(i));
      const float x = p.playerLevelsMenuStartX + 4 * C;
      // Even rounds stand below the start and odd ones above it, each 4 cells to the right. The
      // direction away from the start is then 315 degrees for (4, -4) and 45 for (4, 4).
      const float y = p.playerLevelsMenuStartY + (i % 2 ? 4 : -4) * C;
      auto tower = live(kind, x, y);
      const float away = i % 2 ? 45.0f : 315.0f;
      // The starting angle may vary by up to 20 degrees to either side, hence the range and the
      // ten rounds per kind. The shortest turn keeps the comparison right near a full circle.
      const float off = ProjectMath::getClosestRotationToTarget(away, top(*tower)->transform().rotation());
      EXPECT_GE(off, -20.0f);
      EXPECT_LT(off, 20.0f);
      eng::destroy(tower->gameObj.get());
    }
  }
}

TEST_F(TowersTest, TheTrainingTargetTakesAnyHitAndHidesOnlyWhenMadeDead) {
  for (bool levels : {true, false}) {
    SCOPED_TRACE(levels);
    BuildConfig::IS_LEVELS = levels;
    auto target = live(ObjFactory::PASSIVE_TARGET, kX, kY);
    EXPECT_GE(target->hpMax, 9999999.0f);
    EXPECT_GE(target->shieldMax, 9999999.0f);
    // The hits add up to 100 * 50000 = 5000000, less than the hp maximum alone, so the target must
    // live even if the shield took nothing.
    for (int i = 0; i < 100; ++i) HitController::hit(50000.0f, *target, DamageOwner::PLAYER);
    EXPECT_FALSE(target->isDeath);

    auto* collider = target->gameObj->getComponent<eng::Collider2D>();
    // Kills it directly, without going through hp, as the hits above cannot.
    HitController::makeDeath(*target);
    frame(kDt);
    EXPECT_FALSE(drawn(*target));
    EXPECT_FALSE(collider->enabled());
    target->isDeath = false;
    frame(kDt);
    EXPECT_TRUE(drawn(*target));
    EXPECT_TRUE(collider->enabled());
    eng::destroy(target->gameObj.get());
    frame(kDt);
  }
}

TEST_F(TowersTest, TheTrainingTargetShowsItsNameOrItsLifeBar) {
  for (bool texts : {true, false}) {
    SCOPED_TRACE(texts);
    // Chosen before the target is made, because the label is expected to exist once live()
    // returns.
    Settings::textsOnBuildings = texts;
    auto target = live(ObjFactory::PASSIVE_TARGET, kX, kY);
    auto* behaviour = target->gameObj->getComponent<PassiveTarget>();
    // A separate copy of the reference, since the behaviour is gone by the last check; it must
    // read as empty once the label is destroyed.
    eng::ObjRef label = behaviour->textBubble;
    EXPECT_EQ(static_cast<bool>(label), texts);
    // The smallest loss that leaves the target damaged; after it the life bar must appear, but
    // only when the name is not shown.
    target->hp -= 1.0f;
    frame(kDt);
    EXPECT_EQ(static_cast<bool>(behaviour->lifeIndicator.indicatorObj), !texts);
    if (texts) {
      EXPECT_FLOAT_EQ(label->transform().position().y, kY + C);
    }
    eng::destroy(target->gameObj.get());
    frame(kDt);
    EXPECT_FALSE(label) << "the label goes with the target";
  }
}

}  // namespace
