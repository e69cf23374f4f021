#include "engine/backend/headless/SoftRaster.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace eng {
namespace {

// Vertex positions snap to 1/256 pixel.
constexpr int kSubBits = 8;
constexpr int64_t kSub = int64_t{1} << kSubBits;
constexpr int64_t kHalfPixel = kSub / 2;
// Triangles reaching further than this beyond the frame are clipped to it first, which keeps
// the fixed-point edge sums far from overflow.
constexpr double kGuard = 8192.0;
// Texel coordinates step in 1/65536 texel.
constexpr int kTexelBits = 16;
constexpr int64_t kHalfTexel = int64_t{1} << (kTexelBits - 1);
constexpr double kTexelLimit = 70368744177664.0;  // 2^46: sums over a row stay in range

constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
constexpr uint64_t kAlphaLane = 0x00FF000000000000ull;

// The pixel loops below stay flat: these are always inlined.
#define GT_PIXEL [[gnu::always_inline]] inline

// 0xAARRGGBB as four 16-bit lanes (B, R, G, A) with room for a product with a byte in each.
GT_PIXEL uint64_t spread(uint32_t p) { return (p | uint64_t{p} << 24) & kLanes; }
GT_PIXEL uint32_t pack(uint64_t lanes) { return static_cast<uint32_t>(lanes | lanes >> 24); }

// Every lane (at most 255 * 255) divided by 255, rounded.
GT_PIXEL uint64_t div255(uint64_t lanes) {
  lanes += 0x0080008000800080ull;
  return ((lanes + ((lanes >> 8) & kLanes)) >> 8) & kLanes;
}

uint32_t argb(Rgba8 c) { return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

GT_PIXEL uint64_t modulate(uint64_t texel, uint64_t tint) {
  uint64_t out = 0;
  for (int shift = 0; shift < 64; shift += 16) out |= (((texel >> shift) & 255) * ((tint >> shift) & 255)) << shift;
  return div255(out);
}

// Colours src * a + dst * (1 - a), alpha a + dst.a * (1 - a).
GT_PIXEL void blend(uint32_t& dst, uint64_t src) {
  uint64_t a = src >> 48;
  if (a == 0) return;
  if (a == 255) {
    dst = pack(src);
    return;
  }
  dst = pack(div255((src | kAlphaLane) * a + spread(dst) * (255 - a)));
}

template <bool Tinted>
GT_PIXEL void put(uint32_t& dst, uint64_t texel, uint64_t tint) {
  if (Tinted) {
    if (texel >> 48 == 0) return;
    texel = modulate(texel, tint);
  }
  blend(dst, texel);
}

// Texels as lanes, framed by a copy of the edge texels, so samples reaching half a texel
// past an edge need no clamping.
struct SoftTexture final : Texture {
  SoftTexture(int w, int h)
      : width(w), height(h), stride(static_cast<size_t>(w) + 2), lanes(stride * (static_cast<size_t>(h) + 2)) {}
  // Texel (x, y) for x in -1 .. width and y in -1 .. height.
  GT_PIXEL const uint64_t* at(int64_t x, int64_t y) const {
    return lanes.data() + static_cast<size_t>(y + 1) * stride + static_cast<size_t>(x + 1);
  }
  int width;
  int height;
  size_t stride;
  std::vector<uint64_t> lanes;
};

// Texel coordinates in fixed point; out of range (or not a number) pins to the limit.
int64_t toFixed(double texels) {
  double f = texels * static_cast<double>(int64_t{1} << kTexelBits);
  if (!(f > -kTexelLimit)) return -static_cast<int64_t>(kTexelLimit);
  if (!(f < kTexelLimit)) return static_cast<int64_t>(kTexelLimit);
  return static_cast<int64_t>(f);
}

// u, v rounded down to a texel. Clamped, anything outside reads the nearest edge texel.
template <bool Clamp>
GT_PIXEL uint64_t nearest(const SoftTexture& t, int64_t u, int64_t v) {
  int64_t x = u >> kTexelBits, y = v >> kTexelBits;
  if (Clamp) {
    x = std::clamp<int64_t>(x, 0, t.width - 1);
    y = std::clamp<int64_t>(y, 0, t.height - 1);
  }
  return *t.at(x, y);
}

// u, v with texel centres at whole numbers; the four texels around, weighted in 1/256.
template <bool Clamp>
GT_PIXEL uint64_t bilinear(const SoftTexture& t, int64_t u, int64_t v) {
  int64_t x = u >> kTexelBits, y = v >> kTexelBits;
  if (Clamp) {
    x = std::clamp<int64_t>(x, -1, t.width - 1);
    y = std::clamp<int64_t>(y, -1, t.height - 1);
  }
  auto fx = static_cast<uint32_t>(u >> (kTexelBits - 8)) & 255, fy = static_cast<uint32_t>(v >> (kTexelBits - 8)) & 255;
  uint32_t w11 = fx * fy >> 8, w10 = fx - w11, w01 = fy - w11, w00 = 256 + w11 - fx - fy;
  const uint64_t* p = t.at(x, y);
  uint64_t sum = p[0] * w00 + p[1] * w10 + p[t.stride] * w01 + p[t.stride + 1] * w11;
  return (sum >> 8) & kLanes;
}

// Whether n samples from u by du all fall on whole texels lo .. hi.
bool within(int64_t u, int64_t du, int n, int64_t lo, int64_t hi) {
  int64_t end = u + du * (n - 1);
  return (std::min(u, end) >> kTexelBits) >= lo && (std::max(u, end) >> kTexelBits) <= hi;
}

// A value across the triangle: at the centre of pixel (px, py) it is at + dx * px + dy * py.
struct Plane {
  double at = 0, dx = 0, dy = 0;
  double operator()(int px, int py) const { return at + dx * px + dy * py; }
};

struct Point {
  double x, y;
};

// The plane through the values fa, fb, fc at a, b, c; `area` is twice the signed area.
Plane planeOf(Point a, Point b, Point c, double area, double fa, double fb, double fc) {
  double dx = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) / area;
  double dy = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) / area;
  return {fa + dx * (0.5 - a.x) + dy * (0.5 - a.y), dx, dy};
}

