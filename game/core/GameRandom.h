// The game's pseudo-random generator. Virtual so tests can script the draws; not locked,
// so a worker thread gets its own instance instead of sharing one.
#pragma once

#include <cstdint>

#include "game/core/Mt19937.h"

class GameRandom {
 public:
  // Seeded from the clock (and a counter, so two made at once differ).
  GameRandom();
  explicit GameRandom(uint32_t seed);
  virtual ~GameRandom() = default;

  // An integer in [min, max); min when max <= min.
  virtual int range(int min, int max);
  // A float in [min, max].
  virtual float range(float min, float max);
  // A float in [0, 1).
  virtual float nextFloat();

  // An integer in [0, max).
  int next(int max) { return range(0, max); }

 private:
  // The same numbers as std::mt19937.
  Mt19937 engine_;
};
