#include "game/world/PixelCodes.h"

#include <algorithm>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"

PixelCodes::PixelCodes(const RegionPixels& pixels) : width_(pixels.width), height_(pixels.height) {
  cells_.resize(pixels.pixels.size());
  for (size_t i = 0; i < pixels.pixels.size(); ++i) {
    const eng::Color& c = pixels.pixels[i];
    Entry& e = cells_[i];
    e.alpha = c.a;
    if (c.a != 0.0f) {
      e.code = eng::toHex(c);
      e.groundKind = ObjFactory::isGround(e.code);
    }
  }
}

bool PixelCodes::isGroundPixel(int x, int y) const {
  float a = cells_[index(x, y)].alpha;
  return a > 0.0f && a < 1.0f;
}

size_t PixelCodes::index(int x, int y) const {
  int cx = std::clamp(x, 0, width_ - 1);
  int cy = std::clamp(y, 0, height_ - 1);
  return static_cast<size_t>(cx + cy * width_);
}
