// Heavy shells: they explode with a splash where they hit or land, then linger
// hidden while their fire trail fades. Fired in a high arc by the 150 guns and the
// artillery, or dropped by the air strike.
#pragma once

#include "game/projectiles/KindProj.h"
#include "game/core/PrefabCache.h"

class Bullet150 : public KindProj {
 public:
  static PrefabCache prefab;

  Bullet150();
  static Bullet150* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};

// Falls from the sky onto its ground point; with a delay it first waits hidden.
class Bullet150ArtSupport : public KindProj {
 public:
  static PrefabCache prefab;

  Bullet150ArtSupport();
  static Bullet150ArtSupport* create(float x, float y, float angle);
  static void preload() { prefab.get(); }

  void start() override;
  void onUpdate() override;

  // Cells per second.
  float requestedSpeed;
  // Seconds to wait hidden before falling.
  float delay = 0.0f;

 protected:
  explicit Bullet150ArtSupport(const ProjKind& kind);
  float startSpeed() const override { return requestedSpeed; }
};

// The air strike's shell: its caller sets the speed.
class Bullet150AirForce : public Bullet150ArtSupport {
 public:
  static PrefabCache prefab;

  Bullet150AirForce();
  static Bullet150AirForce* createBullet150AirForce(float x, float y, float angle);
  static void preload() { prefab.get(); }

 protected:
  float startSpeed() const override { return ProjKind::KEEP_SPEED; }
};

// Lays a smoke screen where it comes down.
class BulletSmoke : public KindProj {
 public:
  static PrefabCache prefab;

  BulletSmoke();
  static BulletSmoke* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};

// Lays a temporary toxic screen where it comes down.
class BulletToxic : public KindProj {
 public:
  static PrefabCache prefab;

  BulletToxic();
  static BulletToxic* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};
