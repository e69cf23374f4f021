#include "game/GameComponents.h"

void registerGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
}
