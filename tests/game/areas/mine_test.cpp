// Map mines and the aid kit on their real templates: what sets a mine off and who it
// hurts, the fade-in as the player approaches, the one-shot gun mines and the player's
// turret in both editions, the smoke mine's screen, the air strike's run, and healing.
#include <gtest/gtest.h>

#include <set>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/actors/air/FlyOver.h"
#include "game/areas/MapMine.h"
#include "game/areas/MapMineAirStrike.h"
#include "game/areas/MapMineGun.h"
#include "game/areas/area_fixture.h"
#include "game/projectiles/BulletShells.h"
#include "game/projectiles/Bullets.h"
#include "game/projectiles/Rockets.h"
#include "game/weapons/WeaponRange.h"

namespace {

// Brings records and the player into reach of mines, air strikes and aid kits and checks what
// follows: damage, sounds, projectiles and whether the record is dead, hidden or gone from its
// chunk. A mine is filed and started with live and given longer than one check of 0.2 s; sounds
// and explosions are then read from fx and projectiles from the scene. Whom some mines attack
// depends on the shared flag IS_LEVELS, so tests that compare the editions set it before the mine
// acts. Projectiles stay in the scene between rounds, so a test that counts them again first
// destroys the old ones.
class MineTest : public AreaTest {
 protected:
  // Uses the chunk index kept in the record rather than its position, and answers false when there
  // is no such chunk.
  static bool filedInChunk(const std::shared_ptr<BaseObj>& obj) {
    Chunk* chunk = data().getChunkForIndex(obj->chunkIndexX, obj->chunkIndexY);
    if (chunk == nullptr) return false;
    const auto& list = chunk->objects();
    return std::find(list.begin(), list.end(), obj) != list.end();
  }
  // Reads the renderer on the mine's own engine object, not one on a child, so that object must
  // exist.
  static float mainAlpha(const BaseObj& obj) { return obj.gameObj.get()->getComponent<eng::Renderer>()->color().a; }
  static bool mainShown(const BaseObj& obj) { return obj.gameObj.get()->getComponent<eng::Renderer>()->enabled(); }
  // Where a projectile set off: it flies straight, so back along its heading by what it has flown.
  static eng::Vec2 startOf(BaseProj& p) {
    const eng::Vec2 at = p.transform().position();
    return {at.x - p.traveledDist * p.cos, at.y - p.traveledDist * p.sin};
  }
};

// The first group must leave the mine alone, each record for its own reason, although all but the
// far tank are close by. Then a at 0.69 cells and far at 0.707 close in on the reach from both
// sides.
TEST_F(MineTest, LandMineIgnoresFlyingDeadAndStillSceneryAndHitsEveryTriggerInReachOnce) {
  auto mine = live(ObjFactory::MAP_MINE, kX, kY);
  auto drone = filed(ObjFactory::DRON_01, kX + 0.1f * kCell, kY);
  // HP equal to its maximum, so that comparing the two at the end shows whether the blast touched
  // the drone.
  drone->hp = drone->hpMax = 1000.0f;
  tank(kX, kY + 0.1f * kCell)->isDeath = true;
  filed(ObjFactory::DECOR_STONE, kX + 0.45f * kCell, kY);  // stones need 0.4 cells
  filed(ObjFactory::TOXIC_CLOUD, kX, kY);                  // neutral and not pushable
  auto far = tank(kX + 0.5f * kCell, kY + 0.5f * kCell);   // 0.707 cells
  // Several checks go by, so a mine that is still alive has passed over these records and not just
  // missed its turn.
  seconds(0.5f);
  ASSERT_FALSE(mine->isDeath);
  EXPECT_EQ(damageTaken(*far), 0.0f);

  // Both tanks are filed with no frame in between, so the same check finds them. With a frame
  // between, the first could set the mine off before the second was there.
  auto a = tank(kX + 0.69f * kCell, kY);
  // Offsets of 0.3 and 0.4 make 0.5 cells in a straight line.
  auto b = tank(kX - 0.3f * kCell, kY + 0.4f * kCell);
  seconds(0.2f);
  EXPECT_TRUE(mine->isDeath);
  EXPECT_FLOAT_EQ(damageTaken(*a), 150.0f);
  EXPECT_FLOAT_EQ(damageTaken(*b), 150.0f);
  EXPECT_EQ(damageTaken(*far), 0.0f);
  EXPECT_EQ(drone->hp, drone->hpMax);
  // Two tanks are hit, but it is one blast with one sound and one explosion.
  EXPECT_EQ(fx.count(WeaponFx::Sound::DESTROY_01), 1);
  ASSERT_EQ(fx.count(WeaponFx::Effect::EXPLOSION_04), 1);
  EXPECT_FLOAT_EQ(fx.effects.back().x, kX);
  frame();
  EXPECT_FALSE(mainShown(*mine)) << "hidden once dead";

  // Tank a still stands in reach, so a mine that went on checking would hit it again.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(damageTaken(*a), 150.0f) << "a dead mine hits no more";
}

// Smoke keeps the damage off but does not keep a record from setting off the mine: the two are
// decided apart from each other.
TEST_F(MineTest, PushedStoneSetsOffAMineWithinItsOwnReachAndSmokeProtects) {
  auto mine = live(ObjFactory::MAP_MINE, kX, kY);
  auto hidden = tank(kX + 0.3f * kCell, kY);
  hidden->smokeCounter = 1;
  seconds(0.3f);
  EXPECT_TRUE(mine->isDeath) << "a tank in smoke still sets it off";
  EXPECT_EQ(damageTaken(*hidden), 0.0f) << "but takes no damage";

  auto mine2 = live(ObjFactory::MAP_MINE, kX + 4 * kCell, kY);
  // 0.39 cells from the second mine, just within the 0.4 a stone needs. In the test above one at
  // 0.45 did nothing.
  filed(ObjFactory::DECOR_STONE, kX + 4.39f * kCell, kY);
  seconds(0.3f);
  EXPECT_TRUE(mine2->isDeath);
}

// The mine shows itself with the player 3.4 cells away and hides again at 3.6. The fade takes
// time: after 0.2 s it is part of the way, after 0.5 s complete.
TEST_F(MineTest, HiddenMineFadesInNearThePlayerAndStartsHiddenAgainAfterResurrection) {
  auto mine = live(ObjFactory::MAP_MINE, kX, kY);
  EXPECT_FLOAT_EQ(mainAlpha(*mine), 0.0f);
  movePlayer(kX - 3.4f * kCell, kY);
  seconds(0.2f);
  const float half = mainAlpha(*mine);
  EXPECT_GT(half, 0.4f);
  EXPECT_LT(half, 0.8f);
  seconds(0.3f);
  EXPECT_FLOAT_EQ(mainAlpha(*mine), 1.0f);
  movePlayer(kX - 3.6f * kCell, kY);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(mainAlpha(*mine), 0.0f);

  mine->isDeath = true;
  frame();
  EXPECT_FALSE(mainShown(*mine));
  mine->isDeath = false;
  // The player is taken far off before the mine comes back, so nothing fades it in and the alpha
  // read is the one it starts with.
  movePlayer(kX + 20 * kCell, kY);
  frame();
  EXPECT_TRUE(mainShown(*mine));
  EXPECT_FLOAT_EQ(mainAlpha(*mine), 0.0f);
}

// In the levels round the two tanks are in range but must be passed over, and the shot comes only
// once the player is near. In the open-world round the tank that was filed first draws it.
TEST_F(MineTest, GunMineShootsOnceAtTheFirstTargetInRangeAndInLevelsOnlyAtThePlayer) {
  struct Case {
    bool levels;
    bool shootsEnemy;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.levels ? "levels" : "open world");
    BuildConfig::IS_LEVELS = c.levels;
    fx.sounds.clear();
    // The second round uses a place 6 cells on, away from the first round's mine.
    const float x = kX + (c.levels ? 0.0f : 6.0f) * kCell;
    auto mine = live(ObjFactory::MAP_MINE_GUN, x, kY);
    tank(x + 1.9f * kCell, kY);
    // In range as well, but on the other side and filed later. A mine that fired at both would
    // leave a second bullet, and one that chose this tank would have its muzzle to the west.
    tank(x - 1.95f * kCell, kY);
    seconds(0.25f);  // a check is due within 0.2 s
    EXPECT_EQ(fx.count(WeaponFx::Sound::SHOOT_01), c.shootsEnemy ? 1 : 0);
    if (!c.shootsEnemy) {
      movePlayer(x, kY - 1.8f * kCell);
      seconds(0.3f);
      ASSERT_EQ(fx.count(WeaponFx::Sound::SHOOT_01), 1) << "the player is shot";
    }
    std::vector<Bullet50*> bullets = scene().findComponents<Bullet50>();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->srcAlliance, Alliance::ATTACK_ALL);
    EXPECT_EQ(bullets[0]->damageOwner, DamageOwner::EMPTY);
    EXPECT_FLOAT_EQ(bullets[0]->speed, 3.4f * kCell);
    EXPECT_FLOAT_EQ(bullets[0]->damage, 20.0f);
    // Fired from the muzzle, 0.4 cells towards the target.
    const eng::Vec2 muzzle = startOf(*bullets[0]);
    // In levels the target is the player to the south, otherwise the first tank to the east.
    const eng::Vec2 expected = c.levels ? eng::Vec2{x, kY - 0.4f * kCell} : eng::Vec2{x + 0.4f * kCell, kY};
    EXPECT_NEAR(muzzle.x, expected.x, 0.01f);
    EXPECT_NEAR(muzzle.y, expected.y, 0.01f);
    EXPECT_FALSE(mine->isDeath) << "the opened gun shows first";
    // It fades over its last half second: a fifth of its alpha with 0.1 s to go.
    auto* gun = mine->gameObj->getComponent<MapMineGun>();
    ASSERT_NE(gun, nullptr);
    eng::Renderer* opened = gun->spriteRendererGun.get();
    ASSERT_NE(opened, nullptr);
    // The next frame takes its own time off first, which leaves 0.1 s. 0.1 of 0.5 s is a fifth.
    gun->gunTimeToGone = 0.1f + 1.0f / 60.0f;
    frame();
    EXPECT_NEAR(opened->color().a, 0.2f * gun->colorGun.a, 0.01f);

