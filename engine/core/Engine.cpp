/*
 * Runs one frame of the game in a fixed order and keeps the pause and quit flags, which live in a
 * single shared State. Quitting from inside a frame is put off until the scene is no longer being
 * walked, while requestQuit only raises the flag and unloads nothing.
 */
#include "engine/core/Engine.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct State {
  bool paused = false;
  bool quitRequested = false;
  bool inFrame = false;
  bool quitAtFrameEnd = false;
};

State& s() {
  static State state;
  return state;
}

}  // namespace

void Engine::runFrame(float realDeltaSeconds) {
  s().inFrame = true;
  Input::beginFrame();
  Time::beginFrame(realDeltaSeconds);
  // Has to come before the active scene is fetched, since a load can replace it.
  SceneManager::applyPendingLoad();  // a scene asked for before the first frame
  Scene* scene = SceneManager::activeScene();
  if (scene) {
    scene->runStarts();
    // A frame may run no fixed step or several, depending on what Time hands out.
    int steps = Time::takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
      Time::beginFixedStep();
      scene->runFixedUpdate(Time::fixedDeltaTime());
      Time::endFixedStep();
    }
    scene->runUpdate();
    scene->runLateUpdate();
    scene->flushDestroyed();
  }
  s().inFrame = false;
  // inFrame is already false here, so this quit() goes through to the unload. The return skips the
  // pending load, so no new scene opens after quitting.
  if (s().quitAtFrameEnd) {
    s().quitAtFrameEnd = false;
    quit();
    return;
  }
  SceneManager::applyPendingLoad();
}

void Engine::setApplicationPaused(bool paused) {
  // A repeated value is dropped, so the scene hears only real changes.
  if (s().paused == paused) return;
  s().paused = paused;
  if (Scene* scene = SceneManager::activeScene()) scene->sendApplicationPause(paused);
}

bool Engine::applicationPaused() { return s().paused; }

// From inside a hook the scene is still being walked: unload once the frame is done.
void Engine::quit() {
  s().quitRequested = true;
  if (s().inFrame) {
    s().quitAtFrameEnd = true;
    return;
  }
  SceneManager::unloadActive();
}

void Engine::requestQuit() { s().quitRequested = true; }
bool Engine::quitRequested() { return s().quitRequested; }
void Engine::reset() { s() = State{}; }

}  // namespace eng
