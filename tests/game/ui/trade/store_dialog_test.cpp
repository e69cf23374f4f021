// The store: a watched video pays 30 resources or 20 technology, saved at once, with a
// message; no ready video gives the error message; a skipped one nothing. The store stays
// open and either offer can be taken again. Its button ignores taps for its first 0.1 s.
#include <gtest/gtest.h>

#include "game/ui/config/config_fixture.h"
#include "engine/ui/Canvas.h"
#include "game/services/AdsSimulation.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/trade/StoreDialogController.h"

namespace {

using Result = AdsSimulation::ShowResult;

// Runs the store against simulated ads whose readiness and outcome the tests choose, then checks
// balances, stored values, messages and events. The ad settings are shared static state, so they
// are reset on both sides of each test. An offer is taken by calling its handler and running a few
// frames, after which the message dialogs are collected and closed.
class StoreDialogTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    AdsSimulation::resetSettings();
    // A video of no length lets its outcome arrive within the few frames the tests run.
    ads().videoSeconds = 0.0f;
    player().loadIfNeeded();
  }
  // The settings outlive the fixture object, so one test's values would otherwise reach the next
  // test.
  void TearDown() override {
    AdsSimulation::resetSettings();
    ConfigFixture::TearDown();
  }

  // Returns a reference, so assigning through it changes the settings the simulation itself uses.
  static AdsSimulation::Settings& ads() { return AdsSimulation::settings(); }

  StoreDialogController* openStore() {
    StoreDialogController* store = StoreDialogController::showDialog();
    EXPECT_NE(store, nullptr);
    frame();
    return store;
  }
  // The message dialogs shown, closing each.
  std::vector<std::string> takeMessages() {
    // Closing the messages and running a frame means that a second call returns only what was
    // shown since the first.
    std::vector<std::string> out;
    for (InfoDialogController2* d : open<InfoDialogController2>()) {
      out.push_back(d->textView->text);
      // These checks hold for rewards and errors alike: no communication id, closable from the
      // background and drawn at the store's message order.
      EXPECT_EQ(d->communicationId, -1);
      EXPECT_TRUE(d->canCloseByBgClick);
      EXPECT_EQ(d->gameObject().getComponent<eng::ui::Canvas>()->sortOrder, StoreDialogController::MESSAGE_CANVAS_ORDER);
      d->close();
    }
    frame();
    return out;
  }
};

TEST_F(StoreDialogTest, OpeningSendsTheEventAndCountsAsOpen) {
  StoreDialogController* store = openStore();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(comms().openedNow.count(ActiveCommunications::STORE));
  EXPECT_EQ(events(), std::vector<std::string>{"store_opened"});
  store->onBgClick();
  frame();
  EXPECT_TRUE(open<StoreDialogController>().empty());
  EXPECT_FALSE(comms().openedNow.count(ActiveCommunications::STORE));
  // The one click belongs to the closing; opening the store directly records none.
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
}

TEST_F(StoreDialogTest, EachOfferByTheVideosOutcome) {
  struct Case {
    bool tech, ready;
    Result result;
    int resAfter, techAfter;
    const char* message;
  };
  // A null message means that no dialog may appear. The rows without a ready video still carry
  // Finished, which shows that the outcome does not count when nothing can be played.
  const Case cases[] = {
      {false, true, Result::Finished, 30, 0, "Good!\n30 resources received."},
      {true, true, Result::Finished, 0, 20, "Good!\n20 technology received."},
      {false, true, Result::Skipped, 0, 0, nullptr},
      {true, true, Result::Failed, 0, 0, nullptr},
      {false, false, Result::Finished, 0, 0, "Something went wrong.\nCheck your internet connection or try later"},
      {true, false, Result::Finished, 0, 0, "Something went wrong.\nCheck your internet connection or try later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tech << " " << c.ready << " " << static_cast<int>(c.result));
    player().resources = 0;
    player().technology = 0;
    // Saves the zeros, so that the stored values read below cannot be left over from the row
    // before.
    player().save();
    ads().ready = c.ready;
    ads().result = c.result;
    StoreDialogController* store = openStore();
    // Opening the store has already logged its own event; emptying the log leaves just the offer's
    // event to compare.
    eng::Files::writeFile(dir.file("analytics.jsonl"), "");
    if (c.tech)
      store->onTechClick();
    else
      store->onResClick();
    frames(3);
    EXPECT_EQ(player().resources, c.resAfter);
    EXPECT_EQ(player().technology, c.techAfter);
    const eng::KeyValueStore& kv = eng::KeyValueStore::global();
    // The fallback of -1 matches no expected value, so a key that was never written fails even
    // where 0 is expected.
    EXPECT_EQ(kv.getInt("lvls_resources", -1), c.resAfter) << "saved at once";
    EXPECT_EQ(kv.getInt("lvls_technology", -1), c.techAfter);
    EXPECT_EQ(takeMessages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    // The event is sent whatever the outcome, even when no video is ready.
    EXPECT_EQ(events(), std::vector<std::string>{c.tech ? "store_tech" : "store_res"});
    EXPECT_EQ(open<StoreDialogController>().size(), 1u) << "the store stays open";
    store->onBgClick();
    frame();
  }
}

TEST_F(StoreDialogTest, TheResourcesVideoTwiceGivesSixty) {
  StoreDialogController* store = openStore();
  ASSERT_NE(store, nullptr);
  store->onResClick();
  frames(3);
  // The first message is still open here, which must not block the second video; both messages are
  // collected at the end.
  store->onResClick();
  frames(3);
  EXPECT_EQ(player().resources, 60);
  EXPECT_EQ(takeMessages(), (std::vector<std::string>(2, "Good!\n30 resources received.")));
}

TEST_F(StoreDialogTest, TheStoreButtonIsDeafForItsFirstTenthOfASecond) {
  eng::GameObject* go = scene().createObject("store button");
  StoreBtnController* button = go->addComponent<StoreBtnController>();
  // The button is 0.05 s old at the first tap. The empty frame below would show a store without
  // ageing the button, and 0.06 s more brings it to 0.11 s, past the limit.
  frame(0.05f);
  button->onStoreBtnClick();
  frame(0.0f);
  EXPECT_TRUE(open<StoreDialogController>().empty());
  // An ignored tap makes no click either.
  EXPECT_TRUE(hooks.calls.empty());
  frame(0.06f);
  button->onStoreBtnClick();
  frame();
  EXPECT_EQ(open<StoreDialogController>().size(), 1u);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"click"});
}

}  // namespace
