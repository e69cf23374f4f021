// Opens every layout that shows text, filled as the game fills it, in both languages on a
// landscape, a phone portrait and a small screen, and checks that every drawn label stays
// inside its box, its panel and the screen, measured with the real font. A Russian run also
// fails on a Latin word a player would read that is no weapon or tank name.
// The frames are kept in /tmp/gt_fit/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/HitControllerFx.h"
#include "game/levels/LvlExitDialog.h"
#include "game/levels/LvlFinishedDialogUpdater.h"
#include "game/levels/LvlStatusButtons.h"
#include "game/levels/LvlsEntranceController.h"
#include "game/player/PlayerVehicle.h"
#include "game/presentation/CamUpdater.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestGuidance.h"
#include "game/services/AdsSimulation.h"
#include "game/ui/config/ConfigDialogClicksListener.h"
#include "game/ui/config/ConfigSlotsClicksListener.h"
#include "game/ui/config/ConfigTankTypeClicksListener.h"
#include "game/ui/config/ConfigTopClicksListener.h"
#include "game/ui/config/config_fixture.h"
#include "game/ui/dialogs/CentralDialogClickListener.h"
#include "game/ui/dialogs/InfoDialogController.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/hud/GameLeftInfoController.h"
#include "game/ui/hud/PlayerDestroyedDialogUpdater.h"
#include "game/ui/hud/Tip04.h"
#include "game/ui/texts/Texts.h"
#include "game/ui/trade/BuildDialogController.h"
#include "game/ui/trade/MarketDialogController.h"
#include "game/ui/trade/StoreDialogController.h"
#include "game/world/ObjFactory.h"

