// Music through the null audio device: off at start (nothing loads, the source is
// disabled), loading one clip at a time once switched on, a track within half a second
// of the first load, repeats in the menu, never the same track twice in a row in the
// game, a 4 s fade-in to the clip's own volume, and a fresh track after a pause.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/presentation/MusicController.h"
#include "support/EngineFixture.h"

namespace {

// Runs a MusicController against a null audio device at 30 frames a second and judges it by the
// device's log of plays, the source's state and the clips' load flags. The clip lists and the
// allLoaded flag are static, so they are shared by both scene kinds and outlive a scene change;
// SetUp and TearDown reset them around each test. Some tests edit those lists before the music
// object is made. Loading and playing overlap: a track may start while later clips are still
// waiting for their turn.
constexpr float kDt = 1.0f / 30.0f;

class MusicTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Settings::reset();
    Instance::setSeed(11);
    Instance::resetForTests();
    // With synchronous loads a clip is ready or failed as soon as its load starts, so the tests
    // can count frames. The switch is global, and TearDown turns it back on.
    eng::AudioClip::setAsyncLoads(false);
    eng::AudioClip::clearCache();
    MusicController::resetForTests();
    auto device = std::make_unique<eng::NullAudioDevice>();
    // The audio system takes ownership in the next line; device_ only borrows, and must not be
    // used once TearDown has replaced the device.
    device_ = device.get();
    eng::Audio::setDevice(std::move(device));
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Audio::setDevice(nullptr);
    eng::AudioClip::setAsyncLoads(true);
    MusicController::resetForTests();
    Settings::reset();
    Instance::resetForTests();
  }

  // The source is told not to play on awake, so a play in the log comes from the controller.
  // source_ follows the latest call.
  MusicController* makeMusic(int sceneKind) {
    eng::GameObject* go = scene().createObject("Music");
    source_ = go->addComponent<eng::AudioSource>();
    source_->playOnAwake = false;
    MusicController* m = go->addComponent<MusicController>();
    m->scene = sceneKind;
    return m;
  }
  static int loadsStarted() {
    int n = 0;
    for (auto* list : {&MusicController::menuSceneClips(), &MusicController::gameSceneClips()})
      for (const ClipData& c : *list) n += c.isLoadingStarted();
    return n;
  }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& p : device_->plays()) out.push_back(p.clip);
    return out;
  }
  void run(float seconds) { frames(static_cast<int>(seconds / kDt), kDt); }

  eng::NullAudioDevice* device_ = nullptr;
  eng::AudioSource* source_ = nullptr;
};

// The switch-on is followed by one frame, then 0.2 s: one load. Another 0.5 s makes about 0.73 s,
// room for at most five loads 0.15 s apart. The last second is ample for all six, one menu clip
// and five game clips.
TEST_F(MusicTest, OffAtStartThenLoadsOneByOneAndPlaysSoon) {
  makeMusic(0);
  run(2.0f);
  EXPECT_FALSE(Settings::musicEnabled);
  EXPECT_EQ(loadsStarted(), 0);
  EXPECT_FALSE(source_->enabled());
  EXPECT_TRUE(device_->plays().empty());

  Settings::musicEnabled = true;
  frame(kDt);
  EXPECT_TRUE(source_->enabled());
  EXPECT_EQ(loadsStarted(), 0);  // the first load waits 0.15 s
  run(0.2f);
  EXPECT_EQ(loadsStarted(), 1);  // the menu clip first, alone
  ASSERT_NE(MusicController::menuSceneClips()[0].getClip(), nullptr);
  run(0.5f);
  EXPECT_EQ(played(), std::vector<std::string>{"music/mus3"});
  EXPECT_GE(loadsStarted(), 3);
  EXPECT_LE(loadsStarted(), 5);  // still one at a time, 0.15 s apart
  run(1.0f);
  EXPECT_TRUE(MusicController::allLoaded);
  EXPECT_EQ(loadsStarted(), 6);

  Settings::musicEnabled = false;
  frame(kDt);
  EXPECT_FALSE(source_->enabled());
  EXPECT_FALSE(device_->isPlaying(device_->plays().back().voice));
}

TEST_F(MusicTest, AClipThatCannotLoadDoesNotHoldUpTheOthers) {
  // Swapped in before the controller exists. Its load still counts as started, so six starts go
  // with five loaded clips, and allLoaded stays false because one never arrived.
  MusicController::gameSceneClips()[1] = ClipData("music/none", 0.15f);
  makeMusic(1);
  Settings::musicEnabled = true;
  run(3.0f);
  EXPECT_EQ(loadsStarted(), 6);
  int loaded = 0;
  for (auto* list : {&MusicController::menuSceneClips(), &MusicController::gameSceneClips()})
    for (const ClipData& c : *list) loaded += c.getClip() != nullptr;
  EXPECT_EQ(loaded, 5);
  EXPECT_EQ(MusicController::gameSceneClips()[1].getClip(), nullptr);
  EXPECT_TRUE(MusicController::gameSceneClips()[1].hasFailed());
  EXPECT_FALSE(MusicController::gameSceneClips()[2].hasFailed()) << "a loaded clip has not failed";
  EXPECT_FALSE(ClipData("music/none", 0.15f).hasFailed()) << "nor has one not tried yet";
  EXPECT_FALSE(MusicController::allLoaded);
  ASSERT_FALSE(played().empty());
  EXPECT_NE(played()[0], "music/none");
}

