// The player's options as the store holds them: five names without the record's prefix,
// their types, defaults and decoding.
#include "game/core/Settings.h"

#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "game/core/BuildConfig.h"
#include "support/TempDir.h"

namespace {

// Settings keeps its values in statics and the store is a global, so both outlive a test. Each
// test therefore gets a temp directory of its own and resets both on the way in and on the way
// out.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::reset();
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
  }
  void TearDown() override {
    Settings::reset();
    // Takes the global store off this test's file while the directory still exists: gtest runs
    // TearDown before the fixture's members are destroyed.
    eng::KeyValueStore::resetGlobal();
  }
  // A new process on the same store.
  void restart() {
    // Without the reset, initIfNot() would find inited still set and keep the old values, so the
    // store would not be read again.
    Settings::reset();
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    Settings::initIfNot();
  }
  static eng::KeyValueStore& store() { return eng::KeyValueStore::global(); }

  TempDir dir;
};

TEST_F(SettingsTest, AFirstStartHasEverythingOnButMusic) {
  Settings::initIfNot();
  EXPECT_TRUE(Settings::inited);
  EXPECT_EQ(Settings::tracksOnAntoherLifetime, 5.0f);
  EXPECT_EQ(Settings::tracksOnPlayerLifetime, 6.0f);
  EXPECT_EQ(Settings::secondaryParticles, 1.0f);
  EXPECT_TRUE(Settings::isSecondaryParticlesEnabled());
  EXPECT_FALSE(Settings::isLowTracks());
  EXPECT_TRUE(Settings::soundsEnabled);
  EXPECT_FALSE(Settings::musicEnabled);
  EXPECT_TRUE(Settings::showDamage);
  EXPECT_TRUE(Settings::textsOnBuildings);
  EXPECT_FALSE(Settings::isGod || Settings::isGhost || Settings::noWar || Settings::showFps ||
               Settings::hideControlCircle);
  EXPECT_FALSE(store().hasKey("soundsEnabled")) << "reading writes nothing";
}

TEST_F(SettingsTest, ResetGoesBackToTheDefaultsAndTheReleaseEdition) {
  // Each field is first moved off its default, so a field that reset() left out would fail below.
  Settings::isGhost = Settings::isGod = Settings::noWar = Settings::showFps = Settings::hideControlCircle = true;
  Settings::tracksOnAntoherLifetime = 1.0f;
  Settings::tracksOnPlayerLifetime = 2.0f;
  Settings::secondaryParticles = 0.0f;
  Settings::soundsEnabled = Settings::showDamage = Settings::textsOnBuildings = false;
  Settings::musicEnabled = Settings::inited = true;
  Settings::reset();
  EXPECT_FALSE(Settings::isGhost || Settings::isGod || Settings::noWar || Settings::showFps ||
               Settings::hideControlCircle);
  EXPECT_EQ(Settings::tracksOnAntoherLifetime, 5.0f);
  EXPECT_EQ(Settings::tracksOnPlayerLifetime, 6.0f);
  EXPECT_EQ(Settings::secondaryParticles, 1.0f);
  EXPECT_TRUE(Settings::soundsEnabled && Settings::showDamage && Settings::textsOnBuildings);
  EXPECT_FALSE(Settings::musicEnabled || Settings::inited);

  // These flags are statics as well. The test ends by resetting them, so later tests see both true
  // again.
  BuildConfig::IS_FULL_RELEASE = false;
  BuildConfig::IS_LEVELS = false;
  BuildConfig::reset();
  EXPECT_TRUE(BuildConfig::IS_FULL_RELEASE);
  EXPECT_TRUE(BuildConfig::IS_LEVELS);
}

