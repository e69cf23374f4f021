// The headless rasteriser on tiny frames: which pixels a triangle covers, how it blends,
// samples and clips. Expected bytes are worked out by hand from the blend and sampling rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/backend/headless/SoftRaster.h"

namespace {

using eng::Rgba8;
using eng::SoftRaster;
using eng::Vertex;

// Renders small scenes with SoftRaster and compares the pixels read back with expected ones. A
// test clears the frame, draws through drawQuads or drawTriangles, and calls finish, which wraps
// the picture in a Frame that is addressed from the top like the vertices. Many tests run a table
// of cases, each on a new raster, and repeat it with nearest and smooth sampling where both must
// agree.
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

// The image counts its rows from the bottom while vertices count from the top, so at() flips y: in
// a frame 8 high, y = 0 reads image row 7.
struct Frame {
  int width;
  int height;
  eng::Image image;
  // (x, y) with y from the top, as the triangles were given.
  eng::Color32 at(int x, int y) const { return image.getPixel32(x, height - 1 - y); }
};

std::string show(eng::Color32 c) {
  // std::to_string takes the channels as integers, so they print as numbers and not as characters.
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) +
         ")";
}

// Two triangles over the box, as FrameRenderer sends quads.
struct Quad {
  float x0, y0, x1, y1;
  // Left alone, a quad is opaque white and spans the whole texture, so white leaves the texels
  // untinted.
  Rgba8 color = kWhite;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Puts all quads into a single drawTriangles call, so they share one texture and one sampling mode
// and are blended in list order.
void drawQuads(SoftRaster& r, const std::vector<Quad>& quads, const eng::Texture* texture = nullptr,
               bool smooth = false) {
  std::vector<Vertex> vs;
  std::vector<int> is;
  for (const Quad& q : quads) {
    int first = static_cast<int>(vs.size());
    vs.push_back({q.x0, q.y0, q.color, q.u0, q.v0});
    vs.push_back({q.x1, q.y0, q.color, q.u1, q.v0});
    vs.push_back({q.x1, q.y1, q.color, q.u1, q.v1});
    vs.push_back({q.x0, q.y1, q.color, q.u0, q.v1});
    // The corners run top left, top right, bottom right, bottom left, and both triangles share the
    // diagonal from the first to the third. The second quad starts at vertex 4 and adds 4, 5, 6
    // and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) is.push_back(first + i);
  }
  r.drawTriangles(texture, smooth, vs, is);
}

Frame finish(SoftRaster& r) {
  int w = 0, h = 0;
  r.outputSize(w, h);
  std::optional<eng::Image> image = r.readPixels();
  // ASSERT_TRUE needs a function returning void, so a failed read is recorded here and an empty
  // image stands in for the missing one.
  EXPECT_TRUE(image);
  return {w, h, image ? *image : eng::Image()};
}

// Texels given top row first, as makeTexture takes them.
std::unique_ptr<eng::Texture> texture(SoftRaster& r, int w, int h, std::vector<uint32_t> argb) {
  // The last argument is the length of a row in bytes, at four bytes a texel.
  return r.makeTexture(w, h, argb.data(), w * 4);
}

// Alpha is the top byte, then red, green and blue.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite32 = 0xFFFFFFFFu;

// The channels are widened to int before subtracting, so 10 - 200 is -190 and does not wrap. With
// the default tolerance the match must be exact.
bool same(eng::Color32 got, eng::Color32 want, int tolerance = 0) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

TEST(SoftRasterTest, PixelsWithTheirCentreInsideAreCoveredTiesGoTopAndLeft) {
  struct Case {
    const char* name;
    Quad box;
    int x0, x1, y0, y1;  // covered pixels, inclusive
  };
  // Pixel x has its centre at x + 0.5. For the box from 1.5 to 4.5 the left edge hits the centre
  // of pixel 1 and keeps it, while the right edge hits the centre of pixel 4 and leaves it out,
  // giving 1 to 3. The last box lies between the centres 3.5 and 4.5; its range from 1 to 0 is
  // empty, so no pixel may be lit.
  const Case cases[] = {
      {"edges between pixels", {2, 2, 6, 5}, 2, 5, 2, 4},
      {"edges through centres", {1.5f, 1.5f, 4.5f, 3.5f}, 1, 3, 1, 2},
      {"just past centres", {1.49f, 1.49f, 4.51f, 3.51f}, 1, 4, 1, 3},
      {"just short of centres", {1.51f, 1.51f, 4.49f, 3.49f}, 2, 3, 2, 2},
      {"thinner than a pixel, over no centre", {3.6f, 1, 3.9f, 5}, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftRaster r(8, 8);
    r.clear(kBlack);
    drawQuads(r, {c.box});
    Frame f = finish(r);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        EXPECT_EQ(f.at(x, y).r, inside ? 255 : 0) << x << "," << y;
      }
  }
}

TEST(SoftRasterTest, SharedEdgesAreBlendedExactlyOnce) {
  // Half-white over black reads 128 once, 192 blended twice, 0 for a gap.
  constexpr Rgba8 kHalf{255, 255, 255, 128};
  struct Case {
    const char* name;
    std::vector<Quad> quads;
  };
  // An edge at 3.5 runs through the centres of column 3: the left quad must leave that column to
  // the right one. The cut at 2.3 passes above the centre of row 2, at 2.5, so that row belongs to
  // the lower quad.
  const Case cases[] = {
      // The diagonal of each quad runs through the pixel centres.
      {"one square, its diagonal", {{0, 0, 8, 8, kHalf}}},
      {"side by side, the edge through centres", {{0, 0, 3.5f, 8, kHalf}, {3.5f, 0, 8, 8, kHalf}}},
      {"one above the other, between rows", {{0, 0, 8, 3, kHalf}, {0, 3, 8, 8, kHalf}}},
      {"an uneven split", {{0, 0, 8, 2.3f, kHalf}, {0, 2.3f, 8, 8, kHalf}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftRaster r(8, 8);
    r.clear(kBlack);
    drawQuads(r, c.quads);
    Frame f = finish(r);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(f.at(x, y).r, 128) << x << "," << y;
  }
  // A fan around a centre, wound either way, and a triangle strip with its own diagonals.
  for (bool clockwise : {false, true}) {
    SoftRaster r(9, 9);
    r.clear(kBlack);
    std::vector<Vertex> vs;
    // Eight points round the border of the frame, 4.5 apart. The spokes to the middle run through
    // the pixel centres of row 4, column 4 and both diagonals, and all eight triangles meet on the
    // centre of pixel (4, 4), so a wrong tie rule shows up at once.
    const float ring[][2] = {{0, 0}, {4.5f, 0}, {9, 0}, {9, 4.5f}, {9, 9}, {4.5f, 9}, {0, 9}, {0, 4.5f}};
    for (int i = 0; i < 8; ++i) {
      int j = (i + 1) % 8;
      Vertex centre{4.5f, 4.5f, kHalf}, a{ring[i][0], ring[i][1], kHalf}, b{ring[j][0], ring[j][1], kHalf};
      // Swapping the outer two vertices reverses the winding. Both ways must fill the frame, so no
      // triangle may be dropped for facing away.
      for (const Vertex& v : clockwise ? std::vector{centre, a, b} : std::vector{centre, b, a}) vs.push_back(v);
    }
    // With no indices the vertices are taken three at a time, here 24 for 8 triangles.
    r.drawTriangles(nullptr, false, vs, {});
    Frame f = finish(r);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) EXPECT_EQ(f.at(x, y).r, 128) << x << "," << y << (clockwise ? " cw" : " ccw");
  }
}

TEST(SoftRasterTest, AlphaBlendsOverTheBackground) {
  // Colour (200, 100, 50) over (10, 20, 30): byte = round((c * a + bg * (255 - a)) / 255).
  struct Case {
    uint8_t alpha;
    eng::Color32 want;
  };
  const Case cases[] = {
      {255, {200, 100, 50, 255}}, {0, {10, 20, 30, 255}},
      {64, {58, 40, 35, 255}},    // 14710 / 255 = 57.7, 10220 / 255 = 40.1, 8930 / 255 = 35.0
      {128, {105, 60, 40, 255}},  // 26870 / 255 = 105.4, 15340 / 255 = 60.2, 10210 / 255 = 40.0
      {1, {11, 20, 30, 255}},     // 2740 / 255 = 10.7, 5180 / 255 = 20.3, 7670 / 255 = 30.1
  };
  for (const Case& c : cases) {
    // A white texel multiplies the vertex colour by one, so the textured path must give the same
    // bytes as the plain one.
    for (bool textured : {false, true}) {
      SoftRaster r(4, 4);
      r.clear({10, 20, 30, 255});
      std::unique_ptr<eng::Texture> white = texture(r, 1, 1, {kWhite32});
      drawQuads(r, {{0, 0, 4, 4, {200, 100, 50, c.alpha}}}, textured ? white.get() : nullptr);
      Frame f = finish(r);
      EXPECT_TRUE(same(f.at(1, 2), c.want))
          << "alpha " << int{c.alpha} << (textured ? " textured: " : ": ") << show(f.at(1, 2));
    }
  }
}

TEST(SoftRasterTest, VertexColoursTintTexels) {
  struct Case {
    const char* name;
    uint32_t texel;
    Rgba8 tint;
    eng::Color32 want;  // over black
  };
  const Case cases[] = {
      // 200 * 128 / 255 = 100.4
      {"opaque", 0xFFC86432u, {128, 255, 0, 255}, {100, 100, 0, 255}},
      // (100, 100, 0) at alpha 128: 100 * 128 / 255 = 50.2
      {"half alpha", 0xFFC86432u, {128, 255, 0, 128}, {50, 50, 0, 255}},
      // Texel and vertex alpha multiply: 128 * 128 / 255 = 64.3, so white reads 64
      {"both half", 0x80FFFFFFu, {255, 255, 255, 128}, {64, 64, 64, 255}},
      {"shadow black", 0xFFFFFFFFu, {0, 0, 0, 255}, {0, 0, 0, 255}},
      {"clear texel", 0x00FFFFFFu, {255, 255, 255, 255}, {0, 0, 0, 255}},
  };
  for (const Case& c : cases)
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (smooth ? " smooth" : " nearest"));
      SoftRaster r(4, 4);
      r.clear(kBlack);
      // Four equal texels make filtering irrelevant, so any difference comes from the tinting.
      // Pixel (1, 1) tests the quad at one texel a pixel, pixel (3, 2) the one stretched to double
      // height.
      std::unique_ptr<eng::Texture> t = texture(r, 2, 2, {c.texel, c.texel, c.texel, c.texel});
      // 1:1 and stretched both.
      drawQuads(r, {{0, 0, 2, 2, c.tint}, {2, 0, 4, 4, c.tint}}, t.get(), smooth);
      Frame f = finish(r);
      EXPECT_TRUE(same(f.at(1, 1), c.want)) << show(f.at(1, 1));
      EXPECT_TRUE(same(f.at(3, 2), c.want)) << show(f.at(3, 2));
    }
}

