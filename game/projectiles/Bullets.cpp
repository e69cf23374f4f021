/*
 * Defines the rows for the light bullets and spawns them from their prefabs. No row sets
 * afterHitLifeTime, so KindProj destroys these bullets as soon as they hit or reach their
 * distance. The 40 and 50 bullets also take a speed from their creator, which start reads through
 * startSpeed.
 */
#include "game/projectiles/Bullets.h"

namespace {

using E = WeaponFx::Effect;

constexpr ProjKind BULLET_20{.damage = 4, .speed = 4};
constexpr ProjKind BULLET_40{.damage = 15, .speed = 4.9f, .hitSound = true, .hitEffect = E::EXPLOSION_03};
// maxDist is a flat 5 cells here, as maxDistPastMedium stays false. A hit sets the target's
// slow-down to 0.4 for 1.1 seconds.
constexpr ProjKind BULLET_40_FROST{.damage = 0,
                                   .speed = 5,
                                   .maxDist = 5,
                                   .hitEffect = E::EXPLOSION_03_2_FROST,
                                   .slowDown = 0.4f,
                                   .slowDownTime = 1.1f};
constexpr ProjKind BULLET_50{.damage = 20, .speed = 4.9f, .hitSound = true, .hitEffect = E::EXPLOSION_03_2};

}  // namespace

PrefabCache Bullet20::prefab("prefabs/proj/bullet-20");
PrefabCache Bullet40::prefab("prefabs/proj/bullet-40");
PrefabCache Bullet40Frost::prefab("prefabs/proj/bullet-40-frost");
PrefabCache Bullet50::prefab("prefabs/proj/bullet-50");

Bullet20::Bullet20() : KindProj(BULLET_20) {}
Bullet20* Bullet20::create(float x, float y, float angle) { return spawn<Bullet20>(prefab, x, y, angle); }

// neededSpeed has no initial value in the class, so the constructor must give it one.
Bullet40::Bullet40() : KindProj(BULLET_40), neededSpeed(BULLET_40.speed) {}
Bullet40* Bullet40::create(float x, float y, float angle) { return spawn<Bullet40>(prefab, x, y, angle); }
Bullet40* Bullet40::create(float x, float y, float angle, float speed) {
  Bullet40* b = create(x, y, angle);
  // Takes effect because start, which turns it into the real speed, runs only after creation; a
  // change after start would do nothing.
  if (b != nullptr) b->neededSpeed = speed;
  return b;
}

Bullet40Frost::Bullet40Frost() : KindProj(BULLET_40_FROST) {}
Bullet40Frost* Bullet40Frost::create(float x, float y, float angle) {
  return spawn<Bullet40Frost>(prefab, x, y, angle);
}

Bullet50::Bullet50() : KindProj(BULLET_50), neededSpeed(BULLET_50.speed) {}
Bullet50* Bullet50::create(float x, float y, float angle) { return spawn<Bullet50>(prefab, x, y, angle); }
Bullet50* Bullet50::create(float x, float y, float angle, float speed) {
  Bullet50* b = create(x, y, angle);
  if (b != nullptr) b->neededSpeed = speed;
  return b;
}
