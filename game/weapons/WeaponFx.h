// What weapons and projectiles play, show and lay on the ground: shot and impact
// sounds, muzzle effects and explosions, smoke and toxic screens, the artillery's
// impact marker. The default sink hands each to its sound, effect or area class;
// tests install a sink that records the calls.
#pragma once

class WeaponFx {
 public:
  enum class Sound { SHOOT_01, SHOOT_02, SHOOT_08, SHOOT_09, ROCKET_LAUNCH, LASER, DESTROY_01 };
  enum class Effect {
    NONE,
    SHOOT_EFFECT_01,
    SHOOT_EFFECT_02,
    SHOOT_EFFECT_SPARKS,
    SHOOT_EFFECT_WAVE,
    EXPLOSION_03,
    EXPLOSION_03_2,
    EXPLOSION_03_2_FROST,
    EXPLOSION_03_LASER,
    EXPLOSION_04,
    EXPLOSION_04_2,
    EXPLOSION_04_3,
    EXPLOSION_04_3_PLASMA,
    EXPLOSION_04_LAVA,
    WAVE_EXPLOSION,
  };

  virtual ~WeaponFx() = default;

  virtual void sound(Sound kind, float x, float y, float volume);
  // angle in degrees for the muzzle effects; scale 0 keeps the template's.
  virtual void effect(Effect kind, float x, float y, float angle, float scale);
  virtual void placeSmoke(float x, float y);
  virtual void placeToxicScreen(float x, float y);
  // The marker where an artillery shell is about to fall; the player's own looks different.
  virtual void artSetEffect(float x, float y, bool byPlayer);

  // The sink in use.
  static WeaponFx& get();
  // nullptr puts the default back.
  static void set(WeaponFx* fx);

  static void play(Sound kind, float x, float y, float volume = 1.0f) { get().sound(kind, x, y, volume); }
  static void show(Effect kind, float x, float y, float angle = 0.0f, float scale = 0.0f) {
    if (kind != Effect::NONE) get().effect(kind, x, y, angle, scale);
  }
};
