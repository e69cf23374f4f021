/*
 * Turns a scene and its UI into batches of triangles for the sink. draw() takes the frame size,
 * clears, then walks the world and after it the UI; the functions below work out screen corners
 * and append vertices to batch_. Before adding them, triangle() and drawTexture() call use(),
 * which flushes the pending batch when the texture or its filtering changes, so draw order is
 * kept. The scratch vectors are members, refilled as drawing goes on, so their contents hold only
 * until the next shape or frame that needs them.
 */
#include "engine/backend/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/ColorText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// What a picture that did not load draws as.
constexpr Color kPlaceholder{1.0f, 0.0f, 1.0f, 1.0f};
constexpr int kParticleSides = 10;

Rgba8 toRgba(Color c) { return {channelToByte(c.r), channelToByte(c.g), channelToByte(c.b), channelToByte(c.a)}; }

// Rotation by `degrees` counter-clockwise as seen on screen, in SDL's y-down space.
SDL_FPoint turn(SDL_FPoint v, float degrees) {
  // The sine signs are swapped against the usual matrix because y grows downwards: turn({1, 0},
  // 90) gives {0, -1}, which is up on screen.
  float r = degrees * 0.017453292f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

SDL_FPoint add(SDL_FPoint a, SDL_FPoint b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// Maps world to screen with the camera at the centre of the frame. At 60 pixels per point in an
// 800 x 600 frame and the camera at (0, 0), world (1, 2) lands at (460, 180).
struct FrameRenderer::View {
  Vec2 camera;
  float ppp;  // pixels per world point
  float halfW;
  float halfH;
  SDL_FPoint toScreen(Vec2 w) const { return {(w.x - camera.x) * ppp + halfW, halfH - (w.y - camera.y) * ppp}; }
};

FrameRenderer::FrameRenderer(RenderSink& sink) : sink_(sink), textures_(sink), text_(sink) { setTextMeasurer(&text_); }

FrameRenderer::~FrameRenderer() {
  // Removed only while it is still ours: a measurer installed since then must stay.
  if (textMeasurer() == &text_) setTextMeasurer(nullptr);
}

void FrameRenderer::draw(Scene* scene) {
  // Read again for each frame, so a resized output counts from the next draw on.
  sink_.outputSize(width_, height_);
  drawCalls_ = 0;
  RenderWorld* world = scene ? scene->findSystem<RenderWorld>() : nullptr;
  const Camera* camera = world ? world->mainCamera() : nullptr;
  sink_.clear(toRgba(camera ? camera->backgroundColor : Color::black()));
  // Without a camera the frame is black and the world is left out, but the UI is still drawn.
  if (camera) drawWorld(*scene, *camera);
  if (scene) drawUi(*scene);
  // The last batch is still pending here and must reach the sink before the frame is finished.
  flush();
  // Before the caches free anything the sink may still hold back.
  sink_.finishFrame();
  textures_.endFrame();
  text_.endFrame();
}

void FrameRenderer::drawWorld(Scene& scene, const Camera& camera) {
  // The frame is 2 * orthographicSize points high: size 5 on 600 rows gives 60 pixels per point.
  // The floor of 1e-3 keeps a zero or negative size from dividing by zero or turning the picture
  // over.
  View v{camera.position(), static_cast<float>(height_) / (2.0f * std::max(camera.orthographicSize, 1e-3f)),
         static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
  // The frame in world points, from its lower left corner: 600 rows at 60 pixels per point make it
  // 10 high.
  Rect view{v.camera.x - v.halfW / v.ppp, v.camera.y - v.halfH / v.ppp, 2.0f * v.halfW / v.ppp, 2.0f * v.halfH / v.ppp};
  scene.system<RenderWorld>().visible(view, visible_);
  for (const Renderer* r : visible_) {
    // The casts rest on kind() alone, so it must match the renderer's real class.
    switch (r->kind()) {
      case Renderer::Kind::Sprite: drawSprite(static_cast<const SpriteRenderer&>(*r), v); break;
      case Renderer::Kind::Line: drawLine(static_cast<const LineRenderer&>(*r), v); break;
      case Renderer::Kind::Particles: drawParticles(static_cast<const ParticleSystem&>(*r), v); break;
      case Renderer::Kind::Text: drawTextMesh(static_cast<const TextMesh&>(*r), v); break;
    }
  }
  // Keeps world and UI in separate batches, even where both use the same texture.
  flush();
}

void FrameRenderer::drawSprite(const SpriteRenderer& s, const View& v) {
  const Transform& t = s.transform();
  Color c = s.color();
  if (c.a <= 0.0f) return;
  // Takes a position as fractions of the sprite's box and sends it through the full transform, so
  // shapes follow rotation and uneven scale.
  auto corner = [&](float u, float w) { return v.toScreen(t.localToWorld(s.localPoint(u, w))); };
  switch (s.shape) {
    case SpriteShape::Rectangle: quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), toRgba(c)); return;
    case SpriteShape::Circle: {
      Vec2 scale = t.lossyScale();
      Vec2 size = s.drawSize();
      float radius = 0.5f * std::max(std::abs(size.x * scale.x), std::abs(size.y * scale.y)) * v.ppp;
      // One side per two pixels of the larger radius, within limits: radius 60 gives 30 sides,
      // radius 10 gives 12, radius 200 gives 64.
      int sides = std::clamp(static_cast<int>(radius / 2.0f), 12, 64);
      ring_.clear();
      for (int i = 0; i < sides; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        ring_.push_back(corner(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
      }
      fan(corner(0.5f, 0.5f), ring_, toRgba(c));
      return;
    }
    case SpriteShape::Polygon: {
      const auto& pts = s.points();
      const auto& tris = s.triangles();
      // Three indices make a triangle; one or two left over at the end are ignored.
      for (size_t i = 0; i + 2 < tris.size(); i += 3)
        triangle(v.toScreen(t.localToWorld(pts[static_cast<size_t>(tris[i])])),
                 v.toScreen(t.localToWorld(pts[static_cast<size_t>(tris[i + 1])])),
                 v.toScreen(t.localToWorld(pts[static_cast<size_t>(tris[i + 2])])), toRgba(c));
      return;
    }
    case SpriteShape::Sprite: break;
  }
  const Texture* tex = textures_.get(s.image());
  if (!tex) {
    quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), toRgba(kPlaceholder.withAlpha(c.a)));
    return;
  }
  Vec2 scale = t.lossyScale();
  Vec2 size = s.drawSize();
  // The size stays positive; the sign of the scale goes into the pivot and the flip flags instead.
  float w = std::abs(size.x * scale.x) * v.ppp, h = std::abs(size.y * scale.y) * v.ppp;
  // A negative scale mirrors the picture and the pivot with it.
  float px = scale.x < 0.0f ? 1.0f - s.pivot.x : s.pivot.x;
  float py = scale.y < 0.0f ? 1.0f - s.pivot.y : s.pivot.y;
  // Two mirrorings cancel: flipX with a negative scale.x draws the picture unflipped.
  bool fx = s.flipX != (scale.x < 0.0f), fy = s.flipY != (scale.y < 0.0f);
  SDL_FPoint at = v.toScreen(t.position());
  // Places the rectangle so that its pivot falls on the transform's position. With h 40 and py 0
  // the top is 40 rows above it, so the picture stands on that point.
  SDL_FRect dst{at.x - px * w, at.y - (1.0f - py) * h, w, h};
  auto flip = static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0));
  drawTexture(tex, dst, {px * w, (1.0f - py) * h}, t.rotation(), c, flip, s.smooth);
}

