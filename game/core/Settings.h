// The player's options (five of them stored) and the development switches.
#pragma once

class Settings {
 public:
  static inline bool isGhost = false;
  static inline bool isGod = false;
  static inline bool noWar = false;
  static inline bool showFps = false;
  static inline bool hideControlCircle = false;
  static inline float tracksOnAntoherLifetime = 5.0f;
  static inline float tracksOnPlayerLifetime = 6.0f;
  static inline float secondaryParticles = 1.0f;
  static inline bool soundsEnabled = true;
  static inline bool musicEnabled = false;
  static inline bool showDamage = true;
  static inline bool textsOnBuildings = true;
  static inline bool inited = false;

  static void initIfNot();
  static void save();
  static void setShowDamage(bool value);
  static void setSoundsEnabled(bool value);
  static void setMusicEnabled(bool value);
  static void setSecondaryParticles(float value);
  static void setTracksLow();
  static void setTracksMax();
  static bool isLowTracks() { return tracksOnAntoherLifetime == 0.0f; }
  static bool isSecondaryParticlesEnabled() { return secondaryParticles == 1.0f; }

  // Back to a first start's values without reading the store (tests).
  static void reset();
};
