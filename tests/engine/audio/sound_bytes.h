// Sound files made in memory for the audio tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// One byte at a time: g++ 12 takes a range insert into an empty vector for an overflow.
inline void putTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavShape {
  float seconds = 0.25f;
  int frequency = 8000;
  int channels = 1;
  uint16_t formatCode = 1;      // PCM
  std::string extraChunk = {};  // put before "data" under the tag "LIST"
  int claimedExtraBytes = 0;    // a data size larger than what follows
};

// 16-bit samples of a 440 Hz tone.
inline std::vector<uint8_t> makeWav(const WavShape& s = {}) {
  uint32_t frames = uint32_t(s.seconds * s.frequency);
  uint32_t dataSize = frames * uint32_t(s.channels) * 2;
  std::vector<uint8_t> b;
  putTag(b, "RIFF");
  put32(b, 0);  // patched below
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, s.formatCode);
  put16(b, uint32_t(s.channels));
  put32(b, uint32_t(s.frequency));
  put32(b, uint32_t(s.frequency * s.channels * 2));
  put16(b, uint32_t(s.channels * 2));
  put16(b, 16);
  if (!s.extraChunk.empty()) {
    putTag(b, "LIST");
    put32(b, uint32_t(s.extraChunk.size()));
    b.insert(b.end(), s.extraChunk.begin(), s.extraChunk.end());
    if (s.extraChunk.size() % 2) b.push_back(0);
  }
  putTag(b, "data");
  put32(b, dataSize + uint32_t(s.claimedExtraBytes));
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < s.channels; ++c)
      put16(b, uint16_t(int16_t(8000 * std::sin(6.2831853 * 440.0 * i / s.frequency))));
  uint32_t riff = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + size_t(i)] = uint8_t(riff >> (8 * i));
  return b;
}

// An Ogg page: header, one segment of `packet`.
inline void oggPage(std::vector<uint8_t>& b, uint64_t granule, const std::vector<uint8_t>& packet) {
  putTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // flags
  put32(b, uint32_t(granule));
  put32(b, uint32_t(granule >> 32));
  put32(b, 1);  // stream serial
  put32(b, 0);  // page number (unchecked)
  put32(b, 0);  // checksum (unchecked)
  b.push_back(1);
  b.push_back(uint8_t(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// The pages a length reader looks at: the identification header first, audio pages
// after; the last one ends no packet (granule -1) when `openEnded`.
inline std::vector<uint8_t> makeOggVorbis(uint32_t frequency, uint64_t totalSamples, bool openEnded = false) {
  std::vector<uint8_t> ident{1, 'v', 'o', 'r', 'b', 'i', 's'};
  put32(ident, 0);
  ident.push_back(2);
  put32(ident, frequency);
  put32(ident, 0);
  put32(ident, 128000);
  put32(ident, 0);
  ident.push_back(0xB8);
  ident.push_back(1);
  std::vector<uint8_t> b;
  oggPage(b, 0, ident);
  oggPage(b, totalSamples / 2, std::vector<uint8_t>(40, 7));
  oggPage(b, totalSamples, std::vector<uint8_t>(40, 7));
  if (openEnded) oggPage(b, ~uint64_t{0}, std::vector<uint8_t>(40, 7));
  return b;
}

}  // namespace soundtest
