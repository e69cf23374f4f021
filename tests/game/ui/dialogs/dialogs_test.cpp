// Prompts and dialogs: who keeps a prompt, which dialog the central button opens, how
// long a dialog's kind stops the vehicle's steering, and what each button of the message
// dialogs does (one click per frame).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerBuildings.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/CentralDialogClickListener.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/dialogs/InfoDialogController.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/dialogs/dialogs_fixture.h"
#include "game/ui/texts/Texts.h"

namespace {

using AC = ActiveCommunications;

// The OK action for dialogs whose OK button is not being tested.
void nothing() {}

// A dialog enters its kind among the opened ones when it starts, one frame after it is made.
// show() runs that frame; tests that look at the time before it call showDialog() themselves.
class DialogsTest : public DialogsFixture {
 protected:
  // Shows the dialog and runs the frame in which it starts.
  InfoDialogController2* show(int kind, InfoDialogController2::OkListener ok, bool cancel, bool bgCloses) {
    InfoDialogController2* dialog = InfoDialogController2::showDialog("Message", kind, std::move(ok), cancel, bgCloses);
    EXPECT_NE(dialog, nullptr);
    frame();
    return dialog;
  }
  // Counts both dialog classes, because the central button opens one or the other depending on the
  // kind.
  int openDialogs() {
    return static_cast<int>(scene().findComponents<InfoDialogController>().size() +
                            scene().findComponents<InfoDialogController2>().size());
  }
  std::string text(const eng::GameObject& root, const char* path) {
    return root.findChild(path)->getComponent<eng::ui::Text>()->text;
  }
};

TEST(PromptKinds, EachKindHasItsOwnNumber) {
  using AC = ActiveCommunications;
  // Listed in numeric order, so the entry at index i must have the value i + 1, from STATION = 1
  // to LVL_EXIT_BTN_DIALOG = 25. A new kind belongs at the end, and the loop's bound has to grow
  // with it. Neither 0 nor -1 is a kind, which lets the tests below use them for "none".
  const int kinds[] = {AC::STATION,
                       AC::LVL_BORDER_1,
                       AC::RETURN_RES_FOR_ADS,
                       AC::RETURN_RES_FOR_ADS_SUCCESS,
                       AC::COMMON_INFO,
                       AC::TIPS,
                       AC::NO_AIR_WEAPON,
                       AC::QUEST_CHECKOUT,
                       AC::QUEST_SOS_COMBAT,
                       AC::QUEST_SOS_FIX,
                       AC::QUEST_INFO,
                       AC::LVL_BORDER_2,
                       AC::BUILD_POINT,
                       AC::BUILDED_BUILDING,
                       AC::LVLS_ENTRANCE,
                       AC::LVL_EXIT,
                       AC::MARKET,
                       AC::SETTINGS,
                       AC::EXIT,
                       AC::ABOUT,
                       AC::STORE,
                       AC::PRIVACY_POLICY_ON_START,
                       AC::LVL_REMAINS,
                       AC::LVL_FINISHED,
                       AC::LVL_EXIT_BTN_DIALOG};
  for (int i = 0; i < 25; ++i) EXPECT_EQ(kinds[i], i + 1);
}

TEST_F(DialogsTest, APromptStaysWithTheFirstObjectThatOfferedIt) {
  // The steps build on one another, so their order matters. A prompt belongs to the position that
  // first offered it, and withdrawing it works only with that same position.
  struct Step {
    bool add;
    int kind;
    XY at;
    std::optional<XY> expected;  // the kind's position after the step
  };
  const XY near{100.0f, 100.0f};
  const XY second{160.0f, 100.0f};
  const std::vector<Step> steps = {
      {true, AC::STATION, near, near},
      {true, AC::STATION, second, near},   // a neighbour of the same kind does not take it over
      {false, AC::STATION, second, near},  // nor does leaving it remove the first one's prompt
      {false, AC::MARKET, near, near},     // withdrawing a kind never offered changes nothing
      {false, AC::STATION, near, std::nullopt},
      {true, AC::STATION, second, second},  // the next object to come near gets it
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.add)
      comms().addPossible(s.kind, s.at);
    else
      comms().removePossible(s.kind, s.at);
    // STATION is looked up after each step, including the one that withdraws MARKET, which must
    // leave it alone. The ASSERT keeps the code below from reading through an end iterator.
    auto it = comms().possible.find(AC::STATION);
    ASSERT_EQ(it != comms().possible.end(), s.expected.has_value()) << "step " << i;
    if (s.expected) {
      EXPECT_TRUE(it->second.isSame(&*s.expected)) << "step " << i;
    }
  }
  // Withdrawing a kind that was never offered must not create an entry for it either.
  EXPECT_FALSE(comms().isPossible(AC::MARKET));
}

