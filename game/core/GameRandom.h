// The game's pseudo-random generator. Tests can script the integer draws; not locked, so a
// worker thread gets its own instance instead of sharing one.
#pragma once

#include <cstdint>

#include "game/core/Mt19937.h"

class GameRandom {
 public:
  // Seeded from the clock (and a counter, so two made at once differ).
  GameRandom();
  explicit GameRandom(uint32_t seed);
  virtual ~GameRandom() = default;

  // An integer in [min, max); min when max <= min. Forced inline: a region build draws
  // thousands, and the compiler would otherwise keep the calls.
  [[gnu::always_inline]] int range(int min, int max) { return scripted_ ? scriptedRange(min, max) : uniform(min, max); }
  // A float in [min, max].
  virtual float range(float min, float max);
  // A float in [0, 1).
  virtual float nextFloat();

  // An integer in [0, max).
  [[gnu::always_inline]] int next(int max) { return range(0, max); }

  class Batch;

 protected:
  // For a generator whose integer draws come from a script: range(int, int) asks
  // scriptedRange instead.
  struct ScriptedDraws {};
  explicit GameRandom(ScriptedDraws);
  virtual int scriptedRange(int min, int max) { return uniform(min, max); }

 private:
  // As std::uniform_int_distribution<int>(min, max - 1) draws from a 32-bit generator:
  // the high half of the product with the span, redrawing below the bias threshold.
  // `draw` gives the generator's next number.
  template <class Draw>
  [[gnu::always_inline]] static int uniform(int min, int max, Draw draw) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    uint64_t product = uint64_t{draw()} * span;
    if (static_cast<uint32_t>(product) < span) [[unlikely]] {
      const uint32_t threshold = (0u - span) % span;
      while (static_cast<uint32_t>(product) < threshold) product = uint64_t{draw()} * span;
    }
    return static_cast<int>(static_cast<uint32_t>(min) + static_cast<uint32_t>(product >> 32));
  }
  [[gnu::always_inline]] int uniform(int min, int max) {
    return uniform(min, max, [this] { return engine_(); });
  }

  // The same numbers as std::mt19937.
  Mt19937 engine_;
  bool scripted_ = false;
};

// Integer draws with the generator's position held here and handed back when the batch
// goes: a loop of thousands of draws keeps the position near (in a register or its own
// frame) instead of reloading and storing the generator's on each draw. Nothing else may
// draw from the generator while a batch holds it; a `direct` batch holds nothing and
// draws from the generator itself.
class GameRandom::Batch {
 public:
  explicit Batch(GameRandom& random, bool direct = false)
      : random_(random), direct_(direct || random.scripted_), index_(random.engine_.position()) {}
  ~Batch() {
    if (!direct_) random_.engine_.setPosition(index_);
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // As GameRandom::next.
  [[gnu::always_inline]] int next(int max) {
    if (direct_) return random_.next(max);
    return uniform(0, max, [this] { return random_.engine_.drawAt(index_); });
  }

 private:
  GameRandom& random_;
  const bool direct_;
  size_t index_;
};
