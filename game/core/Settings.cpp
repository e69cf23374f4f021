/*
 * Keeps the options in static fields and copies them to and from the global key-value store.
 * initIfNot loads them once, and the setters change a field and save at once. Call initIfNot
 * before a setter: save writes all five stored options, so values not yet loaded would be
 * overwritten with the defaults in memory.
 */
#include "game/core/Settings.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LaunchOptions.h"

void Settings::initIfNot() {
  // Later calls return here, so changes made in memory since the first load are kept.
  if (inited) return;
  auto& store = eng::KeyValueStore::global();
  tracksOnAntoherLifetime = store.getFloat("tracksOnAntoherLifetime", 5.0f);
  tracksOnPlayerLifetime = store.getFloat("tracksOnPlayerLifetime", 6.0f);
  secondaryParticles = store.getFloat("secondaryParticles", 1.0f);
  // The flag is stored as a float, and only exactly 1 reads as on; the key and type must match
  // those in save.
  soundsEnabled = store.getFloat("soundsEnabled", 1.0f) == 1.0f;
  showDamage = store.getInt("showDamage", 1) == 1;
  // Development switches come only from the command line (--debug).
  isGod = eng::LaunchOptions::debugSwitch("god");
  isGhost = eng::LaunchOptions::debugSwitch("ghost");
  noWar = eng::LaunchOptions::debugSwitch("nowar");
  showFps = eng::LaunchOptions::debugSwitch("fps");
  inited = true;
}

void Settings::save() {
  auto& store = eng::KeyValueStore::global();
  store.setFloat("tracksOnAntoherLifetime", tracksOnAntoherLifetime);
  store.setFloat("tracksOnPlayerLifetime", tracksOnPlayerLifetime);
  store.setFloat("secondaryParticles", secondaryParticles);
  store.setFloat("soundsEnabled", soundsEnabled ? 1.0f : 0.0f);
  store.setInt("showDamage", showDamage ? 1 : 0);
  store.save();
}

void Settings::setShowDamage(bool value) {
  showDamage = value;
  save();
}

void Settings::setSoundsEnabled(bool value) {
  soundsEnabled = value;
  save();
}

void Settings::setMusicEnabled(bool value) {
  musicEnabled = value;
  save();
}

void Settings::setSecondaryParticles(float value) {
  secondaryParticles = value;
  save();
}

// A zero lifetime for the other tracks is also what isLowTracks tests, so changing it to a small
// positive number would make that check fail.
void Settings::setTracksLow() {
  tracksOnAntoherLifetime = 0.0f;
  tracksOnPlayerLifetime = 4.0f;
  save();
}

void Settings::setTracksMax() {
  tracksOnAntoherLifetime = 5.0f;
  tracksOnPlayerLifetime = 6.0f;
  save();
}

void Settings::reset() {
  isGhost = isGod = noWar = showFps = hideControlCircle = false;
  tracksOnAntoherLifetime = 5.0f;
  tracksOnPlayerLifetime = 6.0f;
  secondaryParticles = 1.0f;
  soundsEnabled = true;
  musicEnabled = false;
  showDamage = true;
  textsOnBuildings = true;
  // Clearing the flag lets the next initIfNot read the store and the command line again, replacing
  // these values.
  inited = false;
}
