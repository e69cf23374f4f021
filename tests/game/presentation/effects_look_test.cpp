// Draws a small battle headless: a tank's death explosion, a large explosion, muzzle
// flashes and a line of track marks, and checks what a player sees: fire colours at the
// blasts while they burn, dark craters on the ground after, marks behind the tank. The
// frames are kept in /tmp/gt_effects_*.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioComponents.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Tracks.h"
#include "support/EngineFixture.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kOrtho = 300.0f;  // 600 world points up the screen
constexpr eng::Color kGround{0.42f, 0.5f, 0.32f, 1.0f};

class EffectsLookTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderComponents();
    eng::registerAudioComponents();
    eng::registerPhysicsComponents();
    registerGameComponents();
    Settings::reset();
    Instance::resetForTests();
    // Templates parsed by other tests without these components registered load afresh.
    eng::Resources::clearCache();
    TimedEffect::resetCachesForTests();
    Track::resetCacheForTests();
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = kWidth, .height = kHeight});
    ASSERT_TRUE(backend_);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    camera->orthographicSize = kOrtho;
    camera->backgroundColor = kGround;
  }
  void TearDown() override {
    EngineFixture::TearDown();
    backend_.reset();
    Instance::resetForTests();
  }

  // Screen pixel of a world position (camera at the origin).
  static eng::Color32 at(const eng::Image& image, float x, float y) {
    const float perPoint = static_cast<float>(kHeight) / (2.0f * kOrtho);
    return image.getPixel32(static_cast<int>(kWidth / 2 + x * perPoint), static_cast<int>(kHeight / 2 + y * perPoint));
  }
  static int brightness(eng::Color32 c) { return c.r + c.g + c.b; }
  static bool fiery(eng::Color32 c) { return c.r > 180 && c.r > c.g + 30 && c.g > c.b; }
  // Any fiery pixel in a square around a world position.
  static bool fireNear(const eng::Image& image, float x, float y, float half) {
    for (float dx = -half; dx <= half; dx += 4.0f)
      for (float dy = -half; dy <= half; dy += 4.0f)
        if (fiery(at(image, x + dx, y + dy))) return true;
    return false;
  }

  eng::Image shot(const std::string& name) {
    backend_->render();
    EXPECT_TRUE(backend_->saveScreenshot("/tmp/gt_effects_" + name + ".png"));
    auto image = backend_->capture();
    EXPECT_TRUE(image);
    return image ? *image : eng::Image{};
  }

  std::unique_ptr<eng::HeadlessBackend> backend_;
};

TEST_F(EffectsLookTest, BlastsBurnThenLeaveCratersAndTracksStayBehind) {
  eng::GameObject* tank = eng::instantiate("prefabs/tank-01", scene(), {-300.0f, -150.0f}, 0.0f);
  ASSERT_NE(tank, nullptr);
  TracksController tracks;
  tracks.transform = tank;
  tracks.lifetimeMax = 6.0f;
  for (int i = 0; i < 40; ++i) {  // the tank drives right, laying marks
    tank->transform().setPosition({-500.0f + 5.0f * static_cast<float>(i), -150.0f});
    frame();
    tracks.cycle();
  }
  Explosion04::create(-150.0f, 100.0f, 11.0f);  // a tank's death
  Explosion04_3::create(200.0f, 50.0f, 18.0f);  // a boss's death
  ShootEffect01::create(-260.0f, -150.0f, 0.0f);
  ShootEffect02::create(350.0f, -200.0f, 90.0f);
  ExplosionBoxTrash::create(-400.0f, 180.0f);
  frames(6);
  const eng::Image burning = shot("burning");
  EXPECT_TRUE(fireNear(burning, -150.0f, 100.0f, 40.0f)) << "death explosion";
  EXPECT_TRUE(fireNear(burning, 200.0f, 50.0f, 60.0f)) << "large explosion";
  EXPECT_TRUE(fireNear(burning, -400.0f, 180.0f, 30.0f)) << "box";
  EXPECT_FALSE(fireNear(burning, 450.0f, 250.0f, 20.0f)) << "open ground";

  frames(90);  // 1.6 s: the blasts are gone, craters and marks remain
  const eng::Image after = shot("after");
  const int ground = brightness(at(after, 450.0f, 250.0f));
  EXPECT_FALSE(fireNear(after, 200.0f, 50.0f, 60.0f));
  EXPECT_LT(brightness(at(after, -150.0f, 100.0f)), ground - 60) << "crater";
  EXPECT_LT(brightness(at(after, 200.0f, 50.0f)), ground - 60) << "large crater";
  EXPECT_LT(brightness(at(after, 200.0f + 55.0f, 50.0f)), ground - 30) << "the large crater is wide";
  EXPECT_LT(brightness(at(after, -450.0f, -150.0f + 19.6f)), ground - 30) << "track mark";
}

}  // namespace
