// Ground mines placed from the world images: the land mine, which blows up under what
// comes near, and the smoke mine, which lays a temporary smoke screen instead.
#pragma once

#include <string_view>

#include "game/objects/BaseBehaviour.h"
#include "game/areas/MineLook.h"
#include "game/world/Cell.h"

class MapMine : public BaseBehaviour {
 public:
  static constexpr float C = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr float distToHitCommon = 0.7f * C;
  static constexpr float distToHitDecorStone = 0.4f * C;

  // Dead and flying records never; neutral ones only if they are pushable scenery.
  static bool canTrigger(const BaseObj& another);
  static float getDistToHit(std::string_view type);
  static float getDistToHitMax() { return distToHitCommon; }
  // Strictly within the reach for the record's kind.
  static bool inReach(const BaseObj& mine, const BaseObj& another);

  float distToSee = 3.5f * C;
  float damage = 150.0f;
  float checkInterval = 0.1f;
  MineLook look;
  float timeSinceCheckNearest = 0.0f;

  void onDeath() override;
  void onResurrect() override;

  void start() override;
  void update() override;

 protected:
  virtual void checkNearest();
};

class MapMineSmoke : public MapMine {
 public:
  // A temporary smoke screen at (x, y), removed when it has faded; smoke shells lay it too.
  static void placeSmoke(float x, float y);

 protected:
  void checkNearest() override;
};
