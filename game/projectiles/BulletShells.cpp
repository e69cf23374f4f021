/*
 * Defines the rows of numbers for the heavy shells and spawns each shell from its prefab. Every
 * constructor hands a row to KindProj, which applies it at start and uses it again on a hit or at
 * the end of the flight. The art-support shell adds a wait: start hides it, and onUpdate counts
 * the delay down and shows it. Values a caller sets on the new shell, such as delay or
 * requestedSpeed, must be in place before start runs, because start reads them.
 */
#include "game/projectiles/BulletShells.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

using E = WeaponFx::Effect;

constexpr const char* FIRE_TRAIL = "explosion-4-fire";

constexpr ProjKind BULLET_150{.damage = 50,
                              .speed = 4.6f,
                              .splashDist = 1.1f,
                              .afterHitLifeTime = 1.5f,
                              .trail = FIRE_TRAIL,
                              .hitSound = true,
                              .hitEffect = E::EXPLOSION_04,
                              .endEffect = E::EXPLOSION_04,
                              .endEffectAtPosition = true,
                              .endSound = true};
// A constant of its own, not a temporary made in the constructor call: KindProj keeps only a
// reference to its row, so a row must outlive every shell that uses it.
constexpr ProjKind BULLET_150_ART_SUPPORT = BULLET_150.withSpeed(12);
// With endEffectAtPosition left false, a landing shows its effect 0.12 cells further along the
// flight, while the screen is laid at the exact spot.
constexpr ProjKind BULLET_SMOKE{.damage = 10,
                                .speed = 4.2f,
                                .afterHitLifeTime = 1.5f,
                                .trail = FIRE_TRAIL,
                                .hitSound = true,
                                .hitEffect = E::EXPLOSION_03_2,
                                .endEffect = E::EXPLOSION_03_2,
                                .endSound = true,
                                .screen = ProjScreen::SMOKE};
constexpr ProjKind BULLET_TOXIC = BULLET_SMOKE.withScreen(ProjScreen::TOXIC);

}  // namespace

PrefabCache Bullet150::prefab("prefabs/proj/bullet-150");
PrefabCache Bullet150ArtSupport::prefab("prefabs/proj/bullet-150-art-support");
PrefabCache Bullet150AirForce::prefab("prefabs/proj/bullet-150-air-force");
PrefabCache BulletSmoke::prefab("prefabs/proj/bullet-smoke");
PrefabCache BulletToxic::prefab("prefabs/proj/bullet-toxic");

Bullet150::Bullet150() : KindProj(BULLET_150) {}
Bullet150* Bullet150::create(float x, float y, float angle) { return spawn<Bullet150>(prefab, x, y, angle); }

Bullet150ArtSupport::Bullet150ArtSupport() : Bullet150ArtSupport(BULLET_150_ART_SUPPORT) {}
// requestedSpeed begins as the row's speed, 12 for both classes built through here.
Bullet150ArtSupport::Bullet150ArtSupport(const ProjKind& kind) : KindProj(kind), requestedSpeed(kind.speed) {}

Bullet150ArtSupport* Bullet150ArtSupport::create(float x, float y, float angle) {
  return spawn<Bullet150ArtSupport>(prefab, x, y, angle);
}

void Bullet150ArtSupport::start() {
  // Must come first: it fills render and particles, which are used below to hide the shell.
  KindProj::start();
  if (delay <= 0.0f) return;
  // Doubles as the waiting state that onUpdate tests.
  skipMovement = true;
  if (eng::Renderer* r = render.get()) r->setEnabled(false);
  if (eng::ParticleSystem* p = particles.get()) p->setEnabled(false);
}

void Bullet150ArtSupport::onUpdate() {
  if (skipMovement && isActive) {
    delay -= eng::Time::deltaTime();
    // With a delay of 0.05 and frames of 0.02 s the shell appears on the third frame, when the
    // delay reaches -0.01.
    if (delay > 0.0f) return;
    skipMovement = false;
    if (eng::Renderer* r = render.get()) r->setEnabled(true);
    if (eng::ParticleSystem* p = particles.get()) p->setEnabled(true);
    return;
  }
  KindProj::onUpdate();
}

// Takes the art-support row, but its startSpeed returns KEEP_SPEED, so neither the row's 12 nor
// requestedSpeed replaces the speed set by the caller.
Bullet150AirForce::Bullet150AirForce() : Bullet150ArtSupport(BULLET_150_ART_SUPPORT) {}
Bullet150AirForce* Bullet150AirForce::createBullet150AirForce(float x, float y, float angle) {
  return spawn<Bullet150AirForce>(prefab, x, y, angle);
}

BulletSmoke::BulletSmoke() : KindProj(BULLET_SMOKE) {}
BulletSmoke* BulletSmoke::create(float x, float y, float angle) { return spawn<BulletSmoke>(prefab, x, y, angle); }

BulletToxic::BulletToxic() : KindProj(BULLET_TOXIC) {}
BulletToxic* BulletToxic::create(float x, float y, float angle) { return spawn<BulletToxic>(prefab, x, y, angle); }
