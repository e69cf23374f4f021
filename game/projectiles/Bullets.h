// Small-calibre bullets: gone at their first hit or at the end of their flight.
#pragma once

#include "game/projectiles/KindProj.h"
#include "game/core/PrefabCache.h"

class Bullet20 : public KindProj {
 public:
  static PrefabCache prefab;

  Bullet20();
  static Bullet20* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};

class Bullet40 : public KindProj {
 public:
  static PrefabCache prefab;

  Bullet40();
  static Bullet40* create(float x, float y, float angle);
  // speed in cells per second.
  static Bullet40* create(float x, float y, float angle, float speed);
  static void preload() { prefab.get(); }

  // Cells per second.
  float neededSpeed;

 protected:
  float startSpeed() const override { return neededSpeed; }
};

// Does no damage: slows the record it hits.
class Bullet40Frost : public KindProj {
 public:
  static PrefabCache prefab;

  Bullet40Frost();
  static Bullet40Frost* create(float x, float y, float angle);
  static void preload() { prefab.get(); }
};

class Bullet50 : public KindProj {
 public:
  static PrefabCache prefab;

  Bullet50();
  static Bullet50* create(float x, float y, float angle);
  // speed in cells per second.
  static Bullet50* create(float x, float y, float angle, float speed);
  static void preload() { prefab.get(); }

  // Cells per second.
  float neededSpeed;

 protected:
  float startSpeed() const override { return neededSpeed; }
};
