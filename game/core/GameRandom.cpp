/*
 * Feeds the one engine from a given seed or from the clock, and turns its 32-bit draws into
 * floats.
 */
#include "game/core/GameRandom.h"

#include <atomic>
#include <chrono>

namespace {

uint32_t clockSeed() {
  static std::atomic<uint32_t> counter{0};
  auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The counter separates two generators seeded on the same tick.
  uint32_t n = counter.fetch_add(1, std::memory_order_relaxed);
  return static_cast<uint32_t>(ticks ^ (ticks >> 32)) ^ (n * 0x9E3779B9u);
}

}  // namespace

GameRandom::GameRandom() : engine_(clockSeed()) {}

GameRandom::GameRandom(uint32_t seed) : engine_(seed) {}

GameRandom::GameRandom(ScriptedDraws) : engine_(clockSeed()), scripted_(true) {}

float GameRandom::range(float min, float max) {
  // Written negated so that a NaN bound also returns min, without using a draw.
  if (!(max > min)) return min;
  // 24 random bits over [0, 2^24] give both ends.
  uint32_t bits = engine_() % ((1u << 24) + 1u);
  return min + (max - min) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

// Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
float GameRandom::nextFloat() { return static_cast<float>(engine_() >> 8) / static_cast<float>(1u << 24); }
