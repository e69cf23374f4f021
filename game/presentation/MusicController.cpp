/*
 * Plays random background tracks with a fade-in while the clips of both playlists load one after
 * another. The clip data lives in two static vectors shared by every controller, and playlists
 * hold raw pointers into them. start() picks the list for the scene; update() then follows the
 * music switch, advances loading, collects finished clips and, every half second, starts a new
 * track if the source is silent. Load progress is static too, so it carries over from one
 * controller to the next.
 */
#include "game/presentation/MusicController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Props.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"

namespace {

std::vector<ClipData> makeMenuClips() { return {ClipData("music/mus3", 1.0f)}; }

std::vector<ClipData> makeGameClips() {
  return {ClipData("music/factory2", 0.35f), ClipData("music/labyrinth", 0.15f), ClipData("music/labyrinth2", 0.35f),
          ClipData("music/miniboss", 0.5f), ClipData("music/theend", 0.35f)};
}

}  // namespace

void ClipData::loadAsync() {
  // The request doubles as the "started" flag and is not cleared after a failure, so a failed clip
  // is not tried again.
  if (!request) request = eng::AudioClip::loadAsync(path);
}

void ClipData::updateState() {
  if (!clip && request && request->isLoaded()) clip = request;
}

bool ClipData::hasFailed() const { return !clip && request && request->isDone() && !request->isLoaded(); }

// Built on the first call. playList and currentLoaded keep addresses of the elements, so nothing
// may be added to or removed from the vector while they are in use.
std::vector<ClipData>& MusicController::menuSceneClips() {
  static std::vector<ClipData> clips = makeMenuClips();
  return clips;
}

std::vector<ClipData>& MusicController::gameSceneClips() {
  static std::vector<ClipData> clips = makeGameClips();
  return clips;
}

void MusicController::configure(MusicController& m, const eng::Props& p) { m.scene = p.getInt("scene", m.scene); }

// Replacing the lists invalidates pointers into them, which is why currentLoaded is cleared here.
// A controller that had already started needs start() again to rebuild its playList.
void MusicController::resetForTests() {
  menuSceneClips() = makeMenuClips();
  gameSceneClips() = makeGameClips();
  currentLoaded = nullptr;
  allLoaded = false;
}

void MusicController::start() {
  audioSrc = gameObject().getComponent<eng::AudioSource>();
  eng::AudioSource* src = audioSrc.get();
  // Must mirror the source's real state first, because setSrcEnabled() returns early when the flag
  // already matches.
  srcEnabled = src && src->enabled();
  setSrcEnabled(Settings::musicEnabled);
  std::vector<ClipData>& clips = scene == GAME_SCENE ? gameSceneClips() : menuSceneClips();
  playList.clear();
  for (ClipData& c : clips) playList.push_back(&c);
}

void MusicController::setSrcEnabled(bool on) {
  eng::AudioSource* src = audioSrc.get();
  if (!src || srcEnabled == on) return;
  // Has to come before srcEnabled changes: stopPlaying() does nothing once the flag is false.
  if (!on) stopPlaying();
  srcEnabled = on;
  src->setEnabled(on);
}

void MusicController::stopPlaying() {
  eng::AudioSource* src = audioSrc.get();
  if (!src || !srcEnabled || !src->isPlaying()) return;
  src->stop();
  // Index -1 ends the fade in update(). Forgetting the last clip lets the same track be drawn
  // again after a stop.
  playingTrackNum = -1;
  lastPlayed_ = nullptr;
}

void MusicController::update() {
  setSrcEnabled(Settings::musicEnabled);
  if (!Settings::musicEnabled || !audioSrc) return;
  const float dt = eng::Time::deltaTime();
  loadingOneByOne(dt);
  updateLoadingStates();
  // The counter starts at 9999, so the first update with music on checks at once instead of
  // waiting half a second.
  sincePlayingCheck += dt;
  if (sincePlayingCheck >= checkInterval) {
    sincePlayingCheck = 0.0f;
    playNextIfStopped();
  }
  eng::AudioSource* src = audioSrc.get();
  // The index refers to loadedPlayList as playNextIfStopped() last built it; the range check
  // covers both "nothing played yet" and a list that came out empty.
  if (playingTrackNum < 0 || playingTrackNum >= static_cast<int>(loadedPlayList.size())) return;
  const float maxVolume = loadedPlayList[static_cast<size_t>(playingTrackNum)]->maxVolume;
  // A quarter of the clip's own maximum per second, so every track takes four seconds to fade in.
  // For 0.35 that is 0.0875 per second, and min() stops it at 0.35.
  if (maxVolume > src->volume) src->volume = std::min(maxVolume, src->volume + maxVolume * volumePartPerSecond * dt);
}

// Each call takes one step: release a finished clip, start the next one, or count down the pause
// between loads.
void MusicController::loadingOneByOne(float dt) {
  if (allLoaded) return;
  // A clip that cannot load must not hold up the rest of the list.
  if (currentLoaded && (currentLoaded->clip || currentLoaded->hasFailed())) {
    currentLoaded = nullptr;
    delayToNextLoading = delayBetweenLoading;
  } else if (!currentLoaded && delayToNextLoading <= 0.0f) {
    // Menu clips come first whatever the scene, and one load is started per call.
    for (std::vector<ClipData>* list : {&menuSceneClips(), &gameSceneClips()}) {
      for (ClipData& c : *list) {
        if (c.clip || c.isLoadingStarted()) continue;
        currentLoaded = &c;
        c.loadAsync();
        return;
      }
    }
  } else {
    delayToNextLoading -= dt;
  }
}

void MusicController::updateLoadingStates() {
  if (allLoaded) return;
  bool all = true;
  size_t count = 0;
  for (std::vector<ClipData>* list : {&menuSceneClips(), &gameSceneClips()}) {
    for (ClipData& c : *list) {
      // Called before the result is combined, so every clip is updated even after one is found
      // missing. A single failed clip keeps allLoaded false.
      c.updateState();
      all = all && c.clip != nullptr;
      ++count;
    }
  }
  if (!all) return;
  allLoaded = true;
  eng::Log::info("all music loded: " + std::to_string(count));
}

void MusicController::playNextIfStopped() {
  eng::AudioSource* src = audioSrc.get();
  if (src->isPlaying()) return;
  loadedPlayList.clear();
  for (ClipData* c : playList)
    if (c->clip) loadedPlayList.push_back(c);
  if (loadedPlayList.empty()) return;
  int next = 0;
  if (loadedPlayList.size() > 1) {
    GameRandom& random = Instance::GET().random;
    // Compares clips, not indexes, because rebuilding the list can shift positions. With two or
    // more entries one always differs from the last; a single clip skips the draw and simply
    // repeats.
    do {
      next = random.next(static_cast<int>(loadedPlayList.size()));
    } while (loadedPlayList[static_cast<size_t>(next)] == lastPlayed_);
  }
  playingTrackNum = next;
  lastPlayed_ = loadedPlayList[static_cast<size_t>(next)];
  src->clip = lastPlayed_->clip;
  src->volume = 0.0f;
  src->play();
}

void MusicController::onApplicationPause(bool paused) {
  // Resuming needs no code: the next periodic check in update() finds the source silent and starts
  // a track.
  if (paused) stopPlaying();
}

void MusicController::onDestroy() { stopPlaying(); }
