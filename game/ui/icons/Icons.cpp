/*
 * Draws the icons in code. A Sketch collects shapes, each a colour with a point test, and draw()
 * runs those tests at nine points per pixel and averages them into a 64 by 64 image. The painter
 * functions add shapes from back to front. The functions in namespace Icons choose a painter and a
 * key and go through cached(), which draws on the first request and hands out the same shared
 * image afterwards.
 */
#include "game/ui/icons/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/resources/Image.h"

namespace {

constexpr int kSide = 64;
constexpr int kSamples = 3;  // per pixel and axis
// In sketch units: the square is 2 units over 64 pixels, so one unit is 32 pixels and the outline
// is about 2.2 pixels wide.
constexpr float kOutline = 0.07f;
constexpr eng::Color kOutlineColor{0.07f, 0.09f, 0.11f, 0.9f};

// Takes channels as 0..255 without clamping; an alpha of 72 becomes about 0.28.
constexpr eng::Color rgb(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

constexpr eng::Color kMetal = rgb(165, 174, 184);
constexpr eng::Color kDark = rgb(62, 70, 80);
constexpr eng::Color kLight = rgb(236, 240, 244);

// Flat shapes in a square of -1..1 each way, y up, painted in order, each with an outline
// under everything so neighbouring shapes of one icon stay apart only by colour.
class Sketch {
 public:
  // Later shapes are scaled by `scale` about the origin, then moved by (dx, dy).
  Sketch& at(float dx, float dy, float scale) {
    // Replaces the previous placement and does not add to it, so at(0, 0, 1) restores the default.
    dx_ = dx;
    dy_ = dy;
    scale_ = scale;
    return *this;
  }
  Sketch& circle(float x, float y, float r, eng::Color c) {
    // The lambda keeps the placed centre and radius by value, so a later at() does not move shapes
    // already added. grow widens the shape: kOutline when testing for the outline, 0 for the fill.
    return add(c, [p = pt(x, y), r = r * scale_](float px, float py, float grow) {
      return std::hypot(px - p.x, py - p.y) <= r + grow;
    });
  }
  // The band between two radii, within the angles from..to (degrees, counter-clockwise from +x).
  Sketch& arc(float x, float y, float r0, float r1, float from, float to, eng::Color c) {
    return add(c, [p = pt(x, y), r0 = r0 * scale_, r1 = r1 * scale_, from, to](float px, float py, float grow) {
      const float d = std::hypot(px - p.x, py - p.y);
      if (d < r0 - grow || d > r1 + grow) return false;
      // atan2 gives -180..180 degrees, and adding 360 below from lets an arc run past 180. For
      // 20..320, a point at -90 becomes 270 and is in, while one at -20 becomes 340 and is out.
      // grow widens the radii but not the angles, so the two ends get no outline.
      float a = std::atan2(py - p.y, px - p.x) * 57.2958f;
      if (a < from) a += 360.0f;
      return a <= to;
    });
  }
  Sketch& ring(float x, float y, float r0, float r1, eng::Color c) { return arc(x, y, r0, r1, -180.0f, 180.0f, c); }
  // A w x h box centred at (x, y), turned by `degrees`.
  Sketch& box(float x, float y, float w, float h, eng::Color c, float degrees = 0.0f) {
    const float rad = degrees * 0.0174533f;
    return add(c, [p = pt(x, y), hw = w * 0.5f * scale_, hh = h * 0.5f * scale_, cs = std::cos(rad),
                   sn = std::sin(rad)](float px, float py, float grow) {
      // Turns the point back into the box's own axes, where the test is a plain comparison with
      // the half sizes.
      const float lx = (px - p.x) * cs + (py - p.y) * sn;
      const float ly = -(px - p.x) * sn + (py - p.y) * cs;
      return std::fabs(lx) <= hw + grow && std::fabs(ly) <= hh + grow;
    });
  }
  Sketch& poly(std::vector<eng::Vec2> points, eng::Color c) {
    // The points arrive by value, so placing them here leaves the caller's list alone.
    for (eng::Vec2& v : points) v = pt(v.x, v.y);
    return add(c, [points = std::move(points)](float px, float py, float grow) {
      bool in = false;
      float nearest = 1e9f;
      // j trails i by one and starts at the last point, which includes the edge that closes the
      // polygon.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const eng::Vec2 a = points[i], b = points[j];
        // Even-odd rule: an edge flips the result when it crosses the height py to the right of
        // px. The first test fails for a horizontal edge, so b.y - a.y cannot be zero in the
        // division.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        const float ex = b.x - a.x, ey = b.y - a.y;
        // The nearest point of the edge as a fraction from a to b, clamped to the ends, which
        // rounds the outline at the corners. The 1e-9 floor prevents a division by zero when
        // neighbouring points coincide.
        const float t =
            std::clamp(((px - a.x) * ex + (py - a.y) * ey) / std::max(ex * ex + ey * ey, 1e-9f), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(px - (a.x + t * ex), py - (a.y + t * ey)));
      }
      return in || (grow > 0.0f && nearest <= grow);
    });
  }

  std::shared_ptr<const eng::Image> draw() const {
    eng::Image image(kSide, kSide);
    // 192 samples across 2 units lie about 0.0104 apart. The 0.5 below centres a sample in its
    // cell, so the first is at about -0.9948.
    const float step = 2.0f / static_cast<float>(kSide * kSamples);
    // Row 0 holds the lowest y of the sketch.
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const float px = -1.0f + (static_cast<float>(x * kSamples + sx) + 0.5f) * step;
            const float py = -1.0f + (static_cast<float>(y * kSamples + sy) + 0.5f) * step;
            const eng::Color c = sample(px, py);
            // Colours are summed weighted by alpha, so empty samples do not darken an edge. If 3
            // of 9 samples are opaque red and the rest empty, red is 3 / 3 = 1 and alpha 3 / 9,
            // about 0.33.
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
          }
        }
        constexpr float kCount = static_cast<float>(kSamples * kSamples);
        // A pixel with no coverage would divide by zero, so it is set to clear directly.
        const eng::Color out = a > 0.0f ? eng::Color{r / a, g / a, b / a, a / kCount} : eng::Color{0, 0, 0, 0};
        image.setPixel(x, y, out);
      }
    }
    return std::make_shared<const eng::Image>(std::move(image));
  }

 private:
  using Inside = std::function<bool(float x, float y, float grow)>;
  struct Shape {
    eng::Color color;
    Inside inside;
  };

  // Scales first, then moves: after at(0.22, 0.12, 0.78) the point (0, 0.92) lands at (0.22,
  // 0.84).
  eng::Vec2 pt(float x, float y) const { return {x * scale_ + dx_, y * scale_ + dy_}; }
  Sketch& add(eng::Color c, Inside inside) {
    // The order in this list is the paint order.
    shapes_.push_back({c, std::move(inside)});
    return *this;
  }

  // Source-over of every shape at the point, on the outline of all of them.
  eng::Color sample(float x, float y) const {
    eng::Color out{0, 0, 0, 0};
    // One hit is enough: the outline is translucent, and laying it again for a second shape would
    // darken it where shapes meet.
    for (const Shape& s : shapes_)
      if (s.inside(x, y, kOutline)) {
        out = kOutlineColor;
        break;
      }
    for (const Shape& s : shapes_) {
      if (!s.inside(x, y, 0.0f)) continue;
      // White at alpha 0.28 over an opaque colour gives 0.28 + 1 * 0.72 = 1, so a highlight leaves
      // the shape opaque.
      const float a = s.color.a + out.a * (1.0f - s.color.a);
      if (a <= 0.0f) continue;
      // The running colour is not premultiplied, hence the weights by alpha and the division by a,
      // which the check above keeps from being zero.
      auto mix = [&](float src, float dst) { return (src * s.color.a + dst * out.a * (1.0f - s.color.a)) / a; };
      out = {mix(s.color.r, out.r), mix(s.color.g, out.g), mix(s.color.b, out.b), a};
    }
    return out;
  }

  std::vector<Shape> shapes_;
  float dx_ = 0.0f, dy_ = 0.0f, scale_ = 1.0f;
};

