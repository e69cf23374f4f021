// Small regions for the world save tests, built in memory from catalogue records.
#pragma once

#include <memory>
#include <string>

#include "game/objects/BaseObj.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace save_test {

inline float regionStart(int index) { return static_cast<float>(index * Region::POINTS_IN_REGION); }

// Region (11, 12): chunk (0, 0) has big ground, one enemy tank and one ground tile;
// the other 624 chunks are empty.
inline std::shared_ptr<Region> tinyRegion(float tankHp = 12.5f) {
  auto region = std::make_shared<Region>(11, 12);
  Chunk& chunk = region->getChunkForLocalIndex(0, 0);
  chunk.isBigGround = true;
  auto tank = ObjFactory::create(ObjFactory::TANK_02, 100.0f, 200.5f);
  tank->x = 110.25f;
  tank->y = 0.1f;
  tank->rotation = -45.5f;
  tank->originRotation = 90.0f;
  tank->removeOnDeath = true;
  tank->hp = tankHp;
  tank->shield = 3.0f;
  chunk.objects().push_back(tank);
  chunk.decor.add(ObjFactory::GRASS_01_2x2, 31.0f, 31.0f, 180.0f);
  return region;
}

// An empty chunk as it appears in the file, two levels of escaping deep.
inline std::string emptyChunkText(int irx, int iry) {
  return R"({\"irx\":)" + std::to_string(irx) + R"(,\"iry\":)" + std::to_string(iry) +
         R"(,\"b\":false,\"o\":\"{\\\"items\\\":[]}\",\"d\":\"{\\\"items\\\":[]}\"})";
}

// The whole file for {tinyRegion()}.
inline std::string tinyRegionText() {
  std::string text =
      R"({"regions":[{"globalIndexX":11,"globalIndexY":12,"chunks":"{\"items\":[)"
      R"({\"irx\":0,\"iry\":0,\"b\":true,)"
      R"(\"o\":\"{\\\"items\\\":[{\\\"t\\\":\\\"FF0002FF\\\",\\\"ox\\\":100.0,\\\"oy\\\":200.5,)"
      R"(\\\"x\\\":110.25,\\\"y\\\":0.1,\\\"r\\\":-45.5,\\\"or\\\":90.0,\\\"rod\\\":true,)"
      R"(\\\"h\\\":12.5,\\\"s\\\":3.0,\\\"d\\\":false,\\\"lt\\\":999999.0}]}\",)"
      R"(\"d\":\"{\\\"items\\\":[{\\\"t\\\":\\\"GRASS_01_2x2\\\",\\\"ox\\\":31.0,\\\"oy\\\":31.0,\\\"or\\\":180.0}]}\"})";
  for (int x = 0; x < Region::CHUNKS_IN_REGION; ++x)
    for (int y = 0; y < Region::CHUNKS_IN_REGION; ++y)
      if (x != 0 || y != 0) text += "," + emptyChunkText(x, y);
  return text + R"(]}"}]})";
}

}  // namespace save_test