namespace {

// One run of every layout: the language code and the screen size in pixels.
struct FitCase {
  const char* lang;
  int width;
  int height;
};

// Gives names such as ru_720x1280, used both for the test cases and for the picture files, so it
// must keep to letters, digits and underscores.
std::string caseName(const FitCase& c) {
  return std::string(c.lang) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
}

// Names a Russian player reads as they are: weapons, tanks, units.
const std::set<std::string>& allowedLatin() {
  // Entries are whole words as expectNoLatin cuts them, hyphens included: H-35-2 is one entry, and
  // H alone would still fail.
  static const std::set<std::string> names = {"R",     "R1",     "R2",      "D1",   "D2", "D3",        "D8", "D9",
                                              "M-001", "H-35-2", "L-15-26", "M-86", "HP", "gridtanks", "i"};
  return names;
}

// Runs each layout once per language and screen size. Tests open something, call check or
// checkWorld on the scene as it then stands, and close it again.
class TextFitTest : public ConfigFixture, public ::testing::WithParamInterface<FitCase> {
 protected:
  void SetUp() override {
    // The language comes before the fixture and the texts are set up, so that no text is filled in
    // another language.
    eng::System::setLanguageOverride(GetParam().lang);
    ConfigFixture::SetUp();
    TextsManager::init();
    AdsSimulation::resetSettings();
    // The engine's screen and the backend's picture must have the same size, since positions from
    // the one are judged by the borders of the other.
    eng::Screen::setSize(GetParam().width, GetParam().height);
    backend_ = eng::HeadlessBackend::create({.headless = true, .width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(backend_);
    auto* camera = scene().createObject("camera")->addComponent<eng::Camera>();
    camera->orthographicSize = 300.0f;
    camera->backgroundColor = {0.35f, 0.45f, 0.3f, 1.0f};
    // Made here because every check asserts that its screenshot was saved; a folder that already
    // exists is no error.
    std::filesystem::create_directories("/tmp/gt_fit");
    // A player some way into the game: numbers of several digits, a few things owned.
    Player& p = player();
    // The return offer test works its sums from these 12345 resources, so change both together.
    p.resources = 12345;
    p.technology = 6789;
    p.lvl = 12;
    p.exp = 345;
    p.requestedLvl = 17;
    p.enemiesOnLlvRemains = 14;
    p.purchasedWeapon = {1, 2, 11};
  }
  // Language, texts and simulated ads are shared by the whole process, so they are reset here for
  // the tests that follow.
  void TearDown() override {
    ConfigFixture::TearDown();
    backend_.reset();
    AdsSimulation::resetSettings();
    eng::System::setLanguageOverride("");
    TextsManager::reset();
  }

  // Every label drawn now whose text leaves its box, its panel or the screen; and, in the
  // Russian game, every Latin word outside the names a player reads as they are.
  void check(const std::string& layout, bool translated = true) {
    frames(3);
    backend_->render();
    ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_fit/" + layout + "_" + caseName(GetParam()) + ".png"));
    // Takes in everything drawn in the scene, not just the named layout, so whatever an earlier
    // step left open is checked and reported under this name. That is why tests close one layout
    // before opening the next.
    std::vector<eng::ui::UiDrawItem> items;
    scene().system<eng::ui::UiSystem>().collect(items);
    const auto screenW = static_cast<float>(GetParam().width);
    const auto screenH = static_cast<float>(GetParam().height);
    // A pixel of tolerance for boxes and panels: in a box 100 wide, text of 100.8 passes and text
    // of 101.2 fails.
    constexpr float kSlack = 1.0f;
    // Text right at the screen's edge is cut by a phone's rounded corners and hard to read.
    constexpr float kEdge = 6.0f;
    int texts = 0;
    for (const eng::ui::UiDrawItem& item : items) {
      // Pictures and labels faded to almost nothing are passed over. The kind test also makes the
      // cast below valid.
      if (item.graphic->kind() != eng::ui::Graphic::Kind::Text || item.color.a <= 0.02f) continue;
      const auto& text = static_cast<const eng::ui::Text&>(*item.graphic);
      // Empty labels don't count, so a layout with nothing but empty ones fails the last check.
      if (text.text.empty()) continue;
      ++texts;
      const eng::Rect& box = item.screenRect;
      const eng::Vec2 size = text.drawnSize({box.width, box.height}, item.pixelScale);
      // The anchor is the share of the spare room left before the text. With a box at 100, 200
      // wide, text of 120 and an anchor of 0.5, it starts at 100 + 80 * 0.5 = 140. Text of 240
      // makes the spare room negative and starts at 80, so the overflow shows on both sides.
      const float x = box.x + (box.width - size.x) * eng::anchorX(text.alignment);
      const float y = box.y + (box.height - size.y) * eng::anchorY(text.alignment);
      const std::string what = layout + ": " + text.gameObject().name + " \"" + text.text + "\"";
      // EXPECT rather than ASSERT, so one run lists every bad label of the layout.
      EXPECT_TRUE(size.x <= box.width + kSlack && size.y <= box.height + kSlack)
          << what << " is " << size.x << " x " << size.y << " in a box of " << box.width << " x " << box.height;
      // Stricter than the box: on a screen 720 wide the text must lie between 6 and 714, with no
      // slack.
      EXPECT_TRUE(x >= kEdge && y >= kEdge && x + size.x <= screenW - kEdge && y + size.y <= screenH - kEdge)
          << what << " leaves the screen at " << x << ", " << y;
      // A label can fit its own box and still stick out of a button or panel, when the box is
      // larger than what it lies on.
      for (const eng::Rect* panel : panelsOf(text.gameObject(), items)) {
        EXPECT_TRUE(x >= panel->x - kSlack && x + size.x <= panel->xMax() + kSlack && y >= panel->y - kSlack &&
                    y + size.y <= panel->yMax() + kSlack)
            << what << " leaves a panel it is on";
      }
      // Passing false for translated skips only this language check; the fit is still measured.
      if (translated && std::string(GetParam().lang) == "ru") expectNoLatin(what, text.text);
    }
    // Without this, a layout that failed to show would pass, having no label to judge.
    EXPECT_GT(texts, 0) << layout << " shows no text";
  }

  // The drawn boxes of the ancestors with a picture (the buttons and panels it is on).
  static std::vector<const eng::Rect*> panelsOf(const eng::GameObject& object,
                                                const std::vector<eng::ui::UiDrawItem>& items) {
    // Climbs from the parent to the root, leaving out the object itself. Ancestors with no drawn
    // picture add nothing, so the list may be empty. The pointers lead into items, which must stay
    // alive and unchanged while they are used.
    std::vector<const eng::Rect*> out;
    for (eng::Transform* t = object.transform().parent(); t; t = t->parent())
      for (const eng::ui::UiDrawItem& item : items)
        if (&item.graphic->gameObject() == &t->gameObject() && item.graphic->kind() != eng::ui::Graphic::Kind::Text)
          out.push_back(&item.screenRect);
    return out;
  }

  static void expectNoLatin(const std::string& what, const std::string& text) {
    // A word starts after anything but a letter or digit ("2x50" is a number), and a
    // trailing hyphen joins it to a Russian word ("R-пушка").
    static const std::regex word("(^|[^A-Za-z0-9])([A-Za-z][A-Za-z0-9]*(-[0-9A-Za-z]+)*)");
    // The text is matched byte by byte, and the bytes of a Cyrillic letter are neither Latin
    // letters nor digits, so a Latin word is found even right after one. In "2x50" the x follows a
    // digit and is skipped; "R-пушка" yields just "R", which is allowed.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
      // The second group is the word alone; the first holds the character before it.
      const std::string w = (*it)[2].str();
      EXPECT_TRUE(allowedLatin().count(w) > 0) << what << ": Latin word \"" << w << "\"";
    }
  }

  // Every floating text now in the world: on the screen, and in the Russian game free of
  // Latin words; the expected ones among them. Kept for a look like the interface frames.
  void checkWorld(const std::string& name, const std::vector<std::string>& expected) {
    // No frames are run here, unlike in check: floating texts move and fade, so the caller picks
    // the moment and this judges it as it is.
    backend_->render();
    ASSERT_TRUE(backend_->saveScreenshot("/tmp/gt_fit/" + name + "_" + caseName(GetParam()) + ".png"));
    const eng::Camera* camera = eng::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto screenW = static_cast<float>(GetParam().width);
    const auto screenH = static_cast<float>(GetParam().height);
    constexpr float kEdge = 6.0f;
    std::set<std::string> shown;
    // Texts that are switched off, empty or almost faded count as not shown, so an expected text
    // that has already faded is reported as missing.
    for (const eng::TextMesh* mesh : scene().findComponents<eng::TextMesh>()) {
      if (!mesh->isActiveAndEnabled() || mesh->text.empty() || mesh->alpha() <= 0.02f) continue;
      shown.insert(mesh->text);
      const eng::Rect world = mesh->worldBounds();
      // Two opposite corners are enough while the screen's axes run the same way as the world's;
      // the comparison below takes low as the smaller in both directions.
      const eng::Vec2 low = camera->worldToScreen({world.x, world.y});
      const eng::Vec2 high = camera->worldToScreen({world.xMax(), world.yMax()});
      const std::string what = name + ": \"" + mesh->text + "\"";
      EXPECT_TRUE(low.x >= kEdge && low.y >= kEdge && high.x <= screenW - kEdge && high.y <= screenH - kEdge)
          << what << " leaves the screen: " << low.x << ", " << low.y << " to " << high.x << ", " << high.y;
      if (std::string(GetParam().lang) == "ru") expectNoLatin(what, mesh->text);
    }
    // Whole texts are compared: an expected "2" isn't met by a "12".
    for (const std::string& text : expected)
      EXPECT_TRUE(shown.count(text)) << name << " does not show \"" << text << "\"";
  }

  bool russian() const { return std::string(GetParam().lang) == "ru"; }

  // The open world, its camera as the game sets it, the player at the origin.
  void openWorld() {
    // Called before anything is opened, so that all a test opens sees the open world's setting.
    BuildConfig::IS_LEVELS = false;
    // The camera is the one SetUp made; it must outlive any clearing of the scene, since
    // checkWorld needs it.
    if (eng::Camera* camera = eng::Camera::main()) camera->gameObject().addComponent<CamUpdater>();
    player().x = player().y = 0.0f;
  }

  // Runs the quests as the world's frames do.
  void questFrames(int n) {
    // Nothing else in these tests steps the quest controller, so plain frames leave quests
    // standing still. The cycle comes first, and the frame then works on what it changed.
    for (int i = 0; i < n; ++i) {
      Instance::GET().questController.cycle();
      frame();
    }
  }

  // A missing child gives an empty string, in which a caller's search for a number fails. A child
  // that is found must have a Text.
  static std::string shownText(const eng::GameObject& root, const char* path) {
    const eng::GameObject* o = root.findChild(path);
    return o ? o->getComponent<eng::ui::Text>()->text : std::string();
  }

  void closeAll() {
    // Walks a copy of the root list, as destroying objects may change the original. Only roots
    // with a Canvas go; the camera, vehicles and helper objects stay for the rest of the test.
    for (eng::GameObject* o : std::vector<eng::GameObject*>(scene().roots()))
      if (o->getComponent<eng::ui::Canvas>()) eng::destroy(o);
    frames(1);
  }

  // Taps by place, at the element's centre, instead of calling its handler.
  void tapAt(const eng::GameObject& root, const char* path) { tap(centreOf(root, path)); }

  std::unique_ptr<eng::HeadlessBackend> backend_;
};

// Fills the callback argument of dialogs whose closing needs no action.
void nothing() {}

// The contrast ratio of two opaque colours, from their relative luminance.
float contrast(eng::Color a, eng::Color b) {
  // Turns an sRGB channel into linear light, which the weights below need. Alpha is ignored, hence
  // opaque colours only.
  auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](eng::Color c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  // Taking the larger over the smaller makes the order of the arguments irrelevant. White on black
  // gives 1.05 / 0.05 = 21, equal colours give 1, and the added 0.05 keeps black from dividing by
  // zero.
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  // Strict comparisons let boxes touch: one from 0 to 10 and one from 10 to 20 don't overlap.
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_P(TextFitTest, MessageDialogsAndLevelsDialogs) {
  // Each name is paired with the call that opens its dialog. The name becomes the picture's file
  // name, so one used twice would overwrite the earlier frame.
  const std::vector<std::pair<std::string, std::function<void()>>> dialogs = {
      {"info_border",
       [] { InfoDialogController::showDialog(Texts::lvlBorderInfo1, ActiveCommunications::LVL_BORDER_1); }},
      {"info_border2",
       [] { InfoDialogController::showDialog(Texts::lvlBorderInfo2, ActiveCommunications::LVL_BORDER_2); }},
      {"info_buildings", [] { CentralDialogClickListener::showBuildingsInfo(); }},
      {"info_left",
       [] {
         InfoDialogController2::showDialog(GameLeftInfoController::buildInfoText(), ActiveCommunications::COMMON_INFO,
                                           nothing, false, true);
       }},
      {"tip01",
       [] { InfoDialogController2::showDialog(Texts::tip01, ActiveCommunications::TIPS, nothing, false, false); }},
      {"tip02",
       [] { InfoDialogController2::showDialog(Texts::tip02, ActiveCommunications::TIPS, nothing, false, false); }},
      {"tip03",
       [] { InfoDialogController2::showDialog(Texts::tip03, ActiveCommunications::TIPS, nothing, false, false); }},
      {"tip04",
       [] { InfoDialogController2::showDialog(Texts::tip04, ActiveCommunications::TIPS, nothing, false, false); }},
      {"tip05",
       [] { InfoDialogController2::showDialog(Texts::tip05, ActiveCommunications::TIPS, nothing, false, false); }},
      {"remains", [this] { scene().createObject("remains")->addComponent<RemainsController>()->onClick(); }},
      {"tank_level", [this] { scene().createObject("lvl")->addComponent<LvlBtnController>()->onLvlBtnClick(); }},
      {"leave_level", [this] { scene().createObject("leave")->addComponent<LvlExitBtnController>()->onClick(); }},
      {"level_finished", [] { LvlFinishedDialogUpdater::show(); }},
      {"level_entrance", [] { LvlsEntranceController::show(); }},
      {"level_exit", [] { LvlExitDialog::show(); }},
  };
  for (const auto& [name, open] : dialogs) {
    open();
    check(name);
    closeAll();
  }
}

TEST_P(TextFitTest, DeathDialogWithAndWithoutTheVideo) {
  eng::GameObject* root = scene().createObject("player-vehicle");
  root->addComponent<PlayerVehicle>();
  frames(1);
  for (const bool ready : {true, false}) {
    // Set before the dialog is created, so it is built for the case in hand: first with a video
    // ready, then without.
    AdsSimulation::settings().ready = ready;
    player().respOnLvlCnt = 0;
    auto updater = PlayerDestroyedDialogUpdater::create([] {});
    check(ready ? "death_ads" : "death");
    // Ends the round without pressing a button: the updater is marked completed, then its dialog
    // is removed by hand.
    updater->completed = true;
    for (eng::GameObject* o : std::vector<eng::GameObject*>(scene().roots()))
      if (o->getComponent<InfoDialogController2>()) eng::destroy(o);
    frames(1);
  }
}

TEST_P(TextFitTest, ConfigurationScreenChoosersAndBuyDialogs) {
  ConfigDialogClicksListener* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  check("config");
  // Valid only until closeAll destroys the screen it refers to.
  const eng::GameObject& main = screen->gameObject();

  tapAt(main, "panel/content/Top Gun Panel");
  ConfigTopClicksListener* top = only<ConfigTopClicksListener>();
  ASSERT_NE(top, nullptr);
  check("config_top");
  tapAt(top->gameObject(), "panel/list/panelLaser");
  check("config_top_buy");
  closeAll();

  // closeAll has destroyed the earlier screen, so its pointer can't be used again and a new one is
  // opened for every chooser.
  screen = openScreen();
  tapAt(screen->gameObject(), "panel/content/Slot 1 Panel");
  ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
  ASSERT_NE(slots, nullptr);
  check("config_slots");
  tapAt(slots->gameObject(), "panel/list/panelDroneD8");
  check("config_slots_buy");
  closeAll();

  screen = openScreen();
  tapAt(screen->gameObject(), "panel/content/Tank Panel");
  ConfigTankTypeClicksListener* tanks = only<ConfigTankTypeClicksListener>();
  ASSERT_NE(tanks, nullptr);
  check("config_tanks");
  tapAt(tanks->gameObject(), "panel/list/panel3");
  check("config_tanks_buy");
  closeAll();

  screen = openScreen();
  tapAt(screen->gameObject(), "panel/content/HP Panel");
  check("config_hp_buy");
  closeAll();
}

TEST_P(TextFitTest, TradeDialogs) {
  BuildDialogController* build = BuildDialogController::show(0.0f, 0.0f);
  ASSERT_NE(build, nullptr);
  check("build");
  tapAt(build->gameObject(), "panel/ec");
  check("build_buy");
  closeAll();
  MarketDialogController::show();
  check("market");
  closeAll();
  StoreDialogController::showDialog();
  check("store");
  closeAll();
}

TEST_P(TextFitTest, MenusHudAndSettings) {
  const std::vector<std::string> layouts = {"Canvas About", "Canvas Confirm Exit", "Canvas Settings",   "Canvas Menu",
                                            "Canvas HUD",   "Canvas Lvl Status",   "Canvas Debug Panel"};
  for (const std::string& layout : layouts) {
    ASSERT_NE(eng::instantiate("prefabs/" + layout, scene()), nullptr) << layout;
    // Drops the seven characters of "Canvas ", which every name in the list must begin with:
    // "Canvas Lvl Status" becomes "lvl_status".
    std::string name = layout.substr(7);
    for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(c));
    // The debug panel is for development only, never in a player's build: it stays English.
    check(name, layout != "Canvas Debug Panel");
    closeAll();
  }
  // Kept out of the loop because it is given a station to offer before it is checked.
  eng::GameObject* central = eng::instantiate("prefabs/Canvas Central Dialog", scene());
  ASSERT_NE(central, nullptr);
  comms().addPossible(ActiveCommunications::STATION, {0.0f, 0.0f});
  check("central_dialog");
}

TEST_P(TextFitTest, QuestDescriptionsAndQuestDialogs) {
  openWorld();
  // Relies on the quest types being consecutive numbers. The empty type is included, so the dialog
  // is also checked with no task; a type added after the last one here wouldn't be covered.
  for (int type = Quest::TYPE_EMPTY; type <= Quest::TYPE_SOS_FIX; ++type) {
    player().currentQuest = Quest{type, 5000.0f, 5000.0f};
    OpenQuestDialog::open();
    check("quest_task_" + std::to_string(type));
    closeAll();
  }
  // What the central button opens at each target that asks for a confirmation.
  for (const int kind : {ActiveCommunications::QUEST_CHECKOUT, ActiveCommunications::QUEST_SOS_COMBAT,
                         ActiveCommunications::QUEST_SOS_FIX}) {
    comms().addPossible(kind, {0.0f, 0.0f});
    CentralDialogClickListener::onCentralDialogClicked();
    check("quest_dialog_" + std::to_string(kind));
    // Taken back with the same kind and place it was added with, so the next round offers its own
    // kind alone.
    comms().removePossible(kind, {0.0f, 0.0f});
    closeAll();
  }
}

TEST_P(TextFitTest, TheReturnOfferAndItsThanks) {
  openWorld();
  eng::GameObject* root = scene().createObject("player-vehicle");
  auto* vehicle = root->addComponent<PlayerVehicle>();
  frames(1);
  AdsSimulation::settings().ready = true;
  // Short enough for the twelve frames after the tap to outlast the video.
  AdsSimulation::settings().videoSeconds = 0.1f;
  // A fifth of 12345 lost; three quarters of it, 1851.75, offered whole.
  player().canReturnPenaltyRes = 2469;
  // The amount to return must be set before this call, which builds the offer from it.
  vehicle->askReturnPenalty();
  InfoDialogController2* offer = only<InfoDialogController2>();
  ASSERT_NE(offer, nullptr);
  const std::string text = shownText(offer->gameObject(), "panel/text");
  EXPECT_NE(text.find("2469"), std::string::npos) << text;
  // The fraction is cut, not rounded: 1851.75 reads 1851, not 1852.
  EXPECT_NE(text.find("1851"), std::string::npos) << text;
  check("return_offer");
  tapAt(offer->gameObject(), "panel/buttons/ok");
  frames(12);
  InfoDialogController2* thanks = only<InfoDialogController2>();
  ASSERT_NE(thanks, nullptr) << "no thanks after the video";
  EXPECT_NE(shownText(thanks->gameObject(), "panel/text").find("1851"), std::string::npos);
  // What is paid must be the number that was shown: 12345 + 1851 = 14196.
  EXPECT_EQ(player().resources, 12345 + 1851);
  check("return_thanks");
}

TEST_P(TextFitTest, OpenWorldHudAndMap) {
  openWorld();
  // A task far off the screen, so the arrow shows.
  player().currentQuest = Quest{Quest::TYPE_DESTROY, 40.0f * 62.0f, 25.0f * 62.0f};
  for (const char* layout : {"Canvas HUD", "Canvas Central Dialog", "Canvas Quest HUD"})
    ASSERT_NE(eng::instantiate(std::string("prefabs/") + layout, scene()), nullptr) << layout;
  comms().addPossible(ActiveCommunications::MARKET, {0.0f, 0.0f});
  // The frames inside check don't step the quests, so they are run here first, to let the arrow
  // and the quest button appear.
  questFrames(40);
  check("open_world_hud");
  // The buttons a thumb reaches stay clear of one another and of the counters.
  std::vector<std::pair<std::string, eng::Rect>> boxes;
  for (const char* name : {"left-info", "map-button", "quest-button", "dialog-btn", "quest-arrow"}) {
    const eng::GameObject* o = eng::findObject(name);
    ASSERT_NE(o, nullptr) << name;
    // A hidden element would make the overlap test below meaningless, so each one has to be on.
    ASSERT_TRUE(o->activeInHierarchy()) << name;
    boxes.emplace_back(name, o->getComponent<eng::ui::RectTransform>()->screenRect());
  }
  // Starting j after i compares each pair once and no box with itself: ten pairs for five boxes.
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second)) << boxes[i].first << " overlaps " << boxes[j].first;
  closeAll();

