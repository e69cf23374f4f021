// The development tools: the debug panel's switches and their labels, its button and the
// frame-rate label, which a full release never shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/ui/debug/DebugPanelController.h"
#include "game/ui/debug/DebugPanelInvoker.h"
#include "game/ui/debug/FpsPrinter.h"
#include "support/EngineFixture.h"

namespace {

// Registers the component types that the prefabs are built from, then puts the three global stores
// (BuildConfig, Settings and Instance) back to their defaults. They are static and outlive a test,
// so both SetUp and TearDown reset them: a test may set a full release or flip a switch without
// the next one seeing it.
class DebugToolsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    registerGameComponents();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    BuildConfig::reset();
    Settings::reset();
    Instance::resetForTests();
  }

  // Runs a button's template action as a click would.
  static void click(eng::GameObject& button) {
    // The button carries just the name of its action; the function comes from the click action
    // registry. A failed ASSERT_NE leaves this helper, not the calling test, which then fails on
    // its own expectations.
    const std::string& action = button.getComponent<eng::ui::Button>()->action;
    const eng::ui::ClickAction* run = eng::ui::findClickAction(action);
    ASSERT_NE(run, nullptr) << action;
    (*run)(button);
  }

  // Through the invoker button's action, as its template wires it.
  eng::GameObject* openPanel() {
    // A function that returns a value cannot use ASSERT, so a missing action is recorded with
    // EXPECT and the guard below skips the call. The lookup by name then yields null, which the
    // callers assert on.
    const eng::ui::ClickAction* open = eng::ui::findClickAction("DebugPanelInvoker.openDebugPanel");
    EXPECT_NE(open, nullptr);
    if (open) (*open)(*scene().createObject("debug button"));
    frame();
    return eng::findObject("Canvas Debug Panel(Clone)");
  }

  // A missing child records a failure and gives an empty string, so the caller's comparison fails
  // too instead of reading through null.
  static std::string label(const eng::GameObject& panel, const std::string& button, const std::string& text) {
    const eng::GameObject* child = panel.findChild("Panel/" + button + "/" + text);
    EXPECT_NE(child, nullptr) << button;
    return child ? child->getComponent<eng::ui::Text>()->text : "";
  }
};

// One row for each switch. The pointer leads to the static setting itself, so the loop can read it
// before and after a click. The two texts belong to true and false, which for noWar means "NO WAR"
// when true and "WAR" when false.
struct SwitchCase {
  const char* button;
  const char* text;
  bool* value;
  const char* on;
  const char* off;
};

TEST_F(DebugToolsTest, EachButtonFlipsItsSwitchAndShowsItsState) {
  const SwitchCase cases[] = {
      {"Button Ghost", "Text button ghost", &Settings::isGhost, "GHOST: ON", "GHOST: OFF"},
      {"Button God", "Text button god", &Settings::isGod, "GOD: ON", "GOD: OFF"},
      {"Button no war", "Text button no war", &Settings::noWar, "NO WAR", "WAR"},
      {"Button Show Fps", "Text button fps", &Settings::showFps, "FPS: ON", "FPS: OFF"},
      {"Button hide circle", "Text hide circle", &Settings::hideControlCircle, "HIDE CONTROL CIRCLE",
       "SHOW CONTROL CIRCLE"},
  };
  Settings::noWar = true;  // the panel shows the state it finds, not the template's text
  eng::GameObject* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.button);
    const bool before = *c.value;
    EXPECT_EQ(label(*panel, c.button, c.text), before ? c.on : c.off);
    click(*panel->findChild(std::string("Panel/") + c.button));
    EXPECT_EQ(*c.value, !before);
    // No frame runs between the click and this check, so the click itself has to refresh the
    // label. For noWar, which starts true, the label goes from "NO WAR" to "WAR"; the other four
    // start false and go the opposite way.
    EXPECT_EQ(label(*panel, c.button, c.text), before ? c.off : c.on);
  }
  // Each button touched only its own switch: every switch is flipped exactly once.
  EXPECT_TRUE(Settings::isGhost);
  EXPECT_TRUE(Settings::isGod);
  EXPECT_FALSE(Settings::noWar);
  EXPECT_TRUE(Settings::showFps);
  EXPECT_TRUE(Settings::hideControlCircle);
}