// Inside where step * px + b * (py * kSub + kHalfPixel) + c >= 0: the edge function at
// pixel centres, with the top-left tie rule folded into c.
struct Edge {
  int64_t step, b, c;
  double inverseStep;
};

// Narrows [x0, x1] to the columns of row py on the inner side of the edge.
void narrow(const Edge& e, int py, int& x0, int& x1) {
  int64_t k = e.b * (int64_t{py} * kSub + kHalfPixel) + e.c;
  if (e.step == 0) {
    if (k < 0) x1 = x0 - 1;
    return;
  }
  // The crossing is estimated in floating point, then settled exactly.
  double cross = -static_cast<double>(k) * e.inverseStep;
  auto inside = [&](int px) { return e.step * px + k >= 0; };
  if (e.step > 0) {
    int px = cross < x0 ? x0 : cross > x1 + 1 ? x1 + 1 : static_cast<int>(cross);
    while (px > x0 && inside(px - 1)) --px;
    while (px <= x1 && !inside(px)) ++px;
    x0 = px;
  } else {
    int px = cross < x0 - 1 ? x0 - 1 : cross > x1 ? x1 : static_cast<int>(cross);
    while (px < x1 && inside(px + 1)) ++px;
    while (px >= x0 && !inside(px)) --px;
    x1 = px;
  }
}

// What fills the covered pixels.
enum class Fill : uint8_t {
  Solid,
  Blit,  // one texel a pixel, texel centres on pixel centres: a straight copy
  Nearest,
  Linear,
};

// The polygon's part with side * (coordinate - bound) <= 0, x for axis 0 and y for axis 1.
int clipTo(std::array<Point, 8>& poly, int n, int axis, double bound, double side) {
  std::array<Point, 8> out{};
  int m = 0;
  auto distance = [&](const Point& p) { return side * ((axis == 0 ? p.x : p.y) - bound); };
  for (int i = 0; i < n; ++i) {
    const Point& p = poly[static_cast<size_t>(i)];
    const Point& q = poly[static_cast<size_t>((i + 1) % n)];
    double dp = distance(p), dq = distance(q);
    if (dp <= 0) out[static_cast<size_t>(m++)] = p;
    if ((dp <= 0) != (dq <= 0)) {
      double t = dp / (dp - dq);
      out[static_cast<size_t>(m++)] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    }
  }
  poly = out;
  return m;
}

}  // namespace

struct SoftRaster::Triangle {
  Edge edges[3];
  int top, bottom, left, right;  // bounding pixels within the frame
  const SoftTexture* texture;
  Fill fill;
  bool flat;          // one colour at every vertex
  uint32_t color;     // that colour
  Plane u, v;         // texel coordinates, texel centres at whole numbers
  Plane channels[4];  // per-vertex colours, blue to alpha, when not flat
};

