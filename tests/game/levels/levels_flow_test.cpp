// The levels flow: choosing a level, the exit door between stages, leaving early, the
// first-finish events, the dialogs that freeze a level and the reward count-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/ScenesTracker.h"
#include "game/levels/LvlExitDialog.h"
#include "game/levels/LvlFinishedDialogUpdater.h"
#include "game/levels/LvlStatusButtons.h"
#include "game/levels/LvlStatusPrinters.h"
#include "game/levels/LvlsEntranceController.h"
#include "game/levels/LvlsGamePlayerResp.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"
#include "levels_fixture.h"

namespace {

using AC = ActiveCommunications;

// Drives the level chooser, exit door, status dialogs, reward count-up and start countdown through
// engine frames, then reads the outcome from the shared player, the texts on screen, the clock and
// the stored data. A test sets the player's fields, opens a dialog by its show call or a button's
// handler, runs a frame and then looks. Closing and scene loading are checked after a further
// frame. The rows of a table share one game instance, so whatever a row leaves behind, such as
// recorded scenes, flags or logged events, is reset or skipped before the next row is judged.
class LevelsFlowTest : public LevelsFixture {
 protected:
  LvlsEntranceController* openChooser() {
    LvlsEntranceController* chooser = LvlsEntranceController::show();
    EXPECT_NE(chooser, nullptr);
    frame();
    return chooser;
  }
  // The path must lead to an object with a Text, as neither lookup is checked for null.
  static std::string text(const eng::GameObject& root, const char* path) {
    return root.findChild(path)->getComponent<eng::ui::Text>()->text;
  }
  // An arrow counts as lit only when its colour equals ARROW_ON exactly; any other shade reads as
  // off.
  static bool white(const eng::GameObject& root, const char* path) {
    return root.findChild(path)->getComponent<eng::ui::Graphic>()->color == LvlsEntranceController::ARROW_ON;
  }
  // Gives the first dialog in the scene, or null when there is none, so the same helper shows both
  // that a dialog came and that it went.
  InfoDialogController2* openDialog() {
    auto dialogs = scene().findComponents<InfoDialogController2>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  std::vector<std::string> analyticsEvents() {
    std::vector<std::string> names;
    auto content = eng::Files::readFile(dir.file("analytics.jsonl"));
    // A file that can't be read counts as no events, so a test may ask before anything was logged.
    if (!content) return names;
    size_t at = 0;
    while ((at = content->find("\"name\":", at)) != std::string::npos) {
      // The searched key is 7 characters long, so at + 7 is just past its colon and the next quote
      // opens the value. With "name":"lvl_finish_5" at 0, open is 7, close is 20, and 20 - 7 - 1 =
      // 12 characters are taken.
      size_t open = content->find('"', at + 7);
      size_t close = content->find('"', open + 1);
      names.push_back(content->substr(open + 1, close - open - 1));
      // Going on from the closing quote keeps the scan moving forward and never reads the same
      // value twice.
      at = close;
    }
    return names;
  }
};

TEST_F(LevelsFlowTest, ChooserOffersOnlyFinishedLevelsAndTheNext) {
  struct Case {
    int maxFinished;
    bool fullRelease;
    std::string clicks;  // 'L' left, 'R' right
    int expected;
    bool leftWhite;
    bool rightWhite;
  };
  // The chooser opens on maxFinished + 1, and clicks stop at 1 and, in a full release, at that
  // opening level. With 7 finished, "LLLR" goes 8, 7, 6, 5, 6 and leaves both arrows lit; ten left
  // clicks stop at 1 with only the right one lit. With none finished both ends are level 1, so
  // both arrows are off.
  const std::vector<Case> cases = {
      {0, true, "", 1, false, false},   {0, true, "RRL", 1, false, false},       {7, true, "", 8, true, false},
      {7, true, "R", 8, true, false},   {7, true, "LLLLLLLLLL", 1, false, true}, {7, true, "LLLR", 6, true, true},
      {1, true, "", 2, true, false},    {1, true, "L", 1, false, true},          {7, true, "L", 7, true, true},
      {0, false, "RR", 3, true, false},  // a test build may go past the next level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks + " from " + std::to_string(c.maxFinished));
    BuildConfig::IS_FULL_RELEASE = c.fullRelease;
    player().maxFinishedLvl = c.maxFinished;
    LvlsEntranceController* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(comms().openedNow.count(AC::LVLS_ENTRANCE));
    // No frame runs between these clicks and the checks below, so the handlers themselves must
    // update the title and the arrow colours.
    for (char click : c.clicks) click == 'L' ? chooser->onLeftClick() : chooser->onRightClick();
    EXPECT_EQ(chooser->lvlNum, c.expected);
    const eng::GameObject& root = chooser->gameObject();
    EXPECT_EQ(text(root, "panel/row/title"), "Level " + std::to_string(c.expected));
    EXPECT_EQ(white(root, "panel/row/left/glyph"), c.leftWhite);
    EXPECT_EQ(white(root, "panel/row/right/glyph"), c.rightWhite);
    // Each row opens its own chooser, so this one has to be closed, and its mark in openedNow
    // gone, before the next row starts.
    chooser->onBgClick();
    frame();
    EXPECT_FALSE(comms().openedNow.count(AC::LVLS_ENTRANCE));
  }
}

TEST_F(LevelsFlowTest, ChooserShowsTheBonusesOfTheChosenLevel) {
  player().maxFinishedLvl = 30;
  LvlsEntranceController* chooser = openChooser();
  const eng::GameObject& root = chooser->gameObject();
  // The level is set directly and then moved by one click, because the click is what refreshes the
  // texts: 2 goes to 1 here, and 25 goes to 26 below. With 30 levels finished both are within the
  // offered range.
  chooser->lvlNum = 2;
  chooser->onLeftClick();
  EXPECT_EQ(text(root, "panel/bonus"), "Resources bonus: 0\nTechnology bonus: 0");
  chooser->lvlNum = 25;
  chooser->onRightClick();
  EXPECT_EQ(text(root, "panel/bonus"), "Resources bonus: + 1\nTechnology bonus: + 3");
}

TEST_F(LevelsFlowTest, ChooserButtonsWorkByTouch) {
  player().maxFinishedLvl = 3;
  LvlsEntranceController* chooser = openChooser();
  const eng::GameObject& root = chooser->gameObject();
  // The chooser opens on level 4, so one tap on the left arrow gives 3, and that is the level the
  // mission button must then request.
  tap(centreOf(root, "panel/row/left"));
  EXPECT_EQ(chooser->lvlNum, 3);
  tap(centreOf(root, "panel/mission"));
  EXPECT_EQ(player().requestedLvl, 3);
  EXPECT_EQ(loadedScenes, std::vector<std::string>{ScenesTracker::LEVELS_GAME});
}

TEST_F(LevelsFlowTest, StartingALevelPicksItsGroundPair) {
  struct Case {
    int lvl;
    int ground;
  };
  // The ground repeats every 14 levels, which fits (lvl - 1) % 14: level 14 gives 13, level 15
  // starts again at 0 and level 16 gives 1.
  for (const Case& c : {Case{1, 0}, Case{14, 13}, Case{15, 0}, Case{16, 1}}) {
    player().maxFinishedLvl = c.lvl - 1;
    // A stage other than 1 is left here so that the reset to the first stage can be seen after the
    // click.
    player().lvlStage = 4;
    LvlsEntranceController* chooser = openChooser();
    chooser->onMissionClick();
    EXPECT_EQ(player().requestedLvl, c.lvl);
    EXPECT_EQ(player().lvlStage, 1);
    EXPECT_EQ(player().lvlGroundCombination, c.ground) << c.lvl;
    // Cleared after the click and before the frame, so the check below passes only if the scene is
    // loaded during the frame and not inside the click handler.
    loadedScenes.clear();
    frame();
    EXPECT_EQ(loadedScenes, std::vector<std::string>{ScenesTracker::LEVELS_GAME});
    EXPECT_TRUE(scene().findComponents<LvlsEntranceController>().empty());
  }
}

TEST_F(LevelsFlowTest, ExitDoorLeadsToTheNextStageOrHome) {
  struct Case {
    int stage;
    int remains;
    bool fullRelease;
    std::string title;
    int stageAfter;
    bool finished;
    std::vector<std::string> scenes;
  };
  // Stage 5 is the last, so finishing it keeps the stage number, marks the level as won and goes
  // to the menu scene. Enemies left refuse the way on in a full release, but the last row shows a
  // test build going from stage 2 to 3 with two of them still there.
  const std::vector<Case> cases = {
      {3, 0, true, "Stage completed.\nGo to stage 4?", 4, false, {ScenesTracker::LEVELS_GAME}},
      {5, 0, true, "Level completed!.\nReturn to base?", 5, true, {ScenesTracker::LEVELS_MENU}},
      {2, 2, true, "Enemies remains: 2", 2, false, {}},
      {2, 1, true, "Enemies remains: 1", 2, false, {}},
      {2, 2, false, "Enemies remains: 2", 3, false, {ScenesTracker::LEVELS_GAME}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    BuildConfig::IS_FULL_RELEASE = c.fullRelease;
    player().lvlStage = c.stage;
    player().enemiesOnLlvRemains = c.remains;
    // The stage 5 row sets this flag, and without the reset it would carry over into the rows
    // after it.
    player().lvlSuccessFinished = false;
    loadedScenes.clear();
    LvlExitDialog* dialog = LvlExitDialog::show();
    ASSERT_NE(dialog, nullptr);
    frame();
    EXPECT_TRUE(comms().openedNow.count(AC::LVL_EXIT));
    EXPECT_EQ(text(dialog->gameObject(), "panel/title"), c.title);
    const eng::Color next = dialog->gameObject().findChild("panel/next/label")->getComponent<eng::ui::Text>()->color;
    // The label's colour follows the enemies alone: in the test build row it is still the off
    // colour although the tap is accepted.
    EXPECT_EQ(next == LvlExitDialog::NEXT_OFF, c.remains > 0);
    tap(centreOf(dialog->gameObject(), "panel/next"));
    EXPECT_EQ(player().lvlStage, c.stageAfter);
    EXPECT_EQ(player().lvlSuccessFinished, c.finished);
    EXPECT_EQ(loadedScenes, c.scenes);
    // An accepted tap closes the dialog by itself. A refused one leaves it open, so it is closed
    // by hand here, or the check that LVL_EXIT is gone would fail.
    if (c.scenes.empty()) {
      EXPECT_FALSE(scene().findComponents<LvlExitDialog>().empty()) << "a refused next keeps the dialog open";
      dialog->onBgClick();
      frame();
    }
    EXPECT_FALSE(comms().openedNow.count(AC::LVL_EXIT));
  }
}

TEST_F(LevelsFlowTest, LeavingEarlyLosesTheLevelsPickups) {
  // The scene name is set by hand because the loader only records requests and no real level is
  // running.
  Instance::GET().gameData.scene = ScenesTracker::LEVELS_GAME;
  player().onLvlResources = 30;
  player().onLvlTechnology = 4;
  LvlExitBtnController button;
  button.onClick();
  // Checked before any frame has run: the click itself stops the clock and switches the start
  // slowdown off, without waiting for the dialog to be seen.
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_TRUE(LvlStartSlowdown::disabled);
  frame();
  InfoDialogController2* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(comms().openedNow.count(AC::LVL_EXIT_BTN_DIALOG));
  EXPECT_EQ(dialog->textView->text, Texts::exitReturnToBase);
  EXPECT_EQ(dialog->okText->text, Texts::returnToBase);
  EXPECT_EQ(dialog->cancelText->text, Texts::continueStr);
  dialog->onOkClick();
  frame();
  EXPECT_EQ(loadedScenes, std::vector<std::string>{ScenesTracker::LEVELS_MENU});
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(player().lvlSuccessFinished);

  // The hub start is called by hand, as the loader does not run it. With the level not won, the 30
  // resources and 4 technology are dropped: they are cleared from the pickups and not added to the
  // totals.
  Instance::GET().gameData.onLevelsMenuSceneStart();
  EXPECT_EQ(player().resources, 0);
  EXPECT_EQ(player().technology, 0);
  EXPECT_EQ(player().onLvlResources, 0);
  EXPECT_EQ(player().onLvlTechnology, 0);
}

TEST_F(LevelsFlowTest, FirstFinishOfAMilestoneLevelIsLoggedOnce) {
  struct Step {
    int lvl;
    std::vector<std::string> newEvents;
    int maxAfter;
  };
  // An event needs both a milestone level and a new best. Level 4 is a new best but no milestone,
  // the second 5 is a milestone but not new, and 3 is below the best of 5, so none of these logs
  // anything or moves the maximum wrongly.
  const std::vector<Step> steps = {
      {4, {}, 4},
      {5, {"lvl_finish_5"}, 5},
      {5, {}, 5},
      {3, {}, 5},  // an old level again
      {10, {"lvl_finish_10"}, 10},
  };
  // The event file grows through the whole test, so each step compares only what was appended
  // after the first seen entries.
  size_t seen = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.lvl);
    player().requestedLvl = s.lvl;
    player().onLvlResources = 7;
    player().lvlSuccessFinished = true;
    // Pickups are paid on every win, repeats included, so each step is measured from the total it
    // started with.
    const int before = player().resources;
    player().angle = 33.0f;
    player().hp = 1.0f;
    player().shield = 2.0f;
    Instance::GET().gameData.onLevelsMenuSceneStart();
    EXPECT_EQ(player().resources, before + 7);
    // Home at the hub start, facing up, repaired.
    EXPECT_EQ(player().x, 10850.0f);
    EXPECT_EQ(player().y, 10850.0f);
    EXPECT_EQ(player().xOrigin, 10850.0f);
    EXPECT_EQ(player().yOrigin, 10850.0f);
    EXPECT_EQ(player().angle, 90.0f);
    EXPECT_EQ(player().hp, player().hpMax);
    EXPECT_EQ(player().shield, player().shieldMax);
    EXPECT_EQ(player().maxFinishedLvl, s.maxAfter);
    std::vector<std::string> events = analyticsEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(seen), events.end()), s.newEvents);
    seen = events.size();
    // Replaces the scene the hub start worked in, so the next step begins with an empty one.
    eng::SceneManager::loadEmpty("test");
  }
}

