// The world save's content copied out of the live records, so it can be turned into
// text on another thread while the game goes on changing the records.
#pragma once

#include <string>
#include <vector>

struct WorldSnapshot {
  struct Obj {
    std::string t;
    float ox, oy, x, y, r, orr;
    bool rod;
    float h, s;
    bool d;
    float lt;
  };
  struct Decor {
    std::string t;
    float ox, oy, orr;
  };
  struct Chunk {
    int irx, iry;
    bool b;
    std::vector<Obj> objects;
    std::vector<Decor> decor;
  };
  struct Region {
    int globalIndexX, globalIndexY;
    std::vector<Chunk> chunks;  // local x outer, local y inner
  };
  std::vector<Region> regions;
};