// A rocket standing up: body, nose and fins.
void rocket(Sketch& s, float x, float y, float h, eng::Color body, eng::Color tip) {
  // The measures all follow from h, so the rocket scales as one. It spans y - 0.42h at the fins to
  // y + 0.62h at the nose, so y is not its middle.
  const float w = h * 0.26f;
  s.box(x, y, w, h * 0.7f, body);
  s.poly({{x - w * 0.5f, y + h * 0.35f}, {x + w * 0.5f, y + h * 0.35f}, {x, y + h * 0.62f}}, tip);
  s.poly({{x - w * 0.5f, y - h * 0.12f}, {x - w * 1.15f, y - h * 0.42f}, {x - w * 0.5f, y - h * 0.35f}}, tip);
  s.poly({{x + w * 0.5f, y - h * 0.12f}, {x + w * 1.15f, y - h * 0.42f}, {x + w * 0.5f, y - h * 0.35f}}, tip);
}

// A quad drone seen from above with its body in `body`; `turn` 45 puts the rotors in the
// corners, 0 at the sides.
void drone(Sketch& s, eng::Color body, float turn = 45.0f, eng::Color rotors = kMetal) {
  s.box(0, 0, 1.5f, 0.16f, kDark, turn).box(0, 0, 1.5f, 0.16f, kDark, turn + 90.0f);
  for (int i = 0; i < 4; ++i) {
    const float a = (turn + 90.0f * static_cast<float>(i)) * 0.0174533f;
    // A rotor reaches 0.73 + 0.27 = 1 from the centre. On the diagonals that is about 0.79 along
    // either axis, but with turn 0 it touches the edge of the square, so such a caller has to
    // shrink the sketch first.
    const float x = 0.73f * std::cos(a), y = 0.73f * std::sin(a);
    s.circle(x, y, 0.27f, rotors).circle(x, y, 0.1f, kDark);
  }
  // Painted last to cover the crossing of the arms.
  s.circle(0, 0, 0.34f, body);
}

