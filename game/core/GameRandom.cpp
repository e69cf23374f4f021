#include "game/core/GameRandom.h"

#include <atomic>
#include <chrono>

namespace {

uint32_t clockSeed() {
  static std::atomic<uint32_t> counter{0};
  auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  uint32_t n = counter.fetch_add(1, std::memory_order_relaxed);
  return static_cast<uint32_t>(ticks ^ (ticks >> 32)) ^ (n * 0x9E3779B9u);
}

}  // namespace

GameRandom::GameRandom() : engine_(clockSeed()) {}

GameRandom::GameRandom(uint32_t seed) : engine_(seed) {}

// As std::uniform_int_distribution<int>(min, max - 1) draws from a 32-bit generator:
// the high half of the product with the span, redrawing below the bias threshold.
int GameRandom::range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
  uint64_t product = uint64_t{engine_()} * span;
  if (static_cast<uint32_t>(product) < span) {
    const uint32_t threshold = (0u - span) % span;
    while (static_cast<uint32_t>(product) < threshold) product = uint64_t{engine_()} * span;
  }
  return static_cast<int>(static_cast<uint32_t>(min) + static_cast<uint32_t>(product >> 32));
}

float GameRandom::range(float min, float max) {
  if (!(max > min)) return min;
  // 24 random bits over [0, 2^24] give both ends.
  uint32_t bits = engine_() % ((1u << 24) + 1u);
  return min + (max - min) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

float GameRandom::nextFloat() { return static_cast<float>(engine_() >> 8) / static_cast<float>(1u << 24); }
