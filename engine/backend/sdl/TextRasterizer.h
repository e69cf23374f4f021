// Text through SDL2_ttf with the DejaVu Sans faces: line breaking, measuring (installed as
// the engine's TextMeasurer) and white text blocks as textures, tinted when drawn, so a
// colour or alpha change never rasterises again. Each distinct text, size, weight, wrap
// width and alignment is rasterised once and kept while it is drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/RenderSink.h"
#include "engine/render/TextBlock.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextRasterizer final : public TextMeasurer {
 public:
  struct Block {
    const Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // Font files default to DejaVu Sans; a file that does not open logs once and its text
  // is measured by estimate and not drawn.
  explicit TextRasterizer(RenderSink& sink, std::string regularFont = kRegularFontPath,
                          std::string boldFont = kBoldFontPath);
  ~TextRasterizer() override;
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // White text, lines placed by hAlign (0 left, 0.5 centre, 1 right); nullptr for empty
  // text or when there is no font.
  const Block* render(std::string_view text, int pixelSize, bool bold, float wrapWidth, float hAlign);
  Vec2 measure(std::string_view text, int fontSize, bool bold, float wrapWidth) override;
  // The lines the text breaks into at this size and wrap width.
  std::vector<std::string> lines(std::string_view text, int pixelSize, bool bold, float wrapWidth);
  void endFrame();
  // Text blocks made so far; a cached block is not made again.
  size_t rasterisedCount() const { return rasterised_; }

 private:
  struct Cached {
    std::unique_ptr<Texture> texture;  // none for a text that failed
    Block block;
    uint64_t lastUsed = 0;
  };

  TTF_Font* font(int pixelSize, bool bold);
  std::vector<std::string> breakLines(TTF_Font* f, std::string_view text, float wrapWidth);

  RenderSink& sink_;
  std::string paths_[2];
  bool failed_[2] = {false, false};
  bool ttfReady_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, Cached> blocks_;
  std::unordered_map<std::string, Vec2> measures_;
  uint64_t frame_ = 0;
  size_t rasterised_ = 0;
};

}  // namespace eng
