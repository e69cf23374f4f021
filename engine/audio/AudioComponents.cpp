#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerAudioComponents() {
  ComponentRegistry::add<AudioSource>("AudioSource", [](AudioSource& s, const Props& p) {
    std::string path = p.getString("clip", "");
    // Loaded at once and cached: sound objects are copied often and start on creation.
    if (!path.empty()) s.clip = AudioClip::load(path);
    s.volume = p.getFloat("volume", 1.0f);
    s.loop = p.getBool("loop", false);
    s.playOnAwake = p.getBool("playOnAwake", true);
  });
}

}  // namespace eng
