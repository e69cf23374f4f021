// The weapon set-up with a region whose chunks are all active, so placed records are
// filed and get their engine objects, and the physics and render components registered.
#pragma once

#include <memory>

#include "engine/physics/PhysicsComponents.h"
#include "game/world/Chunk.h"
#include "game/world/Region.h"
#include "game/weapons/weapon_fixture.h"

class DroneTest : public WeaponTest {
 protected:
  static constexpr int REGION = 3;
  // The middle of the region, far from its edges.
  static constexpr float MID = REGION * Region::POINTS_IN_REGION + 25 * kCell;

  void SetUp() override {
    WeaponTest::SetUp();
    eng::registerPhysicsComponents();
    auto region = std::make_shared<Region>(REGION, REGION);
    for (auto& row : region->chunks)
      for (Chunk& chunk : row) chunk.isActive = true;
    Instance::GET().gameData.regions.add(region);
  }

  static float at(float cells) { return MID + cells * kCell; }

  // The records filed in the chunk of (x, y).
  static const auto& chunkAt(float x, float y) {
    return Instance::GET()
        .gameData.getChunkForIndex(Chunk::globalChunkIndexForPosition(x), Chunk::globalChunkIndexForPosition(y))
        ->objects();
  }
};
