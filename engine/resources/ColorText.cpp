/*
 * Converts colours between float channels, bytes and hex text. Text always passes through bytes,
 * so a float colour is rounded before it is written.
 */
#include "engine/resources/ColorText.h"

namespace eng {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint8_t channelToByte(float f) {
  // Written so that NaN falls into the first branch.
  if (!(f > 0.0f)) return 0;
  if (f >= 1.0f) return 255;
  // Adding a half before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The
  // tests above keep the sum within byte range.
  return static_cast<uint8_t>(f * 255.0f + 0.5f);
}

Color toColor(Color32 c) { return {byteToChannel(c.r), byteToChannel(c.g), byteToChannel(c.b), byteToChannel(c.a)}; }

std::string toHex(Color32 c) {
  // Sits on the region builder's hot path: no streams, one allocation-free string (SSO).
  std::string out(8, '0');
  const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return out;
}

std::string toHex(Color c) { return toHex(toColor32(c)); }

std::optional<Color32> parseHex(std::string_view text) {
  if (text.size() != 8 && text.size() != 6) return std::nullopt;
  // Alpha starts at 255 and keeps that value for six digits, because the loop then fills only
  // bytes 0 to 2.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = hexValue(text[i]);
    int lo = hexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

}  // namespace eng
