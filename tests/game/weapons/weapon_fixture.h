// Shared set-up of the weapon and projectile tests: a fresh engine, game state and
// editions, the projectile templates registered, records placed in the nearest cache,
// and a sink that records what weapons and projectiles play and show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/RenderComponents.h"
#include "game/GameComponents.h"
#include "game/objects/BaseObj.h"
#include "game/combat/TargetSearcher.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"
#include "support/EngineFixture.h"

inline constexpr float kCell = static_cast<float>(Cell::POINTS_IN_CELL);

class RecordingWeaponFx : public WeaponFx {
 public:
  struct Call {
    Sound sound;
    Effect effect;
    float x, y, value;
  };

  void sound(Sound kind, float x, float y, float volume) override {
    sounds.push_back({kind, Effect::NONE, x, y, volume});
  }
  void effect(Effect kind, float x, float y, float, float scale) override {
    effects.push_back({Sound::SHOOT_01, kind, x, y, scale});
  }
  void placeSmoke(float x, float y) override { smokes.push_back({x, y}); }
  void placeToxicScreen(float x, float y) override { toxics.push_back({x, y}); }
  void artSetEffect(float x, float y, bool byPlayer) override { artSets.push_back({x, y, byPlayer}); }

  int count(Sound kind) const {
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [&](const Call& c) { return c.sound == kind; }));
  }
  int count(Effect kind) const {
    return static_cast<int>(
        std::count_if(effects.begin(), effects.end(), [&](const Call& c) { return c.effect == kind; }));
  }

  std::vector<Call> sounds;
  std::vector<Call> effects;
  std::vector<eng::Vec2> smokes;
  std::vector<eng::Vec2> toxics;
  struct ArtSet {
    float x, y;
    bool byPlayer;
  };
  std::vector<ArtSet> artSets;
};

class WeaponTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    TargetSearcher::resetForTests();
    eng::registerRenderComponents();
    registerGameComponents();
    WeaponFx::set(&fx);
  }
  void TearDown() override {
    WeaponFx::set(nullptr);
    records.clear();
    Instance::resetForTests();
    BuildConfig::reset();
    Settings::reset();
    EngineFixture::TearDown();
  }

  // A record of the kind at (x, y), listed in the nearest cache.
  std::shared_ptr<BaseObj> place(std::string_view kind, float x, float y) {
    auto obj = ObjFactory::create(kind, x, y);
    records.push_back(obj);
    refill();
    return obj;
  }
  // An enemy without shield and with plenty of HP, so damage reads straight off hp.
  std::shared_ptr<BaseObj> enemy(float x, float y) {
    auto obj = place(ObjFactory::TANK_02, x, y);
    obj->shield = obj->shieldMax = 0.0f;
    obj->hp = obj->hpMax = 1000.0f;
    return obj;
  }
  void refill() {
    NearestCache& cache = Instance::GET().gameData.nearestInteractable;
    cache.prepareToFill();
    for (const auto& r : records) cache.add(r);
    cache.endFill();
  }
  float damageTaken(const BaseObj& obj) const { return obj.hpMax - obj.hp; }

  RecordingWeaponFx fx;
  std::vector<std::shared_ptr<BaseObj>> records;
};
