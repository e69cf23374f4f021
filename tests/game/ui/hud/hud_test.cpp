// The heads-up display: counters that write on their first frame and on change only,
// the steering circle under the finger, the information panel's published size and
// summary, and the canvas scale tracker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ScenesTracker.h"
#include "game/movement/PlayerMovementInput.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/hud/hud_fixture.h"
#include "game/ui/texts/Texts.h"

namespace {

// Builds the display through the fixture, changes the player, the scene or the screen size, steps
// whole frames, and reads back the labels, rectangles and published sizes. A change shows only
// after the next frame(), so nearly every check follows one. The tests also touch static state
// (the hide setting, the panel's published size, the screen size), which a test sets or resets
// before it relies on it. Loops that build a display per pass destroy it and run a frame before
// building the next.
constexpr float kPi = 3.14159265f;

class HudTest : public HudFixture {};

// The setters are plain function pointers, so one loop can drive counters that read a number and
// counters that read the size of a collection.
struct CounterCase {
  const char* label;  // the counter's object in the layout
  void (*setTotal)(Player&, int);
  void (*setLevelGain)(Player&, int);  // nullptr: the counter shows the same in a level
};

void setResources(Player& p, int v) { p.resources = v; }
void setLvlResources(Player& p, int v) { p.onLvlResources = v; }
void setTechnology(Player& p, int v) { p.technology = v; }
void setLvlTechnology(Player& p, int v) { p.onLvlTechnology = v; }
// The counter shows how many names are held, so v distinct ones go in: 3 gives A0, A1 and A2.
// Clearing first lets a smaller number follow a larger one.
void setArtifacts(Player& p, int v) {
  p.artifacts.clear();
  for (int i = 0; i < v; ++i) p.artifacts.insert("A" + std::to_string(i));
}
void setBosses(Player& p, int v) {
  p.defeatedBosses.clear();
  for (int i = 0; i < v; ++i) p.defeatedBosses.insert("B" + std::to_string(i));
}

const std::vector<CounterCase> kCounters = {
    {"left-info/res-text", setResources, setLvlResources},
    {"left-info/tech-text", setTechnology, setLvlTechnology},
    {"left-info/artifacts-text", setArtifacts, nullptr},
    {"left-info/bosses-text", setBosses, nullptr},
};

}  // namespace

TEST_F(HudTest, CountersWriteOnTheFirstFrameAndThenOnlyWhenTheirNumberChanges) {
  for (const CounterCase& c : kCounters) {
    SCOPED_TRACE(c.label);
    // Starts each counter from fresh game state, so numbers set for the one before cannot reach
    // this label.
    Instance::resetForTests();
    c.setTotal(player(), 3);
    eng::GameObject& root = hud();
    auto* text = root.findChild(c.label)->getComponent<eng::ui::Text>();
    // Overwritten before any frame has run, so the "3" read below can only have been written by
    // the first frame.
    text->text = "layout";
    frame();
    EXPECT_EQ(text->text, "3");
    // Unchanged numbers leave the label alone.
    text->text = "untouched";
    // A rewrite of the same number would bring back "3", so the marker surviving three frames
    // shows that nothing was written.
    frames(3);
    EXPECT_EQ(text->text, "untouched");
    c.setTotal(player(), 4);
    frame();
    EXPECT_EQ(text->text, "4");
    eng::destroy(&root);
    frame();
  }
}

TEST_F(HudTest, InALevelResourcesAndTechnologyShowOnlyTheLevelsGain) {
  Instance::GET().gameData.scene = ScenesTracker::LEVELS_GAME;
  for (const CounterCase& c : kCounters) {
    SCOPED_TRACE(c.label);
    c.setTotal(player(), 250);
    if (c.setLevelGain) c.setLevelGain(player(), 0);
    eng::GameObject& root = hud();
    frame();
    if (!c.setLevelGain) {
      EXPECT_EQ(label(root, c.label), "250");
    } else {
      EXPECT_EQ(label(root, c.label), "+ 0");
      // The total jumps from 250 to 900 while the gain stays 0; a label that took in the total
      // would change here.
      c.setTotal(player(), 900);
      frame();
      EXPECT_EQ(label(root, c.label), "+ 0");
      c.setLevelGain(player(), 12);
      frame();
      EXPECT_EQ(label(root, c.label), "+ 12");
    }
    eng::destroy(&root);
    frame();
  }
}