// A won level is in the store from the moment it is won (the level's own save on its way
// out), before the hub adds it in memory: a process killed in between keeps it.
TEST_F(LevelsFlowTest, AWonLevelIsStoredBeforeTheHubAddsIt) {
  struct Case {
    bool won;
    int requested;
    int storedRes, storedTech, storedFinished;
    // These defaults serve the first three rows; the last two override them to try technology that
    // is 0 or just leaves 0. The best level only rises: winning 4 after 3 stores 4, while winning
    // 2 again keeps 3.
    int tech = 3, onLvlTech = 2;
  };
  // Resources 10 + 7, technology 3 + 2 unless given, finished 3 before.
  const Case cases[] = {{true, 4, 17, 5, 4},
                        {true, 2, 17, 5, 3},
                        {false, 4, 10, 3, 3},
                        {true, 4, 17, 0, 4, 0, 0},
                        {true, 4, 17, 1, 4, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.won << " " << c.requested);
    Player& p = player();
    p.loadIfNeeded();
    p.resources = 10;
    p.technology = c.tech;
    p.maxFinishedLvl = 3;
    p.onLvlResources = 7;
    p.onLvlTechnology = c.onLvlTech;
    p.requestedLvl = c.requested;
    p.lvlSuccessFinished = c.won;
    p.save();
    auto& store = eng::KeyValueStore::global();
    // The fallback of -1 tells a missing key from a stored 0, which matters for the fourth row,
    // where the technology is 0 + 0.
    EXPECT_EQ(store.getInt("lvls_resources", -1), c.storedRes);
    EXPECT_EQ(store.getInt("lvls_technology", -1), c.storedTech);
    EXPECT_EQ(store.getInt("lvls_mfinl", -1), c.storedFinished);
    EXPECT_EQ(p.resources, 10) << "the hub adds it";
    // A level that wasn't won has nothing to hand over, so only the won rows go on to the hub.
    if (!c.won) continue;
    Instance::GET().gameData.onLevelsMenuSceneStart();
    // The save put 10 + 7 in the store but left memory at 10. The hub brings memory to 17, and the
    // store must stay at 17 too; adding the pickups to the stored total again would give 24.
    EXPECT_EQ(p.resources, 17);
    EXPECT_EQ(store.getInt("lvls_resources", -1), 17) << "added once, not twice";
    EXPECT_EQ(store.getInt("lvls_technology", -1), c.storedTech);
    EXPECT_EQ(store.getInt("lvls_mfinl", -1), c.storedFinished);
    eng::SceneManager::loadEmpty("test");
  }
}

