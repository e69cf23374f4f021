// Shared set-up of the mine and area tests: records filed in active chunks of real
// regions and listed in the nearest cache, their engine objects made from the real
// templates, a player record whose position the profile follows, and sinks that
// record what is played and shown.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/PhysicsComponents.h"
#include "game/combat/HitControllerFx.h"
#include "game/world/Chunk.h"
#include "game/world/Region.h"
#include "game/weapons/weapon_fixture.h"

class RecordingHitFx : public HitControllerFx {
 public:
  struct Text {
    float x, y;
    eng::Color color;
    std::string text;
  };
  void bubble(float x, float y, eng::Color color, const std::string& text) override {
    texts.push_back({x, y, color, text});
  }
  void bubble2(float, float, eng::Color, const std::string&, float) override {}
  std::vector<Text> texts;
};

class AreaTest : public WeaponTest {
 protected:
  // The centre of a chunk in region (3, 3).
  static constexpr float kX = 80 * 124.0f + 62.0f;
  static constexpr float kY = kX;

  void SetUp() override {
    WeaponTest::SetUp();
    eng::registerPhysicsComponents();
    HitControllerFx::set(&hitFx);
    for (int rx = 2; rx <= 4; ++rx)
      for (int ry = 2; ry <= 4; ++ry) data().regions.add(std::make_shared<Region>(rx, ry));
    for (float dx = -10 * kCell; dx <= 10 * kCell; dx += kCell)
      for (float dy = -10 * kCell; dy <= 10 * kCell; dy += kCell)
        data().getChunkForPosition(kX + dx, kY + dy)->isActive = true;
    player = filed(ObjFactory::PLAYER, kX - 8 * kCell, kY);
    player->isPlayer = true;
    player->alliance = Alliance::PLAYER;
    player->hp = player->hpMax = 1000.0f;
    player->shield = player->shieldMax = 0.0f;
    movePlayer(player->x, player->y);
  }
  void TearDown() override {
    player.reset();
    HitControllerFx::set(nullptr);
    WeaponTest::TearDown();
  }
  static GameData& data() { return Instance::GET().gameData; }
  static Player& profile() { return Instance::GET().player; }

  // Filed in its chunk and listed in the nearest cache.
  std::shared_ptr<BaseObj> filed(std::string_view kind, float x, float y) {
    auto obj = ObjFactory::create(kind, x, y);
    obj->updateBaseChunk();
    records.push_back(obj);
    refill();
    return obj;
  }
  // Its engine object too, started.
  std::shared_ptr<BaseObj> live(std::string_view kind, float x, float y) {
    auto obj = filed(kind, x, y);
    EXPECT_NE(obj->getOrCreate(), nullptr) << kind;
    frame();
    return obj;
  }
  // A ground enemy without shield and with plenty of HP.
  std::shared_ptr<BaseObj> tank(float x, float y) {
    auto obj = filed(ObjFactory::TANK_02, x, y);
    obj->shield = obj->shieldMax = 0.0f;
    obj->hp = obj->hpMax = 1000.0f;
    return obj;
  }
  void movePlayer(float x, float y) {
    player->updatePosition(x, y);
    profile().x = x;
    profile().y = y;
  }
  void seconds(float s, float dt = 1.0f / 60.0f) { frames(static_cast<int>(s / dt + 0.5f), dt); }

  RecordingHitFx hitFx;
  std::shared_ptr<BaseObj> player;
};