void FrameRenderer::drawLine(const LineRenderer& l, const View& v) {
  l.worldPoints(points_);
  if (points_.size() < 2 || l.color().a <= 0.0f) return;
  Rgba8 c = toRgba(l.color());
  // At least half a pixel to each side, so a thin or far line keeps a width of one pixel.
  float half = std::max(0.5f, l.width * v.ppp * 0.5f);
  // A loop has one more segment, from the last point back to the first: 4 points give 4 segments
  // instead of 3, and the modulo below wraps the index.
  size_t segments = points_.size() - (l.loop ? 0 : 1);
  for (size_t i = 0; i < segments; ++i) {
    SDL_FPoint a = v.toScreen(points_[i]), b = v.toScreen(points_[(i + 1) % points_.size()]);
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // Points that fall together have no direction, and dividing by their distance would spoil the
    // vertices.
    if (len < 1e-4f) continue;
    // Perpendicular to the segment and half the width long: from (0, 0) to (10, 0) with half 2 it
    // is (0, 2), so the quad covers rows -2 to 2.
    SDL_FPoint n{-dy / len * half, dx / len * half};
    quad({a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}, c);
  }
}

void FrameRenderer::drawParticles(const ParticleSystem& p, const View& v) {
  for (const Particle& particle : p.particles()) {
    Color c = p.colorAt(particle);
    if (c.a <= 0.0f) continue;
    SDL_FPoint at = v.toScreen(p.worldPosition(particle));
    float r = std::max(0.5f, p.sizeAt(particle) * v.ppp * 0.5f);
    if (p.particleShape == ParticleShape::Square) {
      // Half the square's side along its own right and up axes; the four corners are their sums
      // and differences around the centre.
      SDL_FPoint e1 = turn({r, 0.0f}, particle.rotation), e2 = turn({0.0f, -r}, particle.rotation);
      quad({at.x - e1.x - e2.x, at.y - e1.y - e2.y}, {at.x + e1.x - e2.x, at.y + e1.y - e2.y},
           {at.x + e1.x + e2.x, at.y + e1.y + e2.y}, {at.x - e1.x + e2.x, at.y - e1.y + e2.y}, toRgba(c));
      continue;
    }
    ring_.clear();
    for (int i = 0; i < kParticleSides; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / kParticleSides;
      ring_.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a)});
    }
    fan(at, ring_, toRgba(c));
  }
}

