#include "engine/backend/sdl/AudioSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr int kMaxChannels = 256;

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() { voices_.resize(size_t(Mix_AllocateChannels(kChannels)), 0); }

  ~SdlAudioDevice() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Voice play(const AudioClip& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && voices_.size() < kMaxChannels) {
      // Every channel busy: add more rather than drop the sound.
      voices_.resize(size_t(Mix_AllocateChannels(int(voices_.size()) * 2)), 0);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || size_t(channel) >= voices_.size()) return 0;
    Mix_Volume(channel, mixVolume(volume));
    Voice voice = next_++;
    voices_[size_t(channel)] = voice;
    return voice;
  }

  void stop(Voice voice) override {
    int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    voices_[size_t(channel)] = 0;
  }

  void setVolume(Voice voice, float volume) override {
    int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
  }

  bool isPlaying(Voice voice) const override {
    int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
  }

 private:
  static int mixVolume(float volume) { return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

  // A finished voice keeps its channel entry until another voice takes the channel.
  int channelOf(Voice voice) const {
    if (voice == 0) return -1;
    auto it = std::find(voices_.begin(), voices_.end(), voice);
    return it == voices_.end() ? -1 : int(it - voices_.begin());
  }

  // Decoded once per clip; a clip the mixer cannot decode logs once and stays silent.
  Mix_Chunk* chunkFor(const AudioClip& clip) {
    if (!clip.isLoaded()) return nullptr;
    AudioClip::DeviceData& cached = clip.deviceData();
    if (cached.device != serial()) {
      std::span<const uint8_t> bytes = clip.bytes();
      Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
      if (!chunk) Log::warning("Sound \"" + clip.name() + "\" is silent: " + Mix_GetError());
      cached.device = serial();
      cached.data =
          chunk ? std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); }) : nullptr;
    }
    return static_cast<Mix_Chunk*>(cached.data.get());
  }

  std::vector<Voice> voices_;  // per mixer channel, the voice it plays last
  Voice next_ = 1;
};

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints each failed probe of a missing sound card to stderr itself; the warning below
// says it in one line. The library stays loaded: SDL loads the same one and uses the handler.
void quietAlsa() {
  void* alsa = SDL_LoadObject("libasound.so.2");
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
    set(&ignoreAlsaError);
}

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudio() {
  std::string why;
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    Mix_Init(MIX_INIT_OGG);
    return std::make_unique<SdlAudioDevice>();
  }
  Log::warning("No sound output (" + why + "); playing silently");
  return std::make_unique<NullAudioDevice>();
}

}  // namespace eng
