// Short-lived pictures in the world: explosions, impact flashes, muzzle effects and
// craters. Each kind is one template and one lifetime (the table in Effects.cpp); the
// copy carries a TimedEffect that ends it, lays a crater or fades it out.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Renderer;
}  // namespace eng

enum class EffectKind {
  EXPLOSION_02,
  EXPLOSION_03,
  EXPLOSION_03_2,
  EXPLOSION_03_2_FROST,
  EXPLOSION_03_LASER,
  EXPLOSION_04,
  EXPLOSION_04_2,
  EXPLOSION_04_3,
  EXPLOSION_04_3_PLASMA,
  EXPLOSION_04_LAVA,
  EXPLOSION_BOX_TRASH,
  WAVE_EXPLOSION,
  SHOOT_EFFECT_01,
  SHOOT_EFFECT_02,
  SHOOT_EFFECT_SPARKS,
  SHOOT_EFFECT_WAVE,
  CRATER_01,
};

// The renderers of an object tree and the colours they had, so a fade keeps their tints.
class RendererFade {
 public:
  void capture(eng::GameObject& root);
  void apply(float alphaMult);

 private:
  struct Entry {
    eng::Ref<eng::Renderer> renderer;
    eng::Color color;
  };
  std::vector<Entry> entries_;
};

class TimedEffect : public eng::Component {
 public:
  EffectKind kind = EffectKind::EXPLOSION_02;
  // Counts down, except for crater explosions, which count up to their end.
  float lifetime = 0.0f;
  // Scale of the crater a crater explosion lays; 0 keeps the crater's own.
  float craterScale = 0.0f;

  // A copy of the kind's template at (x, y), turned by angle degrees; nullptr when there
  // is no scene or the template does not load.
  static eng::GameObject* spawn(EffectKind kind, float x, float y, float angle = 0.0f);
  static void preload(EffectKind kind);
  static const char* templatePath(EffectKind kind);
  // Drops the loaded templates, so they load again with the current registry (tests).
  static void resetCachesForTests();

  void start() override;
  void update() override;

 private:
  bool craterDone_ = false;
  float lastAlpha_ = 1.0f;
  RendererFade fade_;
};

// Sets both axes of an object's local scale; nothing for a null object.
void setScaleXY(eng::GameObject* object, float scale);
// Sets the scale of a named child; nothing when the object or the child is missing.
void setChildScale(eng::GameObject* object, const char* child, float scale);

class Explosion02 {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_02, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_02); }
};

class Explosion03 {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_03, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_03); }
};

class Explosion03_2 {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_03_2, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_03_2); }
};

class Explosion03_2Frost {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_03_2_FROST, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_03_2_FROST); }
};

class Explosion03_Laser {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_03_LASER, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_03_LASER); }
};

class Explosion04 {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_04, x, y); }
  static void create(float x, float y, float scale);
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_04); }
};

class Explosion04_2 {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_04_2, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_04_2); }
};

class Explosion04_3 {
 public:
  static constexpr float CRATER_SCALE = 400.0f;
  static void create(float x, float y, float scale);
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_04_3); }
};

class Explosion04_3Plasma {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_04_3_PLASMA, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_04_3_PLASMA); }
};

class Explosion04_Lava {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_04_LAVA, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_04_LAVA); }
};

class ExplosionBoxTrash {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::EXPLOSION_BOX_TRASH, x, y); }
  // Multiplies the scale of the fire child instead of setting it.
  static void create(float x, float y, float scaleMult);
  static void preload() { TimedEffect::preload(EffectKind::EXPLOSION_BOX_TRASH); }
};

class WaveExplosion {
 public:
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::WAVE_EXPLOSION, x, y); }
  static void preload() { TimedEffect::preload(EffectKind::WAVE_EXPLOSION); }
};

class ShootEffect01 {
 public:
  static void create(float x, float y, float angle) { TimedEffect::spawn(EffectKind::SHOOT_EFFECT_01, x, y, angle); }
  static void preload() { TimedEffect::preload(EffectKind::SHOOT_EFFECT_01); }
};

class ShootEffect02 {
 public:
  static void create(float x, float y, float angle) { TimedEffect::spawn(EffectKind::SHOOT_EFFECT_02, x, y, angle); }
  static void preload() { TimedEffect::preload(EffectKind::SHOOT_EFFECT_02); }
};

class ShootEffectSparks {
 public:
  static void create(float x, float y, float angle) {
    TimedEffect::spawn(EffectKind::SHOOT_EFFECT_SPARKS, x, y, angle);
  }
  static void preload() { TimedEffect::preload(EffectKind::SHOOT_EFFECT_SPARKS); }
};

class ShootEffectWave {
 public:
  static void create(float x, float y, float angle) { TimedEffect::spawn(EffectKind::SHOOT_EFFECT_WAVE, x, y, angle); }
  static void preload() { TimedEffect::preload(EffectKind::SHOOT_EFFECT_WAVE); }
};

class Crater01 {
 public:
  static constexpr float lifetimeMax = 6.0f;
  static void create(float x, float y) { TimedEffect::spawn(EffectKind::CRATER_01, x, y); }
  static void create(float x, float y, float scale);
  static void preload() { TimedEffect::preload(EffectKind::CRATER_01); }
};
