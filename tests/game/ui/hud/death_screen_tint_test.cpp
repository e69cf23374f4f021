// The harmful-area tint: fades in towards the player's tint colour while the tint time
// runs, follows a changing colour slowly, fades out and switches itself off.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/ui/hud/ScreenTintPanelBehaviour.h"
#include "support/EngineFixture.h"

namespace {

// Alpha is 1 in both colours, yet the image's alpha is expected to climb from 0: it follows its
// own ramp, and the tint colour supplies red, green and blue.
constexpr eng::Color kLava{0.8f, 0.3f, 0.0f, 1.0f};
constexpr eng::Color kSmoke{0.7f, 0.7f, 0.7f, 1.0f};

class ScreenTintTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    registerGameComponents();
    Instance::resetForTests();
    eng::GameObject* canvas = eng::instantiate("prefabs/Canvas Screen Tint", scene());
    ASSERT_NE(canvas, nullptr);
    eng::GameObject* panel = canvas->findChild("tint");
    ASSERT_NE(panel, nullptr);
    tint = panel->getComponent<ScreenTintPanelBehaviour>();
    image = panel->getComponent<eng::ui::Image>();
    ASSERT_NE(tint, nullptr);
    ASSERT_NE(image, nullptr);
    // One frame without harm, so each test starts from a panel that has already updated once.
    frame();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }

  Player& player() { return Instance::GET().player; }
  // Writes straight to the shared player; the panel picks the values up in the next frame.
  void hurt(float seconds, eng::Color color) {
    player().screenTintTime = seconds;
    player().screenTintColor = color;
  }

  ScreenTintPanelBehaviour* tint = nullptr;
  eng::ui::Image* image = nullptr;
};

TEST_F(ScreenTintTest, StaysOffWithoutHarm) {
  frames(10);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(ScreenTintTest, FadesInToHalfThenOutAndSwitchesOff) {
  hurt(0.35f, kLava);
  frame(0.1f);
  ASSERT_TRUE(image->enabled());
  EXPECT_FLOAT_EQ(image->color.r, kLava.r);
  EXPECT_FLOAT_EQ(image->color.g, kLava.g);
  EXPECT_FLOAT_EQ(image->color.b, kLava.b);
  // Alpha rises by 0.7 per second, so 0.1 s gives 0.07, while the colour is taken whole in the
  // first frame.
  EXPECT_NEAR(image->color.a, 0.07f, 1e-5f);

  // Lava keeps hurting: alpha climbs to its cap and no further.
  for (int i = 0; i < 10; ++i) {
    // Renewed before each frame so that the time cannot run out. Uncapped, alpha would reach 0.07
    // + 10 × 0.07 = 0.77.
    player().screenTintTime = 0.35f;
    frame(0.1f);
  }
  EXPECT_FLOAT_EQ(image->color.a, ScreenTintPanelBehaviour::maxAlpha);

  frames(4, 0.1f);  // the last 0.35 s run out
  EXPECT_LE(player().screenTintTime, 0.0f);
  // Read here instead of assumed, since the fade may already have begun within the four frames
  // above.
  const float afterHarm = image->color.a;
  frame(0.1f);
  EXPECT_NEAR(image->color.a, afterHarm - 0.07f, 1e-5f);
  EXPECT_TRUE(image->enabled());
  frames(10, 0.1f);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(image->enabled());
}

TEST_F(ScreenTintTest, ColourChangeUnderARunningTintMovesByItsSpeed) {
  hurt(5.0f, kSmoke);
  frame(0.1f);
  player().screenTintColor = eng::Color{0.72f, 0.3f, 0.7f, 1.0f};
  frame(0.1f);
  // At 0.25 per second a 0.1 s frame moves a channel by 0.025, so green goes from 0.7 to 0.675
  // while red's gap of 0.02 is too small to move.
  const float step = ScreenTintPanelBehaviour::changeSpeed * 0.1f;
  EXPECT_FLOAT_EQ(image->color.r, kSmoke.r);  // 0.02 off: less than a step, left alone
  EXPECT_FLOAT_EQ(image->color.g, kSmoke.g - step);
  EXPECT_FLOAT_EQ(image->color.b, kSmoke.b);
  EXPECT_NEAR(image->color.a, 0.14f, 1e-5f);

  // Towards a brighter colour each channel rises by 0.25 per second.
  player().screenTintColor = eng::Color{0.9f, 0.9f, 0.9f, 1.0f};
  frame(0.1f);
  EXPECT_NEAR(image->color.r, 0.725f, 1e-5f);
  // Green starts from the 0.675 it had reached, not from the smoke's 0.7, and one step up brings
  // it back to 0.7.
  EXPECT_NEAR(image->color.g, 0.7f, 1e-5f);
  EXPECT_NEAR(image->color.b, 0.725f, 1e-5f);
  // Three frames of 0.07: alpha keeps climbing while the colour is changing.
  EXPECT_NEAR(image->color.a, 0.21f, 1e-5f);
}

TEST_F(ScreenTintTest, NewHarmAfterTheFadeJumpsToTheNewColour) {
  hurt(0.2f, kSmoke);
  frames(3, 0.1f);
  // Ten more frames let the fade finish; the image must be off for the next harm to count as new.
  frames(10, 0.1f);
  ASSERT_FALSE(image->enabled());
  hurt(0.2f, kLava);
  frame(0.1f);
  EXPECT_TRUE(image->enabled());
  // A stepped change would have moved red from 0.7 to just 0.725; reaching lava's 0.8 in one frame
  // shows the jump.
  EXPECT_FLOAT_EQ(image->color.r, kLava.r);
  EXPECT_FLOAT_EQ(image->color.g, kLava.g);
}

}  // namespace
