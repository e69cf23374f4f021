// Colours as the text the game names kinds by: "RRGGBBAA", upper-case hex.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

// Float channel to byte: round(f * 255), clamped to 0..255 (NaN reads as 0).
uint8_t channelToByte(float f);
inline float byteToChannel(uint8_t b) { return static_cast<float>(b) / 255.0f; }

Color32 toColor32(Color c);
Color toColor(Color32 c);

std::string toHex(Color32 c);
std::string toHex(Color c);

// Exactly 8 hex digits (RRGGBBAA) or 6 (RRGGBB, alpha FF), either case.
std::optional<Color32> parseHex(std::string_view text);

}  // namespace eng
