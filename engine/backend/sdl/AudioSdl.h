// The SDL_mixer audio device for window runs.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace eng {

// The mixer on the default sound output. Without one (no sound card, no driver) it logs
// one line and gives the null device, so the game runs on in silence.
std::unique_ptr<AudioDevice> openSdlAudio();

}  // namespace eng