TEST_F(DebugToolsTest, AddGivesResourcesAndDoneRemovesThePanel) {
  Player& player = Instance::GET().player;
  player.isLoaded = true;
  // Different starting amounts tell the two counters apart and show that the button adds instead
  // of setting: 7 + 100 = 107 and 3 + 100 = 103.
  player.resources = 7;
  player.technology = 3;
  eng::GameObject* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  click(*panel->findChild("Panel/Button add"));
  EXPECT_EQ(player.resources, 107);
  EXPECT_EQ(player.technology, 103);
  click(*panel->findChild("Panel/Button done"));
  frame();
  EXPECT_EQ(eng::findObject("Canvas Debug Panel(Clone)"), nullptr);
}

TEST_F(DebugToolsTest, InvokerButtonHidesItselfInAFullRelease) {
  for (bool fullRelease : {true, false}) {
    SCOPED_TRACE(fullRelease);
    // The flag is set before the component is added and gets its first frame, because that is when
    // the button decides whether to hide. Each pass makes a new button, so a hidden one from the
    // pass before has no influence.
    BuildConfig::IS_FULL_RELEASE = fullRelease;
    eng::GameObject& button = *scene().createObject("debug button");
    button.addComponent<DebugPanelInvoker>();
    frame();
    EXPECT_EQ(button.activeSelf(), !fullRelease);
  }
}

TEST_F(DebugToolsTest, FpsLabelShowsWhenTheSwitchIsOnInAnyBuild) {
  // The four rows cover both flags in full. The expected result equals showFps in each of them, so
  // the kind of build must not matter here, unlike for the debug button.
  struct Case {
    bool fullRelease;
    bool showFps;
    bool shown;
  };
  for (const Case& c :
       {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << "full release " << c.fullRelease << ", showFps " << c.showFps);
    BuildConfig::IS_FULL_RELEASE = c.fullRelease;
    Settings::showFps = c.showFps;
    eng::GameObject& label = *scene().createObject("fps");
    label.addComponent<eng::ui::Text>();
    label.addComponent<FpsPrinter>();
    frame();
    EXPECT_EQ(label.activeSelf(), c.shown);
  }
}

TEST_F(DebugToolsTest, DebugButtonShowsOnlyInADevelopmentBuild) {
  for (bool fullRelease : {true, false}) {
    SCOPED_TRACE(fullRelease);
    BuildConfig::IS_FULL_RELEASE = fullRelease;
    Settings::showFps = true;
    eng::GameObject* tools = eng::instantiate("prefabs/Canvas Debug Tools", scene());
    ASSERT_NE(tools, nullptr);
    frame();
    EXPECT_EQ(tools->findChild("Button Debug")->activeSelf(), !fullRelease);
    EXPECT_TRUE(tools->findChild("Text Fps")->activeSelf()) << "asked for with --debug fps";
    // The tools are destroyed and a frame is run so that the second pass starts without the first
    // pass's canvas.
    eng::destroy(tools);
    frame();
  }
}

TEST_F(DebugToolsTest, FpsLabelSmoothsTheFrameRateAndCountsChunks) {
  BuildConfig::IS_FULL_RELEASE = false;
  Settings::showFps = true;
  Instance::GET().gameData.nearestChunksCount = 36;
  eng::GameObject& label = *scene().createObject("fps");
  auto* text = label.addComponent<eng::ui::Text>();
  label.addComponent<FpsPrinter>();
  // 400 frames at 30.5 per second are about 13 seconds, long enough for the smoothed value to
  // settle. The rate lies halfway between two whole numbers on purpose: cutting off the fraction
  // would show 30, while the label must show 31.
  frames(400, 1.0f / 30.5f);
  EXPECT_EQ(text->text, "FPS: 31   ch: 36");

  // Slow motion measures real frame time, not the world's.
  Instance::GET().timeController.scaleCurrent = 0.25f;
  // The clock and the controller's scale change together. Scaled frame time is now a quarter of
  // the real one and would read as 30.5 / 0.25 = 122 if the label did not allow for the scale.
  eng::Time::setTimeScale(0.25f);
  frames(400, 1.0f / 30.5f);
  EXPECT_EQ(text->text, "FPS: 31   ch: 36");

  // A frozen clock (scale 0 while the controller still believes 1) stays printable.
  Instance::GET().timeController.scaleCurrent = 1.0f;
  eng::Time::setTimeScale(0.0f);
  // With no game time passing, a rate worked out from it has no finite value. After 5000 such
  // frames the label must hold at 99999, and the chunk count must still follow it.
  frames(5000, 1.0f / 30.5f);
  EXPECT_EQ(text->text, "FPS: 99999   ch: 36");
}

}  // namespace