TEST_F(SettingsTest, StoredValuesDecode) {
  // A switch is on only at exactly 1: 0.5, 0.999, 1.5, 2 and -1 all decode as off. The particle
  // amount itself is kept as stored, so 2.0 reads back as 2.0 while isSecondaryParticlesEnabled()
  // is false.
  struct Case {
    float sounds;
    int damage;
    float particles;
    bool soundsOn, damageOn, particlesOn;
  };
  const Case cases[] = {
      {1.0f, 1, 1.0f, true, true, true},        {0.0f, 0, 0.0f, false, false, false},
      {0.5f, 2, 0.5f, false, false, false},     {1.5f, -1, 2.0f, false, false, false},
      {0.999f, 0, 0.999f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sounds << " " << c.damage << " " << c.particles);
    store().setFloat("soundsEnabled", c.sounds);
    store().setInt("showDamage", c.damage);
    store().setFloat("secondaryParticles", c.particles);
    // 2.5 and 3.5 differ from the defaults of 5 and 6, so falling back to a default would be
    // noticed.
    store().setFloat("tracksOnAntoherLifetime", 2.5f);
    store().setFloat("tracksOnPlayerLifetime", 3.5f);
    // Written out before restart() opens the same file anew.
    store().save();
    restart();
    EXPECT_EQ(Settings::soundsEnabled, c.soundsOn);
    EXPECT_EQ(Settings::showDamage, c.damageOn);
    EXPECT_EQ(Settings::secondaryParticles, c.particles);
    EXPECT_EQ(Settings::isSecondaryParticlesEnabled(), c.particlesOn);
    EXPECT_EQ(Settings::tracksOnAntoherLifetime, 2.5f);
    EXPECT_EQ(Settings::tracksOnPlayerLifetime, 3.5f);
  }
  // Read once per process: a later change in the store is not seen.
  store().setFloat("tracksOnPlayerLifetime", 9.0f);
  // inited is still true from the last restart(), so this call leaves 3.5 in place although the
  // store now holds 9.
  Settings::initIfNot();
  EXPECT_EQ(Settings::tracksOnPlayerLifetime, 3.5f);
}

TEST_F(SettingsTest, ChoicesAreStoredUnderTheirNamesAndSurviveARestart) {
  Settings::initIfNot();
  // Low tracks means 0 for the first lifetime and 4 for the player's, as the stored values below
  // show.
  Settings::setTracksLow();
  EXPECT_TRUE(Settings::isLowTracks());
  Settings::setSoundsEnabled(false);
  Settings::setShowDamage(false);
  Settings::setSecondaryParticles(0.0f);
  Settings::setMusicEnabled(true);
  eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));  // saved at once
  // No setter here writes -1, so a missing key shows up as the fallback instead of passing for a
  // stored value.
  EXPECT_EQ(store().getFloat("tracksOnAntoherLifetime", -1.0f), 0.0f);
  EXPECT_EQ(store().getFloat("tracksOnPlayerLifetime", -1.0f), 4.0f);
  EXPECT_EQ(store().getFloat("secondaryParticles", -1.0f), 0.0f);
  EXPECT_EQ(store().getFloat("soundsEnabled", -1.0f), 0.0f);
  EXPECT_EQ(store().getInt("showDamage", -1), 0);
  // The music choice leaves no key behind, which is why it is off again after the restart below.
  EXPECT_FALSE(store().hasKey("musicEnabled"));
  EXPECT_FALSE(store().hasKey("lvls_soundsEnabled"));

  restart();
  EXPECT_TRUE(Settings::isLowTracks());
  EXPECT_EQ(Settings::tracksOnPlayerLifetime, 4.0f);
  EXPECT_FALSE(Settings::soundsEnabled);
  EXPECT_FALSE(Settings::showDamage);
  EXPECT_FALSE(Settings::isSecondaryParticlesEnabled());
  EXPECT_FALSE(Settings::musicEnabled) << "music is off at every start";

  // The second half switches everything back, proving that the setters replace values already in
  // the store and not just fill in absent ones.
  Settings::setTracksMax();
  Settings::setSoundsEnabled(true);
  Settings::setShowDamage(true);
  Settings::setSecondaryParticles(1.0f);
  eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
  EXPECT_EQ(store().getFloat("tracksOnAntoherLifetime", -1.0f), 5.0f);
  EXPECT_EQ(store().getFloat("tracksOnPlayerLifetime", -1.0f), 6.0f);
  EXPECT_EQ(store().getFloat("soundsEnabled", -1.0f), 1.0f);
  EXPECT_EQ(store().getInt("showDamage", -1), 1);
  EXPECT_EQ(store().getFloat("secondaryParticles", -1.0f), 1.0f);
}

}  // namespace
