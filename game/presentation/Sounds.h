// Sound effects: each kind places a copy of its sound object ("prefabs/sounds/…", an
// audio source that plays on creation) when its conditions hold; the copy goes after
// the kind's lifetime. Paths, lifetimes and conditions are the table in Sounds.cpp.
#pragma once

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

enum class SoundKind {
  SHOOT_01,
  SHOOT_02,
  SHOOT_08,
  SHOOT_09,
  DESTROY_01,
  DRILL,
  LASER,
  TAKE,
  ROCKET_LAUNCH,
  SHIELD,
  SLOW_AREA,
  MINE_SET,
  MINE_SMOKE,
  BUILD_01,
  QUEST_NEW,
  QUEST_RADAR_NEW,
  MOTOR,
  CLICK,
};

class SoundEffect : public eng::Component {
 public:
  SoundKind kind = SoundKind::CLICK;
  float lifetime = 0.0f;

  // The copy, or nullptr when a condition fails, there is no scene or the object does
  // not load. Positionless kinds ignore x and y and sit at the origin.
  static eng::GameObject* createIfNeeded(SoundKind kind, float x, float y);
  static void preload(SoundKind kind);
  static const char* templatePath(SoundKind kind);
  static float lifetimeOf(SoundKind kind);
  // Drops the loaded sound objects, so they load again with the current registry (tests).
  static void resetCachesForTests();

  void start() override;
  void update() override;
};

class ShootSound01 {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::SHOOT_01, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::SHOOT_01); }
};

class ShootSound02 {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::SHOOT_02, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::SHOOT_02); }
};

class ShootSound08 {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::SHOOT_08, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::SHOOT_08); }
};

class ShootSound09 {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::SHOOT_09, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::SHOOT_09); }
};

class DestroySound01 {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::DESTROY_01, x, y); }
  // The same, with the source's volume set (0..1).
  static void createIfNeeded(float x, float y, float volume);
  static void preload() { SoundEffect::preload(SoundKind::DESTROY_01); }
};

class DrillSound {
 public:
  // The copy, so the drill can keep the last one; nullptr when nothing was created.
  static eng::GameObject* createIfNeeded(float x, float y) {
    return SoundEffect::createIfNeeded(SoundKind::DRILL, x, y);
  }
  static void preload() { SoundEffect::preload(SoundKind::DRILL); }
};

class LaserSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::LASER, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::LASER); }
};

class TakeSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::TAKE, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::TAKE); }
};

class RocketLaunchSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::ROCKET_LAUNCH, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::ROCKET_LAUNCH); }
};

class ShieldSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::SHIELD, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::SHIELD); }
};

class SlowAreaSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::SLOW_AREA, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::SLOW_AREA); }
};

class MineSetSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::MINE_SET, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::MINE_SET); }
};

class MineSmokeSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::MINE_SMOKE, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::MINE_SMOKE); }
};

class BuildSound01 {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::BUILD_01, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::BUILD_01); }
};

class QuestNewSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::QUEST_NEW, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::QUEST_NEW); }
};

class QuestRadarNewSound {
 public:
  static void createIfNeeded(float x, float y) { SoundEffect::createIfNeeded(SoundKind::QUEST_RADAR_NEW, x, y); }
  static void preload() { SoundEffect::preload(SoundKind::QUEST_RADAR_NEW); }
};

class MotorSound {
 public:
  static void createIfNeeded() { SoundEffect::createIfNeeded(SoundKind::MOTOR, 0.0f, 0.0f); }
  static void preload() { SoundEffect::preload(SoundKind::MOTOR); }
};

// Every button's click. Its clip plays on the device, not through the copy's source, so
// a click that changes the scene is heard to its end.
class ClickSound {
 public:
  static void createIfNeeded() { SoundEffect::createIfNeeded(SoundKind::CLICK, 0.0f, 0.0f); }
  static void preload() { SoundEffect::preload(SoundKind::CLICK); }
};
