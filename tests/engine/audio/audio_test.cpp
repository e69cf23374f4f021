/*
 * Checks how sound bytes are read and how sources play them, without sound hardware. The format
 * test hands byte arrays built in memory straight to the header reader. The fixture tests put a
 * clip on an AudioSource in the scene, run engine frames and read back what the null device
 * recorded: an entry in plays() for a started sound, with its voice, clip name, volume and loop
 * flag. The device, clip cache, async switch, assets folder and log sink are shared by the whole
 * process, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "sound_bytes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using eng::NullAudioDevice;
using soundtest::makeOggVorbis;
using soundtest::makeWav;
using soundtest::WavShape;

// The name only labels a failed check, and the length counts only for bytes that parse.
struct FormatCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool valid;
  float length;
};

TEST(AudioFormat, LengthOfEveryShapeTheClipsComeIn) {
  std::vector<uint8_t> truncated = makeWav();
  // The format chunk's body runs from byte 20 to 36, so a cut at 30 ends the file inside it.
  truncated.resize(30);
  std::vector<uint8_t> wrongMagic = makeWav();
  // Offset 11 is the last letter of "WAVE"; the RIFF tag before it stays good.
  wrongMagic[11] = 'X';
  std::vector<uint8_t> noVorbis = makeOggVorbis(44100, 88200);
  // A page header of 27 bytes and one segment length put the packet at 28. Its type byte comes
  // first, so 29 is the "v" of "vorbis".
  noVorbis[29] = 'X';
  // The default sound is 2000 frames at 8000 Hz, 0.25 s in 4000 bytes. If the claimed 100000 extra
  // bytes were believed it would last 6.5 s, so the length must come from the bytes really there.
  // The open last Ogg page carries a granule of all ones, which must be passed over for the page
  // before it: 24000 / 48000 = 0.5 s.
  std::vector<FormatCase> cases{
      {"plain", makeWav({.seconds = 0.25f}), true, 0.25f},
      {"stereo 22 kHz", makeWav({.seconds = 0.5f, .frequency = 22050, .channels = 2}), true, 0.5f},
      {"odd chunk before data", makeWav({.extraChunk = "abc"}), true, 0.25f},
      {"size past the end", makeWav({.claimedExtraBytes = 100000}), true, 0.25f},
      {"truncated header", truncated, false, 0},
      {"not WAVE", wrongMagic, false, 0},
      {"text", {'h', 'e', 'l', 'l', 'o'}, false, 0},
      {"empty", {}, false, 0},
      {"ogg vorbis", makeOggVorbis(44100, 88200), true, 2.0f},
      {"ogg, last page open", makeOggVorbis(48000, 24000, true), true, 0.5f},
      {"ogg without vorbis", noVorbis, false, 0},
  };
  for (const FormatCase& c : cases) {
    auto format = eng::readAudioFormat(c.bytes);
    // A wrong verdict ends the test here, so a length is compared only for bytes that were rightly
    // accepted.
    ASSERT_EQ(format.has_value(), c.valid) << c.name;
    if (format) {
      EXPECT_NEAR(format->length, c.length, 1e-3f) << c.name;
    }
  }
}

// A clean engine, the null device, and a scratch assets folder with captured log lines.
class AudioTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::Audio::setDevice(nullptr);
    AudioClip::clearCache();
    AudioClip::setAsyncLoads(true);
    eng::Resources::setAssetsDir(dir_.path().string());
    // Info lines are dropped, so a test can demand an empty log. The sink holds `this` and must
    // not outlive the fixture.
    previousSink_ = eng::Log::setSink([this](eng::Log::Level level, std::string_view l) {
      if (level != eng::Log::Level::Info) log_.emplace_back(l);
    });
  }
  void TearDown() override {
    // The base goes first, with the capturing sink still in place, so lines logged on the way down
    // land in log_ while it exists.
    EngineFixture::TearDown();
    eng::Log::setSink(std::move(previousSink_));
    eng::Resources::setAssetsDir("");
    AudioClip::clearCache();
  }

  // The cast to a reference throws if some other device is active, so a test cannot quietly read
  // the wrong one.
  NullAudioDevice& device() { return dynamic_cast<NullAudioDevice&>(eng::Audio::device()); }

  void writeAsset(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p = dir_.path() / relative;
    // A failed ASSERT in a helper leaves only the helper; the test itself runs on with the failure
    // recorded.
    ASSERT_TRUE(eng::Files::makeDirs(p.parent_path().string()));
    ASSERT_TRUE(
        eng::Files::writeFile(p.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }

  // Nothing plays yet: the source starts in the next frame, so a test can still change its fields
  // after this returns.
  AudioSource* source(std::shared_ptr<AudioClip> clip, bool playOnAwake = true) {
    auto* s = scene().createObject("speaker")->addComponent<AudioSource>();
    s->clip = std::move(clip);
    s->playOnAwake = playOnAwake;
    return s;
  }

  std::shared_ptr<AudioClip> quarterSecond() { return AudioClip::fromBytes("sounds/beep", makeWav()); }

  TempDir dir_;
  std::vector<std::string> log_;

 private:
  eng::Log::Sink previousSink_;
};

TEST_F(AudioTest, NullDeviceRecordsWhatPlaysAndEndsItAfterTheClipLength) {
  frames(3);
  AudioSource* s = source(quarterSecond());
  s->volume = 0.5f;  // set after creation, before start: the start must use it
  frame();
  ASSERT_EQ(device().plays().size(), 1u);
  const NullAudioDevice::Play& p = device().plays()[0];
  EXPECT_EQ(p.clip, "sounds/beep");
  EXPECT_FLOAT_EQ(p.volume, 0.5f);
  EXPECT_FALSE(p.loop);
  EXPECT_FLOAT_EQ(p.time, eng::Time::unscaledTime());
  EXPECT_TRUE(s->isPlaying());
  // Sounds run on unscaled time: a paused game does not hold them.
  eng::Time::setTimeScale(0.0f);
  // At 60 frames a second 13 frames are about 0.217 s and 16 about 0.267 s, one on each side of
  // the clip's 0.25 s.
  frames(13);
  EXPECT_TRUE(s->isPlaying());
  frames(3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopPlaysOnUntilStoppedAndPlayRestarts) {
  AudioSource* s = source(quarterSecond(), false);
  s->loop = true;
  frame();
  EXPECT_TRUE(device().plays().empty());
  s->play();
  // Sixty frames are well past the end of a quarter-second clip, so only the loop flag can keep it
  // playing.
  frames(60);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(device().plays().back().loop);
  s->play();  // again: the first voice stops, a second starts
  EXPECT_EQ(device().plays().size(), 2u);
  EXPECT_FALSE(device().isPlaying(device().plays()[0].voice));
  s->stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeChangesReachThePlayingClipWithinTheFrame) {
  AudioSource* s = source(quarterSecond());
  s->volume = 0.0f;
  frame();
  auto voice = device().plays().at(0).voice;
  EXPECT_FLOAT_EQ(device().volume(voice), 0.0f);
  s->volume = 0.35f;
  frame();
  EXPECT_FLOAT_EQ(device().volume(voice), 0.35f);
  // The source accepts a volume above 1, but what reaches the device is capped at 1.
  s->volume = 4.0f;
  frame();
  EXPECT_FLOAT_EQ(device().volume(voice), 1.0f);
}

TEST_F(AudioTest, DisabledInactiveOrDestroyedSourcesAreSilent) {
  AudioSource* s = source(quarterSecond(), false);
  frame();
  s->setEnabled(false);
  s->play();
  EXPECT_TRUE(device().plays().empty());
  s->setEnabled(true);
  s->play();
  EXPECT_TRUE(s->isPlaying());
  s->setEnabled(false);  // disabling stops it
  EXPECT_FALSE(s->isPlaying());
  s->setEnabled(true);
  s->play();
  s->gameObject().setActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject().setActive(true);
  s->play();
  // The voice is copied out because the source must not be touched once its object is destroyed.
  auto voice = device().plays().back().voice;
  eng::destroy(&s->gameObject());
  frame();
  EXPECT_FALSE(device().isPlaying(voice));
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithIt) {
  AudioSource* s = source(quarterSecond());
  s->loop = true;
  s->volume = 0.8f;
  frame();
  s->playOneShot(AudioClip::fromBytes("sounds/take", makeWav()), 0.5f);
  ASSERT_EQ(device().plays().size(), 2u);
  EXPECT_EQ(device().plays()[1].clip, "sounds/take");
  // A one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(device().plays()[1].volume, 0.4f);
  auto oneShot = device().plays()[1].voice;
  s->stop();
  EXPECT_FALSE(device().isPlaying(oneShot));
  // Neither a null clip nor one that holds no sound may start a voice, so the count stays at 2.
  s->playOneShot(nullptr);
  s->playOneShot(std::make_shared<AudioClip>("never loaded"));
  EXPECT_EQ(device().plays().size(), 2u);
}

TEST_F(AudioTest, ClipsLoadFromTheAssetsFolderOncePerPath) {
  writeAsset("sounds/beep.wav", makeWav());
  writeAsset("music/theme.ogg", makeOggVorbis(44100, 441000));
  auto beep = AudioClip::load("sounds/beep");
  EXPECT_TRUE(beep->isLoaded());
  EXPECT_EQ(beep->name(), "sounds/beep");
  EXPECT_NEAR(beep->length(), 0.25f, 1e-3f);
  // Comparing the pointers shows that both ways of loading share one cache entry per path.
  EXPECT_EQ(AudioClip::load("sounds/beep"), beep);
  EXPECT_EQ(AudioClip::loadAsync("sounds/beep"), beep);
  auto theme = AudioClip::load("music/theme");
  EXPECT_EQ(theme->fileKind(), eng::AudioFileKind::OggVorbis);
  EXPECT_NEAR(theme->length(), 10.0f, 1e-3f);
  EXPECT_TRUE(log_.empty());
}

TEST_F(AudioTest, AsyncLoadFinishesOnAWorkerOrAtOnceWhenAsyncIsOff) {
  writeAsset("music/a.wav", makeWav());
  writeAsset("music/b.wav", makeWav());
  auto a = AudioClip::loadAsync("music/a");
  // The deadline turns a stuck worker into a failed check instead of a test that hangs.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!a->isDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(a->isLoaded());
  AudioClip::setAsyncLoads(false);
  EXPECT_TRUE(AudioClip::loadAsync("music/b")->isLoaded());
}

TEST_F(AudioTest, UnreadableSoundsLogOneLineAndStaySilent) {
  writeAsset("sounds/bad.wav", {'n', 'o', 'p', 'e'});
  // Two passes make four sources on two paths. The second pass must find the earlier failure and
  // not log it again.
  for (int i = 0; i < 2; ++i) {
    auto bad = i == 0 ? AudioClip::load("sounds/bad") : AudioClip::loadAsync("sounds/bad");
    EXPECT_EQ(bad->loadState(), AudioClip::LoadState::Failed);
    auto missing = AudioClip::loadAsync("sounds/missing");
    // No waiting is needed even with async loads on: a missing file is known to have failed when
    // the call returns.
    EXPECT_EQ(missing->loadState(), AudioClip::LoadState::Failed);
    source(bad);
    source(missing);
  }
  frame();
  EXPECT_TRUE(device().plays().empty());
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0], "Sound \"sounds/bad\" is silent: not a WAV or Ogg Vorbis sound");
  EXPECT_NE(log_[1].find("sounds/missing"), std::string::npos);
}

TEST_F(AudioTest, TemplatesConfigureTheSourceAndItStartsByItself) {
  eng::registerAudioComponents();
  writeAsset("sounds/shoot-01.wav", makeWav());
  auto t = eng::parseTemplate(R"({"name": "shoot-01", "components": [
      {"type": "AudioSource", "clip": "sounds/shoot-01", "volume": 0.3, "loop": true}]})",
                              "prefabs/sounds/shoot-01");
  ASSERT_TRUE(t);
  auto quiet = eng::parseTemplate(R"({"components": [{"type": "AudioSource", "clip": "sounds/shoot-01",
      "playOnAwake": false}]})",
                                  "quiet");
  ASSERT_TRUE(quiet);
  eng::instantiate(t, scene(), {10, 20}, 0);
  eng::instantiate(quiet, scene());
  frame();
  // Two objects exist but one play is recorded: the first template leaves playOnAwake at its
  // default and starts, the second turns it off.
  ASSERT_EQ(device().plays().size(), 1u);
  EXPECT_EQ(device().plays()[0].clip, "sounds/shoot-01");
  EXPECT_FLOAT_EQ(device().plays()[0].volume, 0.3f);
  EXPECT_TRUE(device().plays()[0].loop);
}

}  // namespace
