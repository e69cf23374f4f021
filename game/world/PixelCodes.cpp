#include "game/world/PixelCodes.h"

#include <cstring>
#include <unordered_map>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"

PixelCodes::PixelCodes(const RegionPixels& pixels)
    : width_(pixels.width), height_(pixels.height), stride_(pixels.width + 2) {
  const size_t cells = static_cast<size_t>(stride_ * (height_ + 2));
  ids_.resize(cells);
  flags_.resize(cells);
  groundKinds_.resize(cells);
  codes_.emplace_back();
  // Per id: its ground kind's number (1 for the first seen, ...), 0 for none. There are
  // only eight ground kinds, so a byte holds them.
  std::vector<uint8_t> groundKindOf{0};
  uint8_t groundKindsSeen = 0;
  // Interned by the bytes the text is made of, so equal texts share one id.
  std::unordered_map<uint32_t, int> idOf;
  int lastId = -1;
  eng::Color last{};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const eng::Color& c = pixels.pixels[static_cast<size_t>(x + y * width_)];
      if (c.a == 0.0f) continue;
      const size_t i = static_cast<size_t>(at(x, y));
      uint8_t flags = PRESENT;
      if (c.a == 1.0f)
        flags |= OBJECT_PIXEL;
      else if (c.a > 0.0f && c.a < 1.0f)
        flags |= GROUND_PIXEL;
      // Neighbouring pixels mostly share a colour: skip the conversion for a repeat.
      if (lastId < 0 || std::memcmp(&c, &last, sizeof c) != 0) {
        last = c;
        const eng::Color32 c32 = eng::toColor32(c);
        const uint32_t key = (uint32_t{c32.r} << 24) | (uint32_t{c32.g} << 16) | (uint32_t{c32.b} << 8) | c32.a;
        auto [it, added] = idOf.try_emplace(key, static_cast<int>(codes_.size()));
        if (added) {
          codes_.push_back(eng::toHex(c32));
          groundKindOf.push_back(ObjFactory::isGround(codes_.back()) ? ++groundKindsSeen : 0);
        }
        lastId = it->second;
      }
      ids_[i] = lastId;
      const uint8_t groundKind = groundKindOf[static_cast<size_t>(lastId)];
      flags_[i] = flags | (groundKind ? GROUND_KIND : 0);
      groundKinds_[i] = groundKind;
    }
  // The border repeats the edge, as a clamped read would.
  if (width_ == 0 || height_ == 0) return;
  auto copy = [&](int toX, int toY, int fromX, int fromY) {
    const size_t to = static_cast<size_t>(at(toX, toY)), from = static_cast<size_t>(at(fromX, fromY));
    ids_[to] = ids_[from];
    flags_[to] = flags_[from];
    groundKinds_[to] = groundKinds_[from];
  };
  for (int y = 0; y < height_; ++y) {
    copy(-1, y, 0, y);
    copy(width_, y, width_ - 1, y);
  }
  for (int x = -1; x <= width_; ++x) {
    copy(x, -1, x, 0);
    copy(x, height_, x, height_ - 1);
  }
}
