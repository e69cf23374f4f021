/*
 * Passes the class's scene name constants to the engine's scene manager; a constant must match the
 * engine's name for that scene exactly.
 */
#include "game/core/ScenesTracker.h"

#include "engine/core/SceneManager.h"

void ScenesTracker::loadMenu() { eng::SceneManager::loadScene(MENU); }
void ScenesTracker::loadGame() { eng::SceneManager::loadScene(GAME); }
void ScenesTracker::loadMap() { eng::SceneManager::loadScene(MAP); }
void ScenesTracker::loadLevelsMenu() { eng::SceneManager::loadScene(LEVELS_MENU); }
void ScenesTracker::loadLevelsGame() { eng::SceneManager::loadScene(LEVELS_GAME); }
