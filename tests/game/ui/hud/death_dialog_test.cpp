// The vehicle-destroyed dialog of a level: the countdown to the hub, the revival offer
// once per level, and every outcome of the video leading somewhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/System.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/levels/LvlsGamePlayerResp.h"
#include "game/objects/BaseObj.h"
#include "game/player/PlayerVehicle.h"
#include "game/services/AdsSimulation.h"
#include "game/services/MonetisationController.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/hud/PlayerDestroyedDialogUpdater.h"
#include "game/ui/texts/TextsManager.h"
#include "game/world/ObjFactory.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kDialog = "Canvas Info 2(Clone)";

class DeathDialogTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    eng::registerRenderComponents();
    registerGameComponents();
    eng::Screen::setSize(1280, 720);
    BuildConfig::reset();
    Settings::reset();
    TextsManager::reset();
    Instance::resetForTests();
    AdsSimulation::resetSettings();
    // Set after resetSettings(), which would otherwise discard it. A video of zero length can end
    // within the three frames the tests run after a tap.
    ads().videoSeconds = 0.0f;
    // Records the requested scene name and reports success without building anything, so `loaded`
    // is the log that wentToHub() compares.
    eng::SceneManager::setLoader([this](eng::Scene&, const std::string& name) {
      loaded.push_back(name);
      return true;
    });
    // Comes last because it needs the registered components and the freshly reset Instance, whose
    // player gives the position.
    buildDeadVehicle();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The loader captured `this`, so it has to be dropped before the fixture object goes away.
    eng::SceneManager::setLoader({});
    AdsSimulation::resetSettings();
    BuildConfig::reset();
    Instance::resetForTests();
  }

  static AdsSimulation::Settings& ads() { return AdsSimulation::settings(); }
  static Player& player() { return Instance::GET().player; }

  // The player's vehicle, destroyed: its record at 0 HP and dead, as a kill leaves it.
  void buildDeadVehicle() {
    eng::GameObject* root = scene().createObject("player-vehicle");
    vehicle = root->addComponent<PlayerVehicle>();
    record = ObjFactory::create(ObjFactory::PLAYER, player().x, player().y);
    record->isPlayer = true;
    record->gameObj = root;
    record->baseBehavoiur = vehicle;
    // Record and vehicle must refer to each other: the record already holds the object and the
    // behaviour, and attach() hands the record to the vehicle.
    vehicle->attach(record);
    frames(2);
    // The vehicle first runs two frames alive and is then overwritten as dead. The frame after
    // that lets the components see the dead state before a dialog opens.
    record->hp = 0.0f;
    record->shield = 0.0f;
    record->isDeath = true;
    frame();
  }

  // The callback counts revivals: the tests expect 1 after a watched video and 0 after a return to
  // the hub. The frame run here already counts towards the countdown, so a caller that measures
  // time passes its own dt and starts from it.
  void openDialog(float dt = 1.0f / 60.0f) {
    updater = PlayerDestroyedDialogUpdater::create([this] { ++responses; });
    frame(dt);
  }

  eng::GameObject* dialog() { return eng::findObject(kDialog); }
  std::string text(const char* path) {
    eng::GameObject* root = dialog();
    eng::GameObject* child = root ? root->findChild(path) : nullptr;
    return child ? child->getComponent<eng::ui::Text>()->text : "<none>";
  }
  // Also false when no dialog is open, so a false result alone does not prove that the dialog is
  // there without its button.
  bool cancelShown() {
    eng::GameObject* root = dialog();
    eng::GameObject* cancel = root ? root->findChild("panel/buttons/cancel") : nullptr;
    return cancel && cancel->activeInHierarchy();
  }
  // Press and release get a frame each, so the interface sees both states. The ASSERTs leave this
  // helper but not the calling test, which runs on after a failed tap.
  void tap(const char* path) {
    eng::GameObject* root = dialog();
    ASSERT_NE(root, nullptr);
    eng::GameObject* button = root->findChild(path);
    ASSERT_NE(button, nullptr) << path;
    const eng::Vec2 at = button->getComponent<eng::ui::RectTransform>()->screenRect().center();
    eng::Input::pointerDown(0, at);
    frame();
    eng::Input::pointerUp(0, at);
    frame();
  }
  // Compares the whole list, so a second load of the hub fails just as a wrong scene or no load
  // does.
  bool wentToHub() const { return loaded == std::vector<std::string>{"Levels_MenuScene"}; }

  PlayerVehicle* vehicle = nullptr;
  std::shared_ptr<BaseObj> record;
  std::shared_ptr<PlayerDestroyedDialogUpdater> updater;
  std::vector<std::string> loaded;
  int responses = 0;
};

