// The 32-bit Mersenne Twister, giving exactly the numbers of std::mt19937 for the same
// seed, with its state in 32-bit words so that a refill is one vectorised pass. Region
// builds draw thousands of numbers, and the library's generator keeps 64-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

class Mt19937 {
 public:
  explicit Mt19937(uint32_t seed);

  uint32_t operator()() { return drawAt(index_); }

  // A draw at a position kept elsewhere (see GameRandom::Batch), so that a loop can hold it
  // in a register; `position()` and `setPosition()` hand it over.
  uint32_t drawAt(size_t& index) {
    if (index == N) [[unlikely]] {
      refill();
      index = 0;
    }
    return out_[index++];
  }
  size_t position() const { return index_; }
  void setPosition(size_t index) { index_ = index; }

 private:
  static constexpr int N = 624;
  static constexpr int M = 397;
  void refill();

  uint32_t state_[N];
  // The state tempered into the numbers it gives, all at once on a refill: one vectorised
  // pass instead of the shifts on each draw.
  uint32_t out_[N];
  // A full word: each draw indexes the numbers with it as it is, without widening it first.
  size_t index_ = N;
};
