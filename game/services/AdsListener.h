// Waits for the result of one rewarded video and runs the caller's action for it, then
// unregisters itself. Results for other placements are not its business.
#pragma once

#include <functional>
#include <string>

#include "game/services/AdsSimulation.h"

class AdsListener : public AdsSimulation::Listener {
 public:
  // Run for a video watched to the end, and by the controller when no video is ready.
  using AdsFinishedCallback = std::function<void()>;
  // Run for a skipped or failed video, and for a service error, so every offer has a way out.
  using AdsNotFinishedCallback = std::function<void()>;

  AdsListener(AdsSimulation& service, AdsFinishedCallback finishedCallback, AdsNotFinishedCallback notFinishedCallback,
              std::string placementIdRequired);

  AdsFinishedCallback finishedCallback;
  AdsNotFinishedCallback notFinishedCallback;
  std::string placementIdRequired;

  void onAdsDidFinish(const std::string& placementId, AdsSimulation::ShowResult result) override;
  void onAdsDidError(const std::string& message) override;

 private:
  AdsSimulation& service_;
};
