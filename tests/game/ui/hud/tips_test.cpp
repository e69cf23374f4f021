// The one-time tips: each shows within its distance after its delay, only OK closes it,
// OK records it for good (across a restart) and reports it; the station tip waits for a
// quiet moment and gives way once the configuration screen has been opened.
#include "game/ui/hud/Tips.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "game/objects/BaseObj.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/hud/hud_fixture.h"
#include "game/ui/texts/Texts.h"
#include "game/world/ObjFactory.h"

namespace {

// Places a tip at a fixed point, moves the player a number of cells away, runs time frame by
// frame, and watches the open dialogs, the key-value store and the analytics file. Four tips
// differ only in distance, delay, text and keys and share one table; the station tip also depends
// on the station prompt, nearby enemies and a cached flag, so it has tests of its own. The store
// and the analytics file outlive restart(), while the player, the tip and the prompt have to be
// set up again after it.
constexpr float C = 62.0f;
constexpr float kTipX = 1000.0f;
constexpr float kTipY = 2000.0f;

// The text is held by address and read when compared: the order in which globals of different
// source files are initialised is not fixed, so a copy taken here could be empty.
struct TipCase {
  const char* prefab;
  float triggerCells;
  float delay;
  const std::string* text;
  const char* key;
  const char* event;  // "" when the tip reports nothing
};

const std::vector<TipCase> kTips = {
    {"prefabs/tips/tip-01", 3.5f, 0.5f, &Texts::tip01, "tip_01", "tip_01"},
    {"prefabs/tips/tip-02", 2.0f, 0.0f, &Texts::tip02, "tip_02", "tip_02"},
    {"prefabs/tips/tip-03", 2.0f, 0.0f, &Texts::tip03, "tip_03", "tip_03"},
    {"prefabs/tips/tip-05", 2.5f, 0.0f, &Texts::tip05, "tip_05", ""},
};

class TipsTest : public HudFixture {
 protected:
  eng::GameObject* placeTip(const char* prefab) {
    eng::GameObject* tip = eng::instantiate(prefab, scene(), {kTipX, kTipY}, 0.0f);
    // Only EXPECT fits here, since ASSERT needs a function that returns void; a tip that fails to
    // load is reported and returned as null.
    EXPECT_NE(tip, nullptr) << prefab;
    return tip;
  }
  void putPlayer(float cellsFromTip) {
    // The offset runs along x alone, so the cell count is the true distance: 2 cells put the
    // player 124 units away.
    player().x = kTipX + cellsFromTip * C;
    player().y = kTipY;
  }
  // Seconds of 60 frames a second.
  void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // A file that does not exist reads as empty text and gives no events, which is what a tip that
  // reports nothing must leave. A malformed line throws and fails the test.
  std::vector<nlohmann::json> events() {
    std::vector<nlohmann::json> out;
    std::istringstream in(eng::Files::readFile(dir.file("analytics.jsonl")).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

}  // namespace

TEST_F(TipsTest, ATipShowsWithinItsDistanceOnceItsDelayIsOver) {
  for (const TipCase& c : kTips) {
    SCOPED_TRACE(c.prefab);
    // Five per cent either side of the limit: for 3.5 cells the player stands at 3.325, then at
    // 3.675.
    for (float share : {0.95f, 1.05f}) {
      restart();
      putPlayer(c.triggerCells * share);
      placeTip(c.prefab);
      if (c.delay > 0.0f) {
        // For tip-01 this stops at 0.45 s of its 0.5 s delay, and the 0.4 s below carries it past
        // the end.
        run(c.delay - 0.05f);
        EXPECT_TRUE(dialogs().empty());
      }
      run(0.4f);
      if (share > 1.0f) {
        EXPECT_TRUE(dialogs().empty());
        continue;
      }
      ASSERT_EQ(dialogs().size(), 1u);
      EXPECT_EQ(dialogText(), *c.text);
      EXPECT_TRUE(Instance::GET().activeCommunications.openedNow.count(ActiveCommunications::TIPS));
      // Neither a Cancel button nor the background closes it.
      InfoDialogController2* d = dialogs()[0];
      ASSERT_TRUE(d->cancelBtn);
      EXPECT_FALSE(d->cancelBtn->gameObject().activeSelf());
      d->onBgClick();
      frame();
      EXPECT_EQ(dialogs().size(), 1u);
    }
  }
}

TEST_F(TipsTest, OkRecordsTheTipReportsItAndItNeverShowsAfterARestart) {
  eng::System::setLanguageOverride("ru");
  for (const TipCase& c : kTips) {
    SCOPED_TRACE(c.prefab);
    restart();
    // Otherwise events of the tips before would still be counted, as each pass expects one event
    // at most.
    std::filesystem::remove(dir.file("analytics.jsonl"));
    // Half a cell is inside every distance in the table, the smallest being 2.
    putPlayer(0.5f);
    placeTip(c.prefab);
    run(c.delay + 0.3f);
    ASSERT_EQ(dialogs().size(), 1u);
    dialogs()[0]->onOkClick();
    frame();
    EXPECT_TRUE(dialogs().empty());

    const auto sent = events();
    if (*c.event == '\0') {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]["name"], c.event);
      // An explicit empty object is needed, because a default json value is null and does not
      // equal {}.
      const nlohmann::json params =
          std::string(c.key) == "tip_01" ? nlohmann::json{{"lang", "ru"}} : nlohmann::json::object();
      EXPECT_EQ(sent[0]["params"], params);
    }

    // Saved at once: a restart reads it back, and the tip stays quiet.
    restart();
    EXPECT_EQ(eng::KeyValueStore::global().getInt(c.key), 1);
    putPlayer(0.5f);
    placeTip(c.prefab);
    // Runs a full second past the delay, so silence cannot be mere waiting.
    run(c.delay + 1.0f);
    EXPECT_TRUE(dialogs().empty());
  }
  eng::System::setLanguageOverride("");
}

TEST_F(TipsTest, ATipClosedWithoutOkShowsAgainAtTheNextApproach) {
  putPlayer(1.0f);
  placeTip("prefabs/tips/tip-02");
  run(0.3f);
  ASSERT_EQ(dialogs().size(), 1u);
  dialogs()[0]->close();
  run(0.5f);
  EXPECT_TRUE(dialogs().empty()) << "staying near does not repeat it";

  // Five cells is outside the 2-cell limit, and the 0.3 s spent there gives the tip frames in
  // which to see the player gone before the return.
  putPlayer(5.0f);
  run(0.3f);
  putPlayer(1.0f);
  run(0.3f);
  EXPECT_EQ(dialogs().size(), 1u);
  EXPECT_FALSE(eng::KeyValueStore::global().hasKey("tip_02"));
}

TEST_F(TipsTest, OkAfterTheTipsObjectIsGoneStillRecordsIt) {
  putPlayer(1.0f);
  eng::GameObject* tip = placeTip("prefabs/tips/tip-03");
  run(0.3f);
  ASSERT_EQ(dialogs().size(), 1u);
  // The dialog outlives the tip that opened it, so its OK must not rely on that object.
  eng::destroy(tip);
  frame();
  dialogs()[0]->onOkClick();
  frame();
  EXPECT_EQ(eng::KeyValueStore::global().getInt("tip_03"), 1);
}

TEST_F(TipsTest, TheStationTipWaitsForAQuietMomentAndShowsOncePerStay) {
  ActiveCommunications& comms = Instance::GET().activeCommunications;
  putPlayer(0.0f);
  placeTip("prefabs/tips/tip-04");
  const XY station{kTipX, kTipY};

  run(2.0f);
  EXPECT_TRUE(dialogs().empty()) << "no station prompt";

  // An enemy within 9 cells holds the tip back.
  auto enemy = ObjFactory::create(ObjFactory::TANK_01, kTipX, kTipY + 8.9f * C);
  ASSERT_TRUE(enemy);
  enemy->alliance = Alliance::ENEMY;
  NearestCache& nearest = Instance::GET().gameData.nearestInteractable;
  // The cache is filled by hand, with add() between prepareToFill() and endFill().
  nearest.prepareToFill();
  nearest.add(enemy);
  nearest.endFill();
  comms.addPossible(ActiveCommunications::STATION, station);
  run(2.0f);
  EXPECT_TRUE(dialogs().empty());

  // Once it is 9 cells away or more the tip waits a further 1.25 s.
  enemy->y = kTipY + 9.1f * C;
  // 1.1 s falls short of the 1.25 s wait and the 0.3 s below takes it to 1.4 s. The 2 s spent near
  // the enemy must not count towards it.
  run(1.1f);
  EXPECT_TRUE(dialogs().empty());
  run(0.3f);
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogText(), Texts::tip04);
  ASSERT_TRUE(dialogs()[0]->cancelBtn);
  EXPECT_FALSE(dialogs()[0]->cancelBtn->gameObject().activeSelf()) << "no Cancel: only OK takes it away";
  EXPECT_FALSE(dialogs()[0]->canCloseByBgClick);
  dialogs()[0]->onOkClick();
  run(3.0f);
  EXPECT_TRUE(dialogs().empty()) << "once per stay";

