/*
 * Checks the conversions between hex text, byte colours and float colours. One test sends all 256
 * byte values through each channel and back; the others fix the rounding, the clamping and which
 * strings the parser must refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/resources/ColorText.h"

namespace {

using eng::Color;
using eng::Color32;

// Every byte value on every channel, through the text and through the float view.
TEST(ColorTextTest, EveryChannelValueRoundTrips) {
  for (int channel = 0; channel < 4; ++channel) {
    for (int b = 0; b < 256; ++b) {
      // The four starting values differ, so a swapped channel shows up in the text.
      Color32 c{0x12, 0xA0, 0x07, 0xFF};
      uint8_t* bytes[] = {&c.r, &c.g, &c.b, &c.a};
      *bytes[channel] = static_cast<uint8_t>(b);

      std::string hex = eng::toHex(c);
      ASSERT_EQ(eng::parseHex(hex), c) << hex;
      Color f{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
      ASSERT_EQ(eng::toHex(f), hex) << "channel " << channel << " byte " << b;
      ASSERT_EQ(eng::toColor32(eng::toColor(c)), c);
    }
  }
}

TEST(ColorTextTest, PrintsUpperCaseRgbaAndClampsFloats) {
  EXPECT_EQ(eng::toHex(Color32{0xFF, 0x00, 0xE0, 0xFF}), "FF00E0FF");
  EXPECT_EQ(eng::toHex(Color32{0x8A, 0x99, 0x51, 0xFF}), "8A9951FF");
  EXPECT_EQ(eng::toHex(Color{1.0f, 0.0f, 0.0f, 0.5f}), "FF000080");
  // -0.5 clamps to 00 and 7 to FF; NaN becomes 00 and infinity FF.
  EXPECT_EQ(eng::toHex(Color{-0.5f, 7.0f, NAN, INFINITY}), "00FF00FF");
  // Half-way values round up, like the engine's colour-to-byte conversion.
  EXPECT_EQ(eng::channelToByte(0.5f), 128);
  // 0.5 * 255 = 127.5 goes up to 128, while 0.499 * 255 is about 127.2 and gives 127.
  EXPECT_EQ(eng::channelToByte(0.499f), 127);
}

TEST(ColorTextTest, ParsesEightOrSixDigitsOnly) {
  struct Case {
    const char* text;
    // Empty means the text must be refused. Six digits are accepted and get an alpha of FF.
    std::optional<Color32> expected;
  };
  const Case cases[] = {
      {"FF00E0FF", Color32{0xFF, 0x00, 0xE0, 0xFF}},
      {"ff00e0ff", Color32{0xFF, 0x00, 0xE0, 0xFF}},
      {"aBcDeF01", Color32{0xAB, 0xCD, 0xEF, 0x01}},
      {"00000000", Color32{0, 0, 0, 0}},
      {"8A9951", Color32{0x8A, 0x99, 0x51, 0xFF}},
      {"", std::nullopt},
      {"FF00E0F", std::nullopt},
      {"FF00E0FF0", std::nullopt},
      {"FF00E", std::nullopt},
      {"GG00E0FF", std::nullopt},
      {" F00E0FF", std::nullopt},
      {"#FF00E0", std::nullopt},
      {"0xFF00E0", std::nullopt},
      {"-1000000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::parseHex(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