TEST(SoftRasterTest, NearestAndLinearSamplingAcrossATexelBoundary) {
  // A black and a white texel stretched over 8 pixels: pixel x samples texel coordinate
  // (x + 0.5) / 4 - 0.5 from texel centres; past the outer centres the edge texel holds.
  SoftRaster r(8, 2);
  std::unique_ptr<eng::Texture> t = texture(r, 2, 1, {0xFF000000u, kWhite32});
  for (bool smooth : {false, true}) {
    // Blue shows up as a blue channel that differs from green wherever the opaque texels fail to
    // replace the background.
    r.clear({0, 0, 255, 255});
    drawQuads(r, {{0, 0, 8, 2}}, t.get(), smooth);
    Frame f = finish(r);
    // Pixel 3 lies at 3.5 / 4 = 0.875, still in texel 0, and pixel 4 at 1.125, in texel 1.
    const int nearest[] = {0, 0, 0, 0, 255, 255, 255, 255};
    // Pixel 2 samples at 2.5 / 4 - 0.5 = 0.125, and 255 * 0.125 = 31.9. Pixel 6 would sample at
    // 1.125, past the last centre, and holds 255.
    const int linear[] = {0, 0, 32, 96, 159, 223, 255, 255};  // 255 * 0.125, 0.375, 0.625, 0.875
    for (int x = 0; x < 8; ++x) {
      int want = smooth ? linear[x] : nearest[x];
      EXPECT_NEAR(f.at(x, 0).g, want, 1) << (smooth ? "linear " : "nearest ") << x;
      EXPECT_EQ(f.at(x, 1).g, f.at(x, 0).g) << x;
      EXPECT_EQ(f.at(x, 0).b, f.at(x, 0).g) << "grey, blended over nothing";
    }
  }
}