  eng::GameObject* map = eng::instantiate("prefabs/Canvas Map", scene());
  ASSERT_NE(map, nullptr);
  check("map");
  // The way back stands out from the black of unexplored land, and its label from it.
  const eng::GameObject* back = map->findChild("return-button");
  ASSERT_NE(back, nullptr);
  const eng::Color button = back->getComponent<eng::ui::Image>()->color;
  // Black has no luminance, so the ratio is (L + 0.05) / 0.05, and 3 asks for L of at least 0.1.
  // The label is held to a higher ratio because it has to be read, not just noticed.
  EXPECT_GE(contrast(button, eng::Color::black()), 3.0f);
  EXPECT_GE(contrast(button, back->findChild("label")->getComponent<eng::ui::Text>()->color), 4.5f);
}

TEST_P(TextFitTest, OpenWorldTitleStationMarketAndBuild) {
  openWorld();
  // Two-digit counts under the title's tank.
  player().artifacts = {"FF00E0FF", "FF00E1FF", "FF00E2FF", "FF00E3FF", "FF00E4FF", "FF00E5FF",
                        "FF00E6FF", "FF00E7FF", "FF00E8FF", "FF00E9FF", "FF00EAFF"};
  player().defeatedBosses = {"FF500DFF", "FF501DFF", "FF502DFF"};
  for (const char* layout : {"Canvas Menu", "Canvas Confirm Exit", "Canvas Settings", "Canvas About"}) {
    ASSERT_NE(eng::instantiate(std::string("prefabs/") + layout, scene()), nullptr) << layout;
    // The prefix keeps these pictures apart from those of the same layouts taken outside the open
    // world.
    check(std::string("open_") + layout);
    closeAll();
  }

  // The station: the screen, a slot's chooser with the open world's modules, and the
  // warning on leaving without a weapon that reaches the air.
  ConfigDialogClicksListener* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  check("open_config");
  tapAt(screen->gameObject(), "panel/content/Slot 1 Panel");
  ConfigSlotsClicksListener* slots = only<ConfigSlotsClicksListener>();
  ASSERT_NE(slots, nullptr);
  check("open_config_slots");
  closeAll();
  // The fit is changed before the screen opens. Leaving it by the background then has to bring up
  // the warning.
  player().config.topWeapon = 4;
  player().config.slot1 = 12;
  screen = openScreen();
  screen->onBgClick();
  frames(1);
  check("open_no_air_weapon");
  closeAll();

  BuildDialogController* build = BuildDialogController::show(0.0f, 0.0f);
  ASSERT_NE(build, nullptr);
  check("open_build");
  closeAll();
  MarketDialogController::show();
  check("open_market");
  closeAll();
}