TEST_F(DialogsTest, CentralButtonOpensTheFirstPossibleKind) {
  // Each case offers several kinds and names the one that wins. The order of offering has no
  // effect: STATION beats MARKET although it came second. Nor does the smaller number simply win,
  // as LVL_BORDER_2 (12) goes before QUEST_CHECKOUT (8). A kind leads either to a hook or to a
  // message dialog, so at most one of the two expectations is filled.
  struct Case {
    std::vector<int> possible;
    std::vector<std::string> opened;  // hooks reached
    int infoKind;                     // kind of the message dialog opened, 0 for none
  };
  const std::vector<Case> cases = {
      {{AC::MARKET, AC::STATION}, {"configuration"}, 0},
      {{AC::MARKET}, {"market"}, 0},
      {{AC::MARKET, AC::LVL_EXIT, AC::LVLS_ENTRANCE}, {"entrance"}, 0},
      {{AC::MARKET, AC::LVL_EXIT}, {"exit"}, 0},
      {{AC::LVL_EXIT, AC::BUILD_POINT}, {"build 31 -62"}, 0},
      {{AC::BUILD_POINT, AC::BUILDED_BUILDING}, {"build 31 -62"}, 0},
      {{AC::BUILDED_BUILDING, AC::LVLS_ENTRANCE}, {}, AC::BUILDED_BUILDING},
      {{AC::LVL_BORDER_2, AC::QUEST_CHECKOUT}, {}, AC::LVL_BORDER_2},
      {{AC::LVL_BORDER_2, AC::LVL_BORDER_1}, {}, AC::LVL_BORDER_1},
      {{AC::QUEST_SOS_FIX, AC::QUEST_SOS_COMBAT, AC::BUILD_POINT}, {}, AC::QUEST_SOS_COMBAT},
      {{AC::COMMON_INFO, AC::TIPS, AC::STORE}, {}, 0},  // kinds the button does not handle
      {{}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.possible));
    // The cases share one game instance and one recorder, so the prompts and calls of the case
    // before are dropped first.
    comms().possible.clear();
    hooks.calls.clear();
    // The position matters for BUILD_POINT alone, whose hook receives it and records "build 31
    // -62".
    for (int kind : c.possible) comms().addPossible(kind, {31.0f, -62.0f});
    CentralDialogClickListener::onCentralDialogClicked();
    frame();
    // The click sound comes first in each case, even when no kind is possible. The ASSERT protects
    // front() from an empty list.
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ(hooks.calls.front(), "click");
    EXPECT_EQ(hooks.opened(), c.opened);
    std::vector<int> expectedOpen;
    if (c.infoKind) expectedOpen.push_back(c.infoKind);
    // The opened kinds are a set and are copied to a vector to compare with none or one expected
    // kind. The frame above is needed, as a dialog adds its kind only once it has started.
    EXPECT_EQ(std::vector<int>(comms().openedNow.begin(), comms().openedNow.end()), expectedOpen);
    EXPECT_EQ(openDialogs(), c.infoKind ? 1 : 0);
    // Both classes are closed and a frame is run, so that the dialog and its opened kind are gone
    // before the next case counts them.
    for (auto* d : scene().findComponents<InfoDialogController>()) d->close();
    for (auto* d : scene().findComponents<InfoDialogController2>()) d->close();
    frame();
  }
}

