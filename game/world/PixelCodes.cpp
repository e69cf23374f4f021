#include "game/world/PixelCodes.h"

#include <cstring>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"

namespace {

// Ids by colour, open addressing: a region image has a few dozen colours, and a colour
// change comes every few pixels.
class IdTable {
 public:
  // No colour's bytes reach bit 32.
  static constexpr uint64_t NONE = ~uint64_t{0};

  // The id of `key`, or `fresh` (then stored) when it has none yet.
  int find(uint64_t key, int fresh, bool& added) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.key == key) {
        added = false;
        return s.id;
      }
      if (s.key == NONE) {
        s = {key, fresh};
        ++count_;
        added = true;
        return fresh;
      }
    }
  }

 private:
  struct Slot {
    uint64_t key = NONE;
    int id = 0;
  };
  static size_t hash(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40); }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old)
      if (s.key != NONE) {
        size_t i = hash(s.key) & mask;
        while (slots_[i].key != NONE) i = (i + 1) & mask;
        slots_[i] = s;
      }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t count_ = 0;
};

}  // namespace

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
  IdTable idOf;
  // Neighbouring pixels mostly share a colour, and all a pixel gives depends on its colour
  // alone: a repeat copies what the last colour gave.
  bool haveLast = false;
  eng::Color last{};
  int32_t lastId = 0;
  uint8_t lastFlags = 0, lastGroundKind = 0;
  // Locals, not members: the byte stores below could alias any member.
  const int width = width_, height = height_, stride = stride_;
  const eng::Color* in = pixels.pixels.data();
  int32_t* ids = ids_.data();
  uint8_t* flags = flags_.data();
  uint8_t* groundKinds = groundKinds_.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const eng::Color& c = in[x + y * width];
      if (!haveLast || std::memcmp(&c, &last, sizeof c) != 0) {
        haveLast = true;
        last = c;
        lastId = 0;
        lastFlags = lastGroundKind = 0;
        if (c.a != 0.0f) {
          // From the alpha as it is: 1 exactly for an object pixel, strictly between for ground.
          lastFlags = PRESENT;
          if (c.a == 1.0f)
            lastFlags |= OBJECT_PIXEL;
          else if (c.a > 0.0f && c.a < 1.0f)
            lastFlags |= GROUND_PIXEL;
          const eng::Color32 c32 = eng::toColor32(c);
          const uint32_t key = (uint32_t{c32.r} << 24) | (uint32_t{c32.g} << 16) | (uint32_t{c32.b} << 8) | c32.a;
          bool added = false;
          lastId = idOf.find(key, static_cast<int>(codes_.size()), added);
          if (added) {
            codes_.push_back(eng::toHex(c32));
            groundKindOf.push_back(ObjFactory::isGround(codes_.back()) ? ++groundKindsSeen : 0);
          }
          lastGroundKind = groundKindOf[static_cast<size_t>(lastId)];
        }
      }
      const int i = (x + 1) + (y + 1) * stride;
      ids[i] = lastId;
      flags[i] = lastFlags;
      groundKinds[i] = lastGroundKind;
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