TEST(SoftRasterTest, SwappedTextureCoordinatesFlipThePicture) {
  // Texels red, green (top row), blue, white; each quadrant's centre is checked.
  struct Case {
    const char* name;
    bool flipX, flipY;
    float size;  // pixels a side; 2 is one texel a pixel
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"as is, 1:1", false, false, 2, kRed, kGreen, kBlue, kWhite32},
      {"as is, scaled", false, false, 6, kRed, kGreen, kBlue, kWhite32},
      {"mirrored, 1:1", true, false, 2, kGreen, kRed, kWhite32, kBlue},
      {"upside down, scaled", false, true, 6, kBlue, kWhite32, kRed, kGreen},
      {"both, 1:1", true, true, 2, kWhite32, kBlue, kGreen, kRed},
  };
  auto color = [](uint32_t argb) {
    return eng::Color32{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                        255};
  };
  for (const Case& c : cases)
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (smooth ? " smooth" : " nearest"));
      SoftRaster r(8, 8);
      r.clear(kBlack);
      std::unique_ptr<eng::Texture> t = texture(r, 2, 2, {kRed, kGreen, kBlue, kWhite32});
      Quad q{1, 1, 1 + c.size, 1 + c.size};
      // Swapping the coordinates and not the corners mirrors the picture while the box and its
      // winding stay the same.
      if (c.flipX) std::swap(q.u0, q.u1);
      if (c.flipY) std::swap(q.v0, q.v1);
      drawQuads(r, {q}, t.get(), smooth);
      Frame f = finish(r);
      // The pixels nearest each quadrant's outer corner: filtering leaves them unmixed.
      int lo = 1, hi = static_cast<int>(c.size);
      // The box starts at pixel 1, so its last pixel equals its size: 6 pixels cover 1 to 6. At
      // that scale pixel 1 samples at 0.5 / 3 - 0.5 = -0.33, before the first texel centre, and so
      // reads that texel alone.
      EXPECT_TRUE(same(f.at(lo, lo), color(c.topLeft))) << show(f.at(lo, lo));
      EXPECT_TRUE(same(f.at(hi, lo), color(c.topRight))) << show(f.at(hi, lo));
      EXPECT_TRUE(same(f.at(lo, hi), color(c.bottomLeft))) << show(f.at(lo, hi));
      EXPECT_TRUE(same(f.at(hi, hi), color(c.bottomRight))) << show(f.at(hi, hi));
      // One pixel past the far corner must still be background, which catches a box drawn too
      // large.
      EXPECT_TRUE(same(f.at(hi + 1, hi + 1), color(0xFF000000u)));
    }
}