TEST_F(DialogsTest, CentralButtonShowsWhilePromptsExistAndOpensOnTap) {
  eng::GameObject* hud = eng::instantiate("prefabs/Canvas Central Dialog", scene());
  ASSERT_NE(hud, nullptr);
  eng::GameObject* button = hud->findChild("central-dialog/dialog-btn");
  eng::GameObject* icon = hud->findChild("central-dialog/dialog-icon");
  ASSERT_TRUE(button && icon);
  frame();
  // Negating the "or" demands that both objects are hidden; either one still showing fails the
  // check.
  EXPECT_FALSE(button->activeSelf() || icon->activeSelf());

  comms().addPossible(AC::LVL_BORDER_1, {0.0f, 0.0f});
  frame();
  ASSERT_TRUE(button->activeSelf() && icon->activeSelf());
  // Published for steering: the centre in pixels, the size in canvas units.
  const eng::Rect rect = button->getComponent<eng::ui::RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(CentralDialogController::scaleFactor, 1.0f);
  EXPECT_FLOAT_EQ(CentralDialogController::pos_x, 640.0f);
  EXPECT_FLOAT_EQ(CentralDialogController::pos_y, rect.center().y);
  EXPECT_FLOAT_EQ(CentralDialogController::size_x, rect.width);
  EXPECT_GT(CentralDialogController::size_y, 0.0f);

  // The tap goes to the published position, which also proves that steering is given the place
  // where the button really reacts.
  tap({CentralDialogController::pos_x, CentralDialogController::pos_y});
  // The click runs in the last frame of tap(), which creates the dialog. One more frame starts it,
  // and only then is its kind among the opened ones.
  frame();
  auto* dialog = scene().findComponent<InfoDialogController>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(dialog->gameObject(), "panel/text"), Texts::lvlBorderInfo1);
  EXPECT_EQ(comms().openedNow, std::set<int>{AC::LVL_BORDER_1});

  // The open dialog covers the button: a second tap lands on its background and closes it.
  tap({CentralDialogController::pos_x, CentralDialogController::pos_y});
  frame();
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_TRUE(comms().openedNow.empty());

  // The position must be the one the prompt was offered with, or the prompt would stay and the
  // button with it.
  comms().removePossible(AC::LVL_BORDER_1, {0.0f, 0.0f});
  frame();
  EXPECT_FALSE(button->activeSelf() || icon->activeSelf());
}

TEST_F(DialogsTest, ADialogsKindStopsSteeringFromItsStartUntilItIsDestroyed) {
  // A kind of -1 stands for no kind: the dialog shows but leaves the steering alone.
  InfoDialogController2* none = show(-1, nothing, false, true);
  EXPECT_FALSE(PlayerMovementUi::isDialogOpen());
  none->close();
  frame();

  InfoDialogController2* first = InfoDialogController2::showDialog("A", AC::COMMON_INFO, nothing, false, true);
  EXPECT_FALSE(PlayerMovementUi::isDialogOpen());  // not started yet
  frame();
  EXPECT_TRUE(PlayerMovementUi::isDialogOpen());
  InfoDialogController2* second = show(AC::COMMON_INFO, nothing, false, true);
  EXPECT_TRUE(PlayerMovementUi::isDialogOpen());
  frames(30);
  EXPECT_TRUE(PlayerMovementUi::isDialogOpen());

  // Two dialogs of one kind share the entry: closing either ends it.
  first->close();
  EXPECT_TRUE(PlayerMovementUi::isDialogOpen());  // until the end of the frame
  frame();
  EXPECT_FALSE(PlayerMovementUi::isDialogOpen());
  // The second dialog is still on the screen although the steering is free again, because the
  // opened kinds are a set and the first dialog's end took out the shared entry.
  EXPECT_EQ(openDialogs(), 1);
  second->close();
  frame();

  // A dialog closed in the frame it was made never counted as open, so it cannot end the
  // entry of another dialog of its kind.
  show(AC::TIPS, nothing, false, true);
  InfoDialogController2::showDialog("B", AC::TIPS, nothing, false, true)->close();
  frame();
  // The entry left belongs to the dialog made by show(). If the one closed before its start had
  // removed the kind, the set would be empty here.
  EXPECT_EQ(comms().openedNow, std::set<int>{AC::TIPS});
}