TEST_F(LevelsFlowTest, FirstFinishEventsOfEveryMilestone) {
  std::vector<std::string> expected;
  // Milestones are mixed with their neighbours, such as 9, 10 and 11, and with 60 and 100, which
  // log nothing. The function gets only the level, so the once-only rule is not its concern and is
  // tested through the hub start above.
  for (int lvl : {1, 2, 3, 4, 5, 6, 9, 10, 11, 15, 16, 19, 20, 21, 29, 30, 31, 40, 41, 49, 50, 51, 60, 100}) {
    GameData::logLvlFirstFinish(lvl);
    if (lvl == 1 || lvl == 2 || lvl == 3 || lvl == 5 || lvl == 10 || lvl == 15 || lvl == 20 || lvl == 30 || lvl == 40 ||
        lvl == 50)
      expected.push_back("lvl_finish_" + std::to_string(lvl));
  }
  EXPECT_EQ(analyticsEvents(), expected);
}

TEST_F(LevelsFlowTest, ThePlayScenesSwitchTheLoggerOff) {
  // Switched on before each scene start, so that finding it off afterwards can only come from that
  // start.
  eng::Log::setEnabled(true);
  Instance::GET().gameData.onLevelsGameSceneStart();
  EXPECT_FALSE(eng::Log::enabled());
  eng::Log::setEnabled(true);
  eng::SceneManager::loadEmpty("test");
  Instance::GET().gameData.onGameSceneStart();
  EXPECT_FALSE(eng::Log::enabled()) << "the open world's scene too";
  // The logger's switch is shared by the whole process, so it is put back on for the tests that
  // run after this one.
  eng::Log::setEnabled(true);
}