// A spiked mine.
void mine(Sketch& s, eng::Color core) {
  // The bars pass through the centre, so four of them 45 degrees apart make eight spikes. They
  // reach 0.75, which is 0.2 beyond the disc.
  for (int i = 0; i < 4; ++i) s.box(0, 0, 1.5f, 0.16f, kDark, static_cast<float>(i) * 45.0f);
  s.circle(0, 0, 0.55f, kDark).circle(0, 0, 0.28f, core);
}

// The second, smaller polygon is translucent white and blends with the colour under it, so it has
// to follow the first.
void shield(Sketch& s, eng::Color c) {
  s.poly({{-0.72f, 0.7f}, {0, 0.92f}, {0.72f, 0.7f}, {0.62f, -0.1f}, {0, -0.9f}, {-0.62f, -0.1f}}, c);
  s.poly({{-0.45f, 0.52f}, {0, 0.66f}, {0.45f, 0.52f}, {0.38f, -0.05f}, {0, -0.58f}, {-0.38f, -0.05f}},
         rgb(255, 255, 255, 72));
}

// The turrets of the top weapons, centred at the origin.
void topWeapon(Sketch& s, int id) {
  // weapon() sends ids 1 to 8 here; 1 has no case of its own and takes the default.
  switch (id) {
    case 2:  // Rockets R1: a pair
      s.box(0, -0.25f, 1.0f, 0.6f, kDark);
      rocket(s, -0.28f, 0.05f, 1.3f, kLight, rgb(217, 115, 64));
      rocket(s, 0.28f, 0.05f, 1.3f, kLight, rgb(217, 115, 64));
      return;
    case 3:  // Rockets R2: one that follows its target
      s.ring(0, 0, 0.72f, 0.86f, rgb(230, 77, 51));
      // The ticks sit at 0.79, the middle of the ring's band, and turn by their own angle so that
      // they point outwards.
      for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
        s.box(0.79f * std::cos(a * 0.0174533f), 0.79f * std::sin(a * 0.0174533f), 0.22f, 0.1f, rgb(230, 77, 51), a);
      rocket(s, 0, -0.05f, 1.35f, kLight, rgb(230, 77, 51));
      return;
    case 4:  // Gun 150: a heavy short barrel
      s.box(0, 0.42f, 0.42f, 0.95f, kMetal).box(0, 0.82f, 0.56f, 0.16f, kDark);
      s.circle(0, -0.22f, 0.62f, rgb(153, 140, 77)).circle(0, -0.22f, 0.22f, kDark);
      return;
    case 5:  // Laser: an emitter and its beam
      s.box(0, 0.33f, 0.3f, 1.14f, rgb(242, 64, 111, 110)).box(0, 0.33f, 0.12f, 1.14f, rgb(255, 200, 215));
      s.poly({{0, 0.15f}, {0.45f, -0.35f}, {0, -0.85f}, {-0.45f, -0.35f}}, rgb(242, 64, 111));
      s.circle(0, -0.35f, 0.16f, kLight);
      return;
    case 6:  // Waves: rings going out
      for (int i = 0; i < 3; ++i) {
        // The bands are 0.4 to 0.53, 0.68 to 0.81 and 0.96 to 1.09 from a centre at y -0.45, so
        // the highest point is 0.64.
        const float r = 0.4f + 0.28f * static_cast<float>(i);
        s.arc(0, -0.45f, r, r + 0.13f, 35.0f, 145.0f, rgb(89, 179, 242));
      }
      s.circle(0, -0.45f, 0.24f, kLight);
      return;
    case 7:  // R-Gun: two rails and coils
      s.circle(0, -0.45f, 0.45f, kDark);
      s.box(-0.15f, 0.15f, 0.11f, 1.35f, kMetal).box(0.15f, 0.15f, 0.11f, 1.35f, kMetal);
      for (float y : {-0.15f, 0.22f, 0.58f}) s.box(0, y, 0.55f, 0.11f, rgb(120, 200, 255));
      return;
    case 8:  // Plasma gun: a glowing ball
      s.box(0, 0.5f, 0.3f, 0.8f, kMetal);
      s.circle(0, -0.15f, 0.6f, kDark)
          .circle(0, -0.15f, 0.42f, rgb(153, 89, 242))
          .circle(0, -0.15f, 0.2f, rgb(225, 205, 255));
      return;
    default:  // Gun 50: a turret and a barrel
      s.box(0, 0.34f, 0.24f, 1.0f, kMetal);
      s.circle(0, -0.22f, 0.52f, rgb(217, 191, 89)).circle(0, -0.22f, 0.18f, kDark);
      return;
  }
}