    seconds(1.3f);
    EXPECT_TRUE(mine->isDeath);
    frame();
    EXPECT_FALSE(mainShown(*mine)) << "a spent gun mine is hidden";
    EXPECT_TRUE(filedInChunk(mine)) << "a map mine stays to come back";
    EXPECT_EQ(fx.count(WeaponFx::Sound::SHOOT_01), 1) << "one shot per life";
    // The next round expects exactly one bullet in the scene, so those still flying are removed.
    for (Bullet50* bullet : scene().findComponents<Bullet50>()) eng::destroy(&bullet->gameObject());
    movePlayer(kX - 8 * kCell, kY);
    records.resize(1);
    refill();
    frame();
  }
}

// Unlike a map mine, which stays filed when it is spent, the turret leaves its chunk and loses its
// engine object. It goes after its shot or when its lifetime ends, and both ways are tested.
TEST_F(MineTest, PlayersTurretWaitsShootsAHostileInItsRangeAndIsRemovedAfterTheShotOrItsLifetime) {
  const float range = WeaponRange::PLAYER_SHOOTING_MINE();
  auto turret = filed(ObjFactory::MAP_MINE_GUN_PLAYER, kX, kY);
  // The lifetime and the removal mark are set before the engine object is made, so the turret has
  // them from its start. That is why live is not used here.
  turret->removeOnDeath = true;
  turret->lifeTimeRemains = 20.0f;
  ASSERT_NE(turret->getOrCreate(), nullptr);
  // The two tanks stand 0.05 cells beyond and within the range, in different directions, so the
  // heading of the bullet tells which of them was shot at.
  tank(kX + range + 0.05f * kCell, kY);  // out of range
  auto target = tank(kX, kY + range - 0.05f * kCell);
  frame();
  // With the frame above this makes 0.47 s, still within the half second of waiting.
  seconds(0.45f);
  EXPECT_EQ(fx.count(WeaponFx::Sound::SHOOT_01), 0) << "waits half a second";
  seconds(0.35f);
  ASSERT_EQ(fx.count(WeaponFx::Sound::SHOOT_01), 1);
  std::vector<Bullet40*> bullets = scene().findComponents<Bullet40>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->damageOwner, DamageOwner::PLAYER);
  // The bullet names the turret as its source, while the damage counts as the player's.
  EXPECT_EQ(bullets[0]->damageOwnerObj, turret);
  EXPECT_EQ(bullets[0]->srcAlliance, Alliance::PLAYER);
  EXPECT_FLOAT_EQ(bullets[0]->speed, 3.4f * kCell) << "slower than a tank's bullet 40";
  EXPECT_NEAR(bullets[0]->sin, 1.0f, 1e-4f) << "aimed at the target";
  seconds(1.3f);
  EXPECT_TRUE(turret->isDeath);
  EXPECT_FALSE(filedInChunk(turret));
  EXPECT_FALSE(turret->gameObj);

  // 8 cells from the first turret and its target, so it finds nobody to shoot at and only its
  // lifetime can end it.
  auto idle = filed(ObjFactory::MAP_MINE_GUN_PLAYER, kX + 8 * kCell, kY);
  idle->removeOnDeath = true;
  idle->lifeTimeRemains = 1.0f;
  ASSERT_NE(idle->getOrCreate(), nullptr);
  seconds(0.9f);
  EXPECT_FALSE(idle->isDeath);
  seconds(0.2f);
  EXPECT_TRUE(idle->isDeath) << "its lifetime ran out without a shot";
  EXPECT_FALSE(filedInChunk(idle));
}

