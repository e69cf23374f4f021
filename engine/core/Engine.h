// The frame loop: 1 input, 2 time, 3 starts, 4 fixed steps (fixedUpdate, physics,
// contacts), 5 update, 6 lateUpdate, 7 destroys and a pending scene load. The backend
// feeds input before and draws after.
#pragma once

namespace eng {

class Engine {
 public:
  static void runFrame(float realDeltaSeconds);
  static void setApplicationPaused(bool paused);
  static bool applicationPaused();
  // Quits as a player would: every destroy hook of the open scene runs.
  static void quit();
  static void requestQuit();
  static bool quitRequested();
  static void reset();
};

}  // namespace eng
