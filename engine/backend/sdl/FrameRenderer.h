// The drawing code both backends share, parameterised by the SDL_Renderer it draws with
// (a window's, or a software one over an offscreen surface): the active scene through
// Camera::main() (sprites, shapes, lines, particles and world text in sorting order), then
// the canvases. Coordinates flip here, once: the engine's y runs up, SDL's rows down.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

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
  // The renderer is not owned; it must outlive this. Installs the text measurer.
  explicit FrameRenderer(SDL_Renderer* renderer);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws a whole frame into the renderer's target; no scene clears to black.
  void draw(Scene* scene);
  // The target's pixels, row 0 at the bottom; nothing when SDL cannot read them.
  std::optional<Image> readPixels() const;

  TextRasterizer& text() { return text_; }
  // Geometry calls the last frame took.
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
  void drawTexture(SDL_Texture* t, const SDL_FRect& dst, const SDL_FPoint& pivot, float degrees, Color c,
                   SDL_RendererFlip flip, bool smooth);
  void drawTextBlock(const TextBlock& t, int pixelSize, float wrapWidth, SDL_FRect box, float pixelsPerUnit,
                     Color color);

  // Untextured triangles, and quads of one texture, go to SDL in one call until a draw of
  // another texture (or none) comes between: draw order stays as it is.
  void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);
  void quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color color);
  void fan(SDL_FPoint centre, const std::vector<SDL_FPoint>& ring, SDL_Color color);
  void use(SDL_Texture* texture, SDL_ScaleMode scale);
  void flush();

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextRasterizer text_;
  std::vector<SDL_Vertex> batch_;
  std::vector<int> indices_;  // textured batches only: quads of two triangles
  SDL_Texture* batchTexture_ = nullptr;
  SDL_ScaleMode batchScale_ = SDL_ScaleModeNearest;
  std::vector<Renderer*> visible_;
  std::vector<ui::UiDrawItem> uiItems_;
  std::vector<Vec2> points_;
  std::vector<SDL_FPoint> ring_;
  int drawCalls_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace eng
