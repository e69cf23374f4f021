/*
 * Expands a seed into the state words, then renews them all in place and tempers them into the
 * output array on each refill.
 */
#include "game/core/Mt19937.h"

namespace {

constexpr uint32_t UPPER = 0x80000000u;
constexpr uint32_t LOWER = 0x7FFFFFFFu;
constexpr uint32_t MATRIX = 0x9908B0DFu;

inline uint32_t twist(uint32_t self, uint32_t next, uint32_t far) {
  const uint32_t y = (self & UPPER) | (next & LOWER);
  // The negation gives all ones for an odd y and zero for an even one, which applies MATRIX
  // without a branch.
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & MATRIX);
}

}  // namespace

Mt19937::Mt19937(uint32_t seed) {
  state_[0] = seed;
  for (int i = 1; i < N; ++i) {
    const uint32_t prev = state_[i - 1];
    state_[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
  }
}

void Mt19937::refill() {
  // Up to a multiple of four first: the compiler vectorises only loops without a tail.
  constexpr int WHOLE_VECTORS = (N - M) / 4 * 4;
  int i = 0;
  for (; i < WHOLE_VECTORS; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + M]);
  for (; i < N - M; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + M]);
  // From i = 227 on, i + M would pass the end, so the index wraps to i - 227, a word already
  // renewed in this pass.
  for (; i < N - 1; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + M - N]);
  state_[N - 1] = twist(state_[N - 1], state_[0], state_[M - 1]);
  for (i = 0; i < N; ++i) {
    // Tempers a copy, since the next refill needs the raw state.
    uint32_t y = state_[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    out_[i] = y ^ (y >> 18);
  }
}