namespace {

using Triangle = SoftRaster::Triangle;

void solidSpan(uint32_t* dst, int n, uint32_t color) {
  uint32_t a = color >> 24;
  if (a == 255) {
    std::fill_n(dst, n, color);
    return;
  }
  uint64_t src = spread(color | 0xFF000000u) * a;
  for (int i = 0; i < n; ++i) dst[i] = pack(div255(src + spread(dst[i]) * (255 - a)));
}

template <bool Tinted, bool Smooth, bool Clamp>
void sampleRow(const SoftTexture& tex, uint32_t* dst, int n, int64_t u, int64_t v, int64_t du, int64_t dv,
               uint64_t tint) {
  for (int i = 0; i < n; ++i, u += du, v += dv)
    put<Tinted>(dst[i], Smooth ? bilinear<Clamp>(tex, u, v) : nearest<Clamp>(tex, u, v), tint);
}

template <bool Tinted, bool Smooth>
void sampledSpan(const Triangle& t, uint32_t* row, int py, int x0, int x1) {
  const SoftTexture& tex = *t.texture;
  int64_t half = Smooth ? 0 : kHalfTexel;  // nearest takes the texel the centre falls in
  int64_t u = toFixed(t.u(x0, py)) + half, v = toFixed(t.v(x0, py)) + half;
  int64_t du = toFixed(t.u.dx), dv = toFixed(t.v.dx);
  int n = x1 - x0 + 1;
  // Within the frame of edge texels the samples need no clamping.
  bool inside = within(u, du, n, -1, Smooth ? tex.width - 1 : tex.width) &&
                within(v, dv, n, -1, Smooth ? tex.height - 1 : tex.height);
  (inside ? sampleRow<Tinted, Smooth, false> : sampleRow<Tinted, Smooth, true>)(tex, row + x0, n, u, v, du, dv,
                                                                                spread(t.color));
}

template <bool Tinted>
void blitSpan(const Triangle& t, uint32_t* row, int py, int x0, int x1) {
  const SoftTexture& tex = *t.texture;
  auto tx = static_cast<int64_t>(t.u(x0, py)), ty = static_cast<int64_t>(t.v(x0, py));
  int n = x1 - x0 + 1;
  if (tx < 0 || tx + n > tex.width || ty < 0 || ty >= tex.height) {
    sampledSpan<Tinted, false>(t, row, py, x0, x1);
    return;
  }
  const uint64_t* src = tex.at(tx, ty);
  uint64_t tint = spread(t.color);
  for (int i = 0; i < n; ++i) put<Tinted>(row[x0 + i], src[i], tint);
}

// Colours that differ between vertices: worked out per pixel.
void shadedSpan(const Triangle& t, uint32_t* row, int py, int x0, int x1) {
  int64_t c[4], dc[4];
  for (size_t i = 0; i < 4; ++i) {
    c[i] = toFixed(t.channels[i](x0, py));
    dc[i] = toFixed(t.channels[i].dx);
  }
  int64_t u = 0, v = 0, du = 0, dv = 0;
  if (t.texture) {
    int64_t half = t.fill == Fill::Linear ? 0 : kHalfTexel;
    u = toFixed(t.u(x0, py)) + half, v = toFixed(t.v(x0, py)) + half;
    du = toFixed(t.u.dx), dv = toFixed(t.v.dx);
  }
  for (int x = x0; x <= x1; ++x, u += du, v += dv) {
    uint64_t tint = 0;
    for (size_t i = 0; i < 4; ++i) {
      tint |= static_cast<uint64_t>(std::clamp<int64_t>(c[i] >> kTexelBits, 0, 255)) << (16 * i);
      c[i] += dc[i];
    }
    uint64_t texel = !t.texture               ? kLanes
                     : t.fill == Fill::Linear ? bilinear<true>(*t.texture, u, v)
                                              : nearest<true>(*t.texture, u, v);
    blend(row[x], modulate(texel, tint));
  }
}

void drawSpan(const Triangle& t, uint32_t* row, int py, int x0, int x1) {
  if (!t.flat) {
    shadedSpan(t, row, py, x0, x1);
    return;
  }
  bool tinted = t.color != 0xFFFFFFFFu;
  switch (t.fill) {
    case Fill::Solid: solidSpan(row + x0, x1 - x0 + 1, t.color); return;
    case Fill::Blit: (tinted ? blitSpan<true> : blitSpan<false>)(t, row, py, x0, x1); return;
    case Fill::Nearest: (tinted ? sampledSpan<true, false> : sampledSpan<false, false>)(t, row, py, x0, x1); return;
    case Fill::Linear: (tinted ? sampledSpan<true, true> : sampledSpan<false, true>)(t, row, py, x0, x1); return;
  }
}

// Edges and bounds of one triangle of the (clipped) outline; false when it covers no pixel.
bool cover(Triangle& t, Point p0, Point p1, Point p2, int width, int height) {
  int64_t x[3], y[3];
  const Point* p[3] = {&p0, &p1, &p2};
  for (size_t i = 0; i < 3; ++i) {
    x[i] = std::llround(std::clamp(p[i]->x, -kGuard, width + kGuard) * kSub);
    y[i] = std::llround(std::clamp(p[i]->y, -kGuard, height + kGuard) * kSub);
  }
  int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
  }
  for (size_t i = 0; i < 3; ++i) {
    size_t j = (i + 1) % 3;
    int64_t a = y[i] - y[j], b = x[j] - x[i];
    bool topLeft = a > 0 || (a == 0 && b > 0);
    t.edges[i] = {a * kSub, b, a * kHalfPixel - (a * x[i] + b * y[i]) - (topLeft ? 0 : 1),
                  a != 0 ? 1.0 / static_cast<double>(a * kSub) : 0.0};
  }
  auto [minX, maxX] = std::minmax({x[0], x[1], x[2]});
  auto [minY, maxY] = std::minmax({y[0], y[1], y[2]});
  // Pixels whose centres lie within the bounds.
  t.left = static_cast<int>(std::max<int64_t>(0, -((kHalfPixel - minX) >> kSubBits)));
  t.right = static_cast<int>(std::min<int64_t>(width - 1, (maxX - kHalfPixel) >> kSubBits));
  t.top = static_cast<int>(std::max<int64_t>(0, -((kHalfPixel - minY) >> kSubBits)));
  t.bottom = static_cast<int>(std::min<int64_t>(height - 1, (maxY - kHalfPixel) >> kSubBits));
  return t.left <= t.right && t.top <= t.bottom;
}

}  // namespace