// A gun mine takes the first target, a rocket mine all of them: two tanks at 1.5 cells give two
// rockets. The stone is neutral and the tank at 2.1 cells is too far away.
TEST_F(MineTest, RocketMineFiresAtEveryTargetInRangeInOneCheck) {
  BuildConfig::IS_LEVELS = false;
  auto mine = live(ObjFactory::MAP_MINE_ROCKET, kX, kY);
  tank(kX + 1.5f * kCell, kY);
  tank(kX, kY - 1.5f * kCell);
  filed(ObjFactory::DECOR_STONE, kX + kCell, kY);  // neutral
  tank(kX + 2.1f * kCell, kY);
  seconds(0.3f);
  std::vector<Rocket01*> rockets = scene().findComponents<Rocket01>();
  ASSERT_EQ(rockets.size(), 2u);
  for (Rocket01* r : rockets) {
    EXPECT_EQ(r->srcAlliance, Alliance::ATTACK_ALL);
    // Launched 0.2 cells out towards its target: east of the mine or south of it.
    const eng::Vec2 start = startOf(*r);
    // The cosine is near 1 for the rocket flying east and near 0 for the one flying south, so 0.5
    // tells them apart whatever order the lookup gives.
    const bool east = r->cos > 0.5f;
    EXPECT_NEAR(start.x, east ? kX + 0.2f * kCell : kX, 0.01f);
    EXPECT_NEAR(start.y, east ? kY : kY - 0.2f * kCell, 0.01f);
  }
  // Both rockets leave in the same check and share one launch sound.
  EXPECT_EQ(fx.count(WeaponFx::Sound::ROCKET_LAUNCH), 1);
  seconds(1.3f);
  EXPECT_TRUE(mine->isDeath);
  EXPECT_TRUE(filedInChunk(mine));
}