TEST_F(DeathDialogTest, WithoutAVideoCountsDownFromTenAndReturnsAfterElevenSeconds) {
  ads().ready = false;
  openDialog(0.25f);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_FALSE(cancelShown());
  EXPECT_EQ(text("panel/buttons/ok/label"), "Return");
  EXPECT_TRUE(Instance::GET().activeCommunications.openedNow.contains(ActiveCommunications::COMMON_INFO));
  // A tap beside the panel does not close it.
  eng::Input::pointerDown(0, {4.0f, 4.0f});
  // Zero-length frames process the tap without using up countdown time, so the dialog is still
  // 0.25 s old afterwards.
  frame(0.0f);
  eng::Input::pointerUp(0, {4.0f, 4.0f});
  frame(0.0f);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(Instance::GET().activeCommunications.openedNow.contains(ActiveCommunications::COMMON_INFO));

  // Quarter-second frames from the one that opened it: seconds open → the number shown.
  const std::pair<float, int> shown[] = {{0.25f, 10}, {1.0f, 10}, {1.25f, 9}, {5.0f, 6}, {9.75f, 1}, {10.75f, 0}};
  // Starts at 0.25 because openDialog(0.25f) has already run one frame. Quarters are exact in
  // binary floating point, so the `<` below adds no stray frame: from 1.25 to 5.0 it runs exactly
  // 15.
  float elapsed = 0.25f;
  for (const auto& [at, number] : shown) {
    for (; elapsed < at; elapsed += 0.25f) frame(0.25f);
    // The expected numbers are the whole part of 11 minus the seconds open: 11 - 1.0 gives 10, 11
    // - 1.25 = 9.75 gives 9, and 11 - 10.75 = 0.25 gives 0. The 0 is therefore still on screen
    // before the load at 11 s.
    EXPECT_EQ(text("panel/text"), "Return to base in: " + std::to_string(number)) << at << " s";
  }
  EXPECT_TRUE(loaded.empty());
  frame(0.25f);  // 11 s
  EXPECT_TRUE(wentToHub());
  frame(0.25f);
  EXPECT_TRUE(wentToHub()) << "once";
  EXPECT_EQ(responses, 0);
}

TEST_F(DeathDialogTest, TheLevelWatcherOpensItAndWatchesAgainAfterARevival) {
  // The opener is shared static state, so the previous one is kept here and put back at the end
  // for the tests that follow.
  const LvlsGamePlayerResp::DestroyedDialogOpener previous = LvlsGamePlayerResp::destroyedDialogOpener();
  PlayerDestroyedDialogUpdater::installOpener();
  scene().createObject("watcher")->addComponent<LvlsGamePlayerResp>();
  // Seven frames make 1.75 s, short of the 2 s needed; the two after the check bring it to 2.25 s.
  frames(7, 0.25f);  // the first check after 1 s, the dialog 1 s after the death is seen
  EXPECT_EQ(dialog(), nullptr);
  frames(2, 0.25f);
  ASSERT_NE(dialog(), nullptr);

  tap("panel/buttons/ok");
  frames(3);
  EXPECT_FALSE(record->isDeath);
  EXPECT_EQ(player().respOnLvlCnt, 1);
  // Watching again: the world comes back in slow motion around the player.
  EXPECT_FLOAT_EQ(Instance::GET().timeController.scaleTarget, LvlsGamePlayerResp::SLOW_SCALE);
  // Twenty quarter-second frames outlast the roughly 2 s the first dialog took to appear, so a
  // watcher that still took the player for dead would have opened another.
  frames(20, 0.25f);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(loaded.empty());
  LvlsGamePlayerResp::destroyedDialogOpener() = previous;
}

TEST_F(DeathDialogTest, OkWithoutAVideoReturnsAtOnce) {
  ads().ready = false;
  openDialog();
  // Just the two short frames inside tap() pass before the check, so the return cannot come from
  // the countdown running out.
  tap("panel/buttons/ok");
  EXPECT_TRUE(wentToHub());
}

