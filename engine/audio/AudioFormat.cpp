/*
 * Recognises WAV and Ogg Vorbis data and works out channels, sample rate and length without
 * decoding any sound. readAudioFormat() picks a reader by the leading tags, and the reader returns
 * nothing when a field it needs is cut off or zero.
 */
#include "engine/audio/AudioFormat.h"

#include <cstring>

namespace eng {
namespace {

// Built byte by byte, so host byte order and alignment do not matter. The caller must have checked
// that four bytes are there.
uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

bool tagIs(std::span<const uint8_t> bytes, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= bytes.size() && std::memcmp(bytes.data() + at, tag, n) == 0;
}

std::optional<AudioFormat> readWav(std::span<const uint8_t> bytes) {
  uint32_t channels = 0, frequency = 0, byteRate = 0;
  bool haveFormat = false;
  // Chunks start after the 12 bytes of "RIFF", size and "WAVE".
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = le32(bytes.data() + at + 4);
    size_t body = at + 8;
    if (tagIs(bytes, at, "fmt ")) {
      if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
      channels = le16(bytes.data() + body + 2);
      frequency = le32(bytes.data() + body + 4);
      byteRate = le32(bytes.data() + body + 8);
      haveFormat = true;
    } else if (tagIs(bytes, at, "data")) {
      // The length needs the byte rate, so "fmt " must come before "data": 176400 bytes at 88200 a
      // second give 2 seconds.
      if (!haveFormat || channels == 0 || frequency == 0 || byteRate == 0) return std::nullopt;
      // A writer that never patched the size leaves it too large: count what is there.
      size_t available = bytes.size() - body;
      size_t dataSize = size < available ? size : available;
      return AudioFormat{AudioFileKind::Wav, int(channels), int(frequency), float(double(dataSize) / byteRate)};
    }
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// The first page carries the identification header; the last page's granule position
// is the total sample count.
std::optional<AudioFormat> readOggVorbis(std::span<const uint8_t> bytes) {
  constexpr size_t kPageHeader = 27;
  if (bytes.size() < kPageHeader) return std::nullopt;
  // Byte 26 counts the segment table's one-byte entries, and the packet follows the table: with 1
  // segment it starts at 28.
  size_t segments = bytes[26];
  size_t packet = kPageHeader + segments;
  if (!tagIs(bytes, packet, "\x01vorbis") || packet + 16 > bytes.size()) return std::nullopt;
  int channels = bytes[packet + 11];
  uint32_t frequency = le32(bytes.data() + packet + 12);
  if (channels == 0 || frequency == 0) return std::nullopt;
  // Searches backwards so the last page is met first. The decrement runs before the body, so 100
  // bytes start at offset 73, the last place a whole 27-byte header fits, and the granule read
  // stays in bounds.
  for (size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
    if (!tagIs(bytes, at, "OggS")) continue;
    uint64_t granule = le64(bytes.data() + at + 6);
    if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
    return AudioFormat{AudioFileKind::OggVorbis, channels, int(frequency), float(double(granule) / frequency)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<AudioFormat> readAudioFormat(std::span<const uint8_t> bytes) {
  if (tagIs(bytes, 0, "RIFF") && tagIs(bytes, 8, "WAVE")) return readWav(bytes);
  if (tagIs(bytes, 0, "OggS")) return readOggVorbis(bytes);
  return std::nullopt;
}

}  // namespace eng