// A stone pushed onto the mine sets it off, is marked dead and is put back at its origin.
// Otherwise it would be left standing in the smoke.
TEST_F(MineTest, SmokeMineLaysARemovableScreenAndSendsAPushedStoneHome) {
  auto mine = live(ObjFactory::SMOKE_MINE, kX, kY);
  // Offsets of 0.3 and 0.1 make 0.32 cells, within the 0.4 a stone needs.
  auto stone = filed(ObjFactory::DECOR_STONE, kX + 0.3f * kCell, kY + 0.1f * kCell);
  // Moves its origin away from where it stands, so the way home can be seen.
  stone->originX = kX + 3 * kCell;
  seconds(0.3f);
  ASSERT_TRUE(mine->isDeath);
  EXPECT_TRUE(stone->isDeath);
  EXPECT_FLOAT_EQ(stone->x, kX + 3 * kCell);
  Chunk* chunk = data().getChunkForPosition(kX, kY);
  auto smoke = std::find_if(chunk->objects().begin(), chunk->objects().end(),
                            [](const auto& o) { return o->type == ObjFactory::SMOKE_SCREEN_TEMP; });
  ASSERT_NE(smoke, chunk->objects().end());
  EXPECT_TRUE((*smoke)->removeOnDeath);
  EXPECT_TRUE((*smoke)->gameObj);
  EXPECT_FLOAT_EQ((*smoke)->x, kX);
}

