/*
 * Defines the two rocket rows and spawns the rockets. Both leave their hits and landings to
 * KindProj and linger hidden for 1.5 seconds while the trail fades. The second one also sets a
 * turning speed at start.
 */
#include "game/projectiles/Rockets.h"

namespace {

using E = WeaponFx::Effect;

constexpr ProjKind ROCKET_01{.damage = 35,
                             .speed = 2.6f,
                             .splashDist = 0.75f,
                             .afterHitLifeTime = 1.5f,
                             .trail = "explosion-4-fire",
                             .hitSound = true,
                             .hitEffect = E::EXPLOSION_04_2,
                             .endEffect = E::EXPLOSION_04_2,
                             .endSound = true};
// Flies half a cell past medium range and has its own hit distance of 0.55 cells, whereas the
// first rocket keeps the default hit distance and the flight distance set by its weapon.
constexpr ProjKind ROCKET_02{.damage = 30,
                             .speed = 2.4f,
                             .splashDist = 0.75f,
                             .maxDist = 0.5f,
                             .maxDistPastMedium = true,
                             .distToHit = 0.55f,
                             .afterHitLifeTime = 1.5f,
                             .trail = "explosion-4-fire",
                             .hitSound = true,
                             .hitEffect = E::EXPLOSION_04_2,
                             .endEffect = E::EXPLOSION_04_2,
                             .endSound = true};

}  // namespace

PrefabCache Rocket01::prefab("prefabs/proj/rocket-01");
PrefabCache Rocket02::prefab("prefabs/proj/rocket-02");

Rocket01::Rocket01() : KindProj(ROCKET_01) {}
Rocket01* Rocket01::create(float x, float y, float angle) { return spawn<Rocket01>(prefab, x, y, angle); }

Rocket02::Rocket02() : KindProj(ROCKET_02) {}
Rocket02* Rocket02::create(float x, float y, float angle) { return spawn<Rocket02>(prefab, x, y, angle); }

void Rocket02::start() {
  KindProj::start();
  // Written on every start, so a turning speed that a launcher put on the new rocket earlier is
  // replaced.
  followRotationSpeed = FOLLOW_ROTATION_SPEED;
}
