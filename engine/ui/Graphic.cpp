/*
 * Loads pictures for the image elements and measures text, including the search for the largest
 * best-fit size, whose last result is cached.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

void Image::setSprite(std::string_view path) {
  spritePath_ = path;
  sprite_ = path.empty() ? nullptr : Resources::loadImage(path);
}

// Clearing the path keeps spriteMissing() false, even for a null picture.
void Image::setSprite(std::shared_ptr<const eng::Image> picture) {
  spritePath_.clear();
  sprite_ = std::move(picture);
}

void RawImage::setTexture(std::string_view path) { texture_ = Resources::loadImage(path); }

Vec2 Text::preferredSize(float width) const {
  Vec2 m = measureText(text, fontSize, bold, wrap ? width : 0.0f);
  // Wrapped text reports the width it was given, even if its lines are shorter.
  return {wrap ? width : m.x, m.y};
}

namespace {

bool fitsIn(const Text& t, int pixels, Vec2 box) {
  constexpr float kSlack = 0.5f;
  const Vec2 m = measureText(t.text, pixels, t.bold, t.wrap ? box.x : 0.0f);
  return m.x <= box.x + kSlack && m.y <= box.y + kSlack;
}

}  // namespace

int Text::drawnPixelSize(Vec2 boxPixels, float pixelsPerUnit) const {
  const int full = static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit));
  if (!bestFit || text.empty() || full <= 1) return full;
  // Clamped to 1..full, so a minFontSize above fontSize leaves only the full size.
  const int least = std::clamp(static_cast<int>(std::lround(static_cast<float>(minFontSize) * pixelsPerUnit)), 1, full);
  // Each input of the search is compared, so a changed text, box or style is measured again.
  if (fit_.maxPixels == full && fit_.minPixels == least && fit_.wrap == wrap && fit_.bold == bold &&
      fit_.box.x == boxPixels.x && fit_.box.y == boxPixels.y && fit_.text == text)
    return fit_.pixels;
  int pixels = full;
  if (!fitsIn(*this, full, boxPixels)) {
    // The largest size that fits, or the least when none does.
    int lo = least, hi = full - 1;
    // Bisection assumes that if a size fits, smaller ones do too. With least 10 and full 40 it
    // tries 24 first, then searches 25..39 if that fits or 10..23 if not.
    pixels = least;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (fitsIn(*this, mid, boxPixels)) {
        pixels = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  fit_ = {text, boxPixels, full, least, wrap, bold, pixels};
  return pixels;
}

Vec2 Text::drawnSize(Vec2 boxPixels, float pixelsPerUnit) const {
  const int pixels = drawnPixelSize(boxPixels, pixelsPerUnit);
  if (pixels < 1 || text.empty()) return {};
  return measureText(text, pixels, bold, wrap ? boxPixels.x : 0.0f);
}

}  // namespace eng::ui