// The strike is aimed 1.5 cells ahead of the target: the player at -3 cells heading east gives
// -1.5. The middle shell lands there, the others 1.5 cells before and after it on a line whose
// direction is drawn, so positions are worked out from each shell's own cos and sin.
TEST_F(MineTest, AirStrikeLeadsItsTargetAndDropsThreeShellsAlongTheRun) {
  auto point = live(ObjFactory::MAP_MINE_AIR_STRIKE, kX, kY);
  tank(kX + kCell, kY);  // ignored in levels
  movePlayer(kX - 3 * kCell, kY);
  player->rotation = 0.0f;  // heading east
  float waited = 0.0f;
  // Steps frame by frame to catch the shells in the frame they appear, before they have moved far
  // from their start. Gives up after 1.3 s.
  for (; waited < 1.3f && scene().findComponents<Bullet150AirForce>().empty(); waited += 1.0f / 60.0f) frame();
  EXPECT_GT(waited, 0.95f) << "the first strike waits a second";
  std::vector<Bullet150AirForce*> shells = scene().findComponents<Bullet150AirForce>();
  ASSERT_EQ(shells.size(), 3u);
  // The lookup promises no order. Sorted by delay, shells[1] is the middle one, and the checks
  // below rely on that.
  std::sort(shells.begin(), shells.end(), [](auto* a, auto* b) { return a->delay < b->delay; });
  const eng::Vec2 aim{kX - 1.5f * kCell, kY};
  EXPECT_NEAR(shells[1]->groundTarget.x, aim.x, 0.01f);
  EXPECT_NEAR(shells[1]->groundTarget.y, aim.y, 0.01f);
  EXPECT_FLOAT_EQ(shells[0]->delay, 0.0f);
  const float delays[] = {0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    Bullet150AirForce& s = *shells[i];
    EXPECT_NEAR(s.delay - shells[0]->delay, delays[i], 1e-4f) << "half a second apart";
    EXPECT_EQ(s.srcAlliance, Alliance::ATTACK_ALL);
    EXPECT_FLOAT_EQ(s.distToGroundTargetAtStart, 9 * kCell);
    EXPECT_FLOAT_EQ(s.maxDist, 9 * kCell);
    EXPECT_TRUE(s.isHighFly);
    EXPECT_TRUE(s.hasGroundTarget) << "lands where it was aimed";
    EXPECT_FLOAT_EQ(s.speed, 7 * kCell);
    // Every bomb lands on the run's line, 1.5 cells after the one before.
    const eng::Vec2 t = s.groundTarget;
    // The factor i - 1 is -1, 0 and 1: one step short of the aim point, on it, and one step past
    // it.
    EXPECT_NEAR(t.x - aim.x, (i - 1) * 1.5f * kCell * s.cos, 0.05f);
    EXPECT_NEAR(t.y - aim.y, (i - 1) * 1.5f * kCell * s.sin, 0.05f);
    // ... and each starts 9 cells before where it lands.
    const eng::Vec2 from = s.transform().position();
    EXPECT_NEAR(t.x - from.x, 9 * kCell * s.cos, 0.5f);
    EXPECT_NEAR(t.y - from.y, 9 * kCell * s.sin, 0.5f);
  }
  // The run starts 9 cells before the aim point, the bomber with the middle shell.
  const eng::Vec2 start = shells[1]->transform().position();
  EXPECT_NEAR(start.x, aim.x - 9 * kCell * shells[1]->cos, 0.5f);
  EXPECT_NEAR(start.y, aim.y - 9 * kCell * shells[1]->sin, 0.5f);
  EXPECT_FALSE(point->isDeath);
  AirplaneAirforce* plane = scene().findComponent<AirplaneAirforce>();
  ASSERT_NE(plane, nullptr) << "the bomber flies the run";
  EXPECT_NEAR(plane->transform().position().x, shells[1]->transform().position().x, 0.5f);
  EXPECT_NEAR(plane->transform().position().y, shells[1]->transform().position().y, 0.5f);

  // The old shells have to go, or the lookups below would take them for a second strike.
  for (auto* s : shells) eng::destroy(&s->gameObject());
  player->rotation = 90.0f;  // now heading north
  // Stays inside the 5 s of reloading. The loop after it allows one more second, in which the
  // second strike must come.
  seconds(4.5f);
  EXPECT_TRUE(scene().findComponents<Bullet150AirForce>().empty()) << "reloads for 5 s";
  for (waited = 0.0f; waited < 1.0f && scene().findComponents<Bullet150AirForce>().empty(); waited += 1.0f / 60.0f)
    frame();
  shells = scene().findComponents<Bullet150AirForce>();
  ASSERT_EQ(shells.size(), 3u);
  std::sort(shells.begin(), shells.end(), [](auto* a, auto* b) { return a->delay < b->delay; });
  // Only the middle shell lies on the aim point; the outer two depend on the drawn direction of
  // the run.
  for (auto* s : {shells[1]}) {
    EXPECT_NEAR(s->groundTarget.x, kX - 3 * kCell, 0.05f) << "1.5 cells ahead of the target, northwards";
    EXPECT_NEAR(s->groundTarget.y, kY + 1.5f * kCell, 0.05f);
  }
}

