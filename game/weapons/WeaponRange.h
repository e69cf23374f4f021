// Shared attack distances in world points. The levels edition reaches one cell further;
// read per call so both editions can run in one process.
#pragma once

class WeaponRange {
 public:
  static float PLAYER_SHOOTING_MINE();
  static float MEDIUM();
  static float MEDIUM_PLUS();
  static float MINES();
  static float LARGE();
  static float EXTRA_LARGE();
};