TEST_F(DialogsTest, QuestDialogClosesOnlyThroughOkWhichCompletesOnce) {
  comms().addPossible(AC::QUEST_CHECKOUT, {0.0f, 0.0f});
  CentralDialogClickListener::onCentralDialogClicked();
  frame();
  auto* dialog = scene().findComponent<InfoDialogController2>();
  ASSERT_NE(dialog, nullptr);
  const eng::GameObject& root = dialog->gameObject();
  EXPECT_EQ(text(root, "panel/text"), Texts::questCheckoutCompletion);
  EXPECT_FALSE(root.findChild("panel/buttons/cancel")->activeSelf());
  EXPECT_TRUE(PlayerMovementUi::isDialogOpen());

  // A point near the corner of the 1280 x 720 screen, outside the panel. The quest dialog does not
  // let its background close it, so it must still be open after this.
  tap({5.0f, 5.0f});  // the background
  frame();
  EXPECT_EQ(openDialogs(), 1);
  // Opening the dialog has already recorded a click, so the list is emptied to leave just what the
  // OK button does: one sound, then one completion.
  hooks.calls.clear();
  tap(centreOf(root, "panel/buttons/ok"));
  frame();
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"click", "checkout done"}));
  EXPECT_EQ(openDialogs(), 0);
  EXPECT_FALSE(PlayerMovementUi::isDialogOpen());
}

TEST_F(DialogsTest, TwoOkClicksInOneFrameRunTheActionOnce) {
  for (bool keepOpen : {false, true}) {
    SCOPED_TRACE(keepOpen ? "dontCloseOnOk" : "closes on OK");
    // The listeners hold references to these counters, which last for one pass of the loop. The
    // dialog therefore has to be closed and destroyed before the pass ends, which the last lines
    // of the loop see to.
    int okRuns = 0;
    int cancelRuns = 0;
    InfoDialogController2* dialog = show(
        AC::COMMON_INFO, [&] { ++okRuns; }, true, false);
    dialog->setCancelListener([&] { ++cancelRuns; });
    if (keepOpen) dialog->dontCloseOnOk();
    const eng::GameObject& root = dialog->gameObject();
    const eng::Vec2 ok = centreOf(root, "panel/buttons/ok");
    const eng::Vec2 cancel = centreOf(root, "panel/buttons/cancel");
    // Two fingers on OK and one on Cancel, all lifted in the same frame.
    eng::Input::pointerDown(0, ok);
    eng::Input::pointerDown(1, ok);
    eng::Input::pointerDown(2, cancel);
    frame();
    eng::Input::pointerUp(0, ok);
    eng::Input::pointerUp(1, ok);
    eng::Input::pointerUp(2, cancel);
    frame();
    EXPECT_EQ(okRuns, 1);
    EXPECT_EQ(cancelRuns, 0);
    EXPECT_EQ(openDialogs(), keepOpen ? 1 : 0);
    if (keepOpen) {
      tap(ok);  // a later frame is a new click
      EXPECT_EQ(okRuns, 2);
      dialog->close();
    }
    frame();
  }
}

