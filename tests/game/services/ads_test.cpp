// Rewarded videos on the local advertising simulation: every outcome reaches the right
// action exactly once, one video plays at a time, and an offer always has a way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/core/BuildConfig.h"
#include "game/services/MonetisationController.h"
#include "support/EngineFixture.h"

namespace {

using Result = AdsSimulation::ShowResult;

// Each test starts from default build flags and default simulation settings, because both are
// static and would carry one test's values into the next. The two vectors are the record the tests
// read: calls holds the actions that ran, in order, and logs holds each line the engine logged.
class AdsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    BuildConfig::reset();
    AdsSimulation::resetSettings();
    // Zero seconds lets a video end within the few frames a test runs. A test that needs the video
    // to stay on screen sets its own length afterwards.
    AdsSimulation::settings().videoSeconds = 0.0f;
    previousSink_ = eng::Log::setSink([this](eng::Log::Level, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture, so it goes first; lines logged while the engine shuts
    // down then reach the earlier sink.
    eng::Log::setSink(previousSink_);
    EngineFixture::TearDown();
    AdsSimulation::resetSettings();
    BuildConfig::reset();
  }

  // Shows a video whose actions append to calls.
  void show(MonetisationController& ads, bool withNotReady = true, bool withNotFinished = true) {
    // An omitted action is passed as a null callback, which is how a test asks what happens when
    // the caller gave none. The explicit callback types give both sides of each choice a common
    // type; a bare lambda and nullptr have none.
    ads.showRewardedVideo(
        [this] { calls.push_back("finished"); },
        withNotReady ? AdsListener::AdsFinishedCallback([this] { calls.push_back("not ready"); }) : nullptr,
        withNotFinished ? AdsListener::AdsNotFinishedCallback([this] { calls.push_back("not finished"); }) : nullptr);
  }

  std::vector<std::string> calls;
  std::vector<std::string> logs;

 private:
  eng::Log::Sink previousSink_;
};

TEST_F(AdsTest, EachOutcomeRunsItsOneAction) {
  struct Case {
    const char* name;
    bool ready;
    Result result;
    std::vector<std::string> calls;
    std::string log;
  };
  // The last case keeps Finished as its result but is not ready, so getting only "not ready" shows
  // that readiness decides before the result is looked at. Its empty log means the log is not
  // compared.
  const std::vector<Case> cases = {
      {"finished", true, Result::Finished, {"finished"}, "ShowResult.Finished: rewardedVideo"},
      {"skipped", true, Result::Skipped, {"not finished"}, "ShowResult.Skipped"},
      {"failed", true, Result::Failed, {"not finished"}, "ShowResult.Failed"},
      {"not ready", false, Result::Finished, {"not ready"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller for each case, so no listener or playing video is carried over from the
    // case before.
    MonetisationController ads;
    AdsSimulation::settings().ready = c.ready;
    AdsSimulation::settings().result = c.result;
    calls.clear();
    logs.clear();
    show(ads);
    frames(3);
    EXPECT_EQ(calls, c.calls);
    if (!c.log.empty()) {
      EXPECT_EQ(logs, std::vector<std::string>{c.log});
    }
    // The listener is gone: a late result for the placement reaches nobody.
    ads.service().deliverResult(MonetisationController::placementIdRewardedVideo, Result::Finished);
    // Still the same single entry after the extra Finished above. A listener left registered would
    // have added a second one, and a revival would be granted twice.
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(ads.service().isShowing());
  }
}

TEST_F(AdsTest, OneVideoAtATime) {
  MonetisationController ads;
  // One second is about 60 frames here. The check after 30 frames falls in the middle of the video
  // and the one after 70 falls past its end.
  AdsSimulation::settings().videoSeconds = 1.0f;
  show(ads);
  EXPECT_TRUE(ads.service().isShowing());
  EXPECT_FALSE(ads.isReadyForRewardedVideo());
  show(ads);
  EXPECT_EQ(calls, std::vector<std::string>{"not ready"}) << "a second request while one plays";
  frames(30);
  EXPECT_EQ(calls, std::vector<std::string>{"not ready"}) << "the video plays on real time";
  frames(40);
  // The first request still gets its own result, so the refused second one neither replaced its
  // actions nor cancelled it.
  EXPECT_EQ(calls, (std::vector<std::string>{"not ready", "finished"}));
  EXPECT_TRUE(ads.isReadyForRewardedVideo());
}

TEST_F(AdsTest, AVideoCoversTheWholeScreenAtAnySize) {
  AdsSimulation::settings().videoSeconds = 10.0f;
  // The screen size is shared by the whole process, so the old one is kept and put back at the
  // end.
  const int w0 = eng::Screen::width(), h0 = eng::Screen::height();
  struct Size {
    int w, h;
    float scale;  // the text's: halfway between the width's and the height's against 1280 x 720
  };
  // sqrt(800 / 1280 * 1200 / 720) = sqrt(1.0417) = 1.0206
  for (Size size : {Size{1280, 720, 1.0f}, Size{800, 1200, 1.0206f}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    eng::Screen::setSize(size.w, size.h);
    MonetisationController ads;
    show(ads);
    frame();
    eng::GameObject* video = scene().find("Ads Video");
    ASSERT_NE(video, nullptr);
    // The expected 1.0206 is rounded from 1.02062, well inside the tolerance of 0.0001.
    EXPECT_NEAR(video->getComponent<eng::ui::Canvas>()->scaleFactor(), size.scale, 1e-4f);
    for (const char* part : {"bg", "text"}) {
      const eng::Rect r = video->findChild(part)->getComponent<eng::ui::RectTransform>()->screenRect();
      EXPECT_NEAR(r.x, 0.0f, 1e-3f) << part;
      EXPECT_NEAR(r.y, 0.0f, 1e-3f) << part;
      EXPECT_NEAR(r.width, static_cast<float>(size.w), 1e-2f) << part;
      EXPECT_NEAR(r.height, static_cast<float>(size.h), 1e-2f) << part;
    }
    // The ten-second video would otherwise still be in the scene when the next size looks up "Ads
    // Video" by name.
    eng::destroy(video);
    frame();
  }
  eng::Screen::setSize(w0, h0);
}

TEST_F(AdsTest, AVideoLastsExactlyItsSetSeconds) {
  for (float seconds : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(seconds);
    calls.clear();
    MonetisationController ads;
    AdsSimulation::settings().videoSeconds = seconds;
    show(ads);
    // Adding a half rounds to the nearest frame instead of cutting down: 0.5 seconds gives 30.5,
    // so 30 frames. The test looks after 28 frames and again after 32, which leaves room for
    // rounding in the summed frame times.
    const int whole = static_cast<int>(seconds * 60.0f + 0.5f);  // frames at 60 a second
    frames(whole - 2);
    EXPECT_TRUE(ads.service().isShowing()) << "two frames short";
    EXPECT_TRUE(calls.empty());
    frames(4);
    EXPECT_FALSE(ads.service().isShowing()) << "two frames past";
    EXPECT_EQ(calls, std::vector<std::string>{"finished"});
  }
}

TEST_F(AdsTest, VideoPlaysOnRealTimeWhileTheGameIsFrozen) {
  MonetisationController ads;
  AdsSimulation::settings().videoSeconds = 0.5f;
  // With game time stopped, a video counting scaled time would never end. Forty frames are about
  // 0.67 real seconds, enough for the half-second video.
  eng::Time::setTimeScale(0.0f);
  show(ads);
  frames(40);
  eng::Time::setTimeScale(1.0f);
  EXPECT_EQ(calls, std::vector<std::string>{"finished"});
}

TEST_F(AdsTest, AResultForAnotherPlacementIsNotOurs) {
  MonetisationController ads;
  // Ten seconds keep the video from ending by itself, so whatever reaches calls comes from the
  // results delivered by hand below.
  AdsSimulation::settings().videoSeconds = 10.0f;
  show(ads);
  ads.service().deliverResult("banner", Result::Finished);
  ads.service().deliverResult("banner", Result::Failed);
  EXPECT_TRUE(calls.empty());
  ads.service().deliverResult(MonetisationController::placementIdRewardedVideo, Result::Skipped);
  EXPECT_EQ(calls, std::vector<std::string>{"not finished"}) << "the listener stayed registered";
}

TEST_F(AdsTest, NoReadyVideoWithoutANotReadyActionDoesNothing) {
  MonetisationController ads;
  AdsSimulation::settings().ready = false;
  show(ads, false);
  frames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ads.service().isShowing());
  // The scene starts without components, so finding none of any type shows that no video object
  // was built.
  EXPECT_TRUE(scene().findComponents<eng::Component>().empty()) << "no video screen";
}

// A revival waits for the result: whatever ends the video must lead somewhere.
TEST_F(AdsTest, AnErrorOrACutVideoEndsAsNotFinished) {
  {
    // The inner block destroys this controller before the second half makes its own.
    MonetisationController ads;
    AdsSimulation::settings().videoSeconds = 10.0f;
    show(ads);
    ads.service().deliverError("network down");
    EXPECT_EQ(calls, std::vector<std::string>{"not finished"});
    EXPECT_EQ(logs, std::vector<std::string>{"network down"});
    ads.service().deliverResult(MonetisationController::placementIdRewardedVideo, Result::Finished);
    EXPECT_EQ(calls, std::vector<std::string>{"not finished"}) << "unregistered after the error";
  }
  calls.clear();
  MonetisationController ads;
  // The ten seconds set in the block above still apply, since the settings belong to the class and
  // not to the controller.
  show(ads);
  eng::SceneManager::loadEmpty("next");  // the scene ends while the video plays
  // No frame runs after the scene change, so the action must have run during the change itself.
  EXPECT_EQ(calls, std::vector<std::string>{"not finished"});
  EXPECT_TRUE(ads.isReadyForRewardedVideo());
}

TEST_F(AdsTest, ServiceIsInitialisedOnceInTheBuildsMode) {
  for (bool fullRelease : {true, false}) {
    BuildConfig::IS_FULL_RELEASE = fullRelease;
    MonetisationController ads;
    EXPECT_FALSE(ads.adsInited);
    ads.initAdsIfNeeded();
    // The repeated call must leave the service initialised in the same mode and with the same game
    // id.
    ads.initAdsIfNeeded();
    EXPECT_TRUE(ads.adsInited);
    EXPECT_TRUE(ads.service().isInitialized());
    EXPECT_EQ(ads.service().testMode(), !fullRelease);
    EXPECT_EQ(ads.service().gameId(), ads.gameIdGooglePlay);
  }
}

TEST_F(AdsTest, HeadlessRunsScriptTheServiceThroughTheEnvironment) {
  struct Case {
    const char* value;
    bool ready;
    Result result;
  };
  for (const Case& c : {Case{"skipped", true, Result::Skipped}, Case{"failed", true, Result::Failed},
                        Case{"not_ready", false, Result::Finished}, Case{"finished", true, Result::Finished}}) {
    // The variable must be set before resetSettings, which is what reads it. The final 1 makes
    // setenv overwrite the value of the previous case.
    setenv(AdsSimulation::ENV_SETTING, c.value, 1);
    AdsSimulation::resetSettings();
    EXPECT_EQ(AdsSimulation::settings().ready, c.ready) << c.value;
    EXPECT_EQ(AdsSimulation::settings().result, c.result) << c.value;
  }
  // Removed before TearDown resets the settings again, so the last scripted value does not reach
  // later tests.
  unsetenv(AdsSimulation::ENV_SETTING);
}

}  // namespace
