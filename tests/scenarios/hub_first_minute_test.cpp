// A new player's first minute in the hub, played through the real scene: the arrow shows
// the way to the entrance until a level is started, the gear opens the settings where music
// can be switched on (and then plays), and Escape closes what is open or asks to quit.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/LvlsEntranceGuide.h"
#include "game/presentation/MusicController.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "scenarios/SceneRun.h"

namespace {

// Plays the hub as a player would, through simulated taps and key presses, and judges the result
// by the scene's objects, the open dialogs and the stored keys. Objects are looked up by their
// names in the scene, so renaming one there breaks these tests.
class HubFirstMinute : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    MusicController::resetForTests();
  }
  void TearDown() override {
    MusicController::resetForTests();
    SceneRun::TearDown();
  }

  void openHub() {
    eng::SceneManager::loadScene("Levels_MenuScene");
    frames(30);
  }
  static eng::GameObject* find(const char* name) {
    eng::Scene* scene = eng::SceneManager::activeScene();
    return scene ? scene->find(name) : nullptr;
  }
  // Aims at the centre of the object's rectangle on screen, so it works at whatever size the
  // layout takes. Press and release fall in different frames, so the interface sees both. A failed
  // ASSERT leaves only tap(), and the test goes on.
  static void tap(const char* name) {
    eng::GameObject* o = find(name);
    ASSERT_NE(o, nullptr) << name;
    const eng::Vec2 at = o->getComponent<eng::ui::RectTransform>()->screenRect().center();
    eng::Input::pointerDown(0, at);
    frames(1);
    eng::Input::pointerUp(0, at);
    frames(2);
  }
  // The key is let go again so that the next call counts as a new press.
  static void pressEscape() {
    eng::Input::setKey(eng::Key::Escape, true);
    frames(1);
    eng::Input::setKey(eng::Key::Escape, false);
    frames(2);
  }
  static bool open(int kind) { return Instance::GET().activeCommunications.openedNow.count(kind) > 0; }
  // False also when the guide or its arrow is not in the scene, or when a parent is inactive.
  static bool arrowShown() {
    eng::GameObject* guide = find("guide");
    eng::GameObject* arrow = guide ? guide->findChild("arrow") : nullptr;
    return arrow && arrow->activeInHierarchy();
  }
};

TEST_F(HubFirstMinute, TheArrowPointsTheWayUntilALevelIsStarted) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(width);
    // The size is set before the hub loads, so the scene is laid out for it from its first frame,
    // once in landscape and once in portrait.
    eng::Screen::setSize(width, height);
    openHub();
    ASSERT_TRUE(arrowShown()) << "a new player is shown the way";
    const eng::Rect arrow = find("guide")->findChild("arrow")->getComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GE(arrow.x, 0.0f);
    EXPECT_LE(arrow.xMax(), static_cast<float>(width));
    EXPECT_GE(arrow.y, 0.0f);
    EXPECT_LE(arrow.yMax(), static_cast<float>(height));
    // The entrance stands straight ahead of the start, so the arrow is above the tank.
    EXPECT_GT(arrow.center().y, static_cast<float>(height) * 0.5f);
    EXPECT_NEAR(arrow.center().x, static_cast<float>(width) * 0.5f, 60.0f);
    // Off screen ahead: the arrow, drawn pointing up, is not turned.
    EXPECT_NEAR(find("guide")->findChild("arrow")->transform().localRotation(), 0.0f, 0.5f);
    eng::SceneManager::unloadActive();
  }
  // Stores the flag that the next hub reads. The default of 0 in the check below makes a missing
  // key fail it.
  LvlsEntranceGuide::markStarted();
  EXPECT_EQ(eng::KeyValueStore::global().getInt("lvls_first_lvl_started", 0), 1);
  openHub();
  EXPECT_FALSE(arrowShown()) << "once a level has been started";
}

TEST_F(HubFirstMinute, TheGearOpensTheSettingsAndMusicSwitchedOnPlays) {
  openHub();
  ASSERT_FALSE(Settings::musicEnabled) << "music starts off";
  auto* music = eng::SceneManager::activeScene()->findComponent<MusicController>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->playingTrackNum, -1);

  tap("settings");
  ASSERT_TRUE(open(ActiveCommunications::SETTINGS));
  EXPECT_FALSE(arrowShown()) << "out of the way of the dialog";
  tap("Button music");
  EXPECT_TRUE(Settings::musicEnabled);
  EXPECT_EQ(find("Text button music")->getComponent<eng::ui::Text>()->text, "MUSIC: ON");
  // The default of -1 tells a key that was never written from a stored 0 or 1.
  EXPECT_EQ(eng::KeyValueStore::global().getInt("musicEnabled", -1), -1) << "music lasts until the game closes";
  // The track need not start in the frame of the tap, so this waits up to 1200 frames and stops at
  // the first track number that is not negative.
  EXPECT_TRUE(framesUntil(1200, [&] { return music->playingTrackNum >= 0; })) << "a track plays";

  pressEscape();
  EXPECT_FALSE(open(ActiveCommunications::SETTINGS)) << "Escape closes the settings";
  EXPECT_EQ(find("Canvas Settings(Clone)"), nullptr);
}

TEST_F(HubFirstMinute, EscapeWithNothingOpenAsksToQuitAndAgainTakesTheQuestionAway) {
  openHub();
  pressEscape();
  EXPECT_TRUE(open(ActiveCommunications::EXIT));
  // The same key that opened the question must dismiss it, not confirm it, which is why the quit
  // request is checked as well.
  pressEscape();
  EXPECT_FALSE(open(ActiveCommunications::EXIT));
  EXPECT_FALSE(eng::System::quitRequested());
}

}  // namespace