TEST_F(DialogsTest, CancelAndBackgroundFollowTheDialogsSettings) {
  // A cancel action replaces the closing: with one set, Cancel runs it and the dialog stays.
  // Without one, Cancel simply closes. A tap on a background that may not close the dialog does
  // nothing at all, not even the click sound, hence the 0 in the last column of that row.
  struct Case {
    const char* name;
    bool cancelAction;
    bool bgCloses;
    const char* tapAt;  // "cancel" or "bg"
    bool staysOpen;
    int cancelRuns;
    size_t clickSounds;
  };
  const std::vector<Case> cases = {
      {"cancel without action closes", false, false, "cancel", false, 0, 1},
      {"cancel action decides", true, false, "cancel", true, 1, 1},
      {"background closes when allowed", false, true, "bg", false, 0, 1},
      {"background ignored otherwise", true, false, "bg", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int okRuns = 0;
    int cancelRuns = 0;
    int destroyRuns = 0;
    int updates = 0;
    InfoDialogController2* dialog = show(
        AC::COMMON_INFO, [&] { ++okRuns; }, true, c.bgCloses);
    if (c.cancelAction) dialog->setCancelListener([&] { ++cancelRuns; });
    // Both setters return the dialog, so they can be chained. The destroy listener is counted to
    // show that it fires when the dialog really goes, not when a button is pressed.
    dialog->setDestroyListener([&] { ++destroyRuns; })->setUpdateListener([&] { ++updates; });
    const eng::GameObject& root = dialog->gameObject();
    hooks.calls.clear();
    tap(std::string(c.tapAt) == "bg" ? eng::Vec2{5.0f, 5.0f} : centreOf(root, "panel/buttons/cancel"));
    frame();
    EXPECT_EQ(okRuns, 0);
    EXPECT_EQ(cancelRuns, c.cancelRuns);
    EXPECT_EQ(openDialogs(), c.staysOpen ? 1 : 0);
    EXPECT_EQ(destroyRuns, c.staysOpen ? 0 : 1);
    // The kind stays among the opened ones exactly as long as the dialog does, so the set is empty
    // only when the tap closed it.
    EXPECT_EQ(comms().openedNow.empty(), !c.staysOpen);
    EXPECT_EQ(hooks.calls.size(), c.clickSounds);
    EXPECT_GE(updates, 1);
    // Cases that leave the dialog open close it here. By the end each case has destroyed its
    // dialog, and the listener must have run exactly once either way.
    if (c.staysOpen) dialog->close();
    frame();
    EXPECT_EQ(destroyRuns, 1);
  }
}

TEST_F(DialogsTest, AdjustmentsReachTheLayout) {
  InfoDialogController2* dialog =
      InfoDialogController2::showDialog("Line one\nLine two", AC::COMMON_INFO, nothing, true, true);
  ASSERT_NE(dialog, nullptr);
  // Each setter must return the same dialog for the chain to work. The labels are set before the
  // first frame on purpose: the default translations that come with the start must not overwrite
  // them.
  EXPECT_EQ(dialog->setOkText("Yes")->setCancelText("No")->setCanvasOrder(10)->transparent(), dialog);
  frame();  // the labels' translations would start now
  const eng::GameObject& root = dialog->gameObject();
  EXPECT_EQ(text(root, "panel/buttons/ok/label"), "Yes");
  EXPECT_EQ(text(root, "panel/buttons/cancel/label"), "No");
  EXPECT_EQ(root.getComponent<eng::ui::Canvas>()->sortOrder, 10);
  EXPECT_TRUE(root.findChild("panel/text")->getComponent<eng::ui::Text>()->shadow);
  EXPECT_FALSE(root.findChild("panel")->getComponent<eng::ui::Image>()->enabled());

  // Untouched labels take the chosen language's texts.
  InfoDialogController2* plain = show(-1, nothing, true, true);
  EXPECT_EQ(text(plain->gameObject(), "panel/buttons/ok/label"), Texts::commonOk);
  EXPECT_EQ(text(plain->gameObject(), "panel/buttons/cancel/label"), Texts::commonCancel);

  // Laid out at once: the panel holds its two lines and the buttons in the first frame.
  InfoDialogController2* fresh = InfoDialogController2::showDialog("Short", -1, nothing, false, true);
  auto* panel = fresh->gameObject().findChild("panel")->getComponent<eng::ui::RectTransform>();
  // Read without running a frame, so the panel must already have its size when showDialog()
  // returns. setText() has to lay it out again at once, as the second height is read straight
  // after it.
  const float oneLine = panel->size().y;
  fresh->setText("Short\nand a second line");
  EXPECT_GT(panel->size().y, oneLine);
  const eng::Rect ok =
      fresh->gameObject().findChild("panel/buttons/ok")->getComponent<eng::ui::RectTransform>()->rect();
  EXPECT_NEAR(ok.center().x, 640.0f, 0.5f);  // Cancel hidden: OK alone in the middle
}

TEST_F(DialogsTest, BuildingsSummaryCountsEachKindWithItsBonus) {
  // The buildings are given in mixed order, two kinds twice and two kinds once, so the text must
  // gather them by kind. Only the kind in the last field differs in a way that the summary shows.
  Instance::GET().player.buildings.set({
      {0, 0, 1, 1, PlayerBuilding::PLAYER_BUILDING_1},
      {0, 0, 2, 1, PlayerBuilding::PLAYER_BUILDING_1},
      {0, 0, 3, 1, PlayerBuilding::PLAYER_BUILDING_4},
      {0, 0, 4, 1, PlayerBuilding::PLAYER_BUILDING_2},
      {0, 0, 5, 1, PlayerBuilding::PLAYER_BUILDING_2},
      {0, 0, 6, 1, PlayerBuilding::PLAYER_BUILDING_3},
  });
  EXPECT_EQ(CentralDialogClickListener::buildingsInfoText(),
            "Laboratory: 2\nShield regen: + 2\n\n"
            "Engineering center: 1\nDamage bonus: + 3%\n\n"
            "Workshop: 2\nMax HP: + 6\n\n"
            "Research center: 1\nMax shield: + 3");
  // The bonus depends on the edition. The same two workshops that gave + 6 under the default
  // settings give + 2 in the open world. TearDown resets the flag.
  BuildConfig::IS_LEVELS = false;
  EXPECT_NE(CentralDialogClickListener::buildingsInfoText().find("Workshop: 2\nMax HP: + 2\n"), std::string::npos);
}

TEST_F(DialogsTest, SimpleDialogClosesByOkOrBackground) {
  // The simple dialog has no setting for its background: OK and a tap beside the panel must end
  // the same way, with the dialog gone, its kind removed and a single click sound.
  for (bool viaOk : {true, false}) {
    InfoDialogController* dialog = InfoDialogController::showDialog("Hello", AC::LVL_BORDER_2);
    ASSERT_NE(dialog, nullptr);
    frame();
    EXPECT_EQ(comms().openedNow, std::set<int>{AC::LVL_BORDER_2});
    hooks.calls.clear();
    tap(viaOk ? centreOf(dialog->gameObject(), "panel/buttons/ok") : eng::Vec2{5.0f, 5.0f});
    frame();
    EXPECT_EQ(openDialogs(), 0);
    EXPECT_TRUE(comms().openedNow.empty());
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
  }
}

TEST_F(DialogsTest, NoSceneOrNoLayoutOpensNothing) {
  // With no active scene there is nowhere to put a dialog, and both classes must answer with null.
  // Callers therefore have to check the returned pointer.
  eng::SceneManager::unloadActive();
  EXPECT_EQ(InfoDialogController2::showDialog("x", 5, nothing, false, false), nullptr);
  EXPECT_EQ(InfoDialogController::showDialog("x", 5), nullptr);
  // A new empty scene is needed for the rest of the test, since openDialogs() searches the scene.
  eng::SceneManager::loadEmpty("test");
  // A layout without the dialog's controller leaves nothing on the screen.
  EXPECT_EQ(DialogLayout::open<InfoDialogController2>(InfoDialogController::PREFAB), nullptr);
  frame();
  EXPECT_EQ(openDialogs(), 0);
}

}  // namespace
