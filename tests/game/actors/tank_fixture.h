// Tanks made from the real templates, their records filed in a real region whose
// chunks are all active, and a sink that counts what weapons play and show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "game/GameComponents.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/BaseObj.h"
#include "game/combat/TargetSearcher.h"
#include "game/weapons/WeaponFx.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"
#include "support/EngineFixture.h"

inline constexpr float kTankCell = static_cast<float>(Cell::POINTS_IN_CELL);

class CountingWeaponFx : public WeaponFx {
 public:
  void sound(Sound, float, float, float) override { ++sounds; }
  void effect(Effect kind, float x, float y, float, float scale) override {
    ++effects;
    if (kind == Effect::EXPLOSION_04_3) {
      lastExplosionScale = scale;
      lastExplosion = {x, y};
    }
  }
  int sounds = 0;
  int effects = 0;
  float lastExplosionScale = 0.0f;
  eng::Vec2 lastExplosion;
};

class TankFixture : public EngineFixture {
 protected:
  static constexpr int REGION = 3;
  static constexpr float REGION_START = REGION * Region::POINTS_IN_REGION;
  // The middle of the region, far from its edges (where tanks ignore targets).
  static constexpr float MID = REGION_START + 25 * kTankCell;

  void SetUp() override {
    EngineFixture::SetUp();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
    TargetSearcher::resetForTests();
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    WeaponFx::set(&fx);
    auto region = std::make_shared<Region>(REGION, REGION);
    for (auto& row : region->chunks)
      for (Chunk& chunk : row) chunk.isActive = true;
    Instance::GET().gameData.regions.add(region);
  }
  void TearDown() override {
    WeaponFx::set(nullptr);
    records.clear();
    Instance::resetForTests();
    BuildConfig::reset();
    EngineFixture::TearDown();
  }

  static float at(float cells) { return MID + cells * kTankCell; }

  std::shared_ptr<BaseObj> record(std::string_view kind, float x, float y) {
    auto obj = ObjFactory::create(kind, x, y);
    obj->updateBaseChunk();
    records.push_back(obj);
    return obj;
  }
  // A record with its engine object from the kind's template, started.
  std::shared_ptr<BaseObj> spawn(std::string_view kind, float x, float y) {
    auto obj = record(kind, x, y);
    EXPECT_NE(obj->getOrCreate(), nullptr) << kind;
    frame();
    return obj;
  }
  // A record standing still with a static body and a box, served by a bare behaviour:
  // touched and shot like any actor.
  std::shared_ptr<BaseObj> standing(std::string_view kind, float x, float y) {
    auto obj = record(kind, x, y);
    eng::GameObject* go = scene().createObject("standing");
    go->transform().setPosition({x, y});
    go->addComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Static);
    go->addComponent<eng::BoxCollider2D>()->setSize({0.8f * kTankCell, 0.8f * kTankCell});
    BaseBehaviour* b = go->addComponent<BaseBehaviour>();
    b->baseObj = obj;
    obj->gameObj = go;
    obj->baseBehavoiur = b;
    return obj;
  }
  // The enemies' hostile, with HP to spare.
  std::shared_ptr<BaseObj> playerAt(float x, float y) {
    auto obj = standing(ObjFactory::PLAYER, x, y);
    obj->isPlayer = true;
    obj->hp = obj->hpMax = 1000.0f;
    return obj;
  }
  // What the target searchers see: the given records, as chunk activation would list them.
  static void nearest(const std::vector<std::shared_ptr<BaseObj>>& objs) {
    NearestCache& cache = Instance::GET().gameData.nearestInteractable;
    cache.prepareToFill();
    for (const auto& obj : objs) cache.add(obj);
    cache.endFill();
  }

  static int enabledRenderers(eng::GameObject& go) {
    std::vector<eng::Renderer*> all;
    go.getComponentsInChildren<eng::Renderer>(all, true);
    int n = 0;
    for (eng::Renderer* r : all) n += r->enabled() ? 1 : 0;
    return n;
  }

  CountingWeaponFx fx;
  std::vector<std::shared_ptr<BaseObj>> records;
};