// The bomber's run comes from a random direction: over eight strikes, from all round.
TEST_F(MineTest, AirStrikeRunsComeFromAllRound) {
  live(ObjFactory::MAP_MINE_AIR_STRIKE, kX, kY);
  movePlayer(kX - 3 * kCell, kY);
  std::set<int> quadrants;
  for (int strike = 0; strike < 8; ++strike) {
    std::vector<Bullet150AirForce*> shells;
    // Six seconds per strike cover both the first wait of a second and the 5 s of reloading later
    // on.
    for (int f = 0; f < 6 * 60 && shells.empty(); ++f) {
      frame();
      shells = scene().findComponents<Bullet150AirForce>();
    }
    ASSERT_FALSE(shells.empty()) << "strike " << strike;
    const float degrees = std::atan2(shells[0]->sin, shells[0]->cos) * 57.2958f;
    // The angle lies between -180 and 180 degrees. Adding 180 and dividing by 90 gives 0 to 3, and
    // exactly 180 gives 4, which the remainder turns back into 0. A run due east falls into 2.
    quadrants.insert(static_cast<int>(std::floor((degrees + 180.0f) / 90.0f)) % 4);
    // Cleared so that the next round waits for new shells instead of finding these again.
    for (auto* s : shells) eng::destroy(&s->gameObject());
  }
  EXPECT_GE(quadrants.size(), 3u);
}

