// Bands drawn on several threads give the very pixels one thread draws.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/SoftRaster.h"

namespace {

using eng::SoftRaster;
using eng::Vertex;

// Draws the same pseudo-random scene with one, three and eight threads and compares the frames
// pixel for pixel. Blending depends on order, so overlapping translucent triangles expose a band
// that draws them in another sequence.
TEST(SoftRasterConcurrency, ThreadsDoNotChangeAPixel) {
  // Many overlapping, half-transparent, turned and textured triangles.
  auto draw = [](int threads) {
    // 211 rows split evenly into neither 3 nor 8 parts.
    SoftRaster r(97, 211, threads);
    r.clear({10, 20, 30, 255});
    const uint32_t texels[] = {0xFFFF0000u, 0x80FFFFFFu, 0xFF0000FFu, 0x00000000u, 0xFF00FF00u, 0xC0102030u};
    std::unique_ptr<eng::Texture> t = r.makeTexture(3, 2, texels, 12);
    uint32_t seed = 12345;
    // The seed is local to draw, so each run gets the same sequence, with values from 0 to 0.999.
    auto next = [&] {
      seed = seed * 1103515245u + 12345u;
      return static_cast<float>((seed >> 8) % 1000) / 1000.0f;
    };
    for (int i = 0; i < 300; ++i) {
      std::vector<Vertex> vs;
      for (int k = 0; k < 3; ++k)
        vs.push_back({next() * 130 - 15,
                      next() * 260 - 25,
                      {static_cast<uint8_t>(next() * 255), static_cast<uint8_t>(next() * 255), 200,
                       static_cast<uint8_t>(next() * 255)},
                      next() * 2 - 0.5f,
                      next() * 2 - 0.5f});
      // The untextured draws pass no indices, which exercises that path too.
      r.drawTriangles(i % 3 == 0 ? nullptr : t.get(), i % 2 == 0, vs,
                      i % 3 == 0 ? std::vector<int>{} : std::vector<int>{0, 1, 2});
    }
    return r.readPixels().value_or(eng::Image()).pixels32();
  };
  std::vector<eng::Color32> one = draw(1);
  EXPECT_EQ(draw(3), one);
  EXPECT_EQ(draw(8), one);
}

}  // namespace
