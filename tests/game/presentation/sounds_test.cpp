// Sound effects through the null audio device: each kind plays its own clip where it was
// asked and goes after its lifetime; the settings switch, the scene and the screen decide
// whether anything is created at all; a click outlives a scene change.
#include "game/presentation/Sounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/weapons/WeaponFx.h"
#include "support/EngineFixture.h"

namespace {

// Creates sounds through createIfNeeded and follows each on two sides: the copy in the scene,
// counted by copies(), and the voice in the null device's log. A copy is made only if the
// conditions for its kind hold, and its clip appears in the log after a frame has run. The
// conditions read global state, so SetUp puts the game in a playable scene with a screen of 1000
// by 600 points around the origin. Tests that need a refusal change one of these first.
constexpr float kDt = 1.0f / 60.0f;

class SoundsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderComponents();
    eng::registerAudioComponents();
    registerGameComponents();
    Settings::reset();
    Instance::resetForTests();
    // Clips that other tests failed to find (in their own asset folders) load afresh.
    eng::AudioClip::clearCache();
    eng::Resources::clearCache();
    SoundEffect::resetCachesForTests();
    auto device = std::make_unique<eng::NullAudioDevice>();
    // Kept as a borrowed pointer for reading the log; the next line hands the device itself to the
    // audio system.
    device_ = device.get();
    eng::Audio::setDevice(std::move(device));
    Instance& in = Instance::GET();
    in.gameData.scene = "Levels_GameScene";
    in.camEdgesTracker.setRect(-500.0f, -300.0f, 500.0f, 300.0f);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::Audio::setDevice(nullptr);
    Instance::resetForTests();
    Settings::reset();
  }

  size_t copies() { return scene().findComponents<SoundEffect>().size(); }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (const auto& p : device_->plays()) out.push_back(p.clip);
    return out;
  }

  eng::NullAudioDevice* device_ = nullptr;
};

struct KindCase {
  SoundKind kind;
  const char* clip;
  float lifetime;
};

// The clip path cannot be worked out from the kind's name, as QUEST_RADAR_NEW with its
// "quest-radar-place" shows, so each is written out.
const std::vector<KindCase> kKinds = {
    {SoundKind::SHOOT_01, "sounds/shoot-01", 1.0f},
    {SoundKind::SHOOT_02, "sounds/shoot-02", 1.0f},
    {SoundKind::SHOOT_08, "sounds/shoot-08", 1.0f},
    {SoundKind::SHOOT_09, "sounds/shoot-09", 1.0f},
    {SoundKind::DESTROY_01, "sounds/destroy-01", 1.0f},
    {SoundKind::DRILL, "sounds/drill", 0.8f},
    {SoundKind::LASER, "sounds/laser", 0.5f},
    {SoundKind::TAKE, "sounds/take", 1.0f},
    {SoundKind::ROCKET_LAUNCH, "sounds/rocket-launch", 1.0f},
    {SoundKind::SHIELD, "sounds/shield-sound", 1.4f},
    {SoundKind::SLOW_AREA, "sounds/slow-area-sound", 1.0f},
    {SoundKind::MINE_SET, "sounds/mine-set-sound", 1.0f},
    {SoundKind::MINE_SMOKE, "sounds/mine-smoke-sound", 1.4f},
    {SoundKind::BUILD_01, "sounds/build-01", 0.9f},
    {SoundKind::QUEST_NEW, "sounds/quest-new", 1.2f},
    {SoundKind::QUEST_RADAR_NEW, "sounds/quest-radar-place", 1.2f},
    {SoundKind::MOTOR, "sounds/motor-sound", 2.0f},
    {SoundKind::CLICK, "sounds/click", 1.0f},
};

TEST_F(SoundsTest, EveryKindPlaysItsClipAndGoesAfterItsLifetime) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(SoundEffect::templatePath(c.kind));
    eng::SceneManager::loadEmpty("test");
    device_->clearPlays();
    eng::GameObject* copy = SoundEffect::createIfNeeded(c.kind, 120.0f, -80.0f);
    ASSERT_NE(copy, nullptr);
    // The motor and the click take no position, so their copies stay at the origin whatever
    // coordinates are passed.
    const bool positionless = c.kind == SoundKind::MOTOR || c.kind == SoundKind::CLICK;
    EXPECT_EQ(copy->transform().position(), positionless ? eng::Vec2{} : (eng::Vec2{120.0f, -80.0f}));
    frame();
    EXPECT_EQ(played(), std::vector<std::string>{c.clip});
    // Two frames short of the lifetime, to which the frame above adds one. For the 0.5 s laser
    // that is 29 frames with the copy still there; three more make 32, past the 30th.
    const int alive = static_cast<int>(c.lifetime / kDt) - 2;
    frames(alive);
    EXPECT_EQ(copies(), 1u);
    frames(3);
    EXPECT_EQ(copies(), 0u);
  }
}

// A lifetime that runs out exactly on a frame ends on that frame, not the next.
TEST_F(SoundsTest, ASoundGoesOnTheFrameItsLifetimeRunsOut) {
  ASSERT_NE(SoundEffect::createIfNeeded(SoundKind::SHOOT_01, 0.0f, 0.0f), nullptr);  // 1 s
  // A quarter second is exact in binary, so four frames add up to exactly 1 s with no rounding to
  // hide an end that comes one frame late.
  frames(3, 0.25f);
  EXPECT_EQ(copies(), 1u) << "a quarter second left";
  frames(1, 0.25f);
  EXPECT_EQ(copies(), 0u);
}

