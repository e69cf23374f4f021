// Small in-memory region images painted with kind codes, and lookups into built regions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ColorText.h"
#include "game/objects/BaseObj.h"
#include "game/world/Region.h"
#include "game/world/RegionPixels.h"

// Copies share one pixel buffer through the pointer, so painting a copy also paints the original.
// Assign a new TestImage to start afresh.
class TestImage {
 public:
  // Every pixel `code`; "" leaves the image transparent.
  explicit TestImage(std::string_view code = "", int width = 50, int height = 50)
      : pixels(std::make_shared<RegionPixels>(
            std::vector<eng::Color>(static_cast<size_t>(width * height), colorOf(code)), width, height)) {}

  TestImage& set(int x, int y, std::string_view code) {
    pixels->setPixel(x, y, colorOf(code));
    return *this;
  }
  // Both corners are included: (20, 20) to (21, 21) paints four pixels. A reversed range paints
  // none.
  TestImage& rect(int x0, int y0, int x1, int y1, std::string_view code) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) set(x, y, code);
    return *this;
  }
  // Only an alpha of exactly 0 reads as the empty code; a faint pixel still gives its hex text.
  std::string codeAt(int x, int y) const {
    eng::Color c = pixels->getPixel(x, y);
    return c.a == 0.0f ? std::string() : eng::toHex(c);
  }

  std::shared_ptr<RegionPixels> pixels;

 private:
  // A non-empty code has to be valid hex, since the parsed result is dereferenced directly.
  static eng::Color colorOf(std::string_view code) {
    return code.empty() ? eng::Color::clear() : eng::toColor(*eng::parseHex(code));
  }
};

// A region spans 50 cells of 62, hence 3100: region 2, cell 10 gives 6200 + 620 = 6820.
inline float cellPos(int regionIndex, int cell) { return static_cast<float>(regionIndex * 3100 + cell * 62); }

// Every record of the region in the chosen lists; decor tiles as the records they stand for.
inline std::vector<std::shared_ptr<BaseObj>> allRecords(const Region& region, bool objects, bool decor) {
  std::vector<std::shared_ptr<BaseObj>> out;
  // Chunks go column by column, and within a chunk the objects come before the decor.
  for (const auto& column : region.chunks)
    for (const Chunk& chunk : column) {
      if (objects) out.insert(out.end(), chunk.objects().begin(), chunk.objects().end());
      if (decor)
        for (const DecorTile& tile : chunk.decor) out.push_back(tile.toRecord());
    }
  return out;
}

template <class Records>
std::vector<std::shared_ptr<BaseObj>> ofType(const Records& records, std::string_view type) {
  // The input order is kept and the records are shared, not copied.
  std::vector<std::shared_ptr<BaseObj>> out;
  for (const auto& r : records)
    if (r->type == type) out.push_back(r);
  return out;
}