void module(Sketch& s, int id) {
  switch (id) {
    case 9:  // Gun 20: a small twin gun
      s.box(-0.11f, 0.35f, 0.12f, 0.95f, kMetal).box(0.11f, 0.35f, 0.12f, 0.95f, kMetal);
      s.circle(0, -0.25f, 0.42f, rgb(204, 204, 128)).circle(0, -0.25f, 0.14f, kDark);
      return;
    case 10:  // Drone D1
      drone(s, rgb(115, 204, 115));
      return;
    case 11:  // Mines
      mine(s, rgb(230, 70, 50));
      return;
    case 12:  // Artillery support: shells coming down
      for (int i = 0; i < 3; ++i) {
        // The middle shell hangs lower: x runs -0.5, 0, 0.5 while y runs 0.35, 0.05, 0.35.
        const float x = -0.5f + 0.5f * static_cast<float>(i), y = 0.35f - 0.3f * static_cast<float>(i % 2);
        s.box(x, y, 0.26f, 0.6f, rgb(192, 128, 77))
            .poly({{x - 0.13f, y - 0.3f}, {x + 0.13f, y - 0.3f}, {x, y - 0.55f}}, kDark);
      }
      s.box(0, -0.78f, 1.5f, 0.1f, kDark);
      return;
    case 13:  // Drone D2: a laser drone
      // The beam goes first so that the drone's body covers its upper end.
      s.box(0, -0.5f, 0.12f, 0.8f, rgb(255, 200, 215));
      drone(s, rgb(242, 115, 140));
      return;
    case 14:  // Drone D3: a frost drone, smaller so the rotors at the sides stay inside
      // The rotors then reach 0.88, and the outline, which at() does not scale, ends at 0.95.
      s.at(0, 0, 0.88f);
      drone(s, rgb(140, 217, 242), 0.0f, rgb(190, 235, 250));
      // Three bars 60 degrees apart make a six-armed star over the body.
      for (float a : {0.0f, 60.0f, 120.0f}) s.box(0, 0, 0.56f, 0.08f, kLight, a);
      return;
    case 15:  // Drone D8: a gun left standing
      s.box(0, -0.5f, 1.3f, 0.42f, kDark).box(0, -0.5f, 1.0f, 0.18f, rgb(77, 166, 102));
      s.box(0, 0.45f, 0.2f, 0.8f, kMetal).circle(0, 0.0f, 0.42f, rgb(77, 166, 102)).circle(0, 0.0f, 0.14f, kDark);
      return;
    case 16:  // Drone D9: it blows up
      s.box(0.3f, 0.55f, 0.12f, 0.45f, kMetal, -30.0f);
      s.poly({{0.52f, 0.87f}, {0.6f, 0.64f}, {0.82f, 0.67f}, {0.65f, 0.52f}, {0.75f, 0.32f}, {0.55f, 0.47f}},
             rgb(255, 200, 60));
      s.circle(-0.05f, -0.15f, 0.62f, kDark).box(-0.05f, -0.15f, 1.24f, 0.2f, rgb(217, 77, 77));
      return;
    case 17:  // Additional shield: one more behind the first
      s.at(0.22f, 0.12f, 0.78f);
      shield(s, rgb(50, 95, 180));
      s.at(-0.16f, -0.1f, 0.78f);
      shield(s, rgb(77, 140, 242));
      return;
    case 18:  // Durability: a plus in a turning arrow
      s.arc(0, 0, 0.62f, 0.8f, 20.0f, 320.0f, rgb(89, 230, 128));
      s.poly({{0.5f, 0.05f}, {0.9f, 0.05f}, {0.7f, 0.4f}}, rgb(89, 230, 128));
      s.box(0, 0, 0.7f, 0.22f, kLight).box(0, 0, 0.22f, 0.7f, kLight);
      return;
    case 19:  // Shooting mine: a gun that lays itself down like a mine
      s.at(0, -0.4f, 0.55f);
      mine(s, rgb(230, 166, 51));
      // Back to full size, or the gun would be shrunk and lowered with the mine.
      s.at(0, 0, 1.0f);
      s.box(0, 0.5f, 0.16f, 0.8f, kMetal).circle(0, 0.05f, 0.36f, rgb(230, 166, 51)).circle(0, 0.05f, 0.12f, kDark);
      return;
    default: return;
  }
}