TEST_F(DeathDialogTest, AWatchedVideoRevivesOnceAndStopsTheCountdown) {
  player().respOnLvlCnt = 0;
  openDialog();
  ASSERT_TRUE(updater->canShowAds);
  EXPECT_TRUE(cancelShown());
  EXPECT_EQ(text("panel/buttons/ok/label"), "Repair for watching Ads");
  EXPECT_EQ(text("panel/buttons/cancel/label"), "Return");

  tap("panel/buttons/ok");
  frames(3);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(record->isDeath);
  EXPECT_FLOAT_EQ(record->hp, record->hpMax);
  EXPECT_FLOAT_EQ(record->shield, record->shieldMax);
  // Without this check a record whose maximum is 0 would pass the comparison of hp with hpMax
  // while still having no health.
  EXPECT_GT(record->hpMax, 0.0f);
  EXPECT_FLOAT_EQ(player().hp, record->hpMax);
  EXPECT_EQ(player().respOnLvlCnt, 1);
  EXPECT_EQ(responses, 1);
  eng::GameObject* bubble = eng::findObject("Bubble2(Clone)");
  ASSERT_NE(bubble, nullptr);
  // "Last chance!" in white at the plain size of a floating text.
  const Bubble2* shown = bubble->getComponent<Bubble2>();
  ASSERT_NE(shown, nullptr);
  const eng::TextMesh* said = shown->textView.get();
  // A reference bubble supplies the plain size, so no font size is fixed in the test. It is
  // created after the lookup by name above, which could otherwise have found this one.
  const Bubble2* plain = Bubble2::create(0.0f, 0.0f, eng::Color::white(), "1", 1.0f);
  ASSERT_TRUE(said && plain && plain->textView.get());
  EXPECT_EQ(said->text, "Last chance!");
  EXPECT_EQ(said->color(), eng::Color::white());
  EXPECT_EQ(said->fontSize, plain->textView.get()->fontSize);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, plain->transform().localScale().x);

  // Sixty frames of 0.25 s are 15 s, beyond the 11 s at which an unstopped countdown loads the
  // hub.
  frames(60, 0.25f);  // well past the countdown
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(responses, 1);
}

