// Registers the audio components with the template registry.
#pragma once

namespace eng {

void registerAudioComponents();

}  // namespace eng