// Tracks either side of the hull, tread lines across them.
void hullShapes(Sketch& s, int type) {
  // trackX is the distance of a track's centre from the middle line; the other numbers are full
  // widths and heights.
  struct Hull {
    float trackX, trackW, trackH, bodyW, bodyH;
    eng::Color body;
  };
  static constexpr std::array<Hull, 4> kHulls = {{
      {0.56f, 0.3f, 1.62f, 0.82f, 1.3f, rgb(115, 140, 102)},   // M-001, medium
      {0.66f, 0.32f, 1.74f, 1.02f, 1.5f, rgb(102, 107, 115)},  // H-35-2, heavy
      {0.42f, 0.22f, 1.4f, 0.6f, 1.18f, rgb(179, 166, 115)},   // L-15-26, light
      {0.56f, 0.28f, 1.8f, 0.84f, 1.56f, rgb(89, 128, 179)},   // M-86, long
  }};
  // Type 1 reads row 0 and type 4 row 3. The clamp keeps the index inside the table, although
  // hull() already turns other types into 1.
  const Hull& h = kHulls[static_cast<size_t>(std::clamp(type, 1, 4) - 1)];
  for (float side : {-1.0f, 1.0f}) {
    s.box(side * h.trackX, 0, h.trackW, h.trackH, kDark);
    // For the medium hull, height 1.62, y runs from -0.69 to 0.71 in steps of 0.2, which gives
    // eight lines.
    for (float y = -h.trackH * 0.5f + 0.12f; y < h.trackH * 0.5f - 0.05f; y += 0.2f)
      s.box(side * h.trackX, y, h.trackW * 0.8f, 0.05f, rgb(40, 45, 52));
  }
  s.box(0, 0, h.bodyW, h.bodyH, h.body);
  if (type == 2) s.box(0, h.bodyH * 0.5f - 0.1f, h.bodyW * 0.9f, 0.14f, rgb(82, 86, 92));
  // The wedge ends at 0.78 + 0.12 = 0.9, level with the front ends of the tracks.
  if (type == 4)
    s.poly({{-h.bodyW * 0.5f, h.bodyH * 0.5f}, {h.bodyW * 0.5f, h.bodyH * 0.5f}, {0, h.bodyH * 0.5f + 0.12f}}, h.body);
}

