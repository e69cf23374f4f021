// Background music: a random playlist per scene kind, loaded in the background one clip
// at a time (shared by all scenes, so a clip loaded in the menu is ready in the game),
// faded in, and following the music switch of the settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class AudioClip;
class AudioSource;
class Props;
}  // namespace eng

class ClipData {
 public:
  ClipData(std::string path, float maxVolume) : path(std::move(path)), maxVolume(maxVolume) {}

  std::string path;
  float maxVolume;
  std::shared_ptr<eng::AudioClip> request;  // the load in flight; empty until started
  std::shared_ptr<eng::AudioClip> clip;     // empty until loaded

  const std::shared_ptr<eng::AudioClip>& getClip() const { return clip; }
  bool isLoadingStarted() const { return request != nullptr; }
  // Once; a second call does nothing.
  void loadAsync();
  // Takes the clip when its load has finished; a failed load leaves it empty.
  void updateState();
  // The load finished without a clip.
  bool hasFailed() const;
};

class MusicController : public eng::Component {
 public:
  static constexpr float volumePartPerSecond = 0.25f;
  static constexpr float checkInterval = 0.5f;
  static constexpr float delayBetweenLoading = 0.15f;
  static constexpr int GAME_SCENE = 1;

  // 1 in the game scenes; anything else picks the menu list.
  int scene = 0;
  eng::Ref<eng::AudioSource> audioSrc;
  bool srcEnabled = false;
  std::vector<ClipData*> playList;
  std::vector<ClipData*> loadedPlayList;
  int playingTrackNum = -1;
  float sincePlayingCheck = 9999.0f;
  float delayToNextLoading = delayBetweenLoading;

  static std::vector<ClipData>& menuSceneClips();
  static std::vector<ClipData>& gameSceneClips();
  static inline ClipData* currentLoaded = nullptr;
  static inline bool allLoaded = false;

  // Template setting: "scene".
  static void configure(MusicController& m, const eng::Props& p);
  // Forgets every loaded clip (tests).
  static void resetForTests();

  void stopPlaying();

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

 private:
  void setSrcEnabled(bool on);
  void loadingOneByOne(float dt);
  static void updateLoadingStates();
  void playNextIfStopped();

  // The clip that played last, so the next one differs even when the loaded list grew.
  const ClipData* lastPlayed_ = nullptr;
};
