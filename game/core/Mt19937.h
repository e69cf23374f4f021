// The 32-bit Mersenne Twister, giving exactly the numbers of std::mt19937 for the same
// seed, with its state in 32-bit words so that a refill is one vectorised pass. Region
// builds draw thousands of numbers, and the library's generator keeps 64-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

class Mt19937 {
 public:
  explicit Mt19937(uint32_t seed);

  uint32_t operator()() {
    if (index_ == N) refill();
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
  }

 private:
  static constexpr int N = 624;
  static constexpr int M = 397;
  void refill();

  uint32_t state_[N];
  // A full word: each draw indexes the state with it as it is, without widening it first.
  size_t index_ = N;
};
