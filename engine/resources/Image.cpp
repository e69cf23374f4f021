/*
 * Stores RGBA8 pixels bottom row first and converts them to and from PNG through libspng. Decoding
 * sets limits, reads the header, sizes the pixel store, decodes up to the end chunk and then flips
 * the rows; encoding flips a copy first and hands that to the library. The file functions wrap
 * these two steps with reading and writing. Failures come back as an empty result, not as an
 * exception thrown here.
 */
#include "engine/resources/Image.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/resources/ColorText.h"

namespace eng {
namespace {

static_assert(sizeof(Color32) == 4, "pixels are handed to libspng as packed RGBA8");

// Our images carry no text or colour profiles worth keeping; cap what a file can make us hold.
constexpr size_t kMaxChunkBytes = 1u << 20;
constexpr size_t kMaxChunkCacheBytes = 4u << 20;

// IEND never changes: length 0, the type, and its fixed CRC.
constexpr uint8_t kIendChunk[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Lets unique_ptr free the context, so the early returns below need no cleanup of their own.
struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngCtx = std::unique_ptr<spng_ctx, SpngFree>;

// PNG rows run top-down, ours bottom-up.
void flipRows(std::vector<Color32>& pixels, int width, int height) {
  auto w = static_cast<size_t>(width);
  // Swaps rows in pairs from the outside in. With height 5 it swaps 0 with 4 and 1 with 3, and row
  // 2 stays where it is.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * w),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * w),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * w));
  }
}

std::optional<Image> reject(const std::string& source, const char* reason) {
  Log::error("PNG " + source + " rejected: " + reason);
  return std::nullopt;
}

// Shared by decodePng and loadPngFile; source only tells the log lines where the bytes came from.
std::optional<Image> decode(std::span<const uint8_t> bytes, const std::string& source) {
  if (bytes.empty()) return reject(source, "no data");
  SpngCtx ctx(spng_ctx_new(0));
  if (!ctx) return reject(source, "out of memory");
  // The limits must be in place before the header is read, so that an oversized image fails there
  // and not after its pixels have been allocated.
  spng_set_image_limits(ctx.get(), kMaxPngSide, kMaxPngSide);
  spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCacheBytes);
  int err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  // err keeps the first failure: once it is set the later calls are skipped, and the single check
  // below reports it.
  if (!err) err = spng_get_ihdr(ctx.get(), &ihdr);
  size_t size = 0;
  if (!err) err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (err) return reject(source, spng_strerror(err));
  // The pixel vector is sized from the header while libspng is told size, so the two must agree or
  // the decoder could write past the vector.
  if (size != static_cast<size_t>(ihdr.width) * ihdr.height * sizeof(Color32)) return reject(source, "unexpected size");

  auto width = static_cast<int>(ihdr.width);
  auto height = static_cast<int>(ihdr.height);
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  // The last flag applies a tRNS chunk, so transparency stored outside an alpha channel still ends
  // up in the alpha bytes.
  err = spng_decode_image(ctx.get(), pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  // decode_image can report success on a damaged stream; reading on to IEND catches it.
  if (!err) err = spng_decode_chunks(ctx.get());
  if (err) return reject(source, spng_strerror(err));
  // libspng accepts a file cut inside the IEND checksum; a file that stops there was not written whole.
  if (std::search(bytes.begin(), bytes.end(), std::begin(kIendChunk), std::end(kIendChunk)) == bytes.end()) {
    return reject(source, "no end chunk");
  }

  flipRows(pixels, width, height);
  return Image(width, height, std::move(pixels));
}

}  // namespace

Image::Image(int width, int height, Color32 fill) {
  // Returning here leaves both sides at 0 and the pixels empty. The constructors set the sides
  // only together with a matching pixel count, which index relies on.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

Image::Image(int width, int height, std::span<const Color> pixels) : Image(width, height, Color32{}) {
  // The smaller count bounds the loop, so neither the span nor the image is overrun; for an empty
  // image it is 0.
  size_t n = std::min(pixels.size(), pixels_.size());
  for (size_t i = 0; i < n; ++i) pixels_[i] = toColor32(pixels[i]);
}

Image::Image(int width, int height, std::vector<Color32> pixels) {
  // The signs are tested before the product, because a negative side cast to size_t would turn
  // into a huge number.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

// Callers must check empty() first: a zero side would give clamp an upper bound of -1, below its
// lower bound, which is undefined. In a 4 x 3 image (5, -1) becomes (3, 0), index 3, and (1, 2) is
// index 2 * 4 + 1 = 9.
size_t Image::index(int x, int y) const {
  int cx = std::clamp(x, 0, width_ - 1);
  int cy = std::clamp(y, 0, height_ - 1);
  return static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx);
}

Color32 Image::getPixel32(int x, int y) const { return empty() ? Color32{} : pixels_[index(x, y)]; }

Color Image::getPixel(int x, int y) const { return toColor(getPixel32(x, y)); }

void Image::setPixel(int x, int y, Color32 c) {
  if (!empty()) pixels_[index(x, y)] = c;
}

void Image::setPixel(int x, int y, Color c) { setPixel(x, y, toColor32(c)); }

std::vector<Color> Image::getPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (Color32 p : pixels_) out.push_back(toColor(p));
  return out;
}

std::optional<Image> decodePng(std::span<const uint8_t> bytes) { return decode(bytes, "data"); }

std::vector<uint8_t> encodePng(const Image& image) {
  if (image.empty()) {
    Log::error("PNG encode failed: empty image");
    return {};
  }
  SpngCtx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) {
    Log::error("PNG encode failed: out of memory");
    return {};
  }
  // Makes libspng collect the output in a buffer of its own, which spng_get_png_buffer hands over
  // below.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(image.width());
  ihdr.height = static_cast<uint32_t>(image.height());
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  // A copy, since flipRows works in place and the caller's image must not change.
  std::vector<Color32> rows = image.pixels32();
  flipRows(rows, image.width(), image.height());

  int err = spng_set_ihdr(ctx.get(), &ihdr);
  // SPNG_FMT_PNG says the rows already have the layout set in the header, 8-bit RGBA.
  // SPNG_ENCODE_FINALIZE writes the end chunk, without which decode would reject the result.
  if (!err)
    err = spng_encode_image(ctx.get(), rows.data(), rows.size() * sizeof(Color32), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  size_t length = 0;
  void* buffer = nullptr;
  if (!err) buffer = spng_get_png_buffer(ctx.get(), &length, &err);
  if (err || !buffer) {
    std::free(buffer);
    Log::error(std::string("PNG encode failed: ") + spng_strerror(err));
    return {};
  }
  // The buffer is ours now, allocated with malloc by libspng.
  std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
  std::free(buffer);
  return out;
}

std::optional<Image> loadPngFile(const std::string& path) {
  std::optional<std::string> bytes = Files::readFile(path);
  if (!bytes) return std::nullopt;
  return decode({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, "\"" + path + "\"");
}

bool savePngFile(const std::string& path, const Image& image) {
  std::vector<uint8_t> bytes = encodePng(image);
  // A failed encode gives no bytes and the write is skipped, so a file already at that path is
  // left as it was.
  return !bytes.empty() && Files::writeFileAtomic(path, bytes);
}

}  // namespace eng
