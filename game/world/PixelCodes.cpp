#include "game/world/PixelCodes.h"

#include <cstring>
#include <unordered_map>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"

PixelCodes::PixelCodes(const RegionPixels& pixels)
    : width_(pixels.width), height_(pixels.height), stride_(pixels.width + 2) {
  cells_.resize(static_cast<size_t>(stride_ * (height_ + 2)));
  codes_.emplace_back();
  std::vector<uint8_t> groundKindOf{0};
  // Interned by the bytes the text is made of, so equal texts share one id.
  std::unordered_map<uint32_t, int> idOf;
  int lastId = -1;
  eng::Color last{};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const eng::Color& c = pixels.pixels[static_cast<size_t>(x + y * width_)];
      if (c.a == 0.0f) continue;
      Entry& e = cells_[static_cast<size_t>(at(x, y))];
      e.flags = PRESENT;
      if (c.a == 1.0f)
        e.flags |= OBJECT_PIXEL;
      else if (c.a > 0.0f && c.a < 1.0f)
        e.flags |= GROUND_PIXEL;
      // Neighbouring pixels mostly share a colour: skip the conversion for a repeat.
      if (lastId < 0 || std::memcmp(&c, &last, sizeof c) != 0) {
        last = c;
        const eng::Color32 c32 = eng::toColor32(c);
        const uint32_t key = (uint32_t{c32.r} << 24) | (uint32_t{c32.g} << 16) | (uint32_t{c32.b} << 8) | c32.a;
        auto [it, added] = idOf.try_emplace(key, static_cast<int>(codes_.size()));
        if (added) {
          codes_.push_back(eng::toHex(c32));
          groundKindOf.push_back(ObjFactory::isGround(codes_.back()) ? GROUND_KIND : 0);
        }
        lastId = it->second;
      }
      e.id = lastId;
      e.flags |= groundKindOf[static_cast<size_t>(lastId)];
    }
  // The border repeats the edge, as a clamped read would.
  if (width_ == 0 || height_ == 0) return;
  for (int y = 0; y < height_; ++y) {
    cells_[static_cast<size_t>(at(-1, y))] = cells_[static_cast<size_t>(at(0, y))];
    cells_[static_cast<size_t>(at(width_, y))] = cells_[static_cast<size_t>(at(width_ - 1, y))];
  }
  for (int x = -1; x <= width_; ++x) {
    cells_[static_cast<size_t>(at(x, -1))] = cells_[static_cast<size_t>(at(x, 0))];
    cells_[static_cast<size_t>(at(x, height_))] = cells_[static_cast<size_t>(at(x, height_ - 1))];
  }
}
