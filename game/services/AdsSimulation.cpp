/*
 * Plays a stand-alone video screen in place of a real advertisement and tells the registered
 * listeners how it ended. show() sets State::playing and builds a full-screen object whose
 * component counts unscaled time, then reports the configured result through deliverResult().
 * While playing is set, isReady() is false and show() refuses; finish() clears it just before the
 * listeners run. initialize() must come before show(), or the listeners get an error instead of a
 * video.
 */
#include "game/services/AdsSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct AdsSimulation::State {
  bool initialized = false;
  std::string gameId;
  bool testMode = false;
  std::vector<std::shared_ptr<Listener>> listeners;
  // The placement of the video playing now; empty when none plays.
  std::string playing;
};

namespace {

// An unset or empty variable leaves the defaults, and so does an unknown value, after a warning.
// "not_ready" changes only the ready flag, so the result stays Finished.
AdsSimulation::Settings fromEnvironment() {
  AdsSimulation::Settings s;
  const char* value = std::getenv(AdsSimulation::ENV_SETTING);
  if (!value || !*value) return s;
  const std::string_view v(value);
  if (v == "finished") {
    s.result = AdsSimulation::ShowResult::Finished;
  } else if (v == "skipped") {
    s.result = AdsSimulation::ShowResult::Skipped;
  } else if (v == "failed") {
    s.result = AdsSimulation::ShowResult::Failed;
  } else if (v == "not_ready") {
    s.ready = false;
  } else {
    eng::Log::warning(std::string(AdsSimulation::ENV_SETTING) + ": unknown value \"" + value + "\"");
  }
  return s;
}

eng::GameObject* stretched(eng::Scene& scene, const char* name, eng::Transform* parent) {
  eng::GameObject* object = scene.createObject(name, parent);
  auto* rect = object->addComponent<eng::ui::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  return object;
}

// The playing video: a screen that swallows every tap and counts the seconds down.
// Destroyed before the end (a scene change), the video counts as failed.
class AdsVideoScreen : public eng::Component {
 public:
  AdsSimulation* service = nullptr;
  // Guards the raw service pointer: the service holds the lasting strong reference to State, so
  // once the service is gone lock() fails and finish() does not touch the pointer.
  std::weak_ptr<AdsSimulation::State> state;
  std::string placementId;
  eng::Ref<eng::ui::Text> label;
  float elapsed = 0.0f;

  void update() override {
    elapsed += eng::Time::unscaledDeltaTime();
    const float seconds = AdsSimulation::settings().videoSeconds;
    if (elapsed >= seconds) {
      finish(AdsSimulation::settings().result);
      eng::destroy(&gameObject());
      return;
    }
    // Reached only while time is left, so rounding up never shows 0: of 2 seconds, 0.5 elapsed
    // gives 2 and 1.2 elapsed gives 1.
    if (auto* text = label.get())
      text->text = AdsSimulation::videoTitle + "\n" + std::to_string(static_cast<int>(std::ceil(seconds - elapsed)));
  }

  void onDestroy() override { finish(AdsSimulation::ShowResult::Failed); }

 private:
  void finish(AdsSimulation::ShowResult result) {
    auto live = state.lock();
    if (!live || live->playing.empty()) return;
    // Cleared before delivery, so a listener that is called already finds isShowing() false.
    live->playing.clear();
    service->deliverResult(placementId, result);
  }
};

}  // namespace

AdsSimulation::Settings& AdsSimulation::settings() {
  static Settings s = fromEnvironment();
  return s;
}

// Assigns into the same static object, so references from earlier settings() calls stay valid and
// see the new values.
void AdsSimulation::resetSettings() { settings() = fromEnvironment(); }

AdsSimulation::AdsSimulation() : state_(std::make_shared<State>()) {}

AdsSimulation::~AdsSimulation() = default;

void AdsSimulation::initialize(const std::string& gameId, bool testMode) {
  state_->initialized = true;
  state_->gameId = gameId;
  state_->testMode = testMode;
}

bool AdsSimulation::isInitialized() const { return state_->initialized; }
const std::string& AdsSimulation::gameId() const { return state_->gameId; }
bool AdsSimulation::testMode() const { return state_->testMode; }

// The placement name is ignored: one answer serves every placement.
bool AdsSimulation::isReady(std::string_view) const {
  return state_->initialized && settings().ready && state_->playing.empty();
}

void AdsSimulation::addListener(std::shared_ptr<Listener> listener) {
  state_->listeners.push_back(std::move(listener));
}

void AdsSimulation::removeListener(const Listener* listener) {
  auto& list = state_->listeners;
  // Compares addresses only, and a pointer that is not registered removes nothing. Erasing drops
  // the service's share of ownership, which may destroy the listener.
  list.erase(std::remove_if(list.begin(), list.end(), [listener](const auto& l) { return l.get() == listener; }),
             list.end());
}

bool AdsSimulation::isShowing() const { return !state_->playing.empty(); }

void AdsSimulation::show(const std::string& placementId) {
  if (!state_->initialized) {
    deliverError("the advertising service is not initialised");
    return;
  }
  if (isShowing()) {
    eng::Log::warning("A video is showing already; " + placementId + " not shown");
    return;
  }
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) {
    deliverError("no screen to show " + placementId + " on");
    return;
  }
  state_->playing = placementId;
  eng::GameObject* root = scene->createObject("Ads Video");
  auto* canvas = root->addComponent<eng::ui::Canvas>();
  canvas->sortOrder = 100;
  canvas->referenceResolution = {1280.0f, 720.0f};
  canvas->matchWidthOrHeight = 0.5f;
  eng::GameObject* bg = stretched(*scene, "bg", &root->transform());
  bg->addComponent<eng::ui::Image>()->color = {0.02f, 0.02f, 0.03f, 1.0f};
  eng::GameObject* textObject = stretched(*scene, "text", &root->transform());
  auto* text = textObject->addComponent<eng::ui::Text>();
  text->fontSize = 40;
  // Leaves the taps to the background image behind the text.
  text->raycastTarget = false;
  text->color = {0.85f, 0.88f, 0.9f, 1.0f};
  auto* screen = root->addComponent<AdsVideoScreen>();
  screen->service = this;
  screen->state = state_;
  screen->placementId = placementId;
  screen->label = text;
}

void AdsSimulation::deliverResult(const std::string& placementId, ShowResult result) {
  // Iterates over a copy because AdsListener unregisters itself inside the call, which would
  // invalidate iterators into the live list. The copied shared_ptrs also keep each listener alive
  // until the loop ends. A listener added during delivery does not get this result.
  const auto listeners = state_->listeners;
  for (const auto& l : listeners) l->onAdsDidFinish(placementId, result);
}

void AdsSimulation::deliverError(const std::string& message) {
  // Copied as in deliverResult(): AdsListener unregisters itself on an error too.
  const auto listeners = state_->listeners;
  for (const auto& l : listeners) l->onAdsDidError(message);
}
