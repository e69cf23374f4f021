/*
 * Defines the energy shots, all of which fly half a cell past the medium weapon range. The plasma
 * ball is plain KindProj behaviour, and the bolt adds a chosen speed and a particle correction.
 * The wave replaces the hit handling: needDamage turns away records listed in hittet, and onHit
 * slows a record and adds it to that list without ending the flight. The wave therefore ends in
 * KindProj's onMaxDistReached.
 */
#include "game/projectiles/EnergyProj.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "game/objects/BaseObj.h"
#include "game/core/Settings.h"

namespace {

using E = WeaponFx::Effect;

constexpr ProjKind PLASMA_PROJ{.damage = 80,
                               .speed = 3.5f,
                               .maxDist = 0.5f,
                               .maxDistPastMedium = true,
                               .afterHitLifeTime = 1.5f,
                               .trail = "plasma-trace-particles",
                               .hitSound = true,
                               .hitEffect = E::EXPLOSION_04_3_PLASMA};
// A player's bolt does 62 damage, anyone else's 60.
constexpr ProjKind R_PROJ{.damage = 60,
                          .damageFromPlayer = 62,
                          .speed = 5.5f,
                          .maxDist = 0.5f,
                          .maxDistPastMedium = true,
                          .afterHitLifeTime = 1.0f,
                          .trail = "particles",
                          .hitSound = true,
                          .hitEffect = E::EXPLOSION_04_2,
                          .endEffect = E::EXPLOSION_04_2,
                          .endEffectAtPosition = true,
                          .endSound = true};
constexpr ProjKind WAVE_PROJ{
    .damage = 15, .damageFromPlayer = 16, .speed = 4.2f, .maxDist = 0.5f, .maxDistPastMedium = true};

constexpr float WAVE_SOUND_VOLUME = 0.35f;
constexpr float WAVE_SLOW_DOWN = 0.4f;
constexpr float WAVE_SLOW_DOWN_TIME = 0.8f;

}  // namespace

PrefabCache PlasmaProj::prefab("prefabs/proj/plasma-proj");
PrefabCache RProj::prefab("prefabs/proj/r-proj");
PrefabCache WaveProj::prefab("prefabs/proj/wave-proj");

PlasmaProj::PlasmaProj() : KindProj(PLASMA_PROJ) {}
// The angle is ignored and 0 is passed on, so the ball's object stays unturned.
PlasmaProj* PlasmaProj::create(float x, float y, float) { return spawn<PlasmaProj>(prefab, x, y, 0.0f); }

RProj::RProj() : KindProj(R_PROJ), neededSpeed(R_PROJ.speed) {}
RProj* RProj::create(float x, float y, float angle) { return spawn<RProj>(prefab, x, y, angle); }
RProj* RProj::create(float x, float y, float angle, float speed) {
  RProj* p = create(x, y, angle);
  if (p != nullptr) p->neededSpeed = speed;
  return p;
}

void RProj::start() {
  // Looks up the particles used below, so it has to run first.
  KindProj::start();
  // Particles come out upright whatever the bolt's heading (the engine adds the emitter's turn).
  if (eng::ParticleSystem* p = particles.get()) p->startRotation = -transform().rotation();
}

WaveProj::WaveProj() : KindProj(WAVE_PROJ) {}
WaveProj* WaveProj::create(float x, float y, float angle) { return spawn<WaveProj>(prefab, x, y, angle); }

void WaveProj::start() {
  KindProj::start();
  // Keeps the wave flying after a hit; onHit below also leaves out the finish() call that
  // KindProj's version makes.
  stopAfterHit = false;
}

// Compares addresses. The shared pointers in hittet keep the hit records alive, so a new record
// can't turn up at an old one's address and be skipped by mistake.
bool WaveProj::needDamage(const BaseObj& target) const {
  return std::none_of(hittet.begin(), hittet.end(), [&](const auto& hit) { return hit.get() == &target; });
}

// Replaces KindProj::onHit entirely, so the hit and slow-down fields of the row are not read for
// the wave.
void WaveProj::onHit(eng::Vec2 pos, BaseObj& target) {
  WeaponFx::play(WeaponFx::Sound::DESTROY_01, pos.x, pos.y, WAVE_SOUND_VOLUME);
  if (Settings::isSecondaryParticlesEnabled()) {
    const eng::Vec2 fx = effectPoint(pos);
    WeaponFx::show(E::WAVE_EXPLOSION, fx.x, fx.y);
  }
  // Set, not added up: a second wave restarts the 0.8 seconds and does not deepen the slow-down.
  target.slowDownEffect = WAVE_SLOW_DOWN;
  target.slowDownEffectRemains = WAVE_SLOW_DOWN_TIME;
  // Needs a target that is owned by a shared pointer, otherwise shared_from_this throws.
  hittet.push_back(target.shared_from_this());
}