TEST(SoftRasterTest, ClipsAtEveryEdgeOfTheFrame) {
  // A 4 x 4 picture of distinct texels, 1:1, hanging 2 pixels over one edge of a 6 x 6 frame.
  std::vector<uint32_t> texels;
  // Texel i is opaque with blue i * 16, from 0 to 240, so a picture shifted by even one texel
  // reads wrong.
  for (uint32_t i = 0; i < 16; ++i) texels.push_back(0xFF000000u | i * 16);
  struct Case {
    const char* name;
    float x, y;  // top left of the picture
  };
  const Case cases[] = {{"left", -2, 1}, {"right", 4, 1}, {"top", 1, -2}, {"bottom", 1, 4}};
  for (const Case& c : cases)
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (smooth ? " smooth" : " nearest"));
      SoftRaster r(6, 6);
      // Green tells untouched pixels from texel 0, which is black.
      r.clear({0, 255, 0, 255});
      std::unique_ptr<eng::Texture> t = texture(r, 4, 4, texels);
      drawQuads(r, {{c.x, c.y, c.x + 4, c.y + 4}}, t.get(), smooth);
      Frame f = finish(r);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
          // For "left" the picture starts at x = -2 and y = 1, so pixel (0, 1) shows texel (2, 0),
          // blue 32. Clipping must cut the picture without sliding it. At one texel a pixel the
          // samples fall on texel centres, so smooth sampling has to match exactly as well.
          int tx = x - static_cast<int>(c.x), ty = y - static_cast<int>(c.y);
          bool inside = tx >= 0 && tx < 4 && ty >= 0 && ty < 4;
          eng::Color32 want =
              inside ? eng::Color32{0, 0, static_cast<uint8_t>((ty * 4 + tx) * 16), 255} : eng::Color32{0, 255, 0, 255};
          EXPECT_TRUE(same(f.at(x, y), want)) << x << "," << y << " " << show(f.at(x, y));
        }
    }
}