void FrameRenderer::drawTextMesh(const TextMesh& t, const View& v) {
  Vec2 scale = t.transform().lossyScale();
  float ppu = v.ppp * std::abs(scale.y);
  // The glyphs are rendered at their final pixel size rather than stretched: font size 3 at
  // scale.y 0.5 and 60 pixels per point gives 90.
  int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * ppu));
  if (px < 2) return;  // too small to read
  SDL_FPoint at = v.toScreen(t.transform().position());
  // The box has no size, so the alignment places the text around the point itself: a horizontal
  // anchor of 0.5 centres it there.
  drawTextBlock(t, px, 0.0f, {at.x, at.y, 0.0f, 0.0f}, ppu, t.color());
}

void FrameRenderer::drawTextBlock(const TextBlock& t, int pixelSize, float wrapWidth, SDL_FRect box,
                                  float pixelsPerUnit, Color color) {
  if (color.a <= 0.0f) return;
  const TextRasterizer::Block* block = text_.render(t.text, pixelSize, t.bold, wrapWidth, anchorX(t.alignment));
  if (!block) return;
  auto w = static_cast<float>(block->width), h = static_cast<float>(block->height);
  // Whole pixels keep glyphs sharp.
  float x = std::round(box.x + (box.w - w) * anchorX(t.alignment));
  // The anchor counts from the bottom, rows from the top. In a box 100 high, a block of 20 starts
  // at row 0 for anchor 1 and at row 80 for anchor 0.
  float y = std::round(box.y + (box.h - h) * (1.0f - anchorY(t.alignment)));
  if (t.shadow) {
    // The shadow fades with the text: alpha 0.5 on both leaves it at 0.25. It is drawn first so
    // that the text covers it.
    Color sc = t.shadowColor.withAlpha(t.shadowColor.a * color.a);
    SDL_FRect at{x + std::round(t.shadowOffset.x * pixelsPerUnit), y - std::round(t.shadowOffset.y * pixelsPerUnit), w,
                 h};
    drawTexture(block->texture, at, {}, 0.0f, sc, SDL_FLIP_NONE, true);
  }
  drawTexture(block->texture, {x, y, w, h}, {}, 0.0f, color, SDL_FLIP_NONE, true);
}

void FrameRenderer::drawUi(Scene& scene) {
  ui::UiSystem* ui = scene.findSystem<ui::UiSystem>();
  if (!ui) return;
  ui->collect(uiItems_);
  for (const ui::UiDrawItem& item : uiItems_) drawUiItem(item);
}