TEST_F(MusicTest, MenuRepeatsItsTrackAndTheGameNeverRepeatsOneInARow) {
  Settings::musicEnabled = true;
  makeMusic(0);
  run(14.0f);
  const std::vector<std::string> menu = played();
  ASSERT_GE(menu.size(), 2u);
  for (const std::string& clip : menu) EXPECT_EQ(clip, "music/mus3");

  eng::SceneManager::loadEmpty("game");
  // Empties the log so that the menu's plays do not count as the game's.
  device_->clearPlays();
  makeMusic(MusicController::GAME_SCENE);
  run(60.0f);
  const std::vector<std::string> game = played();
  ASSERT_GE(game.size(), 8u);
  for (size_t i = 1; i < game.size(); ++i) EXPECT_NE(game[i], game[i - 1]) << i;
  // At least three different tracks, which rules out a game that merely swaps between two.
  EXPECT_GE(std::set<std::string>(game.begin(), game.end()).size(), 3u);
  EXPECT_EQ(std::set<std::string>(game.begin(), game.end()).count("music/mus3"), 0u);
}

TEST_F(MusicTest, TwoTracksTakeTurns) {
  auto& clips = MusicController::gameSceneClips();
  // Edits the static list itself. With two clips left and no repeats allowed, the only possible
  // order is strict alternation.
  clips.erase(clips.begin() + 2, clips.end());  // factory2 and labyrinth
  Settings::musicEnabled = true;
  makeMusic(MusicController::GAME_SCENE);
  run(60.0f);
  const std::vector<std::string> game = played();
  ASSERT_GE(game.size(), 4u);
  for (size_t i = 1; i < game.size(); ++i) EXPECT_NE(game[i], game[i - 1]) << i;
  EXPECT_EQ(std::set<std::string>(game.begin(), game.end()),
            (std::set<std::string>{"music/factory2", "music/labyrinth"}));
}

TEST_F(MusicTest, TrackFadesInToItsOwnVolumeOverFourSeconds) {
  Settings::musicEnabled = true;
  MusicController* m = makeMusic(MusicController::GAME_SCENE);
  frame(kDt);
  m->playList = {&MusicController::gameSceneClips()[1]};  // "music/labyrinth", 0.15
  run(1.5f);
  ASSERT_EQ(played(), std::vector<std::string>{"music/labyrinth"});
  // The log keeps the volume at the moment of the start, so this stays 0 although the fade has
  // already begun; the current volume is read from source_.
  EXPECT_FLOAT_EQ(device_->plays()[0].volume, 0.0f);
  const float startedAt = device_->plays()[0].time;
  run(2.0f);
  const float fading = source_->volume;
  const float since = eng::Time::unscaledTime() - startedAt;
  // A quarter of the clip's volume is gained each second: 2 s after the start gives 0.15 * 0.5 =
  // 0.075. The tolerance is two frames of fading, 0.0025.
  EXPECT_NEAR(fading, 0.15f * 0.25f * since, 0.15f * 0.25f * 2.0f * kDt);
  // The track started before the 2 s run, so at least 4.2 s have now passed and the fade must have
  // stopped exactly at 0.15.
  run(2.2f);
  EXPECT_FLOAT_EQ(source_->volume, 0.15f);
}

// The pause takes effect at once: the voice stops and playingTrackNum falls to -1 before another
// frame runs. The second play must then begin within 0.6 s, again from volume 0.
TEST_F(MusicTest, PauseStopsTheTrackAndANewOneStartsWithAFreshFade) {
  Settings::musicEnabled = true;
  MusicController* m = makeMusic(MusicController::GAME_SCENE);
  run(3.0f);
  ASSERT_EQ(device_->plays().size(), 1u);
  const auto first = device_->plays()[0].voice;
  scene().sendApplicationPause(true);
  EXPECT_FALSE(device_->isPlaying(first));
  EXPECT_EQ(m->playingTrackNum, -1);
  run(0.6f);
  ASSERT_EQ(device_->plays().size(), 2u);
  EXPECT_FLOAT_EQ(device_->plays()[1].volume, 0.0f);
  EXPECT_GE(m->playingTrackNum, 0);
}

}  // namespace

// Each track by its stored path, at the volume it fades in to.
TEST_F(MusicTest, TracksAndTheirVolumes) {
  std::vector<std::pair<std::string, float>> menu, game;
  for (const ClipData& c : MusicController::menuSceneClips()) menu.emplace_back(c.path, c.maxVolume);
  for (const ClipData& c : MusicController::gameSceneClips()) game.emplace_back(c.path, c.maxVolume);
  using Row = std::pair<std::string, float>;
  // Vectors compare in order, so this also fixes the positions that other tests rely on, such as
  // index 1 for the labyrinth clip at 0.15.
  EXPECT_EQ(menu, (std::vector<Row>{{"music/mus3", 1.0f}}));
  EXPECT_EQ(game, (std::vector<Row>{{"music/factory2", 0.35f},
                                    {"music/labyrinth", 0.15f},
                                    {"music/labyrinth2", 0.35f},
                                    {"music/miniboss", 0.5f},
                                    {"music/theend", 0.35f}}));
}