TEST_F(MineTest, GunAndAirStrikeMinesCheckFiveTimesASecondFromAStaggeredStart) {
  // The first check waits up to 0.8 of the 0.2 s period, drawn per mine.
  float latest = 0.0f;
  // Four rows of six places, each with a gun mine and an air-strike mine half a cell beside it, so
  // 48 starting phases are looked at.
  for (int i = 0; i < 24; ++i) {
    const float x = kX + static_cast<float>(i % 6 - 3) * kCell;
    const float y = kY - static_cast<float>(i / 6 + 3) * kCell;
    auto gun = live(ObjFactory::MAP_MINE_GUN, x, y)->gameObj->getComponent<MapMineGun>();
    auto air = live(ObjFactory::MAP_MINE_AIR_STRIKE, x + 0.5f * kCell, y)->gameObj->getComponent<MapMineAirStrike>();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(air, nullptr);
    EXPECT_FLOAT_EQ(gun->checkInterval, 0.2f);
    EXPECT_FLOAT_EQ(air->checkInterval, 0.2f);
    for (float phase : {gun->timeSinceCheckShoot, air->timeSinceCheckShoot}) {
      EXPECT_GE(phase, 0.0f);
      // 0.16 is 0.8 of the 0.2 s. With two frames added it comes to 0.193, still short of the
      // period, so no timer has started over by the time it is read.
      EXPECT_LT(phase, 0.16f + 2.0f / 60.0f);  // the phase and at most two frames since
      latest = std::max(latest, phase);
    }
  }
  EXPECT_GT(latest, 0.1f) << "the phases are spread";
}

// The check timer is set to 0 and a target put in range, so the number of frames alone decides.
// Eleven frames are 0.183 s and thirteen 0.217 s, on either side of the 0.2 s.
TEST_F(MineTest, GunAndAirStrikeMinesCheckAgainOnlyAfterTheirPeriod) {
  struct Case {
    std::string_view kind;
    int frames;  // since the last check
    bool shoots;
    float dt = 1.0f / 60.0f;
    float interval = 0.0f;  // above 0: the period set to it, for an exact boundary
  };
  // The last two rows use steps of 0.125 s and a period of 0.25 s, which a float holds exactly.
  // Two steps then give the period itself with no rounding, and three go past it.
  const Case cases[] = {
      {ObjFactory::MAP_MINE_GUN, 11, false},
      {ObjFactory::MAP_MINE_GUN, 13, true},
      {ObjFactory::MAP_MINE_AIR_STRIKE, 11, false},
      {ObjFactory::MAP_MINE_AIR_STRIKE, 13, true},
      // Exactly the period is not yet past it.
      {ObjFactory::MAP_MINE_GUN, 2, false, 0.125f, 0.25f},
      {ObjFactory::MAP_MINE_GUN, 3, true, 0.125f, 0.25f},
  };
  // Kept well away while each mine is filed and started, so that it has no target before its
  // timers are set.
  movePlayer(kX, kY + 8 * kCell);
  float x = kX - 9 * kCell;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " after " + std::to_string(c.frames) + " frames");
    auto mine = live(c.kind, x, kY);
    // The lookup gives null for a mine of the other kind, so only the block that fits the case
    // runs.
    if (auto* gun = mine->gameObj->getComponent<MapMineGun>()) {
      gun->timeSinceCheckShoot = 0.0f;
      if (c.interval > 0.0f) gun->checkInterval = c.interval;
    }
    if (auto* air = mine->gameObj->getComponent<MapMineAirStrike>()) {
      air->timeSinceCheckShoot = 0.0f;
      // Puts the reloading at its full 5 s. An air strike is then ready, and only the check period
      // can hold it back.
      air->reloader.setReloadProgressTime(5.0f);
    }
    movePlayer(x, kY + kCell);
    // Adds up gun shots and shells, so one count serves both kinds. Only a rise matters: a gun
    // adds 1, a strike 3.
    const auto shots = [&] {
      return fx.count(WeaponFx::Sound::SHOOT_01) + static_cast<int>(scene().findComponents<Bullet150AirForce>().size());
    };
    // Sounds and shells of earlier cases still count, so the case is judged by the difference.
    const int before = shots();
    frames(c.frames, c.dt);
    EXPECT_EQ(shots() > before, c.shoots);
    movePlayer(kX, kY + 8 * kCell);
    x += 6 * kCell;
  }
}

