// The advertising service: a local simulation with the interface the rewarded offers need
// (initialise, ready, show, a result of finished, skipped or failed, errors). A shown video
// is a full-screen "advertisement" that runs on real time and then reports the result.
// What it does is a setting: tests script it through settings(), headless runs through
// the environment variable GT_ADS ("finished", "skipped", "failed" or "not_ready").
// One video plays at a time; while it plays nothing is ready.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AdsSimulation {
 public:
  enum class ShowResult { Finished, Skipped, Failed };

  struct Settings {
    bool ready = true;
    ShowResult result = ShowResult::Finished;
    // Real seconds a video plays before its result; 0 reports at the next frame.
    float videoSeconds = 2.0f;
  };

  // Receives every shown placement's result and the service's errors, on the main thread.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void onAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
    virtual void onAdsDidError(const std::string& message) = 0;
  };

  static constexpr const char* ENV_SETTING = "GT_ADS";
  // The title over a simulated video; the game puts it in the player's language.
  static inline std::string videoTitle = "Advertisement";

  // Shared by every service of the process; defaults taken from GT_ADS on first use.
  static Settings& settings();
  // Defaults, then GT_ADS again.
  static void resetSettings();

  AdsSimulation();
  ~AdsSimulation();
  AdsSimulation(const AdsSimulation&) = delete;
  AdsSimulation& operator=(const AdsSimulation&) = delete;

  void initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const;
  const std::string& gameId() const;
  bool testMode() const;

  // Initialised, the settings allow it and no video is playing.
  bool isReady(std::string_view placementId) const;
  void addListener(std::shared_ptr<Listener> listener);
  void removeListener(const Listener* listener);
  // Plays the placement; the result reaches the listeners when the video ends. Showing
  // while not initialised reports an error; showing while a video plays is refused.
  void show(const std::string& placementId);
  bool isShowing() const;

  // Hands a result or an error to every registered listener (the video screen calls them;
  // tests may too). A listener may unregister itself while it is called.
  void deliverResult(const std::string& placementId, ShowResult result);
  void deliverError(const std::string& message);

  struct State;

 private:
  std::shared_ptr<State> state_;
};
