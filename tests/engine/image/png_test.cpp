/*
 * Checks PNG reading and writing with round trips, with files made by libspng and with files
 * damaged on purpose. The chunk helpers find their way through an encoded file so that a test can
 * change one chunk and then recompute its checksum, which lets the damage reach the code behind
 * the checksum test. An Image keeps row 0 at the bottom while a PNG file starts with the top row,
 * so the flip is checked in both directions. The fixture captures the log, and some tests count
 * its lines.
 */
#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/log_capture.h"
#include "engine/resources/ColorText.h"
#include "engine/resources/Image.h"
#include "support/TempDir.h"

namespace {

using eng::Color32;
using eng::Image;
using Bytes = std::vector<uint8_t>;

// Non-square with distinct pixels, so a transposed, flipped or shifted decode shows.
Image sampleImage() {
  Image image(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // No channel wraps around at this size: the largest values are 216, 240 and 168, and alpha
      // stays between 191 and 255.
      image.setPixel(x, y,
                     Color32{static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60),
                             static_cast<uint8_t>(x * y * 7), static_cast<uint8_t>(255 - x * 10 - y)});
    }
  }
  return image;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit. 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is mixed in only for a set bit.
uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its integers with the high byte first: 0, 0, 1, 2 reads as 258. The caller must make
// sure four bytes are there.
uint32_t readBE(const Bytes& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

void writeBE(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

struct Chunk {
  size_t start;  // offset of the length field
  uint32_t length;
  std::string type;
  // Skips the four length bytes and the four type bytes.
  size_t data() const { return start + 8; }
};

std::vector<Chunk> chunksOf(const Bytes& png) {
  std::vector<Chunk> chunks;
  // Starts behind the 8-byte signature. A chunk is its data plus 12 bytes for length, type and
  // checksum, so an IHDR with 13 data bytes at 8 puts the next chunk at 33. Lengths are taken as
  // written, so pass a well-formed file.
  for (size_t at = 8; at + 12 <= png.size();) {
    Chunk c{at, readBE(png, at), std::string(reinterpret_cast<const char*>(&png[at + 4]), 4)};
    chunks.push_back(c);
    at += 12 + c.length;
  }
  return chunks;
}

// The checksum covers the type and the data but not the length, hence the start at + 4 and the
// length + 4. It is stored right behind the data. Call this after the last change to the chunk.
void fixCrc(Bytes& png, const Chunk& c) { writeBE(png, c.data() + c.length, crc32(&png[c.start + 4], c.length + 4)); }

class PngTest : public ::testing::Test {
 protected:
  test::LogCapture logs;  // rejections log; keep the output quiet
};

TEST_F(PngTest, RoundTripKeepsEveryPixel) {
  Image original = sampleImage();
  Bytes png = eng::encodePng(original);
  ASSERT_FALSE(png.empty());
  std::optional<Image> decoded = eng::decodePng(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 7);
  EXPECT_EQ(decoded->height(), 5);
  EXPECT_EQ(decoded->pixels32(), original.pixels32());
  EXPECT_TRUE(logs.lines().empty());
}

// Checked against libspng directly, so neither direction can hide a flip in the other.
TEST_F(PngTest, RowZeroIsTheBottomRowOfTheFile) {
  const int w = 3, h = 4;
  std::vector<Color32> topDown(w * h, Color32{0, 0, 255, 255});
  for (int x = 0; x < w; ++x) topDown[x] = Color32{255, 0, 0, 255};  // first row in the file

  spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{w, h, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
  spng_set_ihdr(enc, &ihdr);
  ASSERT_EQ(spng_encode_image(enc, topDown.data(), topDown.size() * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
  size_t size = 0;
  int err = 0;
  auto* buffer = static_cast<uint8_t*>(spng_get_png_buffer(enc, &size, &err));
  spng_ctx_free(enc);
  // libspng hands this buffer over to the caller, so it outlives the context and has to be
  // released with free once copied.
  Bytes file(buffer, buffer + size);
  std::free(buffer);

  std::optional<Image> image = eng::decodePng(file);
  ASSERT_TRUE(image);
  // Row 3 is the top row of the Image and must hold the red that came first in the file.
  EXPECT_EQ(eng::toHex(image->getPixel32(1, h - 1)), "FF0000FF");
  EXPECT_EQ(eng::toHex(image->getPixel32(1, 0)), "0000FFFF");
  // Index (4 - 1) * 3 = 9 is the first pixel of the top row.
  EXPECT_EQ(image->getPixels()[static_cast<size_t>((h - 1) * w)].r, 1.0f);

  // And back: our encoder writes the top row first.
  Bytes ours = eng::encodePng(*image);
  spng_ctx* dec = spng_ctx_new(0);
  spng_set_png_buffer(dec, ours.data(), ours.size());
  std::vector<Color32> reread(w * h);
  ASSERT_EQ(spng_decode_image(dec, reread.data(), reread.size() * 4, SPNG_FMT_RGBA8, 0), 0);
  spng_ctx_free(dec);
  EXPECT_EQ(reread, topDown);
}

TEST_F(PngTest, TruncatedFilesAreRejected) {
  Bytes png = eng::encodePng(sampleImage());
  // Tries every shorter length, from an empty file to one that lacks just its last byte.
  for (size_t length = 0; length < png.size(); ++length) {
    Bytes cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(eng::decodePng(cut)) << "cut at " << length << " of " << png.size();
  }
}

// Any flipped bit in the image data is caught by the chunk checksum. With the checksum
// recomputed the damage reaches the decoder: it must survive it and keep the image's shape.
TEST_F(PngTest, CorruptedImageDataIsRejected) {
  Image original = sampleImage();
  Bytes png = eng::encodePng(original);
  std::vector<Chunk> chunks = chunksOf(png);
  auto idat = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; });
  ASSERT_NE(idat, chunks.end());

  for (size_t i = 0; i < idat->length; ++i) {
    // Flips the lowest bit, the highest bit and then all bits of the byte.
    for (uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      Bytes broken = png;
      broken[idat->data() + i] ^= mask;
      EXPECT_FALSE(eng::decodePng(broken)) << "byte " << i;

      fixCrc(broken, *idat);
      // With a matching checksum the decoder may accept or refuse the data. If it accepts, the
      // size must be unchanged, because the header was not touched.
      if (std::optional<Image> decoded = eng::decodePng(broken)) {
        EXPECT_EQ(decoded->width(), original.width());
        EXPECT_EQ(decoded->height(), original.height());
      }
    }
  }
}

TEST_F(PngTest, OtherDamageIsRejected) {
  Bytes png = eng::encodePng(sampleImage());
  std::vector<Chunk> chunks = chunksOf(png);
  ASSERT_EQ(chunks.front().type, "IHDR");

  Bytes huge = png;  // a header promising more than we accept
  // The header's data begins with the width, which is set one above the limit. The checksum is
  // then repaired, so it cannot be the reason for the refusal.
  writeBE(huge, chunks.front().data(), eng::kMaxPngSide + 1);
  fixCrc(huge, chunks.front());

  // Cuts the file where its last chunk, IEND, begins.
  Bytes noEnd(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(chunks.back().start));
  Bytes badSignature = png;
  badSignature[1] = 'X';
  // An unknown critical chunk after the image data: only reading on to IEND finds it.
  Bytes unknownCritical = png;
  // Length 1, type QUUX, one data byte and room for the checksum, which goes to offset 4 + 4 + 1 =
  // 9 and covers the 5 bytes of type and data. The capital first letter marks the chunk as
  // critical, so a decoder that does not know it may not skip it.
  Bytes extra = {0, 0, 0, 1, 'Q', 'U', 'U', 'X', 7, 0, 0, 0, 0};
  writeBE(extra, 9, crc32(&extra[4], 5));
  unknownCritical.insert(unknownCritical.begin() + static_cast<std::ptrdiff_t>(chunks.back().start), extra.begin(),
                         extra.end());

  const std::pair<const char*, Bytes> cases[] = {
      {"too large", huge},
      {"no IEND", noEnd},
      {"bad signature", badSignature},
      {"unknown critical chunk after the data", unknownCritical},
      {"not a png", Bytes{'h', 'e', 'l', 'l', 'o'}},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(eng::decodePng(bytes)) << name;
  // Each refused file logs exactly one line.
  EXPECT_EQ(logs.lines().size(), std::size(cases));
}

TEST_F(PngTest, PixelAccessClampsAndReadsBottomUp) {
  Image image = sampleImage();
  std::vector<eng::Color> pixels = image.getPixels();
  ASSERT_EQ(pixels.size(), 35u);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(pixels[static_cast<size_t>(x + y * 7)], image.getPixel(x, y));
  }
  // Coordinates outside the image are moved to the nearest edge: (-5, 60) becomes (0, 4).
  EXPECT_EQ(image.getPixel32(-5, 60), image.getPixel32(0, 4));
  EXPECT_EQ(image.getPixel32(99, -1), image.getPixel32(6, 0));
  image.setPixel(100, 100, Color32{1, 2, 3, 4});
  EXPECT_EQ(image.getPixel32(6, 4), (Color32{1, 2, 3, 4}));

  Image fromFloats(2, 2, std::vector<eng::Color>{eng::Color{1, 0, 0, 1}, eng::Color{0, 0, 0, 0}});
  EXPECT_EQ(eng::toHex(fromFloats.getPixel32(0, 0)), "FF0000FF");
  EXPECT_EQ(eng::toHex(fromFloats.getPixel32(1, 1)), "00000000");

  // An image without pixels has no edge to clamp to: reads give the default colour, writes do
  // nothing and encoding returns no bytes.
  Image none;
  EXPECT_EQ(none.getPixel32(0, 0), Color32{});
  none.setPixel(0, 0, Color32{1, 1, 1, 1});
  EXPECT_TRUE(eng::encodePng(none).empty());
}

TEST_F(PngTest, FilesRoundTrip) {
  TempDir dir;
  Image original = sampleImage();
  ASSERT_TRUE(eng::savePngFile(dir.file("map_11_12"), original));
  std::optional<Image> loaded = eng::loadPngFile(dir.file("map_11_12"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels32(), original.pixels32());
  EXPECT_FALSE(eng::loadPngFile(dir.file("absent")));

  eng::Files::writeFile(dir.file("broken"), "not an image");
  EXPECT_FALSE(eng::loadPngFile(dir.file("broken")));
  // The one line comes from the broken file and names its path; the absent file returned nothing
  // without logging.
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_NE(logs.lines()[0].find(dir.file("broken")), std::string::npos);
}

}  // namespace
