#include "game/services/AdsListener.h"

#include "engine/core/Log.h"

AdsListener::AdsListener(AdsSimulation& service, AdsFinishedCallback finishedCallback,
                         AdsNotFinishedCallback notFinishedCallback, std::string placementIdRequired)
    : finishedCallback(std::move(finishedCallback)),
      notFinishedCallback(std::move(notFinishedCallback)),
      placementIdRequired(std::move(placementIdRequired)),
      service_(service) {}

void AdsListener::onAdsDidFinish(const std::string& placementId, AdsSimulation::ShowResult result) {
  if (placementId != placementIdRequired) return;
  // Unregistering drops the service's hold on this listener; keep the actions alive.
  auto finished = std::move(finishedCallback);
  auto notFinished = std::move(notFinishedCallback);
  service_.removeListener(this);
  if (result == AdsSimulation::ShowResult::Finished) {
    eng::Log::info("ShowResult.Finished: " + placementId);
    if (finished) finished();
    return;
  }
  if (notFinished) notFinished();
  eng::Log::warning(result == AdsSimulation::ShowResult::Failed ? "ShowResult.Failed" : "ShowResult.Skipped");
}

// An error ends the request as a failure would: an offer that waits for the result (the
// revival) must still lead the player on.
void AdsListener::onAdsDidError(const std::string& message) {
  auto notFinished = std::move(notFinishedCallback);
  finishedCallback = nullptr;
  service_.removeListener(this);
  eng::Log::warning(message);
  if (notFinished) notFinished();
}
