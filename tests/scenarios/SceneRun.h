// Runs real scenes headless from a fresh data folder: components registered, scene
// files loaded, every frame 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/System.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "support/TempDir.h"

class SceneRun : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink = eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    eng::Time::reset();
    eng::Input::reset();
    eng::Engine::reset();
    BuildConfig::reset();
    Settings::reset();
    eng::Files::setDataDir(dir.path().string());
    eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
    // One seed, so birds and scattered stages are the same on every run.
    Instance::setSeed(7);
    Instance::resetForTests();
    eng::Screen::setSize(1280, 720);
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    eng::ui::registerUiComponents();
    eng::registerAudioComponents();
    eng::installSceneLoader();
  }
  void TearDown() override {
    eng::SceneManager::unloadActive();
    // World saves still being written belong to this test's folder.
    eng::BackgroundWriter::shutdownShared();
    eng::Input::reset();
    Instance::resetForTests();
    eng::KeyValueStore::resetGlobal();
    eng::Files::setDataDir("");
    eng::Log::setSink(previousSink);
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::runFrame(1.0f / 60.0f);
  }
  // Runs frames until the condition holds or the limit passes; true when it held.
  template <class Condition>
  static bool framesUntil(int limit, Condition done) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      eng::Engine::runFrame(1.0f / 60.0f);
    }
    return done();
  }

  TempDir dir;
  eng::Log::Sink previousSink;
};