SoftRaster::SoftRaster(int width, int height, int threads)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      threads_(std::max(threads, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xFF000000u),
      bands_(static_cast<size_t>((height_ + kBandRows - 1) / kBandRows)) {}

SoftRaster::~SoftRaster() = default;

void SoftRaster::outputSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

std::unique_ptr<Texture> SoftRaster::makeTexture(int width, int height, const uint32_t* pixels, int pitch) {
  if (!pixels || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || pitch < width * 4) return nullptr;
  auto t = std::make_unique<SoftTexture>(width, height);
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels);
  for (int y = -1; y <= height; ++y) {
    const uint8_t* src = bytes + static_cast<size_t>(std::clamp(y, 0, height - 1)) * static_cast<size_t>(pitch);
    for (int x = -1; x <= width; ++x) {
      uint32_t p = 0;
      std::memcpy(&p, src + static_cast<size_t>(std::clamp(x, 0, width - 1)) * 4, 4);
      t->lanes[static_cast<size_t>(y + 1) * t->stride + static_cast<size_t>(x + 1)] = spread(p);
    }
  }
  return t;
}

void SoftRaster::clear(Rgba8 color) {
  // Nothing queued before shows through.
  queued_.clear();
  for (std::vector<uint32_t>& band : bands_) band.clear();
  clearTo_ = argb(color) | 0xFF000000u;
}

void SoftRaster::drawTriangles(const Texture* texture, bool smooth, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (indices.empty()) {
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
      queue(texture, smooth, vertices[i], vertices[i + 1], vertices[i + 2]);
    return;
  }
  auto at = [&](size_t i) -> const Vertex* {
    int k = indices[i];
    return k >= 0 && static_cast<size_t>(k) < vertices.size() ? &vertices[static_cast<size_t>(k)] : nullptr;
  };
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex *a = at(i), *b = at(i + 1), *c = at(i + 2);
    if (a && b && c) queue(texture, smooth, *a, *b, *c);
  }
}