TEST_F(LevelsFlowTest, StatusDialogsTellTheLevelAndTheTank) {
  Player& p = player();
  p.requestedLvl = 3;
  p.lvlStage = 2;
  p.enemiesOnLlvRemains = 4;
  EXPECT_EQ(RemainsController::text(p), "Level: 3\nStage: 2 / 5\nEnemies remains: 4");
  p.enemiesOnLlvRemains = 1;
  EXPECT_EQ(RemainsController::text(p), "Level: 3\nStage: 2 / 5\nEnemies remains: 1");
  // At zero the whole enemies line gives way to DONE, while the level and stage lines stay.
  p.enemiesOnLlvRemains = 0;
  EXPECT_EQ(RemainsController::text(p), "Level: 3\nStage: 2 / 5\nDONE");

  p.lvl = 11;
  p.exp = 2.5f;
  // The bonus in percent is the tank level less one: 10 at level 11 and 998 at 999. At 999 the
  // experience line is replaced as well, even though exp still holds 2.5.
  EXPECT_EQ(LvlBtnController::text(p), "Tank level: 11\nExperience: 2.5 / 33\n\nDamage bonus: +10%\nTotal: +10%");
  p.lvl = 999;
  EXPECT_EQ(LvlBtnController::text(p), "Tank level: 999\nMax level!\n\nDamage bonus: +998%\nTotal: +998%");
}

