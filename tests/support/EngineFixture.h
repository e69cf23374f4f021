// A fresh engine state and an empty active scene for each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

// Resets time, input and engine before the scene is loaded. A derived fixture that overrides SetUp
// must call this one, or its test starts from whatever state the previous test left.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::reset();
    eng::Input::reset();
    eng::Engine::reset();
    scene_ = &eng::SceneManager::loadEmpty("test");
  }
  void TearDown() override { eng::SceneManager::unloadActive(); }

  // Asks the manager each time, so a test that switches scenes gets the new one.
  eng::Scene& scene() { return *eng::SceneManager::activeScene(); }
  void frame(float dt = 1.0f / 60.0f) { eng::Engine::runFrame(dt); }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

 private:
  eng::Scene* scene_ = nullptr;
};