void SoftRaster::queue(const Texture* texture, bool smooth, const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto* tex = static_cast<const SoftTexture*>(texture);
  for (const Vertex* v : {&a, &b, &c})
    if (!std::isfinite(v->x) || !std::isfinite(v->y) || (tex && (!std::isfinite(v->u) || !std::isfinite(v->v)))) return;
  Point pa{a.x, a.y}, pb{b.x, b.y}, pc{c.x, c.y};
  double area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
  if (area == 0) return;

  Triangle t{};
  t.texture = tex;
  t.flat = a.color == b.color && b.color == c.color;
  t.color = argb(a.color);
  if (t.flat && t.color >> 24 == 0) return;
  if (!t.flat) {
    const uint8_t Rgba8::*channel[4] = {&Rgba8::b, &Rgba8::g, &Rgba8::r, &Rgba8::a};
    for (size_t i = 0; i < 4; ++i)
      t.channels[i] = planeOf(pa, pb, pc, area, a.color.*channel[i], b.color.*channel[i], c.color.*channel[i]);
  }
  t.fill = Fill::Solid;
  if (tex) {
    auto w = static_cast<double>(tex->width), h = static_cast<double>(tex->height);
    t.u = planeOf(pa, pb, pc, area, a.u * w - 0.5, b.u * w - 0.5, c.u * w - 0.5);
    t.v = planeOf(pa, pb, pc, area, a.v * h - 0.5, b.v * h - 0.5, c.v * h - 0.5);
    bool oneToOne = t.u.dx == 1 && t.u.dy == 0 && t.v.dx == 0 && t.v.dy == 1;
    bool onCentres = t.u.at == std::floor(t.u.at) && t.v.at == std::floor(t.v.at) && std::abs(t.u.at) < 1e9 &&
                     std::abs(t.v.at) < 1e9;
    t.fill = oneToOne && onCentres ? Fill::Blit : smooth ? Fill::Linear : Fill::Nearest;
  }

  std::array<Point, 8> poly{pa, pb, pc};
  int n = 3;
  auto outside = [&](const Point& p) {
    return p.x < -kGuard || p.x > width_ + kGuard || p.y < -kGuard || p.y > height_ + kGuard;
  };
  if (outside(pa) || outside(pb) || outside(pc)) {
    n = clipTo(poly, n, 0, -kGuard, -1.0);
    n = clipTo(poly, n, 0, width_ + kGuard, 1.0);
    n = clipTo(poly, n, 1, -kGuard, -1.0);
    n = clipTo(poly, n, 1, height_ + kGuard, 1.0);
  }
  for (int i = 1; i + 1 < n; ++i) {
    if (!cover(t, poly[0], poly[static_cast<size_t>(i)], poly[static_cast<size_t>(i + 1)], width_, height_)) continue;
    auto index = static_cast<uint32_t>(queued_.size());
    queued_.push_back(t);
    for (int band = t.top / kBandRows; band <= t.bottom / kBandRows; ++band)
      bands_[static_cast<size_t>(band)].push_back(index);
  }
}

void SoftRaster::drawBand(int band) {
  int top = band * kBandRows, bottom = std::min(height_, top + kBandRows);
  auto w = static_cast<size_t>(width_);
  if (clearTo_) {
    // One row filled, the others copied from it: copies run wider than a fill loop.
    uint32_t* first = pixels_.data() + static_cast<size_t>(top) * w;
    std::fill_n(first, w, *clearTo_);
    for (int y = top + 1; y < bottom; ++y) std::memcpy(first + static_cast<size_t>(y - top) * w, first, w * 4);
  }
  for (uint32_t index : bands_[static_cast<size_t>(band)]) {
    const Triangle& t = queued_[index];
    int y0 = std::max(t.top, top), y1 = std::min(t.bottom, bottom - 1);
    for (int py = y0; py <= y1; ++py) {
      int x0 = t.left, x1 = t.right;
      for (const Edge& e : t.edges) narrow(e, py, x0, x1);
      if (x0 <= x1) drawSpan(t, pixels_.data() + static_cast<size_t>(py) * w, py, x0, x1);
    }
  }
}

void SoftRaster::finishFrame() {
  if (!clearTo_ && queued_.empty()) return;
  // Threads take the next band as they finish one, so a slow thread holds nobody up.
  auto bands = static_cast<int>(bands_.size());
  std::atomic<int> next{0};
  auto work = [&] {
    for (int band = next++; band < bands; band = next++) drawBand(band);
  };
  {
    std::vector<std::jthread> helpers;
    for (int i = 1; i < std::min(threads_, bands); ++i) helpers.emplace_back(work);
    work();
  }
  queued_.clear();
  for (std::vector<uint32_t>& band : bands_) band.clear();
  clearTo_.reset();
}

std::optional<Image> SoftRaster::readPixels() {
  finishFrame();
  auto w = static_cast<size_t>(width_), h = static_cast<size_t>(height_);
  std::vector<Color32> out(w * h);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      uint32_t p = pixels_[y * w + x];
      out[(h - 1 - y) * w + x] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                  static_cast<uint8_t>(p >> 24)};
    }
  return Image(width_, height_, std::move(out));
}

}  // namespace eng
