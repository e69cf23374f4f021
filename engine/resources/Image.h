// An RGBA8 image with row 0 at the bottom, as the game reads its images; PNG in and out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Image {
 public:
  Image() = default;
  // A non-positive size gives an empty image.
  Image(int width, int height, Color32 fill = {});
  // Pixels row by row from the bottom row; missing entries stay clear, extra ones are ignored.
  Image(int width, int height, std::span<const Color> pixels);
  // Takes the pixels as they are; a count other than width x height gives an empty image.
  Image(int width, int height, std::vector<Color32> pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  // Coordinates are clamped to the image, so reads and writes past an edge hit the edge
  // pixel. An empty image reads clear and ignores writes.
  Color32 getPixel32(int x, int y) const;
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, Color32 c);
  void setPixel(int x, int y, Color c);

  // Row-major from the bottom row, channels as byte / 255.
  std::vector<Color> getPixels() const;
  const std::vector<Color32>& pixels32() const { return pixels_; }

 private:
  size_t index(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

// Largest PNG accepted, per side.
inline constexpr uint32_t kMaxPngSide = 4096;

// Nothing (and one log line) for anything that is not a whole, valid PNG.
std::optional<Image> decodePng(std::span<const uint8_t> bytes);
// Empty on failure (logged).
std::vector<uint8_t> encodePng(const Image& image);
std::optional<Image> loadPngFile(const std::string& path);
// Written atomically.
bool savePngFile(const std::string& path, const Image& image);

}  // namespace eng
