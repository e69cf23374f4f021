/*
 * Connects scene lifetime to the shared GameData: the engine calls an invoker's hooks, and the
 * invoker passes them to the GameData method for its scene. The start hooks run Instance::init
 * before anything else, so the scene's start code finds the instance set up. No game state is kept
 * here apart from a reference to the shared player in the levels menu.
 */
#include "game/core/SceneInvokers.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/core/Instance.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/texts/TextsManager.h"

namespace {

GameData& data() { return Instance::GET().gameData; }

}  // namespace

void MenuSceneDataInvoker::start() {
  Instance::init();
  data().onMenuSceneStart();
}
void MenuSceneDataInvoker::update() { data().onMenuSceneUpdate(); }
void MenuSceneDataInvoker::onDestroy() { data().onMenuSceneDestroy(); }

void GameSceneDataInvoker::start() {
  Instance::init();
  data().onGameSceneStart();
}
void GameSceneDataInvoker::update() { data().onGameSceneUpdate(); }
void GameSceneDataInvoker::onApplicationPause(bool paused) {
  // Only going into pause is passed on; a resume does nothing here.
  if (paused) data().onGameScenePause();
}
void GameSceneDataInvoker::onDestroy() { data().onGameSceneDestroy(); }

// The reference is bound at construction, before start runs Instance::init, so the Player object
// must stay at the same address through that call.
LevelsMenuSceneDataInvoker::LevelsMenuSceneDataInvoker() : player(Instance::GET().player) {}

void LevelsMenuSceneDataInvoker::start() {
  Instance::init();
  data().onLevelsMenuSceneStart();
  TextsManager::init();
  // The flag lives on the player and not on this component, so coming back to the menu with the
  // same player does not log the event again.
  if (!player.firstStartLogged) {
    player.firstStartLogged = true;
    eng::Log::info("First start");
    VellAnalytics::log("first_start_lvls");
  }
}
void LevelsMenuSceneDataInvoker::update() { data().onLevelsMenuSceneUpdate(); }
void LevelsMenuSceneDataInvoker::onApplicationPause(bool paused) {
  if (paused) data().onLevelsMenuScenePause();
}
void LevelsMenuSceneDataInvoker::onDestroy() { data().onLevelsMenuSceneDestroy(); }

void LevelsGameSceneDataInvoker::start() {
  Instance::init();
  data().onLevelsGameSceneStart();
}
void LevelsGameSceneDataInvoker::update() { data().onLevelsGameSceneUpdate(); }
void LevelsGameSceneDataInvoker::onApplicationPause(bool paused) {
  if (paused) data().onLevelsGameScenePause();
}
void LevelsGameSceneDataInvoker::onDestroy() { data().onLevelsGameSceneDestroy(); }

void registerSceneInvokers() {
  // The invokers take no settings from a template, so one empty property reader serves all four.
  auto none = [](auto&, const eng::Props&) {};
  eng::ComponentRegistry::add<MenuSceneDataInvoker>("MenuSceneDataInvoker", none);
  eng::ComponentRegistry::add<GameSceneDataInvoker>("GameSceneDataInvoker", none);
  eng::ComponentRegistry::add<LevelsMenuSceneDataInvoker>("LevelsMenuSceneDataInvoker", none);
  eng::ComponentRegistry::add<LevelsGameSceneDataInvoker>("LevelsGameSceneDataInvoker", none);
}