// Three kinds stand for three rules. The combat sound needs sounds on, a scene of play and a place
// on screen; QUEST_NEW drops the scene rule; the motor needs only the setting. The right edge is
// at 500, and x = 500 already counts as off screen.
TEST_F(SoundsTest, ConditionsDecideWhetherACopyIsMade) {
  struct Case {
    const char* name;
    const char* scene;
    bool soundsOn;
    float x;
    // Expected for a combat sound, an on-screen-only sound, and the motor.
    bool combat, onScreenOnly, motor;
  };
  const std::vector<Case> cases = {
      {"in play", "GameScene", true, 0.0f, true, true, true},
      {"levels hub", "Levels_MenuScene", true, 0.0f, true, true, true},
      {"sounds off", "GameScene", false, 0.0f, false, false, false},
      {"title scene", "MenuScene", true, 0.0f, false, true, true},
      {"map scene", "MapScene", true, 0.0f, false, true, true},
      {"on the screen's edge", "GameScene", true, 500.0f, false, false, true},
      {"just outside", "GameScene", true, 500.5f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SceneManager::loadEmpty("test");
    Instance::GET().gameData.scene = c.scene;
    Settings::soundsEnabled = c.soundsOn;
    EXPECT_EQ(SoundEffect::createIfNeeded(SoundKind::DESTROY_01, c.x, 0.0f) != nullptr, c.combat);
    EXPECT_EQ(SoundEffect::createIfNeeded(SoundKind::QUEST_NEW, c.x, 0.0f) != nullptr, c.onScreenOnly);
    EXPECT_EQ(SoundEffect::createIfNeeded(SoundKind::MOTOR, c.x, 0.0f) != nullptr, c.motor);
    frame();
    // The flags add up as numbers, so the title scene expects 0 + 1 + 1 = 2 plays. A refused sound
    // must leave no trace in the log either.
    EXPECT_EQ(device_->plays().size(), static_cast<size_t>(c.combat + c.onScreenOnly + c.motor));
    device_->clearPlays();
  }
}

TEST_F(SoundsTest, ClickOutlivesASceneChangeWhereOtherSoundsStop) {
  ClickSound::createIfNeeded();
  ShootSound09::createIfNeeded(0.0f, 0.0f);
  frame();
  ASSERT_EQ(device_->plays().size(), 2u);
  // The log follows creation order, click first. The voices are saved so they can still be asked
  // about after the scene with their copies is gone.
  const auto click = device_->plays()[0].voice;
  const auto shot = device_->plays()[1].voice;
  EXPECT_TRUE(device_->isPlaying(click));
  EXPECT_TRUE(device_->isPlaying(shot));
  eng::SceneManager::loadEmpty("next");  // the button loaded another scene
  // A short step, because the click lasts only 50 ms: one normal frame and this one make about 27
  // ms, so it must still be sounding.
  frame(0.01f);
  EXPECT_TRUE(device_->isPlaying(click));
  EXPECT_FALSE(device_->isPlaying(shot));
  frames(10);  // the click (50 ms) plays out
  EXPECT_FALSE(device_->isPlaying(click));
  // Still two entries, so the click was carried over the scene change and not started again.
  EXPECT_EQ(device_->plays().size(), 2u);  // it played once
}

TEST_F(SoundsTest, DestroySoundTakesAVolumeAndDrillGivesItsCopy) {
  DestroySound01::createIfNeeded(0.0f, 0.0f, 0.35f);
  DestroySound01::createIfNeeded(10.0f, 0.0f);
  eng::GameObject* drill = DrillSound::createIfNeeded(0.0f, 0.0f);
  ASSERT_NE(drill, nullptr);
  EXPECT_NE(drill->getComponent<eng::AudioSource>(), nullptr);
  frame();
  ASSERT_EQ(device_->plays().size(), 3u);
  EXPECT_FLOAT_EQ(device_->plays()[0].volume, 0.35f);
  // Without a volume argument the sound plays at its own level, which is louder than 0.35.
  EXPECT_GT(device_->plays()[1].volume, 0.35f);
  Settings::soundsEnabled = false;
  EXPECT_EQ(DrillSound::createIfNeeded(0.0f, 0.0f), nullptr);
}

TEST_F(SoundsTest, WeaponsPlayTheDestroySoundAtTheVolumeTheyAsk) {
  WeaponFx fx;  // the default sink, as in the game
  fx.sound(WeaponFx::Sound::DESTROY_01, 0.0f, 0.0f, 0.35f);
  fx.sound(WeaponFx::Sound::DESTROY_01, 10.0f, 0.0f, 1.0f);
  DestroySound01::createIfNeeded(20.0f, 0.0f);
  frame();
  ASSERT_EQ(device_->plays().size(), 3u);
  EXPECT_FLOAT_EQ(device_->plays()[0].volume, 0.35f);
  // The third sound, created directly without a volume, is the yardstick, so the test holds
  // whatever that level is.
  EXPECT_FLOAT_EQ(device_->plays()[1].volume, device_->plays()[2].volume) << "full volume is the sound's own";
}

// A looping voice does not end by itself, so its stop must come from the copy going away. After
// 101 frames, 1.68 s, the copy is still within its 2 s; after 131 frames, 2.18 s, it has gone and
// the voice with it.
TEST_F(SoundsTest, MotorLoopsUntilItsCopyGoes) {
  MotorSound::createIfNeeded();
  frame();
  ASSERT_EQ(device_->plays().size(), 1u);
  EXPECT_TRUE(device_->plays()[0].loop);
  const auto voice = device_->plays()[0].voice;
  frames(100);  // longer than the clip
  EXPECT_TRUE(device_->isPlaying(voice));
  frames(30);  // past the 2 s lifetime
  EXPECT_FALSE(device_->isPlaying(voice));
}

}  // namespace
