// Colours as the text the game names kinds by: "RRGGBBAA", upper-case hex.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

// Float channel to byte: round(f * 255), clamped to 0..255 (NaN reads as 0).
uint8_t channelToByte(float f);
inline float byteToChannel(uint8_t b) { return static_cast<float>(b) / 255.0f; }

// channelToByte on all four channels at once: region builds convert a colour at every
// change of colour in their images.
inline Color32 toColor32(Color c) {
  using Floats = float __attribute__((vector_size(16)));
  using Ints = int32_t __attribute__((vector_size(16)));
  Floats v;
  static_assert(sizeof v == sizeof c);
  std::memcpy(&v, &c, sizeof v);
  const Floats zero{}, one = zero + 1.0f;
  v = v > zero ? v : zero;  // NaN fails the test, so it reads as 0
  v = v >= one ? one : v;
  const Ints b = __builtin_convertvector(v * 255.0f + 0.5f, Ints);
  return {static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]), static_cast<uint8_t>(b[2]),
          static_cast<uint8_t>(b[3])};
}
Color toColor(Color32 c);

std::string toHex(Color32 c);
std::string toHex(Color c);

// Exactly 8 hex digits (RRGGBBAA) or 6 (RRGGBB, alpha FF), either case.
std::optional<Color32> parseHex(std::string_view text);

}  // namespace eng
