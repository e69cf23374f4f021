// Reads just enough of a sound file to know what it is and how long it plays, so every
// device (the null one included) agrees on a clip's length without decoding it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace eng {

enum class AudioFileKind { Wav, OggVorbis };

struct AudioFormat {
  AudioFileKind kind = AudioFileKind::Wav;
  int channels = 0;
  int frequency = 0;    // samples per second
  float length = 0.0f;  // seconds
};

// Nothing for anything that is not a whole-looking WAV or Ogg Vorbis file.
std::optional<AudioFormat> readAudioFormat(std::span<const uint8_t> bytes);

}  // namespace eng