TEST_F(HudTest, TheSteeringCircleSitsUnderTheTouchAndItsKnobLeansWithTheRequest) {
  eng::GameObject& root = hud();
  eng::GameObject* circle = root.findChild("control-circle");
  eng::GameObject* knob = root.findChild("control-circle/control-inner");
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(knob, nullptr);
  // Reads the laid-out rectangle in screen pixels, so the knob's place can be compared directly
  // with the touch point.
  auto centre = [](eng::GameObject* o) { return o->getComponent<eng::ui::RectTransform>()->screenRect().center(); };
  auto shown = [](eng::GameObject* o) { return o->getComponent<eng::ui::Image>()->enabled(); };

  frame();
  EXPECT_FALSE(shown(circle));
  EXPECT_FALSE(shown(knob));

  // Knob travel at full force: 0.027 of (1280 + 720) pixels.
  const float travel = 0.027f * 2000.0f;
  // The travel comes to 54 pixels: full force at angle 0 puts the knob 54 to the right, half force
  // at a quarter turn 27 up, and zero force leaves it on the centre whatever the angle.
  struct Case {
    float force, directionRad;
    eng::Vec2 knobOffset;
  };
  const std::vector<Case> cases = {
      {1.0f, 0.0f, {travel, 0.0f}},
      {0.5f, kPi / 2.0f, {0.0f, travel * 0.5f}},
      {0.0f, kPi, {0.0f, 0.0f}},
  };
  Player& p = player();
  p.isTouching = true;
  p.touchStartX = 300.0f;
  p.touchStartY = 200.0f;
  for (const Case& c : cases) {
    p.reqForce = c.force;
    p.reqDirectionRad = c.directionRad;
    frame();
    EXPECT_TRUE(shown(circle));
    EXPECT_TRUE(shown(knob));
    EXPECT_NEAR(centre(circle).x, 300.0f, 0.01f);
    EXPECT_NEAR(centre(circle).y, 200.0f, 0.01f);
    EXPECT_NEAR(centre(knob).x, 300.0f + c.knobOffset.x, 0.01f);
    EXPECT_NEAR(centre(knob).y, 200.0f + c.knobOffset.y, 0.01f);
    // The knob turns three times as far as the request, the other way, in degrees: a quarter turn
    // gives -270 and a half turn -540. The expected angle is not wrapped into one turn, and it
    // holds at zero force too.
    EXPECT_NEAR(knob->transform().localRotation(), -3.0f * c.directionRad * 57.2958f, 0.01f);
  }

  // A new touch elsewhere moves the whole stick there.
  p.touchStartX = 900.0f;
  p.touchStartY = 500.0f;
  frame();
  EXPECT_NEAR(centre(circle).x, 900.0f, 0.01f);
  EXPECT_NEAR(centre(circle).y, 500.0f, 0.01f);

  // The touch is still on, so only the setting can hide the stick here. It is static and outlives
  // the test, hence the switch back below.
  Settings::hideControlCircle = true;
  frame();
  EXPECT_FALSE(shown(circle));
  EXPECT_FALSE(shown(knob));

  Settings::hideControlCircle = false;
  frame();
  EXPECT_TRUE(shown(circle));
  p.isTouching = false;
  frame();
  EXPECT_FALSE(shown(circle));
  EXPECT_FALSE(shown(knob));
}