void currencyShapes(Sketch& s, Icons::Currency kind) {
  // Indexed by the enum's value, so the colours must keep the order of Icons::Currency, and a new
  // currency needs a colour here.
  static constexpr std::array<eng::Color, 4> kColors = {rgb(242, 182, 48), rgb(60, 141, 240), rgb(180, 108, 240),
                                                        rgb(224, 80, 60)};
  s.poly({{0, 0.9f}, {0.9f, 0}, {0, -0.9f}, {-0.9f, 0}}, kColors[static_cast<size_t>(kind)]);
  s.poly({{-0.14f, 0.59f}, {0.31f, 0.14f}, {-0.14f, -0.31f}, {-0.59f, 0.14f}}, rgb(255, 255, 255, 112));
}

using Painter = std::function<void(Sketch&)>;

// The key alone identifies a picture: on a hit, paint is not called. Weapons use 1 to 19, hulls
// start at 100, upgrades at 200, currencies at 300, and the pointer is 400; a new group needs a
// free range. The map is not locked, so calls must not overlap between threads.
std::shared_ptr<const eng::Image> cached(int key, const Painter& paint) {
  static std::map<int, std::shared_ptr<const eng::Image>> pictures;
  auto it = pictures.find(key);
  if (it != pictures.end()) return it->second;
  Sketch s;
  paint(s);
  return pictures[key] = s.draw();
}

}  // namespace

namespace Icons {

std::shared_ptr<const eng::Image> weapon(int weaponId) {
  // Turned away before the cache, so a bad id does not leave an empty picture in it.
  if (weaponId < 1 || weaponId > 19) return nullptr;
  return cached(weaponId, [weaponId](Sketch& s) {
    if (weaponId <= 8)
      topWeapon(s, weaponId);
    else
      module(s, weaponId);
  });
}

std::shared_ptr<const eng::Image> hull(int tankType) {
  // Normalised before the key is built, so types 0 and 7 share picture 101 with type 1.
  const int type = tankType >= 2 && tankType <= 4 ? tankType : 1;
  return cached(100 + type, [type](Sketch& s) { hullShapes(s, type); });
}

std::shared_ptr<const eng::Image> upgrade(Upgrade kind) {
  return cached(200 + static_cast<int>(kind), [kind](Sketch& s) {
    if (kind == Upgrade::SHIELD) {
      s.at(0, -0.02f, 0.94f);
      shield(s, rgb(77, 140, 242));
    } else {
      // Two circles and a triangle in one colour merge into a heart, since outlines lie under the
      // fills.
      s.circle(-0.36f, 0.3f, 0.46f, rgb(224, 80, 60)).circle(0.36f, 0.3f, 0.46f, rgb(224, 80, 60));
      s.poly({{-0.8f, 0.12f}, {0.8f, 0.12f}, {0, -0.85f}}, rgb(224, 80, 60));
    }
    // A green badge with an arrow up: one level more.
    s.at(-0.06f, 0.06f, 1.0f);
    // With the shift above, the badge is centred at (0.49, -0.49) and reaches 0.89, or 0.96 with
    // its outline, so it is not cut off. That at() also ends the shield's scaling.
    s.circle(0.55f, -0.55f, 0.4f, rgb(62, 158, 76));
    s.poly({{0.33f, -0.6f}, {0.55f, -0.3f}, {0.77f, -0.6f}, {0.77f, -0.74f}, {0.55f, -0.46f}, {0.33f, -0.74f}}, kLight);
  });
}

std::shared_ptr<const eng::Image> currency(Currency kind) {
  return cached(300 + static_cast<int>(kind), [kind](Sketch& s) { currencyShapes(s, kind); });
}

std::shared_ptr<const eng::Image> pointer() {
  return cached(400, [](Sketch& s) {
    // One concave arrow of seven points, which the even-odd test in poly() handles without
    // splitting.
    s.poly({{0, 0.9f}, {0.8f, 0.1f}, {0.3f, 0.1f}, {0.3f, -0.9f}, {-0.3f, -0.9f}, {-0.3f, 0.1f}, {-0.8f, 0.1f}},
           rgb(232, 166, 40));
  });
}

}  // namespace Icons
