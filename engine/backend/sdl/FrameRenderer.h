// The drawing code both backends share, parameterised by the sink its batches go to (SDL's
// renderer for a window, our own rasteriser headless): the active scene through
// Camera::main() (sprites, shapes, lines, particles and world text in sorting order), then
// the canvases. Coordinates flip here, once: the engine's y runs up, SDL's rows down.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "engine/backend/RenderSink.h"
#include "engine/backend/sdl/TextRasterizer.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/resources/Image.h"
#include "engine/ui/UiSystem.h"

namespace eng {

class Camera;
class LineRenderer;
class ParticleSystem;
class Renderer;
class Scene;
class SpriteRenderer;
class TextMesh;

class FrameRenderer {
 public:
  // The sink is not owned; it must outlive this. Installs the text measurer.
  explicit FrameRenderer(RenderSink& sink);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws a whole frame into the sink; no scene clears to black.
  void draw(Scene* scene);
  // The frame's pixels, row 0 at the bottom; nothing when the sink cannot read them.
  std::optional<Image> readPixels() { return sink_.readPixels(); }

  TextRasterizer& text() { return text_; }
  // Batches the last frame sent to the sink.
  int drawCalls() const { return drawCalls_; }
  TextureCache& textures() { return textures_; }

 private:
  struct View;

  void drawWorld(Scene& scene, const Camera& camera);
  void drawSprite(const SpriteRenderer& s, const View& v);
  void drawLine(const LineRenderer& l, const View& v);
  void drawParticles(const ParticleSystem& p, const View& v);
  void drawTextMesh(const TextMesh& t, const View& v);
  void drawUi(Scene& scene);
  void drawUiItem(const ui::UiDrawItem& item);
  void drawTexture(const Texture* t, const SDL_FRect& dst, const SDL_FPoint& pivot, float degrees, Color c,
                   SDL_RendererFlip flip, bool smooth);
  void drawTextBlock(const TextBlock& t, int pixelSize, float wrapWidth, SDL_FRect box, float pixelsPerUnit,
                     Color color);

  // Untextured triangles, and quads of one texture, go to the sink in one call until a draw of
  // another texture (or none) comes between: draw order stays as it is.
  void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, Rgba8 color);
  void quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, Rgba8 color);
  void fan(SDL_FPoint centre, const std::vector<SDL_FPoint>& ring, Rgba8 color);
  void use(const Texture* texture, bool smooth);
  void flush();

  RenderSink& sink_;
  TextureCache textures_;
  TextRasterizer text_;
  std::vector<Vertex> batch_;
  std::vector<int> indices_;  // textured batches only: quads of two triangles
  const Texture* batchTexture_ = nullptr;
  bool batchSmooth_ = false;
  std::vector<Renderer*> visible_;
  std::vector<ui::UiDrawItem> uiItems_;
  std::vector<Vec2> points_;
  std::vector<SDL_FPoint> ring_;
  int drawCalls_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
