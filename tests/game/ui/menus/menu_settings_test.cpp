// The settings dialog: its button's press delay, its five switches (label, option, store,
// click sound), and closing it by the background or the close button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/menus/SettingsListeners.h"
#include "game/ui/menus/menu_fixture.h"

namespace {

// The name of the instance in the scene, not of the prefab; openDialog and the closing checks look
// the dialog up by it.
constexpr const char* kDialog = "Canvas Settings(Clone)";

class MenuSettingsTest : public MenuFixture {
 protected:
  // The dialog as its button opens it, once the button's delay has passed.
  eng::GameObject* openDialog() {
    // Each call makes a new button. The result is null when no dialog appeared, so callers assert
    // on it.
    eng::GameObject* button = scene().createObject("settings button");
    // With no wait the press counts at once; the real delay has its own test below.
    button->addComponent<SettingsClickListener>()->delay.timeToCanPressed = 0.0f;
    button->getComponent<SettingsClickListener>()->onSettingsClicked();
    frame();
    return eng::findObject(kDialog);
  }
};

// One switch of the dialog. The on text goes with isOn returning true, whatever that means for the
// option: for tracks, true is the low setting and reads TRACKS: MIN.
struct SwitchCase {
  const char* button;
  const char* label;
  // A function rather than a value, because the option is read again before the click, after it
  // and after the restart.
  bool (*isOn)();
  const char* on;
  const char* off;
  // When false, the option must come back as false after a restart, whatever the click had set.
  bool keptAfterRestart;
};

bool damageOn() { return Settings::showDamage; }
bool musicOn() { return Settings::musicEnabled; }
bool particlesOn() { return Settings::isSecondaryParticlesEnabled(); }
bool soundsOn() { return Settings::soundsEnabled; }
bool tracksLow() { return Settings::isLowTracks(); }

const SwitchCase kSwitches[] = {
    {"Button damage", "Text button damage", damageOn, "DAMAGE: SHOW", "DAMAGE: HIDE", true},
    {"Button music", "Text button music", musicOn, "MUSIC: ON", "MUSIC: OFF", false},
    {"Button particles", "Text button particles", particlesOn, "PARTICLES: ALL", "PARTICLES: MIN", true},
    {"Button sounds", "Text button sounds", soundsOn, "SOUNDS: ON", "SOUNDS: OFF", true},
    {"Button tracks", "Text button tracks", tracksLow, "TRACKS: MIN", "TRACKS: ALL", true},
};

TEST_F(MenuSettingsTest, EachSwitchFlipsItsOptionShowsItAndStoresIt) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.button);
    // The store isn't emptied between rounds, so this also reads back what the earlier switches
    // stored.
    restart();
    eng::GameObject* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string button = std::string("panel/") + c.button;
    const std::string label = button + "/" + c.label;
    // Read rather than assumed, so the round holds whichever way the option starts.
    const bool before = c.isOn();
    EXPECT_EQ(textAt(*dialog, label), before ? c.on : c.off);
    click(*dialog, button);
    EXPECT_EQ(c.isOn(), !before);
    EXPECT_EQ(textAt(*dialog, label), before ? c.off : c.on);

    restart();
    // Music starts off and the click turns it on, yet false is expected here; the others must keep
    // the clicked value.
    EXPECT_EQ(c.isOn(), c.keptAfterRestart ? !before : false) << "after a restart";
    // openDialog finds its dialog by name, so the old one must be gone before the next round.
    eng::destroy(dialog);
    frame();
  }
  // Every switch touched only its own option.
  EXPECT_FALSE(Settings::showDamage);
  EXPECT_FALSE(Settings::musicEnabled);
  EXPECT_EQ(Settings::secondaryParticles, 0.0f);
  EXPECT_FALSE(Settings::soundsEnabled);
  // Low tracks aren't zero for both: 0 here but 4 for the player, against 5 and 6 when all are
  // shown.
  EXPECT_EQ(Settings::tracksOnAntoherLifetime, 0.0f);
  EXPECT_EQ(Settings::tracksOnPlayerLifetime, 4.0f);
}

