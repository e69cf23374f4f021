#include "game/world/PixelCodes.h"

#include <unordered_map>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"

PixelCodes::PixelCodes(const RegionPixels& pixels) : width_(pixels.width), height_(pixels.height) {
  cells_.resize(pixels.pixels.size());
  codes_.emplace_back();
  std::vector<uint8_t> groundKindOf{0};
  // Interned by the bytes the text is made of, so equal texts share one id.
  std::unordered_map<uint32_t, int> idOf;
  uint32_t lastKey = 0;
  int lastId = -1;
  eng::Color last{};
  for (size_t i = 0; i < pixels.pixels.size(); ++i) {
    const eng::Color& c = pixels.pixels[i];
    if (c.a == 0.0f) continue;
    Entry& e = cells_[i];
    e.flags = PRESENT;
    if (c.a == 1.0f)
      e.flags |= OBJECT_PIXEL;
    else if (c.a > 0.0f && c.a < 1.0f)
      e.flags |= GROUND_PIXEL;
    // Neighbouring pixels mostly share a colour: skip the conversion for a repeat.
    if (lastId >= 0 && c.r == last.r && c.g == last.g && c.b == last.b && c.a == last.a) {
      e.id = lastId;
      e.flags |= groundKindOf[static_cast<size_t>(lastId)];
      if (e.flags & GROUND_KIND) e.groundId = lastId;
      continue;
    }
    last = c;
    const eng::Color32 c32 = eng::toColor32(c);
    const uint32_t key = (uint32_t{c32.r} << 24) | (uint32_t{c32.g} << 16) | (uint32_t{c32.b} << 8) | c32.a;
    if (key != lastKey || lastId < 0) {
      auto [it, added] = idOf.try_emplace(key, static_cast<int>(codes_.size()));
      if (added) {
        codes_.push_back(eng::toHex(c32));
        groundKindOf.push_back(ObjFactory::isGround(codes_.back()) ? GROUND_KIND : 0);
      }
      lastKey = key;
      lastId = it->second;
    }
    e.id = lastId;
    e.flags |= groundKindOf[static_cast<size_t>(lastId)];
    if (e.flags & GROUND_KIND) e.groundId = lastId;
  }
}
