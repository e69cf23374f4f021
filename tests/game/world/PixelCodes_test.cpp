#include "game/world/PixelCodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

namespace {

// Far more colours than a region has, so the id table must grow, and a change of colour
// at nearly every pixel: each pixel keeps the text of its own bytes.
TEST(PixelCodes, EveryColourOfABusyImageKeepsItsOwnText) {
  // (49, 49) takes the colour of (0, 0) again.
  auto bytesAt = [](int x, int y) {
    if (x == 49 && y == 49) return std::array<int, 4>{0, 0, 0, 255};
    return std::array<int, 4>{(7 * x * x + 13 * y + 3 * x * y) % 256, (x * 5 + y * 3) % 256, (11 * x + 5 * y * y) % 256,
                              255};
  };
  RegionPixels image(std::vector<eng::Color>(50 * 50), 50, 50);
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y) {
      const auto b = bytesAt(x, y);
      image.setPixel(x, y, {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f});
    }
  const PixelCodes codes(image);

  EXPECT_EQ(codes.code(0, 0), "000000FF");
  EXPECT_EQ(codes.code(3, 7), "D92416FF");  // 63 + 91 + 63 = 217; 15 + 21 = 36; 33 + 245 = 278
  EXPECT_EQ(codes.code(49, 49), "000000FF");
  EXPECT_EQ(codes.id(49, 49), codes.id(0, 0));
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y) {
      const auto b = bytesAt(x, y);
      char text[9];
      std::snprintf(text, sizeof text, "%02X%02X%02X%02X", b[0], b[1], b[2], b[3]);
      ASSERT_EQ(codes.code(x, y), text) << x << ", " << y;
      ASSERT_TRUE(codes.isObjectPixel(x, y));
    }
  std::set<int> ids;
  std::set<std::string> texts;
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y) {
      ids.insert(codes.id(x, y));
      texts.insert(codes.code(x, y));
    }
  EXPECT_EQ(ids.size(), texts.size());                             // equal texts, equal ids
  EXPECT_EQ(codes.idCount(), static_cast<int>(texts.size()) + 1);  // and the empty code

  // The border repeats the edge next to it, corners included.
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(codes.idAt(codes.at(-1, i)), codes.id(0, i));
    EXPECT_EQ(codes.idAt(codes.at(50, i)), codes.id(49, i));
    EXPECT_EQ(codes.idAt(codes.at(i, -1)), codes.id(i, 0));
    EXPECT_EQ(codes.idAt(codes.at(i, 50)), codes.id(i, 49));
  }
  EXPECT_EQ(codes.idAt(codes.at(-1, -1)), codes.id(0, 0));
  EXPECT_EQ(codes.idAt(codes.at(50, -1)), codes.id(49, 0));
  EXPECT_EQ(codes.idAt(codes.at(-1, 50)), codes.id(0, 49));
  EXPECT_EQ(codes.idAt(codes.at(50, 50)), codes.id(49, 49));
}

// Channels become bytes as round(f * 255), clamped; the kind of pixel comes from the
// alpha as it is.
TEST(PixelCodes, ChannelsRoundAndClampAndAlphaDecidesTheKind) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    eng::Color colour;
    const char* code;
    bool present, object, ground;
  } rows[] = {
      {{1.0f, 1.0f, 1.0f, 1.0f}, "FFFFFFFF", true, true, false},           // first, and white like a fresh colour
      {{0.5f, 0.0f, 0.0f, 1.0f}, "800000FF", true, true, false},           // 127.5 rounds up
      {{0.498f, 1.5f, -0.2f, 1.0f}, "7FFF00FF", true, true, false},        // 126.99; clamped both ways
      {{nan, 0.2f, 1.0f, 85.0f / 255.0f}, "0033FF55", true, false, true},  // NaN as 0
      {{1.0f, 1.0f, 1.0f, 0.999f}, "FFFFFFFF", true, false, true},         // reads FF, still ground
      {{0.0f, 0.0f, 0.0f, 0.001f}, "00000000", true, false, true},         // bytes 0, not transparent
      {{1.0f, 0.0f, 0.0f, 0.0f}, "", false, false, false},                 // transparent
      // Colours that differ in one channel only, by its top bit: each keeps its own id.
      {{16.0f / 255.0f, 33.0f / 255.0f, 133.0f / 255.0f, 1.0f}, "102185FF", true, true, false},
      {{16.0f / 255.0f, 33.0f / 255.0f, 5.0f / 255.0f, 1.0f}, "102105FF", true, true, false},
      {{17.0f / 255.0f, 160.0f / 255.0f, 5.0f / 255.0f, 1.0f}, "11A005FF", true, true, false},
      {{17.0f / 255.0f, 32.0f / 255.0f, 5.0f / 255.0f, 1.0f}, "112005FF", true, true, false},
      {{1.0f / 255.0f, 0.0f, 5.0f / 255.0f, 1.0f}, "010005FF", true, true, false},
      {{0.0f, 128.0f / 255.0f, 5.0f / 255.0f, 1.0f}, "008005FF", true, true, false},
  };
  RegionPixels image(std::vector<eng::Color>(std::size(rows)), static_cast<int>(std::size(rows)), 1);
  for (int x = 0; x < image.width; ++x) image.setPixel(x, 0, rows[x].colour);
  const PixelCodes codes(image);
  for (int x = 0; x < image.width; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(codes.code(x, 0), rows[x].code);
    EXPECT_EQ(codes.present(x, 0), rows[x].present);
    EXPECT_EQ(codes.isObjectPixel(x, 0), rows[x].object);
    EXPECT_EQ(codes.isGroundPixel(x, 0), rows[x].ground);
  }
  EXPECT_NE(codes.id(5, 0), codes.id(6, 0));
  EXPECT_EQ(codes.id(6, 0), 0);
}

}  // namespace
