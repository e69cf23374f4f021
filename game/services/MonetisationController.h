// The game's side of the advertising service: rewarded videos traded for something in the
// game, only when the player asks. One per process, owned by Instance.
#pragma once

#include <string>

#include "game/services/AdsListener.h"
#include "game/services/AdsSimulation.h"

class MonetisationController {
 public:
  static constexpr const char* placementIdRewardedVideo = "rewardedVideo";

  MonetisationController();

  std::string gameIdAppStore = "gridtanks-ios";
  std::string gameIdGooglePlay = "gridtanks-android";
  // The service's test mode, for builds that are not a full release.
  bool testMode;
  bool adsInited = false;

  void initAdsIfNeeded();
  bool isReadyForRewardedVideo();
  // callback: the video was watched to the end. notReadyCallback (may be empty): no video
  // is ready; runs at once. notFinishedCallback (may be empty): skipped, failed, or the
  // service reported an error instead of a result.
  void showRewardedVideo(AdsListener::AdsFinishedCallback callback, AdsListener::AdsFinishedCallback notReadyCallback,
                         AdsListener::AdsNotFinishedCallback notFinishedCallback);

  AdsSimulation& service() { return service_; }

 private:
  AdsSimulation service_;
};