// In a level an air strike comes only while enemies remain. With none left the mine must stay
// quiet even though the player is 1 cell away.
TEST_F(MineTest, AirStrikeIsQuietInALevelWithoutEnemies) {
  data().scene = ScenesTracker::LEVELS_GAME;
  profile().enemiesOnLlvRemains = 0;
  live(ObjFactory::MAP_MINE_AIR_STRIKE, kX, kY);
  movePlayer(kX - kCell, kY);
  // Longer than the second the first strike waits, so only the missing enemies can explain the
  // quiet.
  seconds(1.5f);
  EXPECT_TRUE(scene().findComponents<Bullet150AirForce>().empty());
  profile().enemiesOnLlvRemains = 1;
  // The waiting is already over, so one enemy is enough for the strike to come at one of the next
  // checks.
  seconds(0.3f);
  EXPECT_EQ(scene().findComponents<Bullet150AirForce>().size(), 3u);
}

// The kit gives 20 HP but never past the maximum, and the bubble tells the gain, not the size of
// the kit: from 95 to 100 it reads 5.
TEST_F(MineTest, AidRestoresUpToTwentyHpAndShowsWhatThePlayerGot) {
  player->hp = 95.0f;
  player->hpMax = 100.0f;
  auto aid = live(ObjFactory::AID, kX, kY);
  movePlayer(kX + 0.3f * kCell, kY);
  frames(6);
  ASSERT_TRUE(aid->isDeath);
  EXPECT_FLOAT_EQ(player->hp, 100.0f);
  ASSERT_EQ(hitFx.texts.size(), 1u);
  EXPECT_EQ(hitFx.texts[0].text, "5");
  EXPECT_EQ(hitFx.texts[0].color, (eng::Color{0, 1, 0, 1}));
  // The bubble appears at the kit, not at the player, who stands 0.3 cells beside it.
  EXPECT_FLOAT_EQ(hitFx.texts[0].x, kX);

  auto other = live(ObjFactory::AID, kX + 5 * kCell, kY);
  auto enemy = tank(kX + 5.2f * kCell, kY);
  enemy->hp = 50.0f;
  enemy->hpMax = 100.0f;
  frames(6);
  ASSERT_TRUE(other->isDeath);
  // There is room for all of it here: 50 + 20.
  EXPECT_FLOAT_EQ(enemy->hp, 70.0f);
  EXPECT_EQ(hitFx.texts.size(), 1u) << "no bubble for others";
}

}  // namespace

// Whom an air-strike mine calls the bombers on: in the levels edition only the player's
// vehicle; in the open world any record on a side; never neutral scenery.
TEST_F(MineTest, AirStrikeMinesTargetByEdition) {
  struct Case {
    bool levels;
    bool player;
    int32_t alliance;
    bool attacked;
  };
  // In levels the player flag decides and the alliance does not matter. In the open world the
  // alliance decides: either side is attacked, DEFAULT is not.
  const Case cases[] = {
      {true, true, Alliance::PLAYER, true},    {true, false, Alliance::ENEMY, false},
      {true, false, Alliance::DEFAULT, false}, {false, true, Alliance::PLAYER, true},
      {false, false, Alliance::ENEMY, true},   {false, false, Alliance::DEFAULT, false},
  };
  auto air = live(ObjFactory::MAP_MINE_AIR_STRIKE, kX, kY)->gameObj->getComponent<MapMineAirStrike>();
  ASSERT_NE(air, nullptr);
  // The flag is shared by the whole program, so the value found here is put back after the loop.
  const bool edition = BuildConfig::IS_LEVELS;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.levels ? "levels" : "open") + (c.player ? " player" : " record ") +
                 std::to_string(c.alliance));
    BuildConfig::IS_LEVELS = c.levels;
    // Created but not filed, so the mine's own checks do not come across it and needAttack is
    // asked directly.
    auto other = ObjFactory::create(ObjFactory::TANK_01, kX + 20 * kCell, kY);
    ASSERT_TRUE(other);
    other->isPlayer = c.player;
    other->alliance = c.alliance;
    EXPECT_EQ(air->needAttack(*other), c.attacked);
  }
  BuildConfig::IS_LEVELS = edition;
}