TEST_F(HudTest, TheInformationPanelPublishesItsScreenSizeAndSteeringAvoidsIt) {
  struct Case {
    int w, h;
    float scale;  // reference 1280 x 720, matched half by width, half by height
  };
  // Half and half is a geometric mean: 720 x 1280 gives ratios of 0.5625 and 1.778, whose product
  // is 1, so the scale is 1.0. An arithmetic mean would give about 1.17.
  for (const Case& c : {Case{1280, 720, 1.0f}, Case{2560, 1440, 2.0f}, Case{720, 1280, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    eng::Screen::setSize(c.w, c.h);
    GameLeftInfoController::reset();
    eng::GameObject& root = hud();
    // This rectangle is in canvas units while the published size is in screen pixels, so the
    // checks multiply by the scale.
    const eng::Rect box = root.findChild("left-info")->getComponent<eng::ui::RectTransform>()->rect();
    frame();
    EXPECT_NEAR(GameLeftInfoController::sizeScaled_x, box.width * c.scale, 0.01f);
    EXPECT_NEAR(GameLeftInfoController::sizeScaled_y, box.height * c.scale, 0.01f);
    // An empty panel would pass both comparisons above as 0 against 0.
    EXPECT_GT(GameLeftInfoController::sizeScaled_x, 0.0f);
    const PlayerMovementScreenAreas areas = PlayerMovementUi::screenAreas();
    EXPECT_EQ(areas.infoPanelSizeScaled.x, GameLeftInfoController::sizeScaled_x);
    EXPECT_EQ(areas.infoPanelSizeScaled.y, GameLeftInfoController::sizeScaled_y);
    eng::destroy(&root);
    frame();
  }

  // Just below the always-closed top strip, inside the panel: steering may not begin
  // there once the panel has published its size.
  eng::Screen::setSize(1280, 720);
  GameLeftInfoController::reset();
  PlayerMovementInput input;
  // The point lies 165 pixels below the top edge, as y grows upwards.
  const float x = 150.0f, y = 720.0f - 165.0f;
  EXPECT_TRUE(input.isTouchInAllowedArea(x, y));
  hud();
  frame();
  // A panel no taller than 165 pixels would not reach the point, and the refusal below would then
  // prove nothing about it. The last point, 420 pixels down, must stay open.
  ASSERT_GT(GameLeftInfoController::sizeScaled_y, 165.0f);
  EXPECT_FALSE(input.isTouchInAllowedArea(x, y));
  EXPECT_TRUE(input.isTouchInAllowedArea(x, 300.0f));
}

TEST_F(HudTest, ThePanelsSummaryAddsTheLevelsGainOnlyInALevel) {
  Player& p = player();
  p.resources = 120;
  p.onLvlResources = 7;
  p.technology = 40;
  p.onLvlTechnology = 2;
  // Hull and shield figures come from the same PlayerVehicle functions the game uses, cut to whole
  // numbers, so this pins the wording and order of the lines and not the formulas. The zero
  // buildings rely on a player who has built none.
  auto expected = [&](bool inLevel) {
    auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
    return Texts::leftInfoRes + ": 120" + (inLevel ? " + 7" : "") + "\n" + Texts::leftInfoTech + ": 40" +
           (inLevel ? " + 2" : "") + "\n\n" + Texts::buildings + ": 0\n\n" + Texts::leftInfoTotalHp + ": " +
           whole(PlayerVehicle::calcMaxHp(p)) + "\n" + Texts::leftInfoTotalShield + ": " +
           whole(PlayerVehicle::calcMaxShield(p)) + "\n" + Texts::leftInfoTotalShieldRegen + ": " +
           whole(PlayerVehicle::calcShieldRegen(p));
  };
  EXPECT_EQ(GameLeftInfoController::buildInfoText(), expected(false));
  Instance::GET().gameData.scene = ScenesTracker::LEVELS_GAME;
  EXPECT_EQ(GameLeftInfoController::buildInfoText(), expected(true));
}

TEST_F(HudTest, ClickingThePanelOpensTheSummaryAndALevelStandsStillUntilItCloses) {
  for (bool inLevel : {false, true}) {
    SCOPED_TRACE(inLevel ? "level" : "open world");
    Instance::resetForTests();
    if (inLevel) Instance::GET().gameData.scene = ScenesTracker::LEVELS_GAME;
    eng::GameObject& root = hud();
    frame();
    eng::ui::Button* button = root.findChild("left-info")->getComponent<eng::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->click();
    frame();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogText(), GameLeftInfoController::buildInfoText());
    EXPECT_TRUE(Instance::GET().activeCommunications.openedNow.count(ActiveCommunications::COMMON_INFO));
    EXPECT_EQ(eng::Time::timeScale(), inLevel ? 0.0f : 1.0f);
    EXPECT_FALSE(dialogs()[0]->cancelBtn->gameObject().activeSelf()) << "no Cancel button";

    // The background closes it.
    dialogs()[0]->onBgClick();
    // In the level pass time still stands at 0 when this frame starts, so closing must not wait
    // for scaled time to pass.
    frame();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    eng::destroy(&root);
    frame();
  }
}

TEST_F(HudTest, TheCanvasScaleIsReadEveryHalfSecondAndPublishedEveryFrame) {
  eng::Screen::setSize(2560, 1440);
  hud();
  frame();
  EXPECT_FLOAT_EQ(CanvasTracker::getScale(), 2.0f);
  eng::Screen::setSize(1280, 720);
  // At 60 frames a second these 20 last 0.33 s, short of the next reading; the 12 after them bring
  // it to 0.53 s, just past it.
  frames(20);  // a third of a second
  EXPECT_FLOAT_EQ(CanvasTracker::getScale(), 2.0f);
  frames(12);
  EXPECT_FLOAT_EQ(CanvasTracker::getScale(), 1.0f);
}
