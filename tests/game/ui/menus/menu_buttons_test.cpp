// The menu's buttons: the scenes they load, the press delay of the opening buttons, the
// about dialog and the exit confirmation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/ScenesTracker.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/menus/MenuButtons.h"
#include "game/ui/menus/menu_fixture.h"

namespace {

// Presses menu buttons by their action names, on bare objects or on real dialog prefabs, and
// checks what follows: a scene load, an opened or closed dialog, a quit request. A press that
// changes scene only leaves a load pending; the next frame() carries it out through a loader that
// notes the name and loads nothing. The recorded clicks and the list of open dialog kinds are the
// other evidence. Loader and quit request are global, so they are set up before each test and
// cleared after it.
class MenuButtonsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    eng::System::clearQuitRequest();
    // The loader captures this fixture, so it must not stay installed once the test is over.
    eng::SceneManager::setLoader([this](eng::Scene&, const std::string& name) {
      loaded.push_back(name);
      return true;
    });
  }
  void TearDown() override {
    eng::SceneManager::applyPendingLoad();  // a load left pending would replace the next test's scene
    MenuFixture::TearDown();
    // Taken out only after the pending load has been applied, as that load still needs the
    // recording loader.
    eng::SceneManager::setLoader({});
    eng::System::clearQuitRequest();
  }

  // A button with the component, its delay already passed; the action it names runs.
  template <class T>
  eng::GameObject* readyButton(const char* name) {
    eng::GameObject* button = scene().createObject(name);
    T* listener = button->addComponent<T>();
    // Components without a delay skip this line instead of failing to compile, so one helper
    // serves both sorts.
    if constexpr (requires { listener->delay; }) listener->delay.timeToCanPressed = 0.0f;
    return button;
  }

  static void run(const char* action, eng::GameObject& on) {
    const eng::ui::ClickAction* click = eng::ui::findClickAction(action);
    // A failed ASSERT leaves only this function: the null action is not called, but the calling
    // test carries on.
    ASSERT_NE(click, nullptr) << action;
    (*click)(on);
  }

  std::vector<std::string> loaded;
};

struct SceneButtonCase {
  const char* action;
  const char* scene;
};

TEST_F(MenuButtonsTest, SceneButtonsClickAndLoadTheirScene) {
  const SceneButtonCase cases[] = {
      {"OpenMainMenu.MenuPressed", ScenesTracker::MENU},
      {"OpenMainMenu.MenuLevelsPressed", ScenesTracker::LEVELS_MENU},
      {"StartGameScene.PlayPressed", ScenesTracker::GAME},
  };
  for (const SceneButtonCase& c : cases) {
    SCOPED_TRACE(c.action);
    loaded.clear();
    clicks.calls.clear();
    // The same component sits on the button for all three actions, so the two OpenMainMenu ones
    // must work without finding one of their own there.
    eng::GameObject* button = readyButton<StartGameScene>("button");
    run(c.action, *button);
    // Checked before the frame, because the frame applies the load and empties the queue.
    EXPECT_TRUE(eng::SceneManager::hasPendingLoad());
    frame();
    EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
    EXPECT_EQ(clicks.calls, std::vector<std::string>{"click"});
  }
}

TEST_F(MenuButtonsTest, PlayWithinItsFirstTenthDoesNothing) {
  eng::GameObject* button = scene().createObject("play");
  auto* play = button->addComponent<StartGameScene>();
  // No frame has run since the component was added, so none of its tenth of a second has passed.
  play->PlayPressed();
  EXPECT_FALSE(eng::SceneManager::hasPendingLoad());
  EXPECT_TRUE(clicks.calls.empty());
  frame(0.11f);
  play->PlayPressed();
  EXPECT_TRUE(eng::SceneManager::hasPendingLoad());
}

struct DialogCase {
  const char* opener;
  const char* dialog;
  int kind;
  const char* closer;
  // Clicks expected from closing, on top of the one from opening: 0 for the exit dialog's
  // background, 1 for the other ways.
  size_t closeClicks;
};