// However a freezing dialog closes, the game runs again; the slowdown stays off.
TEST_F(LevelsFlowTest, EveryWayAFreezingDialogClosesUnfreezesTheGame) {
  // SceneEnd closes the dialog without any of its handlers being called, so the clock must also be
  // restored when the dialog is merely torn down.
  enum class Way { Ok, Cancel, Bg, SceneEnd };
  struct Case {
    const char* name;
    std::function<void()> open;
    int kind;
    Way way;
  };
  // The lambdas in the table hold references to these controllers, so they have to live as long as
  // the table does.
  RemainsController remains;
  LvlBtnController lvlBtn;
  LvlExitBtnController exitBtn;
  const std::vector<Case> cases = {
      {"remains ok", [&] { remains.onClick(); }, AC::LVL_REMAINS, Way::Ok},
      {"remains bg", [&] { remains.onClick(); }, AC::LVL_REMAINS, Way::Bg},
      {"remains scene end", [&] { remains.onClick(); }, AC::LVL_REMAINS, Way::SceneEnd},
      {"tank level bg", [&] { lvlBtn.onLvlBtnClick(); }, AC::COMMON_INFO, Way::Bg},
      {"tank level ok", [&] { lvlBtn.onLvlBtnClick(); }, AC::COMMON_INFO, Way::Ok},
      {"leave cancel", [&] { exitBtn.onClick(); }, AC::LVL_EXIT_BTN_DIALOG, Way::Cancel},
      {"leave bg", [&] { exitBtn.onClick(); }, AC::LVL_EXIT_BTN_DIALOG, Way::Bg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance::GET().gameData.scene = ScenesTracker::LEVELS_GAME;
    // Opening a dialog leaves this flag on, so each row clears it first; otherwise the check after
    // opening would pass on the previous row's value.
    LvlStartSlowdown::disabled = false;
    c.open();
    frame();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(LvlStartSlowdown::disabled);
    InfoDialogController2* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(comms().openedNow.count(c.kind));
    switch (c.way) {
      case Way::Ok: dialog->onOkClick(); break;
      case Way::Cancel: dialog->onCancelClick(); break;
      case Way::Bg: dialog->onBgClick(); break;
      // This replaces the scene without going through the recording loader, so loadedScenes stays
      // empty for the check after the loop.
      case Way::SceneEnd: eng::SceneManager::loadEmpty("test"); break;
    }
    frame();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // The physics step is restored together with the time scale; a scale of 1 with a step still at
    // 0 would leave the game half frozen.
    EXPECT_EQ(eng::Time::fixedDeltaTime(), TimeController::fixedDeltaBase);
    EXPECT_TRUE(openDialog() == nullptr);
  }
  EXPECT_TRUE(loadedScenes.empty()) << "cancelling or closing never leaves the level";
}

TEST_F(LevelsFlowTest, TankLevelOutsideALevelDoesNotFreeze) {
  Instance::GET().gameData.scene = ScenesTracker::LEVELS_MENU;
  // The same button that freezes a level leaves the clock and the start slowdown alone here,
  // because the current scene is the menu.
  LvlBtnController().onLvlBtnClick();
  frame();
  EXPECT_NE(openDialog(), nullptr);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FALSE(LvlStartSlowdown::disabled);
}

TEST_F(LevelsFlowTest, TheTankLevelInfoHasOnlyOkAndClosesOnTheBackground) {
  for (const char* scene : {ScenesTracker::LEVELS_GAME, ScenesTracker::LEVELS_MENU}) {
    SCOPED_TRACE(scene);
    Instance::GET().gameData.scene = scene;
    // The controller is a temporary that is gone at the end of this line, so the dialog has to
    // open and close without it.
    LvlBtnController().onLvlBtnClick();
    frame();
    InfoDialogController2* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The button must exist and be inactive: it is hidden, not left out of the dialog.
    ASSERT_TRUE(dialog->cancelBtn);
    EXPECT_FALSE(dialog->cancelBtn->gameObject().activeSelf()) << "no Cancel button";
    EXPECT_TRUE(dialog->canCloseByBgClick);
    dialog->onBgClick();
    frame();
    EXPECT_TRUE(openDialog() == nullptr);
  }
}

TEST_F(LevelsFlowTest, FinishedDialogFillTimeFollowsTheGains) {
  struct Case {
    int res;
    int tech;
    float fill;
  };
  // The larger gain decides, not the sum: below 10 gives 1.1 s, 10 to 14 gives 1.5 s, and 15 or
  // more gives 2 s. So 14 and 14 stay at 1.5 although they add up to 28, while 14 and 15 take 2.
  for (const Case& c : {Case{12, 9, 1.5f}, Case{9, 9, 1.1f}, Case{20, 3, 2.0f}, Case{14, 14, 1.5f}, Case{10, 0, 1.5f},
                        Case{0, 15, 2.0f}, Case{0, 0, 1.1f}, Case{0, 10, 1.5f}, Case{9, 10, 1.5f}, Case{10, 9, 1.5f},
                        Case{15, 0, 2.0f}, Case{14, 15, 2.0f}, Case{15, 14, 2.0f}})
    EXPECT_EQ(LvlFinishedDialogUpdater::calcFillTime(c.res, c.tech), c.fill) << c.res << ", " << c.tech;
}

TEST_F(LevelsFlowTest, FinishedDialogCountsTheGainsUp) {
  player().requestedLvl = 6;
  player().onLvlResources = 12;
  player().onLvlTechnology = 9;
  InfoDialogController2* dialog = LvlFinishedDialogUpdater::show();
  ASSERT_NE(dialog, nullptr);
  player().onLvlResources = player().onLvlTechnology = 0;  // the hub start clears them next
  // A frame of zero length fills in the text without moving the count, so it shows + 0 for both.
  frame(0.0f);
  EXPECT_TRUE(comms().openedNow.count(AC::LVL_FINISHED));
  EXPECT_EQ(dialog->textView->text, "Level 6 finished!\n\nResources: + 0\nTechnology: + 0");
  // Fill time 1.5 s: half-way shows half of each, truncated.
  frames(3, 0.25f);
  EXPECT_EQ(dialog->textView->text, "Level 6 finished!\n\nResources: + 6\nTechnology: + 4");
  // This brings the total to 1.75 s, past the fill time, and the numbers must stop at 12 and 9
  // instead of running over.
  frames(4, 0.25f);
  EXPECT_EQ(dialog->textView->text, "Level 6 finished!\n\nResources: + 12\nTechnology: + 9");
  dialog->onBgClick();
  frame();
  EXPECT_FALSE(comms().openedNow.count(AC::LVL_FINISHED));
}

TEST_F(LevelsFlowTest, StartSlowdownFreezesThenWindsTheClockUp) {
  // The clock is stopped beforehand so that the reset made by adding the component can be seen.
  Instance::GET().timeController.stopAllTime();
  auto* slowdown = scene().createObject("slowdown")->addComponent<LvlStartSlowdown>();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "created: the time controller is reset";
  frame();
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.0f);
  // The wait has to run on real time, since the game's own time stands still at scale 0. These
  // frames make 1.25 s, one frame short of the end.
  frames(5, 0.25f);
  EXPECT_EQ(slowdown->stage, LvlStartSlowdown::Stage::Waiting);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  // The player is moved just before the wait ends, which shows that the bubble takes the position
  // at that moment and not the one at creation.
  player().x = 310.0f;
  player().y = 620.0f;
  frame(0.25f);  // 1.5 s of real time: "Go!"
  EXPECT_EQ(slowdown->stage, LvlStartSlowdown::Stage::Raising);
  ASSERT_EQ(scene().findComponents<Bubble2>().size(), 1u);
  Bubble2* go = scene().findComponents<Bubble2>().front();
  EXPECT_EQ(go->text, "Go!");
  EXPECT_EQ(go->lifetimeMax, 1.5f);
  EXPECT_EQ(go->transform().position().x, 310.0f);
  EXPECT_NEAR(go->transform().position().y, 620.0f + 62.0f, 1e-3f) << "one cell above the player";
  // Drawn at the plain bubble's size and shadow.
  Bubble2* plain = Bubble2::create(0.0f, 0.0f, eng::Color::white(), "x", 1.0f);
  ASSERT_NE(plain, nullptr);
  ASSERT_TRUE(go->textView && plain->textView);
  EXPECT_EQ(go->textView->fontSize, plain->textView->fontSize);
  EXPECT_EQ(go->textView->shadowOffset, plain->textView->shadowOffset);
  EXPECT_EQ(go->transform().localScale(), plain->transform().localScale());
  eng::destroy(&plain->gameObject());
  // The scale rises by 2 per real second, so 0.125 s gives 0.25, and the physics step follows it:
  // 0.02 * 0.25 = 0.005. Full speed comes after 0.5 s. Steps of 0.125 are exact in binary, which
  // allows the comparisons for equality.
  frame(0.125f);
  EXPECT_EQ(eng::Time::timeScale(), 0.25f);
  EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.005f);
  frames(2, 0.125f);
  EXPECT_EQ(eng::Time::timeScale(), 0.75f);
  frame(0.125f);
  EXPECT_EQ(slowdown->stage, LvlStartSlowdown::Stage::Finished);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LevelsFlowTest, StartSlowdownKeepsOffTheClockWhenDisabledAndRestoresItWhenCut) {
  auto* object = scene().createObject("slowdown");
  auto* slowdown = object->addComponent<LvlStartSlowdown>();
  frames(3, 0.1f);
  LvlStartSlowdown::disabled = true;
  // The slowdown would hold the clock at 0 while waiting, so a scale of 0.5 reveals any write it
  // makes while disabled.
  eng::Time::setTimeScale(0.5f);
  // Three seconds are well past the 1.5 s wait, yet the stage must not advance while the flag is
  // on.
  frames(30, 0.1f);
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
  EXPECT_EQ(slowdown->stage, LvlStartSlowdown::Stage::Waiting);
  // Enabled again before it is destroyed, still in its waiting stage: removing it then must hand
  // back a running clock, or the game would stay frozen.
  LvlStartSlowdown::disabled = false;
  eng::Time::setTimeScale(0.0f);
  eng::destroy(object);
  frame();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(LevelsFlowTest, RemainsCounterPopsOnEachKillAndSettlesOnDone) {
  player().enemiesOnLlvRemains = 3;
  eng::GameObject* status = eng::instantiate("prefabs/Canvas Lvl Status", scene());
  ASSERT_NE(status, nullptr);
  auto* printer = status->findChild("bar/remains")->getComponent<LvlRemainsPrinter>();
  ASSERT_NE(printer, nullptr);
  const eng::Transform& icon = status->findChild("bar/remains/icon")->transform();
  player().enemiesOnLlvRemains = 2;  // a change in the first two frames shows, without a pop
  frames(2, 0.05f);
  EXPECT_EQ(printer->count->text, "2");
  EXPECT_FALSE(status->findChild("bar/remains/done")->activeInHierarchy()) << "no done mark while enemies remain";
  EXPECT_TRUE(status->findChild("bar/remains/icon")->activeInHierarchy());
  EXPECT_EQ(icon.localScale().x, 1.0f);

  player().enemiesOnLlvRemains = 1;
  float peak = 1.0f;
  // 4 per second in frames of 0.05 s: up by 0.2 a frame to 1.9, then down by 0.2 to 1.
  const float popped[] = {1.2f, 1.4f, 1.6f, 1.8f, 1.9f, 1.7f, 1.5f, 1.3f, 1.1f, 1.0f};
  // The first ten frames are matched with the table, and the other ten show that the icon rests at
  // 1 and does not pop again for the same kill.
  for (int i = 0; i < 20; ++i) {
    frame(0.05f);
    peak = std::max(peak, icon.localScale().x);
    if (i < 10) {
      EXPECT_NEAR(icon.localScale().x, popped[i], 1e-4f) << "frame " << i + 1;
    }
  }
  EXPECT_EQ(printer->count->text, "1");
  EXPECT_NEAR(peak, LvlRemainsPrinter::POP_SCALE, 1e-4f);
  EXPECT_EQ(icon.localScale().x, 1.0f) << "back to normal";

  player().enemiesOnLlvRemains = 0;
  frame(0.05f);
  const eng::GameObject* done = status->findChild("bar/remains/done");
  EXPECT_TRUE(done->activeInHierarchy());
  EXPECT_FALSE(status->findChild("bar/remains/icon")->activeInHierarchy());
  EXPECT_FALSE(status->findChild("bar/remains/count")->activeInHierarchy());
  // The done mark comes in large and faint: after one frame it is still above 2.5 times its size
  // and below 0.4 opacity. Forty more frames, 2 s, bring both to exactly 1.
  EXPECT_GT(done->transform().localScale().x, 2.5f);
  EXPECT_LT(printer->done->color.a, 0.4f);
  frames(40, 0.05f);
  EXPECT_EQ(done->transform().localScale().x, 1.0f);
  EXPECT_EQ(printer->done->color.a, 1.0f);
}

TEST_F(LevelsFlowTest, RemainsCounterStaysStillOnlyThroughItsFirstTwoFrames) {
  struct Case {
    int changeOnFrame;
    bool pops;
  };
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.changeOnFrame);
    player().enemiesOnLlvRemains = 3;
    eng::GameObject* status = eng::instantiate("prefabs/Canvas Lvl Status", scene());
    ASSERT_NE(status, nullptr);
    const eng::Transform& icon = status->findChild("bar/remains/icon")->transform();
    // The change is made just before the frame it is named for: for 3, two frames run first and
    // the third is the one that sees it. For 1, no frame runs before it.
    frames(c.changeOnFrame - 1, 0.05f);
    player().enemiesOnLlvRemains = 2;
    float peak = 1.0f;
    for (int i = 0; i < 10; ++i) {
      frame(0.05f);
      peak = std::max(peak, icon.localScale().x);
    }
    EXPECT_EQ(peak > 1.0f, c.pops) << peak;
    // Each row needs a counter of its own, because the two still frames are counted from its
    // creation.
    eng::destroy(status);
    frame();
  }
}