  // Leaving the station and coming back shows it again...
  comms.removePossible(ActiveCommunications::STATION, station);
  // Without this frame the prompt would go and return with no update between, and the tip could
  // not tell a new stay from the old one.
  frame();
  comms.addPossible(ActiveCommunications::STATION, station);
  run(1.5f);
  ASSERT_EQ(dialogs().size(), 1u);
  dialogs()[0]->onOkClick();

  // ...until the configuration screen has been opened, which holds across a restart.
  Tip04::setWasOpened();
  restart();
  EXPECT_TRUE(Tip04::wasOpened());
  // The prompt list is fetched anew, since comms was taken before the restart.
  Instance::GET().activeCommunications.addPossible(ActiveCommunications::STATION, station);
  putPlayer(0.0f);
  placeTip("prefabs/tips/tip-04");
  run(3.0f);
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(TipsTest, TheConfigurationFlagIsReadFromTheStoreOnce) {
  EXPECT_FALSE(Tip04::wasOpened());
  // Written straight to the store, past Tip04, whose first answer is already cached.
  eng::KeyValueStore::global().setInt(Tip04::configOpenedPrefKey, 1);
  EXPECT_FALSE(Tip04::wasOpened()) << "served from the cache";
  Tip04::resetCache();
  EXPECT_TRUE(Tip04::wasOpened());
}
