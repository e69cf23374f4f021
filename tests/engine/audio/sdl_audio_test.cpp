/*
 * Runs sources through the real SDL mixer, with no speakers needed. A test first sets
 * SDL_AUDIODRIVER, then opens the device and installs it, since the driver is chosen while
 * opening. Sources then start in an engine frame, but their clips end in real time, so the tests
 * poll the clock where the null device's tests count frames. Warnings and errors collect in log_,
 * which shows whether a fallback or a silent clip was reported exactly once.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/backend/sdl/AudioSdl.h"
#include "engine/core/Log.h"
#include "sound_bytes.h"
#include "support/EngineFixture.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set at all, which is restored by removing it,
    // not by setting it empty.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The mixer under SDL's dummy driver, which plays in real time into nothing.
class SdlAudioTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previousSink_ = eng::Log::setSink([this](eng::Log::Level level, std::string_view l) {
      if (level != eng::Log::Level::Info) log_.emplace_back(l);
    });
  }
  void TearDown() override {
    // The base is torn down while the test's device is still installed, then the device is
    // dropped. The sink goes last so that lines from both steps still reach log_.
    EngineFixture::TearDown();
    eng::Audio::setDevice(nullptr);
    eng::Log::setSink(std::move(previousSink_));
  }

  AudioSource* source(std::shared_ptr<AudioClip> clip, bool loop) {
    auto* s = scene().createObject("speaker")->addComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }

  // Real seconds until the predicate holds, or nothing after `limit`.
  template <class F>
  static std::optional<double> waitFor(F done, double limit) {
    auto start = std::chrono::steady_clock::now();
    // The predicate is tried before the clock, so one that already holds gives about 0 s. That
    // still counts as true in a check, since the optional has a value.
    while (!done()) {
      double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (t > limit) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::vector<std::string> log_;

 private:
  eng::Log::Sink previousSink_;
};

TEST_F(SdlAudioTest, MixerPlaysStopsAndLoopsThroughSources) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  eng::Audio::setDevice(eng::openSdlAudio());
  // A null result means the mixer really opened. If it fell back, the first log line tells why.
  ASSERT_EQ(dynamic_cast<eng::NullAudioDevice*>(&eng::Audio::device()), nullptr) << (log_.empty() ? "" : log_[0]);

  AudioSource* once = source(AudioClip::fromBytes("sounds/beep", soundtest::makeWav({.seconds = 0.1f})), false);
  AudioSource* looped = source(AudioClip::fromBytes("sounds/motor", soundtest::makeWav({.seconds = 0.1f})), true);
  frame();
  EXPECT_TRUE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_TRUE(waitFor([&] { return !once->isPlaying(); }, 10.0)) << "a 0.1 s clip never ended";
  EXPECT_TRUE(looped->isPlaying());
  // A volume change on a playing voice must not stop or restart it.
  looped->volume = 0.2f;
  frame();
  EXPECT_TRUE(looped->isPlaying());
  looped->stop();
  EXPECT_FALSE(looped->isPlaying());
  once->play();
  EXPECT_TRUE(once->isPlaying());
  // The object goes while its voice is still sounding, and the mixer must take that without a
  // warning.
  eng::destroy(&once->gameObject());
  frame();
  EXPECT_TRUE(log_.empty());
}

TEST_F(SdlAudioTest, ManyVoicesAtOnceAllStart) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  eng::Audio::setDevice(eng::openSdlAudio());
  // Two seconds leave time to start and count all the voices before the first one ends.
  auto clip = AudioClip::fromBytes("sounds/shoot", soundtest::makeWav({.seconds = 2.0f}));
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 80; ++i) sources.push_back(source(clip, false));
  frame();
  int playing = 0;
  for (AudioSource* s : sources) playing += s->isPlaying();
  EXPECT_EQ(playing, 80);
}

TEST_F(SdlAudioTest, ClipTheMixerCannotDecodeLogsOnceAndIsSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  eng::Audio::setDevice(eng::openSdlAudio());
  auto odd = AudioClip::fromBytes("sounds/odd", soundtest::makeWav({.formatCode = 0x1234}));
  ASSERT_TRUE(odd->isLoaded());  // the header reads fine; the samples are no known codec
  AudioSource* a = source(odd, false);
  // A second source on the same clip shows that the line is logged per clip, not per attempt to
  // play.
  AudioSource* b = source(odd, false);
  frame();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  ASSERT_EQ(log_.size(), 1u);
  // rfind from position 0 tests for a prefix; the reason that follows is left open.
  EXPECT_EQ(log_[0].rfind("Sound \"sounds/odd\" is silent: ", 0), 0u);
}

TEST_F(SdlAudioTest, WithoutSoundOutputItFallsBackToTheNullDeviceWithOneLine) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  eng::Audio::setDevice(eng::openSdlAudio());
  // The fallback is a null device in the active slot, so sources keep working and their plays are
  // still recorded.
  auto* null = dynamic_cast<eng::NullAudioDevice*>(&eng::Audio::device());
  ASSERT_NE(null, nullptr);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind("No sound output (", 0), 0u);
  source(AudioClip::fromBytes("sounds/beep", soundtest::makeWav()), false);
  frame();
  EXPECT_EQ(null->plays().size(), 1u);  // still tracked
}

}  // namespace