TEST_F(MenuButtonsTest, DialogsOpenOnceRecordTheirKindAndClose) {
  const DialogCase cases[] = {
      {"AboutClickListener.onAboutClicked", "Canvas About(Clone)", ActiveCommunications::ABOUT, "panel/ok", 1},
      {"AboutClickListener.onAboutClicked", "Canvas About(Clone)", ActiveCommunications::ABOUT, "bg", 1},
      {"AboutClickListener.onAboutClicked", "Canvas About(Clone)", ActiveCommunications::ABOUT, "panel/store", 1},
      {"ExitButtonListener.onExitClick", "Canvas Confirm Exit(Clone)", ActiveCommunications::EXIT,
       "panel/buttons/cancel", 1},
      {"ExitButtonListener.onExitClick", "Canvas Confirm Exit(Clone)", ActiveCommunications::EXIT, "bg", 0},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + " " + c.closer);
    clicks.calls.clear();
    eng::GameObject* button = scene().createObject("opener");
    // Both listeners sit on one object, so either opener in the table finds its own; a zero delay
    // lets it be pressed at once.
    button->addComponent<AboutClickListener>()->delay.timeToCanPressed = 0.0f;
    button->addComponent<ExitButtonListener>()->delay.timeToCanPressed = 0.0f;
    run(c.opener, *button);
    frame();
    eng::GameObject* dialog = eng::findObject(c.dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(clicks.calls.size(), 1u) << "opening click";
    EXPECT_TRUE(comms().openedNow.count(c.kind));
    click(*dialog, c.closer);
    frame();
    // Looked up by this dialog's own name and kind, since "panel/store" closes About but leaves
    // the store open during the cases that follow.
    EXPECT_EQ(eng::findObject(c.dialog), nullptr);
    EXPECT_FALSE(comms().openedNow.count(c.kind));
    EXPECT_EQ(clicks.calls.size(), 1u + c.closeClicks);
    eng::destroy(button);
    frame();
  }
}

TEST_F(MenuButtonsTest, SupportClosesAboutAndOpensTheStore) {
  // Instantiated directly, with no opening button and so no press delay to wait out.
  eng::GameObject* dialog = eng::instantiate(AboutClickListener::PREFAB, scene());
  ASSERT_NE(dialog, nullptr);
  frame();
  click(*dialog, "panel/store");
  frame();
  EXPECT_EQ(eng::findObject("Canvas About(Clone)"), nullptr);
  EXPECT_NE(eng::findObject("Canvas Store(Clone)"), nullptr);
  EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::STORE));
}

TEST_F(MenuButtonsTest, OpeningButtonsIgnoreATapWithinTheirFirstTenth) {
  eng::GameObject* button = scene().createObject("opener");
  auto* about = button->addComponent<AboutClickListener>();
  auto* exit = button->addComponent<ExitButtonListener>();
  about->onAboutClicked();
  exit->onExitClick();
  // Runs past the delay before looking, so a tap that was merely kept back until then would show
  // up as an open dialog.
  frame(0.11f);
  EXPECT_EQ(eng::findObject("Canvas About(Clone)"), nullptr);
  EXPECT_EQ(eng::findObject("Canvas Confirm Exit(Clone)"), nullptr);
  EXPECT_TRUE(clicks.calls.empty());
  about->onAboutClicked();
  exit->onExitClick();
  frame();
  EXPECT_NE(eng::findObject("Canvas About(Clone)"), nullptr);
  EXPECT_NE(eng::findObject("Canvas Confirm Exit(Clone)"), nullptr);
}

TEST_F(MenuButtonsTest, ConfirmingExitQuitsAtOnceWithoutAClick) {
  eng::GameObject* dialog = eng::instantiate(ExitButtonListener::PREFAB, scene());
  ASSERT_NE(dialog, nullptr);
  frame();
  click(*dialog, "panel/buttons/exit");
  // Read with no frame in between: the request must be made within the press itself.
  EXPECT_TRUE(eng::System::quitRequested());
  EXPECT_TRUE(clicks.calls.empty());
}

TEST_F(MenuButtonsTest, PrivacyOpensOnlyTheConfiguredWebAddress) {
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(std::string(AboutOkListener::PRIVACY_POLICY_URL).rfind("https://", 0), 0u);
  eng::GameObject* dialog = eng::instantiate(AboutClickListener::PREFAB, scene());
  ASSERT_NE(dialog, nullptr);
  frame();
  // Points at a program that does not exist, so the press starts no browser. The opener is global
  // and is put back straight after the press.
  eng::System::setUrlOpener("/nonexistent/opener");
  click(*dialog, "panel/privacy");
  eng::System::setUrlOpener("xdg-open");
  EXPECT_EQ(clicks.calls, std::vector<std::string>{"click"});
  EXPECT_NE(eng::findObject("Canvas About(Clone)"), nullptr) << "stays open";
}

}  // namespace