TEST_F(MenuSettingsTest, TracksLowReadsMinAndAClickBringsAllBack) {
  // Set before the dialog opens, so its first label has to come from the option and not from a
  // click.
  Settings::setTracksLow();
  eng::GameObject* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  const std::string button = "panel/Button tracks";
  EXPECT_EQ(textAt(*dialog, button + "/Text button tracks"), "TRACKS: MIN");
  click(*dialog, button);
  EXPECT_EQ(textAt(*dialog, button + "/Text button tracks"), "TRACKS: ALL");
  EXPECT_EQ(Settings::tracksOnAntoherLifetime, 5.0f);
  EXPECT_EQ(Settings::tracksOnPlayerLifetime, 6.0f);
}

TEST_F(MenuSettingsTest, SwitchingSoundsOffIsSilentAndOnClicks) {
  eng::GameObject* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  // Opening the dialog clicks too, so the count is compared with this one rather than with zero.
  const int beforeOff = clicks.audible();
  click(*dialog, "panel/Button sounds");
  EXPECT_FALSE(Settings::soundsEnabled);
  // A click played after the option went off is logged but not counted as audible, so the count
  // must stay. Switching on is heard only if the option changes before the sound plays.
  EXPECT_EQ(clicks.audible(), beforeOff) << "switching off";
  click(*dialog, "panel/Button sounds");
  EXPECT_TRUE(Settings::soundsEnabled);
  EXPECT_EQ(clicks.audible(), beforeOff + 1) << "switching on";
}

TEST_F(MenuSettingsTest, OtherSwitchesClickBeforeTheirChange) {
  Settings::setSoundsEnabled(true);
  eng::GameObject* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  for (const SwitchCase& c : kSwitches) {
    // This switch would turn the sounds off midway, and its click has the test above.
    if (std::string(c.button) == "Button sounds") continue;
    SCOPED_TRACE(c.button);
    // Counts every logged click, heard or not: one press must give exactly one.
    const size_t before = clicks.clicks.size();
    click(*dialog, std::string("panel/") + c.button);
    EXPECT_EQ(clicks.clicks.size(), before + 1);
  }
}

TEST_F(MenuSettingsTest, MusicIsOffAtEveryStart) {
  Settings::setMusicEnabled(true);
  restart();
  EXPECT_FALSE(Settings::musicEnabled);
}

TEST_F(MenuSettingsTest, ATapWithinTheButtonsFirstTenthOpensNothing) {
  eng::GameObject* button = scene().createObject("settings button");
  auto* listener = button->addComponent<SettingsClickListener>();
  // The first tap comes at 0.05 s and is refused. By 0.11 s the tenth has passed and still nothing
  // is open, so an early tap is dropped, not kept for later. Only a new tap opens the dialog.
  frame(0.05f);
  listener->onSettingsClicked();
  frame(0.06f);
  EXPECT_EQ(eng::findObject(kDialog), nullptr);
  // A refused tap is silent too.
  EXPECT_TRUE(clicks.calls.empty());
  listener->onSettingsClicked();
  frame();
  EXPECT_NE(eng::findObject(kDialog), nullptr);
  EXPECT_EQ(clicks.calls.size(), 1u);
}

TEST_F(MenuSettingsTest, OpenDialogIsRecordedAndBothWaysCloseIt) {
  for (const char* closer : {"bg", "panel/close"}) {
    SCOPED_TRACE(closer);
    eng::GameObject* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::SETTINGS));
    const size_t before = clicks.clicks.size();
    click(*dialog, closer);
    // The dialog is looked up only after a frame has run, as its removal need not be complete
    // within the click.
    frame();
    EXPECT_EQ(eng::findObject(kDialog), nullptr);
    // The record must go with the dialog; left behind, it would make the second round's check for
    // it pass without proof.
    EXPECT_FALSE(comms().openedNow.count(ActiveCommunications::SETTINGS));
    EXPECT_EQ(clicks.clicks.size(), before + 1);
  }
}

}  // namespace
