// Floating texts: how far they rise, when they fade and die, on game time or on real
// time, and how the edition sizes a scaled one.
#include "game/ui/dialogs/Bubble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/dialogs/dialogs_fixture.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/combat/HitControllerFx.h"
#include "game/ui/dialogs/Bubble2.h"

namespace {

// Speeds and rises are given in cells, while positions are in world units, so expected heights are
// multiplied by 62. kDt is one frame at 60 per second.
constexpr float kCell = 62.0f;
constexpr float kDt = 1.0f / 60.0f;

class BubbleTest : public DialogsFixture {
 protected:
  static eng::TextMesh& textOf(const eng::Component& bubble, const char* child = "Text") {
    return *bubble.gameObject().findChild(child)->getComponent<eng::TextMesh>();
  }
  // Counts both bubble classes in the whole scene, so a bubble left over from an earlier step
  // would show up in the number.
  size_t bubbles() { return scene().findComponents<Bubble>().size() + scene().findComponents<Bubble2>().size(); }
};

TEST_F(BubbleTest, BubbleRisesAndFadesOverItsLifetime) {
  Bubble* bubble = Bubble::create(100.0f, 200.0f, {0.2f, 1.0f, 0.2f, 1.0f}, "+20");
  ASSERT_NE(bubble, nullptr);
  frames(30);  // 0.5 s
  EXPECT_EQ(textOf(*bubble).text, "+20");
  EXPECT_EQ(textOf(*bubble, "Text1").text, "+20");
  EXPECT_FLOAT_EQ(textOf(*bubble).color().g, 1.0f);
  // Half a second at half a cell per second is a quarter of a cell: 0.25 * 62 = 15.5, so the
  // bubble stands at 215.5. Text1 fades evenly over the whole 1.5 seconds, and with 1 second left
  // its alpha is about 0.67.
  EXPECT_NEAR(bubble->transform().position().y, 200.0f + 0.5f * 0.5f * kCell, 0.05f);
  EXPECT_NEAR(textOf(*bubble, "Text1").alpha(), 1.0f / 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(textOf(*bubble).alpha(), 1.0f);  // the main text waits for the last 0.8 s
  frames(30);                                      // 1 s: 0.5 s left
  // With 0.5 s left the main text is inside its 0.8 s fade, at 0.625, while Text1 is down to 0.33.
  EXPECT_NEAR(textOf(*bubble).alpha(), 0.5f / 0.8f, 0.01f);
  EXPECT_NEAR(textOf(*bubble, "Text1").alpha(), 0.5f / 1.5f, 0.01f);
  // 89 frames make 1.483 s, just short of the 1.5 s lifetime, and 91 make 1.517 s, just past it.
  // Staying a frame away from the exact end keeps rounding of the summed steps from deciding the
  // result.
  frames(29);
  EXPECT_EQ(bubbles(), 1u);
  frames(2);
  EXPECT_EQ(bubbles(), 0u);
}

TEST_F(BubbleTest, Bubble2RunsOnGameTimeUnlessToldOtherwise) {
  struct Case {
    const char* name;
    bool unscaled;
    float timeScale;
    float frameDt;
    int frames;
    float rise;  // cells
    bool alive;
  };
  // speedY 1 cell per second, lifetime 2 s.
  const std::vector<Case> cases = {
      {"game time", false, 1.0f, kDt, 60, 1.0f, true},
      {"game time in slow motion", false, 0.25f, kDt, 120, 0.5f, true},
      {"game time frozen", false, 0.0f, kDt, 600, 0.0f, true},
      {"game time runs out", false, 0.5f, kDt, 241, 2.0f, false},
      {"real time in slow motion", true, 0.25f, kDt, 60, 1.0f, true},
      {"real time while frozen", true, 0.0f, kDt, 121, 2.0f, false},
      {"real time through a 10 s hitch", true, 1.0f, 10.0f, 1, 0.1f, true},
  };
  // In slow motion 120 frames are 2 real seconds but 0.5 s of game time, hence half a cell. At
  // half speed 241 frames come to 2.008 s of game time and end the 2 s lifetime. The 10 s hitch
  // may move the bubble by 0.1 cell at most, so a real-time step counts as 0.1 s; counted in full,
  // it would use up the lifetime at once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Time::setTimeScale(c.timeScale);
    Bubble2* bubble = Bubble2::create(0.0f, 0.0f, eng::Color::white(), "12", 1.0f, 2.0f, 1.0f, 1.0f);
    ASSERT_NE(bubble, nullptr);
    if (c.unscaled) bubble->withUnscaledTime();
    frame();  // starts, and takes its first step
    // The starting height is read after the first step, so the measured rise belongs to the frames
    // of the case alone.
    const float startY = bubble->transform().position().y;
    frames(c.frames, c.frameDt);
    EXPECT_EQ(bubbles(), c.alive ? 1u : 0u);
    // A bubble whose time ran out has been destroyed, so its pointer may be used only in the cases
    // where it is still alive.
    if (c.alive) {
      EXPECT_NEAR(bubble->transform().position().y - startY, c.rise * kCell, 0.2f);
    }
    // Survivors would be counted by the next case. The normal time scale is restored before the
    // frame that clears them away.
    for (Bubble2* b : scene().findComponents<Bubble2>()) eng::destroy(&b->gameObject());
    eng::Time::setTimeScale(1.0f);
    frame();
  }
}

TEST_F(BubbleTest, ForeverBubbleStaysPutAndOpaque) {
  Bubble2* bubble = Bubble2::create(10.0f, 20.0f, eng::Color::white(), "Station", 1.0f, Bubble2::FOREVER, 0.5f, 1.0f);
  ASSERT_NE(bubble, nullptr);
  // Ten seconds at the given speed of 0.5 cells per second would lift an ordinary bubble by 310
  // units; a FOREVER one must ignore the speed as well as the fade.
  frames(600);
  EXPECT_EQ(bubbles(), 1u);
  EXPECT_FLOAT_EQ(bubble->transform().position().y, 20.0f);
  EXPECT_FLOAT_EQ(textOf(*bubble).alpha(), 1.0f);
  EXPECT_EQ(textOf(*bubble).text, "Station");
}

TEST_F(BubbleTest, ScaledBubble2SizesItsFontInTheLevelsEdition) {
  for (bool levels : {true, false}) {
    SCOPED_TRACE(levels ? "levels" : "open world");
    BuildConfig::IS_LEVELS = levels;
    Bubble2* plain = Bubble2::create(0.0f, 0.0f, eng::Color::white(), "1", 1.0f);
    Bubble2* scaled = Bubble2::create(0.0f, 0.0f, eng::Color::white(), "1", 0.75f, 1.5f, 0.5f, 3.0f);
    ASSERT_TRUE(plain && scaled);
    const eng::TextMesh& base = textOf(*plain);
    const eng::TextMesh& text = textOf(*scaled);
    // The levels edition puts the scale into the font size, cut to a whole number (a base of 30
    // would give 22), and leaves the transform at 1. The open world keeps the font and scales the
    // transform. The shadow factor of 3 applies in both.
    EXPECT_EQ(text.fontSize, levels ? static_cast<int>(base.fontSize * 0.75f) : base.fontSize);
    EXPECT_FLOAT_EQ(scaled->transform().localScale().x, levels ? 1.0f : 0.75f);
    EXPECT_FLOAT_EQ(text.shadowOffset.x, base.shadowOffset.x * 3.0f);
    EXPECT_FLOAT_EQ(text.shadowOffset.y, base.shadowOffset.y * 3.0f);
  }
}

TEST_F(BubbleTest, LevelStageShowsAboveThePlayerOnRealTime) {
  Player& p = Instance::GET().player;
  p.x = 500.0f;
  p.y = 300.0f;
  p.lvlStage = 2;
  p.lvlStageMax = 3;
  for (bool textsOnBuildings : {true, false}) {
    Settings::textsOnBuildings = textsOnBuildings;
    Instance::GET().gameData.showLvlStage();
    auto all = scene().findComponents<Bubble2>();
    ASSERT_EQ(all.size(), 1u);
    Bubble2* bubble = all.front();
    // These values are read before the first frame, while the bubble is still where it was
    // created: 0.6 of a cell above the player, 300 + 37.2 = 337.2. The text and shadow are checked
    // after the frame that starts it.
    EXPECT_TRUE(bubble->unscaledTime);
    EXPECT_FLOAT_EQ(bubble->lifetimeMax, 1.5f);
    EXPECT_FLOAT_EQ(bubble->speedY, 0.5f);
    EXPECT_FLOAT_EQ(bubble->transform().position().x, 500.0f);
    EXPECT_FLOAT_EQ(bubble->transform().position().y, 300.0f + 0.6f * kCell);
    frame();
    EXPECT_EQ(textOf(*bubble).text, "2 / 3");
    EXPECT_FLOAT_EQ(textOf(*bubble).shadowOffset.x, textsOnBuildings ? 4.0f : 2.0f);
    // The next pass expects exactly one bubble in the scene, so this one has to be gone by then.
    eng::destroy(&bubble->gameObject());
    frame();
  }
}

TEST_F(BubbleTest, HitsShowTheirNumbersAsBubbles) {
  // No frame is run: the bubbles must exist as soon as the calls return. Both forms of bubble2,
  // with the scale alone and with all four numbers, must make a Bubble2.
  HitControllerFx::get().bubble(0.0f, 0.0f, eng::Color::white(), "+1");
  HitControllerFx::get().bubble2(0.0f, 0.0f, eng::Color::white(), "7", 0.5f);
  HitControllerFx::get().bubble2(0.0f, 0.0f, eng::Color::white(), "-3", 1.5f, 2.0f, 0.5f, 1.0f);
  EXPECT_EQ(scene().findComponents<Bubble>().size(), 1u);
  EXPECT_EQ(scene().findComponents<Bubble2>().size(), 2u);
}

}  // namespace