TEST_F(LevelsFlowTest, PlayerWatcherOpensTheDeathDialogOnceAndSlowsTheWorldAfterARevival) {
  std::vector<LvlsGamePlayerResp::OnResp> opened;
  // The opener is replaced so that no real dialog is shown; each call only stores the callback
  // that reports the revival.
  LvlsGamePlayerResp::destroyedDialogOpener() = [&](LvlsGamePlayerResp::OnResp onResp) { opened.push_back(onResp); };
  scene().createObject("watcher")->addComponent<LvlsGamePlayerResp>();
  player().hp = 0.0f;
  // Looking starts after 1 s, the dialog comes a second after the death is seen.
  frames(9, 0.2f);
  EXPECT_TRUE(opened.empty());
  frames(3, 0.2f);
  ASSERT_EQ(opened.size(), 1u);
  frames(20, 0.2f);
  EXPECT_EQ(opened.size(), 1u) << "once per death";

  // The player is given health before the callback is called, so that watching resumes on a living
  // player and not on the old death.
  player().hp = 100.0f;
  opened.front()();
  TimeController& time = Instance::GET().timeController;
  // The slowdown is not there after the first frame but after the second. It then sets the world
  // to 0.25 for 2 s while the player's own target stays at 1.
  frame();
  EXPECT_EQ(time.scaleTarget, 1.0f);
  frame();
  EXPECT_EQ(time.scaleTarget, 0.25f);
  EXPECT_EQ(time.playerScaleUnscaledTarget, 1.0f);
  EXPECT_EQ(time.remains, 2.0f);

  player().hp = 0.0f;
  frames(12, 0.2f);
  EXPECT_EQ(opened.size(), 2u) << "watching again after the revival";
  // The stored function refers to the local list above, so it is taken out before that list goes
  // away.
  LvlsGamePlayerResp::destroyedDialogOpener() = nullptr;
}

}  // namespace