namespace {

// Reuses the recording loader and the click helpers, but on the whole title menu prefab, with
// paths and delays as laid out there.
class MenuPanelTest : public MenuButtonsTest {};

TEST_F(MenuPanelTest, TitleMenuButtonsStartTheGameAndOpenTheDialogs) {
  eng::GameObject* menu = eng::instantiate("prefabs/Canvas Menu", scene());
  ASSERT_NE(menu, nullptr);
  // The prefab's buttons keep their press delay, and 0.2 s takes them past the tenth of a second.
  frame(0.2f);
  const struct {
    const char* button;
    const char* opens;
  } cases[] = {
      {"Menu Panel/Button settings", "Canvas Settings(Clone)"},
      {"Menu Panel/Button about", "Canvas About(Clone)"},
      {"Menu Panel/Button exit", "Canvas Confirm Exit(Clone)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    click(*menu, c.button);
    frame();
    EXPECT_NE(eng::findObject(c.opens), nullptr);
  }
  click(*menu, "Menu Panel/Button start");
  frame();
  // An exact match: one load, from Start. The three dialogs opened before it, which the test never
  // closes, must not have asked for any.
  EXPECT_EQ(loaded, std::vector<std::string>{ScenesTracker::GAME});
}

TEST_F(MenuPanelTest, PortraitAddsTheTopPaddingAndLandscapeRemovesItNextFrame) {
  // Set before the menu is created, because the padding is checked before any frame has run.
  eng::Screen::setSize(720, 1280);
  eng::GameObject* menu = eng::instantiate("prefabs/Canvas Menu", scene());
  ASSERT_NE(menu, nullptr);
  auto* group = menu->findChild("Menu Panel")->getComponent<eng::ui::VerticalLayoutGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->padding.top, 30.0f) << "at once";
  eng::Screen::setSize(1280, 720);
  frame();
  EXPECT_EQ(group->padding.top, 0.0f);
  eng::Screen::setSize(720, 1280);
  frame();
  EXPECT_EQ(group->padding.top, 30.0f);
  // Comes straight from the upright size with padding 30, so the 0 has to be written anew and
  // cannot be a leftover.
  eng::Screen::setSize(720, 720);
  frame();
  EXPECT_EQ(group->padding.top, 0.0f) << "a square screen is not upright";
}

}  // namespace

// Back takes the dialog on top: the highest sorting order, and of equal orders the one opened
// last; it presses that dialog's Cancel, or its background when it has none.
struct BackCase {
  int orderA, orderB;
  bool reopenA;  // A is switched off and on again after B opened
  bool aHasCancel;
  // The dialog's letter, a space and the button's name; the test cuts "A cancel" into "A" and
  // "cancel", so the letter must stay a single character.
  const char* pressed;
};

// GoogleTest finds this through the namespace of BackCase, so the two must stay in the same one;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << "A order " << c.orderA << ", B order " << c.orderB << (c.reopenA ? ", A reopened" : "") << " -> " << c.pressed;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from MenuButtonsTest.
class BackKeyTargetTest : public MenuButtonsTest, public ::testing::WithParamInterface<BackCase> {
 protected:
  // Builds just what the choice needs: a canvas with an order, a background button and, if asked,
  // a Cancel inside a panel. The object names matter, as the test compares them.
  eng::GameObject* dialog(const char* name, int order, bool withCancel) {
    eng::GameObject* root = scene().createObject(name);
    root->addComponent<eng::ui::Canvas>()->sortOrder = order;
    scene().createObject("bg", &root->transform())->addComponent<eng::ui::Button>();
    if (withCancel) {
      eng::GameObject* panel = scene().createObject("panel", &root->transform());
      scene().createObject("cancel", &panel->transform())->addComponent<eng::ui::Button>();
    }
    return root;
  }
};

TEST_P(BackKeyTargetTest, PressesTheTopDialogsWayBack) {
  const BackCase& c = GetParam();
  eng::GameObject* a = dialog("A", c.orderA, c.aHasCancel);
  // Lets A open a frame before B, which is what decides between equal orders.
  frame();
  eng::GameObject* b = dialog("B", c.orderB, true);
  frame();
  if (c.reopenA) {
    // Each switch gets its own frame, so A is seen to close and then open again, later than B.
    a->setActive(false);
    frame();
    a->setActive(true);
    frame();
  }
  eng::ui::Button* target = BackKeyListener::target(scene());
  ASSERT_NE(target, nullptr);
  // Climbs to the root, as Cancel sits two levels below it and the background one.
  const eng::Transform* top = &target->transform();
  while (top->parent()) top = top->parent();
  const eng::GameObject* owner = &top->gameObject();
  // A button from neither dialog gives "?", which matches no case and fails.
  EXPECT_EQ(owner == a ? "A" : owner == b ? "B" : "?", std::string(c.pressed).substr(0, 1));
  EXPECT_EQ(target->gameObject().name, std::string(c.pressed).substr(2));
}

// In the last case B has a Cancel but lies below, so the answer must be A's background: the top
// dialog is chosen first, and only then the button within it.
INSTANTIATE_TEST_SUITE_P(Order, BackKeyTargetTest,
                         ::testing::Values(BackCase{5, 3, false, true, "A cancel"},  // higher order, opened first
                                           BackCase{3, 5, false, true, "B cancel"},
                                           BackCase{3, 3, false, true, "B cancel"},  // same order: the later one
                                           BackCase{3, 3, true, true, "A cancel"},   // reopened after B
                                           BackCase{5, 3, false, false, "A bg"}));
