/*
 * Starts the advertising service on first use and ties each rewarded video to the caller's
 * actions. Both public queries go through initAdsIfNeeded(), so callers need no set-up step.
 */
#include "game/services/MonetisationController.h"

#include <memory>

#include "game/core/BuildConfig.h"

namespace {

#if defined(__APPLE__)
// Apple's compilers define __APPLE__ for macOS as well as iOS, so a Mac build also uses the App
// Store id.
constexpr bool kAppStorePlatform = true;
#else
constexpr bool kAppStorePlatform = false;
#endif

}  // namespace

MonetisationController::MonetisationController() : testMode(!BuildConfig::IS_FULL_RELEASE) {}

void MonetisationController::initAdsIfNeeded() {
  if (adsInited) return;
  service_.initialize(kAppStorePlatform ? gameIdAppStore : gameIdGooglePlay, testMode);
  adsInited = true;
}

bool MonetisationController::isReadyForRewardedVideo() {
  initAdsIfNeeded();
  return service_.isReady(placementIdRewardedVideo);
}

void MonetisationController::showRewardedVideo(AdsListener::AdsFinishedCallback callback,
                                               AdsListener::AdsFinishedCallback notReadyCallback,
                                               AdsListener::AdsNotFinishedCallback notFinishedCallback) {
  initAdsIfNeeded();
  if (!service_.isReady(placementIdRewardedVideo)) {
    if (notReadyCallback) notReadyCallback();
    return;
  }
  // Registered before show(), which can report an error at once when there is no active scene; a
  // later listener would miss it.
  service_.addListener(std::make_shared<AdsListener>(service_, std::move(callback), std::move(notFinishedCallback),
                                                     placementIdRewardedVideo));
  service_.show(placementIdRewardedVideo);
}