// The repair offer's long label on a wide screen, on a 4:3 one and on a square one: the
// buttons stay in their row, the row in the panel, the panel on the screen; a label that
// no longer fits on one line wraps.
TEST_F(DeathDialogTest, TheRepairOfferFitsItsButtonsInThePanelOnEveryScreen) {
  struct Case {
    int width, height;
    bool wraps;
  };
  // Just the narrowest screen, 360 wide, is expected to wrap; at 480 the label still fits on one
  // line.
  const Case cases[] = {
      {1280, 720, false}, {960, 720, false}, {720, 720, false}, {480, 720, false}, {360, 720, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    // The size is set before the dialog opens, so the layout is worked out for this case's screen.
    eng::Screen::setSize(c.width, c.height);
    openDialog();
    ASSERT_NE(dialog(), nullptr);
    const eng::Rect panel = dialog()->findChild("panel")->getComponent<eng::ui::RectTransform>()->screenRect();
    const eng::Rect row = dialog()->findChild("panel/buttons")->getComponent<eng::ui::RectTransform>()->screenRect();
    EXPECT_GE(panel.x, 0.0f);
    EXPECT_LE(panel.xMax(), static_cast<float>(c.width));
    std::vector<eng::Rect> boxes;
    for (const char* name : {"ok", "cancel"}) {
      SCOPED_TRACE(name);
      eng::GameObject* button = dialog()->findChild(std::string("panel/buttons/") + name);
      const eng::Rect box = button->getComponent<eng::ui::RectTransform>()->screenRect();
      EXPECT_GE(box.x, panel.x);
      EXPECT_LE(box.xMax(), panel.xMax());
      // The half pixel here and below allows for rounding in the layout.
      EXPECT_GE(box.x, row.x - 0.5f) << "the row widens with its buttons";
      EXPECT_LE(box.xMax(), row.xMax() + 0.5f);
      const auto* label = button->findChild("label")->getComponent<eng::ui::Text>();
      // The preferred width is in canvas units; the scale factor turns it into screen pixels, the
      // unit of box.width.
      const float oneLine = label->preferredSize(0.0f).x * dialog()->getComponent<eng::ui::Canvas>()->scaleFactor();
      EXPECT_EQ(label->wrap, c.wraps);
      if (!c.wraps) {
        EXPECT_LE(oneLine, box.width);
      }
      boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 2u);
    // The loop visits "ok" first, so index 0 is the left button and index 1 is cancel.
    EXPECT_LE(boxes[0].xMax(), boxes[1].x + 0.5f) << "side by side";
    if (c.wraps) {
      EXPECT_NEAR(boxes[0].width, boxes[1].width, 0.5f) << "the buttons share the row";
      // Widened as far as it goes: 16 canvas units from either edge of the screen.
      const float scale = dialog()->getComponent<eng::ui::Canvas>()->scaleFactor();
      EXPECT_NEAR(panel.x, 16.0f * scale, 0.5f);
      EXPECT_NEAR(static_cast<float>(c.width) - panel.xMax(), 16.0f * scale, 0.5f);
    }
    // The next case opens a dialog of the same name, and a leftover one could be found and
    // measured in its place.
    eng::destroy(dialog());
    frame();
  }
}

TEST_F(DeathDialogTest, NoSecondRevivalInOneLevel) {
  // The video is left ready, so the used-up revival alone withholds the offer.
  player().respOnLvlCnt = 1;
  openDialog();
  EXPECT_FALSE(updater->canShowAds);
  EXPECT_FALSE(cancelShown());
  EXPECT_EQ(text("panel/buttons/ok/label"), "Return");
  tap("panel/buttons/ok");
  EXPECT_FALSE(Instance::GET().monetisation.service().isShowing());
  EXPECT_TRUE(wentToHub());
  EXPECT_TRUE(record->isDeath);
}

TEST_F(DeathDialogTest, NoOfferWithoutAVehicle) {
  // With a video ready and no revival used, the missing vehicle is what rules the offer out.
  // `vehicle` dangles from here on and must not be used.
  eng::destroy(&vehicle->gameObject());
  frame();
  openDialog();
  EXPECT_FALSE(updater->canShowAds);
  EXPECT_FALSE(cancelShown());
}

TEST_F(DeathDialogTest, CancelOfTheOfferReturns) {
  openDialog();
  tap("panel/buttons/cancel");
  EXPECT_TRUE(wentToHub());
  EXPECT_EQ(responses, 0);
}

// Whatever keeps the video from ending well leads back to the hub, never to a dead
// player with no dialog.
TEST_F(DeathDialogTest, EveryVideoThatDoesNotEndWellReturnsToTheHub) {
  enum class Outcome { Skipped, Failed, NotReadyAtOk, ServiceError };
  const std::pair<Outcome, const char*> cases[] = {{Outcome::Skipped, "skipped"},
                                                   {Outcome::Failed, "failed"},
                                                   {Outcome::NotReadyAtOk, "not ready at OK"},
                                                   {Outcome::ServiceError, "service error"}};
  for (const auto& [outcome, name] : cases) {
    SCOPED_TRACE(name);
    // wentToHub() needs exactly one entry, so the previous case's load has to be cleared.
    loaded.clear();
    responses = 0;
    AdsSimulation::resetSettings();
    // The service error must arrive while the video is running, hence 100 s for that case; the
    // others end at once.
    ads().videoSeconds = outcome == Outcome::ServiceError ? 100.0f : 0.0f;
    ads().result = outcome == Outcome::Failed ? AdsSimulation::ShowResult::Failed : AdsSimulation::ShowResult::Skipped;
    openDialog();
    ASSERT_TRUE(updater->canShowAds);
    // Switched off after the dialog has opened, because the offer is decided at opening: with no
    // video ready by then, canShowAds would be false and OK would be a plain return.
    if (outcome == Outcome::NotReadyAtOk) ads().ready = false;
    tap("panel/buttons/ok");
    if (outcome == Outcome::ServiceError) {
      // No load yet shows that the dialog is still waiting for the video, so the hub load checked
      // below comes from the error.
      EXPECT_TRUE(loaded.empty());
      Instance::GET().monetisation.service().deliverError("connection lost");
      frame();
    }
    frames(3);
    EXPECT_TRUE(wentToHub());
    EXPECT_EQ(responses, 0);
    // A failed video must not use up the revival; the next case also needs the count at 0 to get
    // its offer.
    EXPECT_EQ(player().respOnLvlCnt, 0);
    // The hub load left an empty scene: a fresh dead vehicle for the next case.
    buildDeadVehicle();
  }
}

}  // namespace