TEST_P(TextFitTest, FloatingTextsOfTheOpenWorld) {
  openWorld();
  // Driving past a station that is not the return point yet.
  player().xOrigin = player().yOrigin = -10000.0f;
  ASSERT_NE(eng::instantiate("prefabs/station", scene(), {0.0f, 3.0f * 62.0f}, 0.0f), nullptr);
  frames(20);
  checkWorld("station_changed", {russian() ? "Станция изменена" : "Station changed"});
  closeAll();
  // closeAll removes only canvases; the station would stay and could get into the next pictures.
  // The camera is spared because checkWorld can't work without one.
  for (eng::GameObject* o : std::vector<eng::GameObject*>(scene().roots()))
    if (o->name != "camera") eng::destroy(o);
  frames(1);

  // A task arrives: its name, then its kind; the longest kind's name in either language.
  QuestController& quests = Instance::GET().questController;
  // Marks the tip as already opened, so that it doesn't come up during the frames below.
  Tip04::setWasOpened();
  quests.withoutQuestTime = 60.0f;
  quests.newQuestConditionsDelay.current = 1.0f;
  // Hands the controller a request that already has its answer. It holds a single kind with a
  // single place, so the choice of task can't vary between runs.
  quests.request = std::make_unique<QuestRegionRequest>();
  quests.request->regionIndex = {11, 12};
  quests.request->data = QuestRegionRequest::Data{{Quest::TYPE_DESTROY, {XY{20.0f, 20.0f}}}};
  // Both texts have to be visible at the same moment for the check below, so this count depends on
  // how long they last.
  questFrames(40);
  ASSERT_EQ(player().currentQuest.type, Quest::TYPE_DESTROY);
  checkWorld("new_task", {russian() ? "Новое задание" : "New task", russian() ? "Уничтожение" : "Destroy"});
  // Lets time pass, so that the pay's picture is taken well after the task's texts appeared.
  questFrames(120);

  // Done, then the pay: 10 to 14 resources and 2 technology.
  player().currentQuest.type = Quest::TYPE_CHECKOUT;
  const int before = player().resources;
  quests.onCheckoutCompleted();
  questFrames(50);
  // The pay varies, so the expected text is made from what was really added, after checking that
  // it lies in range.
  const int paid = player().resources - before;
  ASSERT_TRUE(paid >= 10 && paid <= 14) << paid;
  checkWorld("quest_done", {russian() ? "ГОТОВО" : "DONE", std::to_string(paid), "2"});
}

// Every test above runs six times: two languages on three screen sizes.
INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Values(FitCase{"en", 1280, 720}, FitCase{"en", 720, 1280}, FitCase{"en", 800, 480},
                                           FitCase{"ru", 1280, 720}, FitCase{"ru", 720, 1280}, FitCase{"ru", 800, 480}),
                         [](const auto& info) { return caseName(info.param); });

TEST(FloatingTexts, TheRussianGameSaysThemInRussian) {
  eng::System::setLanguageOverride("ru");
  // Drops any texts an earlier test left behind, so that init fills them in the language just set.
  TextsManager::reset();
  TextsManager::init();
  EXPECT_EQ(HitControllerFx::newLvlText(), "Новый уровень!");
  // Stricter than expectNoLatin: a single Latin letter fails, with no names allowed.
  EXPECT_EQ(Texts::lastChance.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), std::string::npos)
      << Texts::lastChance;
  eng::System::setLanguageOverride("");
  TextsManager::reset();
}

}  // namespace
