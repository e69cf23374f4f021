// The engine's scene names and switching between them.
#pragma once

class ScenesTracker {
 public:
  static constexpr const char* MENU = "MenuScene";
  static constexpr const char* GAME = "GameScene";
  static constexpr const char* MAP = "MapScene";
  static constexpr const char* LEVELS_MENU = "Levels_MenuScene";
  static constexpr const char* LEVELS_GAME = "Levels_GameScene";

  // Each asks the engine to load the scene in place of the current one, at the end of the frame.
  void loadMenu();
  void loadGame();
  void loadMap();
  void loadLevelsMenu();
  void loadLevelsGame();
};
