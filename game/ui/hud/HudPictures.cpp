#include "game/ui/hud/HudPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/resources/Image.h"

namespace {

constexpr int kSide = 128;

// Alpha 0..1 for the point (x, y) in units of the radius, centre at (0, 0).
using Coverage = std::function<float(float x, float y, float r)>;

std::shared_ptr<const eng::Image> draw(const Coverage& alphaAt) {
  eng::Image image(kSide, kSide);
  const float half = kSide * 0.5f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float px = (static_cast<float>(x) + 0.5f - half) / half;
      const float py = (static_cast<float>(y) + 0.5f - half) / half;
      const float a = std::clamp(alphaAt(px, py, std::sqrt(px * px + py * py)), 0.0f, 1.0f);
      image.setPixel(x, y, eng::Color32{255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
    }
  }
  return std::make_shared<const eng::Image>(std::move(image));
}

// 1 inside radius `edge`, fading to 0 over one pixel beyond it. Limited here, so a
// faint fill or the notch can scale it down.
float inside(float r, float edge) { return std::clamp((edge - r) * kSide * 0.5f + 0.5f, 0.0f, 1.0f); }

}  // namespace

namespace HudPictures {

std::shared_ptr<const eng::Image> knob() {
  static const auto picture = draw([](float x, float y, float r) {
    const float a = inside(r, 0.97f);
    const bool notch = x > 0.35f && x < 0.8f && std::fabs(y) < 0.12f;
    return notch ? a * 0.45f : a;
  });
  return picture;
}

std::shared_ptr<const eng::Image> ring() {
  static const auto picture = draw([](float, float, float r) {
    const float band = std::min(inside(r, 0.97f), inside(-r, -0.86f));
    return std::max(band, 0.22f * inside(r, 0.86f));
  });
  return picture;
}

std::shared_ptr<const eng::Image> disc() {
  static const auto picture = draw([](float, float, float r) { return inside(r, 0.97f); });
  return picture;
}

}  // namespace HudPictures
