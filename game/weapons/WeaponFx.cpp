/*
 * Passes each sound or effect request to the class that creates it, chosen by an enum value. Calls
 * can go to a replaceable instance: get returns the current one, which is the built-in default
 * until set installs another.
 */
#include "game/weapons/WeaponFx.h"

#include "game/areas/MapMine.h"
#include "game/areas/SetMarkers.h"
#include "game/areas/ToxicCloud.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Sounds.h"

namespace {

WeaponFx defaultFx;
// Owns nothing: an object given to set must stay alive until another call replaces it.
WeaponFx* current = &defaultFx;

}  // namespace

// The volume matters only for DESTROY_01; the other kinds ignore it.
void WeaponFx::sound(Sound kind, float x, float y, float volume) {
  switch (kind) {
    case Sound::SHOOT_01: ShootSound01::createIfNeeded(x, y); break;
    case Sound::SHOOT_02: ShootSound02::createIfNeeded(x, y); break;
    case Sound::SHOOT_08: ShootSound08::createIfNeeded(x, y); break;
    case Sound::SHOOT_09: ShootSound09::createIfNeeded(x, y); break;
    case Sound::ROCKET_LAUNCH: RocketLaunchSound::createIfNeeded(x, y); break;
    case Sound::LASER: LaserSound::createIfNeeded(x, y); break;
    case Sound::DESTROY_01:
      // Full volume keeps the sound object's own level.
      if (volume == 1.0f)
        DestroySound01::createIfNeeded(x, y);
      else
        DestroySound01::createIfNeeded(x, y, volume);
      break;
  }
}
// The angle is used only by the four SHOOT_EFFECT kinds, the scale only by EXPLOSION_04 and
// EXPLOSION_04_3.
void WeaponFx::effect(Effect kind, float x, float y, float angle, float scale) {
  switch (kind) {
    case Effect::NONE: break;
    case Effect::SHOOT_EFFECT_01: ShootEffect01::create(x, y, angle); break;
    case Effect::SHOOT_EFFECT_02: ShootEffect02::create(x, y, angle); break;
    case Effect::SHOOT_EFFECT_SPARKS: ShootEffectSparks::create(x, y, angle); break;
    case Effect::SHOOT_EFFECT_WAVE: ShootEffectWave::create(x, y, angle); break;
    case Effect::EXPLOSION_03: Explosion03::create(x, y); break;
    case Effect::EXPLOSION_03_2: Explosion03_2::create(x, y); break;
    case Effect::EXPLOSION_03_2_FROST: Explosion03_2Frost::create(x, y); break;
    case Effect::EXPLOSION_03_LASER: Explosion03_Laser::create(x, y); break;
    case Effect::EXPLOSION_04:
      // A scale of 0 or less selects the overload without one, so 1.5 is passed on and 0 is not.
      // EXPLOSION_04_3 hands over its scale unchecked, even 0.
      if (scale > 0.0f)
        Explosion04::create(x, y, scale);
      else
        Explosion04::create(x, y);
      break;
    case Effect::EXPLOSION_04_2: Explosion04_2::create(x, y); break;
    case Effect::EXPLOSION_04_3: Explosion04_3::create(x, y, scale); break;
    case Effect::EXPLOSION_04_3_PLASMA: Explosion04_3Plasma::create(x, y); break;
    case Effect::EXPLOSION_04_LAVA: Explosion04_Lava::create(x, y); break;
    case Effect::WAVE_EXPLOSION: WaveExplosion::create(x, y); break;
  }
}
void WeaponFx::placeSmoke(float x, float y) { MapMineSmoke::placeSmoke(x, y); }
void WeaponFx::placeToxicScreen(float x, float y) { ToxicScreenTemp::place(x, y); }
void WeaponFx::artSetEffect(float x, float y, bool byPlayer) {
  if (byPlayer)
    ArtSetEffect::create(x, y);
  else
    ArtSetEffect::create2(x, y);
}

WeaponFx& WeaponFx::get() { return *current; }

// Null brings back the default, so current is never null and get can dereference it without a
// check.
void WeaponFx::set(WeaponFx* fx) { current = fx != nullptr ? fx : &defaultFx; }
