// The reward message when the player is back at base after finishing a level: the gains
// count up from 0 while the dialog is open, quicker for small gains.
#pragma once

#include <string>

class InfoDialogController2;

class LvlFinishedDialogUpdater {
 public:
  static constexpr float FILL_TIME = 2.0f;
  static constexpr float FILL_TIME_SMALL = 1.5f;  // both gains 14 or less
  static constexpr float FILL_TIME_TINY = 1.1f;   // both gains below 10

  LvlFinishedDialogUpdater(int lvl, int resources, int technology);

  int lvl;
  int resources;
  int technology;
  float elapsed = 0.0f;
  float fillTime;

  // Opens the dialog for the player's level and the gains it holds now, so the hub start
  // may clear them right after.
  static InfoDialogController2* show();
  static float calcFillTime(int resources, int technology);

  // The text after `elapsed` seconds.
  std::string text() const;
  bool filled() const { return elapsed >= fillTime; }
};