TEST(SoftRasterTest, WildCoordinatesNeitherCrashNorDrawGarbage) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Finite, but the distance from -big to big is 6e38, more than a float can hold, so edge lengths
  // taken in float would turn infinite.
  const float big = 3e38f;
  auto at = [](float x, float y, float u = 0, float v = 0) { return Vertex{x, y, kWhite, u, v}; };
  struct Case {
    const char* name;
    Vertex a, b, c;
    bool textured;
    bool fills;  // covers the whole 16 x 16 frame, or nothing at all
  };
  // A coordinate that is NaN or infinite drops the whole triangle, even when only a texture
  // coordinate is affected. Finite ones, however large, must still fill the frame if the triangle
  // surrounds it.
  const Case cases[] = {
      {"far off screen", at(1e30f, 1e30f), at(2e30f, 1e30f), at(1e30f, 2e30f), false, false},
      {"far off to the left", at(-1e9f, 0), at(-1e9f + 5, 0), at(-1e9f, 16), true, false},
      {"degenerate, a line", at(0, 0), at(8, 8), at(16, 16), false, false},
      {"degenerate, a point", at(5, 5), at(5, 5), at(5, 5), true, false},
      {"nan position", at(nan, 0), at(16, 0), at(0, 16), false, false},
      {"infinite position", at(-inf, -inf), at(inf, -inf), at(0, inf), false, false},
      {"nan texture coordinate", at(-100, -100, nan, 0), at(100, -100), at(0, 100), true, false},
      {"huge, around the frame", at(-1e7f, -1e7f), at(1e7f, -1e7f), at(0, 1e7f), false, true},
      {"huge, textured", at(-1e7f, -1e7f), at(1e7f, -1e7f, 1, 0), at(0, 1e7f, 0, 1), true, true},
      {"near the float limit", at(-big, -big), at(big, -big), at(0, big), false, true},
      {"near the float limit, textured", at(-big, -big), at(big, -big, 1, 0), at(0, big, 0, 1), true, true},
      {"huge texture coordinates", at(-100, -100, -1e30f, 1e30f), at(100, -100, 1e30f, 0), at(0, 100, 0, -1e30f), true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftRaster r(16, 16);
    r.clear({0, 0, 255, 255});
    // Every texel is red, so wild texture coordinates may pick any of them and the expected colour
    // stays the same.
    std::unique_ptr<eng::Texture> red = texture(r, 2, 2, {kRed, kRed, kRed, kRed});
    std::vector<Vertex> vs{c.a, c.b, c.c};
    if (c.textured) {
      // Both sampling modes draw into the same frame, so a stray pixel from either one remains
      // visible.
      r.drawTriangles(red.get(), true, vs, std::vector<int>{0, 1, 2});
      r.drawTriangles(red.get(), false, vs, std::vector<int>{0, 1, 2});
    } else {
      // The untextured cases take their red from the vertices; the textured ones keep white so
      // that the texels come through unchanged.
      vs[0].color = vs[1].color = vs[2].color = {255, 0, 0, 255};
      r.drawTriangles(nullptr, false, vs, {});
    }
    Frame f = finish(r);
    eng::Color32 want = c.fills ? eng::Color32{255, 0, 0, 255} : eng::Color32{0, 0, 255, 255};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) EXPECT_TRUE(same(f.at(x, y), want)) << x << "," << y << " " << show(f.at(x, y));
  }
}

