#include "game/world/PixelCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

// Each pixel its own colour: far more than a region has, so the id table must grow.
TEST(PixelCodes, EveryColourOfABusyImageKeepsItsOwnText) {
  RegionPixels image(std::vector<eng::Color>(50 * 50), 50, 50);
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y)
      image.setPixel(x, y,
                     {static_cast<float>(x * 5) / 255.0f, static_cast<float>(y * 5) / 255.0f, 16.0f / 255.0f, 1.0f});
  image.setPixel(49, 49, image.getPixel(0, 0));
  const PixelCodes codes(image);

  EXPECT_EQ(codes.code(0, 0), "000010FF");
  EXPECT_EQ(codes.code(3, 7), "0F2310FF");
  EXPECT_EQ(codes.code(49, 48), "F5F010FF");
  EXPECT_EQ(codes.code(49, 49), "000010FF");
  EXPECT_EQ(codes.id(49, 49), codes.id(0, 0));
  std::set<int> ids;
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y) ids.insert(codes.id(x, y));
  EXPECT_EQ(ids.size(), 2499u);
  EXPECT_EQ(codes.idCount(), 2500);  // and the empty code
  EXPECT_TRUE(codes.isObjectPixel(3, 7));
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
      {{0.5f, 0.0f, 0.0f, 1.0f}, "800000FF", true, true, false},           // 127.5 rounds up
      {{0.498f, 1.5f, -0.2f, 1.0f}, "7FFF00FF", true, true, false},        // 126.99; clamped both ways
      {{nan, 0.2f, 1.0f, 85.0f / 255.0f}, "0033FF55", true, false, true},  // NaN as 0
      {{1.0f, 1.0f, 1.0f, 0.999f}, "FFFFFFFF", true, false, true},         // reads FF, still ground
      {{0.0f, 0.0f, 0.0f, 0.001f}, "00000000", true, false, true},         // bytes 0, not transparent
      {{1.0f, 0.0f, 0.0f, 0.0f}, "", false, false, false},                 // transparent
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
  EXPECT_NE(codes.id(4, 0), codes.id(5, 0));
  EXPECT_EQ(codes.id(5, 0), 0);
}

}  // namespace