void FrameRenderer::drawUiItem(const ui::UiDrawItem& item) {
  const Rect& r = item.screenRect;
  // The rectangle's upper edge becomes the first row: in a frame 600 high, yMax 150 gives row 450.
  SDL_FRect dst{r.x, static_cast<float>(height_) - r.yMax(), r.width, r.height};
  SDL_FPoint pivot{item.pivot.x * r.width, (1.0f - item.pivot.y) * r.height};
  // A flat rectangle turned around the pivot, for graphics that have no texture to draw.
  auto box = [&](Color c) {
    if (c.a <= 0.0f) return;
    SDL_FPoint centre{dst.x + pivot.x, dst.y + pivot.y};
    auto at = [&](float x, float y) { return add(centre, turn({x - pivot.x, y - pivot.y}, item.rotation)); };
    quad(at(0, 0), at(dst.w, 0), at(dst.w, dst.h), at(0, dst.h), toRgba(c));
  };
  switch (item.graphic->kind()) {
    case ui::Graphic::Kind::Image: {
      const auto& image = static_cast<const ui::Image&>(*item.graphic);
      // An image without a texture is a plain coloured box, unless its sprite is reported missing;
      // then the placeholder colour shows, with the item's alpha.
      if (const Texture* tex = textures_.get(image.sprite()))
        drawTexture(tex, dst, pivot, item.rotation, item.color, SDL_FLIP_NONE, true);
      else
        box(image.spriteMissing() ? kPlaceholder.withAlpha(item.color.a) : item.color);
      return;
    }
    case ui::Graphic::Kind::RawImage: {
      const auto& raw = static_cast<const ui::RawImage&>(*item.graphic);
      if (const Texture* tex = textures_.get(raw.texture()))
        drawTexture(tex, dst, pivot, item.rotation, item.color, SDL_FLIP_NONE, raw.smooth);
      else
        box(item.color);
      return;
    }
    case ui::Graphic::Kind::Text: {
      const auto& text = static_cast<const ui::Text&>(*item.graphic);
      int px = text.drawnPixelSize({r.width, r.height}, item.pixelScale);
      if (px < 1) return;
      drawTextBlock(text, px, text.wrap ? r.width : 0.0f, dst, item.pixelScale, item.color);
      return;
    }
  }
}

void FrameRenderer::drawTexture(const Texture* t, const SDL_FRect& dst, const SDL_FPoint& pivot, float degrees, Color c,
                                SDL_RendererFlip flip, bool smooth) {
  if (c.a <= 0.0f) return;
  // Must come before `first` is read: a flush empties batch_, and indices count from the start of
  // the batch.
  use(t, smooth);
  Rgba8 k = toRgba(c);
  SDL_FPoint centre{dst.x + pivot.x, dst.y + pivot.y};
  auto at = [&](float x, float y) {
    // Unturned corners skip the trip through the pivot, so whole-pixel positions stay exact.
    return degrees == 0.0f ? SDL_FPoint{dst.x + x, dst.y + y} : add(centre, turn({x - pivot.x, y - pivot.y}, degrees));
  };
  float u0 = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f : 0.0f, u1 = 1.0f - u0;
  float v0 = (flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f, v1 = 1.0f - v0;
  const int first = static_cast<int>(batch_.size());
  auto vertex = [&](SDL_FPoint p, float u, float v) { batch_.push_back({p.x, p.y, k, u, v}); };
  vertex(at(0, 0), u0, v0);
  vertex(at(dst.w, 0), u1, v0);
  vertex(at(dst.w, dst.h), u1, v1);
  vertex(at(0, dst.h), u0, v1);
  // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already in the
  // batch the indices are 4, 5, 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

// Adds no indices, so an untextured batch goes out with an empty index list and its vertices taken
// three by three.
void FrameRenderer::triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Rgba8 color) {
  use(nullptr, false);
  for (SDL_FPoint p : {a, b, c}) batch_.push_back({p.x, p.y, color, 0.0f, 0.0f});
}

// The corners must go round the outline in order, since the quad is split along a to c.
void FrameRenderer::quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, Rgba8 color) {
  triangle(a, b, c, color);
  triangle(a, c, d, color);
}

void FrameRenderer::fan(SDL_FPoint centre, const std::vector<SDL_FPoint>& ring, Rgba8 color) {
  for (size_t i = 0; i < ring.size(); ++i) triangle(centre, ring[i], ring[(i + 1) % ring.size()], color);
}

// Filtering means nothing without a texture, so it does not split untextured batches. The flush
// comes before the new state is stored because the pending vertices belong to the old one.
void FrameRenderer::use(const Texture* texture, bool smooth) {
  if (texture == batchTexture_ && (!texture || smooth == batchSmooth_)) return;
  flush();
  batchTexture_ = texture;
  batchSmooth_ = smooth;
}

void FrameRenderer::flush() {
  // An empty batch is neither sent nor counted as a draw call.
  if (batch_.empty()) return;
  sink_.drawTriangles(batchTexture_, batchSmooth_, batch_, indices_);
  ++drawCalls_;
  batch_.clear();
  indices_.clear();
}

}  // namespace eng