TEST(SoftRasterTest, IndicesOutsideTheVerticesSkipTheirTriangle) {
  SoftRaster r(4, 4);
  r.clear(kBlack);
  std::vector<Vertex> vs{{0, 0, kWhite}, {4, 0, kWhite}, {4, 4, kWhite}, {0, 4, kWhite}};
  // Only 0, 1, 2 is valid. In 0, 2, 4 the 4 is past the last vertex, -1, 2, 3 starts below zero,
  // and the closing 0, 2 is short of a triangle. Drawing 0, 2, 3 by mistake would light the lower
  // left.
  r.drawTriangles(nullptr, false, vs, std::vector<int>{0, 1, 2, 0, 2, 4, -1, 2, 3, 0, 2});
  Frame f = finish(r);
  EXPECT_EQ(f.at(3, 0).r, 255);  // the first triangle, upper right
  EXPECT_EQ(f.at(0, 3).r, 0);
}

TEST(SoftRasterTest, ARotatedSpriteCoversItsTurnedSquare) {
  // A 10 x 10 white square turned by 45 degrees about (16, 16): a diamond whose pixels
  // satisfy |x - 16| + |y - 16| < 5 * sqrt(2) at their centres.
  constexpr float kHalfDiagonal = 7.0710678f;
  for (bool smooth : {false, true}) {
    SoftRaster r(32, 32);
    r.clear(kBlack);
    std::unique_ptr<eng::Texture> t = texture(r, 2, 2, {kWhite32, kWhite32, kWhite32, kWhite32});
    // The corners go top, right, bottom, left and carry the texture corners in the order an
    // upright quad would.
    std::vector<Vertex> vs{{16, 16 - kHalfDiagonal, kWhite, 0, 0},
                           {16 + kHalfDiagonal, 16, kWhite, 1, 0},
                           {16, 16 + kHalfDiagonal, kWhite, 1, 1},
                           {16 - kHalfDiagonal, 16, kWhite, 0, 1}};
    r.drawTriangles(t.get(), smooth, vs, std::vector<int>{0, 1, 2, 0, 2, 3});
    Frame f = finish(r);
    int covered = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float d = std::abs(x + 0.5f - 16) + std::abs(y + 0.5f - 16);
        // Centres very close to the edge could round either way and are not judged. Here two
        // halves add up to whole distances, and the nearest, 7, is 0.07 from the edge.
        if (std::abs(d - kHalfDiagonal) < 0.05f) continue;
        bool inside = d < kHalfDiagonal;
        covered += inside;
        EXPECT_EQ(f.at(x, y).r, inside ? 255 : 0) << x << "," << y;
      }
    // Each quarter holds 7 + 6 + .. + 1 = 28 centres, and 4 * 28 = 112. The total also proves that
    // the comparison really met the diamond.
    EXPECT_EQ(covered, 112);  // rows of 2, 4, .., 14, 14, .., 4, 2
  }
}

}  // namespace
