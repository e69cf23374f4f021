// Texts in both languages, the once-per-run language choice, text keys and labels that
// take their text from a key.
#include "game/ui/texts/Texts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/BuildConfig.h"
#include "game/ui/config/ConfigItems.h"
#include "game/ui/texts/LocalText.h"
#include "game/ui/texts/TextKey.h"
#include "game/ui/texts/TextsManager.h"
#include "game/ui/texts/TextsTable.h"
#include "support/EngineFixture.h"

namespace {

// The count is 8 here and 3 in lvlBorderInfo1, and the Russian noun changes its ending with it
// (артефактов after 8, артефакта after 3), so the two Russian lines differ in more than the digit.
const std::string kEnBorder2 =
    "You need 8 artifacts to cross this border. Artifacts are hidden somewhere in the world.";
const std::string kRuBorder2 = "Нужно 8 артефактов, чтобы пересечь границу. Артефакты спрятаны где-то в мире.";

// Sets the locale the system language is read from, and puts the process back afterwards.
class LanguageScope {
 public:
  // Copies the value at once, because a later setenv may invalidate the pointer that getenv
  // returned.
  LanguageScope() {
    if (const char* v = getenv("LC_ALL")) saved_ = v;
  }
  ~LanguageScope() {
    // A variable that was unset has to be unset again; setting it to an empty string would leave
    // the process in a different state.
    if (saved_)
      setenv("LC_ALL", saved_->c_str(), 1);
    else
      unsetenv("LC_ALL");
    eng::System::setLanguageOverride("");
    // Forgets the language chosen by the test, so the next user of TextsManager chooses again from
    // the restored settings.
    TextsManager::reset();
  }
  // Only prepares the choice. The reset drops the earlier one, and the next init() or get() picks
  // the language from the new locale and override. An empty override leaves the decision to the
  // locale.
  void use(const char* locale, const char* override = "") {
    setenv("LC_ALL", locale, 1);
    eng::System::setLanguageOverride(override);
    TextsManager::reset();
  }

 private:
  // Holds no value when LC_ALL was unset, which keeps that case apart from an LC_ALL set to an
  // empty string.
  std::optional<std::string> saved_;
};

size_t lineBreaks(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

// The length test has to come first: with a tail longer than s the unsigned subtraction would wrap
// around and compare() would throw.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Callers append values to these texts, as in "Return to base in: " plus a time, so a translation
// that loses the closing colon or space would run into the value. The rows carry both languages,
// so no language has to be chosen here.
TEST(TextsTable, RussianKeepsTheShapeCallersComposeWith) {
  std::set<const std::string*> fields;
  for (const TextRow& row : textRows()) {
    std::string en = row.en, ru = row.ru;
    SCOPED_TRACE(en);
    // insert() reports false in second when the member's address is already in the set, which
    // means two rows write the same member.
    EXPECT_TRUE(fields.insert(row.field).second) << "member listed twice";
    EXPECT_FALSE(en.empty());
    EXPECT_FALSE(ru.empty());
    // Needed beside the plain space check below: "Bonus: " against "Бонус " would pass that one
    // and fail here.
    EXPECT_EQ(endsWith(en, ": "), endsWith(ru, ": "));
    EXPECT_EQ(endsWith(en, " "), endsWith(ru, " "));
    // The one deliberate difference: the Russian tip05 has an empty line after its first line.
    EXPECT_EQ(lineBreaks(en) + (row.field == &Texts::tip05 ? 1 : 0), lineBreaks(ru));
  }
  // Both members are put together from parts when the language is chosen, so a table row for
  // either would be a second source for the same text.
  EXPECT_FALSE(fields.count(&Texts::aboutText) || fields.count(&Texts::lvlBorderInfo2)) << "composed members";
}

TEST(TextsTable, CyrillicIsUtf8) {
  LanguageScope language;
  language.use("ru_RU.UTF-8");
  // The expected word is spelled in bytes so that the check does not depend on how the compiler
  // reads this source file. A Cyrillic literal could be misread in the same way on both sides and
  // still match.
  EXPECT_EQ(TextsManager::get(TextKey::CommonOk), "\xD0\xA5\xD0\xBE\xD1\x80\xD0\xBE\xD1\x88\xD0\xBE");
}

// Templates may name a key by its number, so renumbering the enum would silently give existing
// labels another text.
TEST(TextKeys, ValuesAreFixedAndNamesRoundTrip) {
  EXPECT_EQ(static_cast<int>(TextKey::MenuStart), 0);
  EXPECT_EQ(static_cast<int>(TextKey::TankBody04Desc), 63);
  EXPECT_EQ(static_cast<int>(TextKey::BuildTitle), 65);
  EXPECT_EQ(static_cast<int>(TextKey::Next), 77);
  EXPECT_EQ(static_cast<int>(TextKey::QuestButton), 80);
  // The values run from 0 to 80, which is 81 numbers, but 64 belongs to no key, so 80 remain.
  EXPECT_EQ(textKeys().size(), 80u);
  EXPECT_FALSE(textKeyByValue(64));
  EXPECT_FALSE(textKeyByValue(-1));
  EXPECT_FALSE(textKeyByValue(81));
  // This is the spelling of the Texts member, not of the key; names are matched with their case.
  EXPECT_FALSE(textKeyByName("menuStart"));
  EXPECT_FALSE(textKeyByName(""));
  // Also catches duplicates: if two entries shared a name or a number, one lookup could not return
  // both keys and one of them would fail.
  for (const TextKeyInfo& info : textKeys()) {
    EXPECT_EQ(textKeyByName(info.name), info.key) << info.name;
    EXPECT_EQ(textKeyByValue(static_cast<int>(info.key)), info.key) << info.name;
  }
}

TEST(TextsManager, EveryKeyHasTextInBothLanguages) {
  LanguageScope language;
  for (const char* locale : {"en_US.UTF-8", "ru_RU.UTF-8"}) {
    language.use(locale);
    for (const TextKeyInfo& info : textKeys()) {
      SCOPED_TRACE(std::string(locale) + " " + info.name);
      // This first get() after use() also makes the language choice, so the member behind
      // info.text is filled before the comparison below reads it.
      EXPECT_FALSE(TextsManager::get(info.key).empty());
      EXPECT_EQ(TextsManager::get(info.key), *info.text);
    }
  }
}

// The language part of the locale decides, not the country: ru_UA gives Russian and uk_UA gives
// English. A non-empty override beats the locale in both directions and may be a bare "ru" or a
// full locale name.
TEST(TextsManager, SystemLanguageChoosesRussianOnlyForRussian) {
  struct Case {
    const char* locale;
    const char* override;
    bool russian;
  };
  const Case cases[] = {
      {"ru_RU.UTF-8", "", true},    {"ru_UA.UTF-8", "", true},   {"en_US.UTF-8", "", false},
      {"uk_UA.UTF-8", "", false},   {"be_BY.UTF-8", "", false},  {"C", "", false},
      {"ru_RU.UTF-8", "en", false}, {"en_US.UTF-8", "ru", true}, {"de_DE.UTF-8", "ru_RU.UTF-8", true},
  };
  LanguageScope language;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " / " + c.override);
    language.use(c.locale, c.override);
    EXPECT_FALSE(TextsManager::inited());
    // get() makes the choice on demand. It has to stay ahead of the direct reads of Texts members
    // below, since reading a plain member triggers nothing.
    EXPECT_EQ(TextsManager::get(TextKey::CommonOk), c.russian ? "Хорошо" : "OK");
    EXPECT_TRUE(TextsManager::inited());
    EXPECT_EQ(Texts::lvlBorderInfo2, c.russian ? kRuBorder2 : kEnBorder2);
    EXPECT_EQ(Texts::menuStart, c.russian ? "СТАРТ" : "START");
  }
}

TEST(TextsManager, ExactTexts) {
  struct Case {
    // A pointer rather than a copy, so one table can be compared twice, each time with what the
    // member holds after that language was chosen.
    const std::string* member;
    const char* en;
    const char* ru;
  };
  const Case cases[] = {
      {&Texts::exitTitle, "Exit: Are you sure?", "Подтверждение"},
      {&Texts::storeAdsTech, "+ 20 techology for watching ads video", "+ 20 за просмотр короткой рекламы"},
      {&Texts::askReturnRes2, ". Return part of them after watching a short promotional video?",
       ". Вернуть часть потерянного после просмотра короткого рекламного видео?"},
      {&Texts::returnResSucces1, "Good!\nResources returned: ", "Хорошо!\nРесурсы возвращены: "},
      {&Texts::returnToBaseIn, "Return to base in: ", "Возврат на базу: "},
      {&Texts::techBonus, "Technology bonus: ", "Технологии бонус: "},
      {&Texts::noAirWeapon, "Warning: no anti-aircraft weapon selected!",
       "Осторожно: не установлено противовоздушного оружия!"},
      {&Texts::tankBody03, "Tank: L-15-26", "Корпус: L-15-26"},
      {&Texts::EMPTY, "Empty", "Пусто"},
      {&Texts::settingsDamageHide, "DAMAGE: HIDE", "УРОН: НЕТ"},
      {&Texts::settingsParticlesMin, "PARTICLES: MIN", "ЧАСТИЦЫ: МИН."},
      {&Texts::settingsTracksMin, "TRACKS: MIN", "СЛЕДЫ: МИН."},
      {&Texts::lvlExitDoneFull, "Level completed!.\nReturn to base?", nullptr},
      {&Texts::CONFIG_DRONE_9_DESC, "Demolition drone. Reload 3s.\nDrone damage: 70", nullptr},
      {&Texts::tip05,
       "Good!\nKeep moving and adventures will find you.\n\nOpen the map in the right corner if you get lost",
       "Хорошо получается!\n\nПродолжайте движение и приключения найдут вас.\n\nОткройте карту в правом углу, если "
       "заблудитесь"},
      {&Texts::lvlBorderInfo1,
       "You need 3 artifacts to cross this border. Artifacts are hidden somewhere in the world.",
       "Нужно 3 артефакта, чтобы пересечь границу. Артефакты спрятаны где-то в мире."},
      {&Texts::lvlBorderInfo2, kEnBorder2.c_str(), kRuBorder2.c_str()},
  };
  LanguageScope language;
  language.use("en_GB.UTF-8");
  // The loop reads the members directly, so the choice has to be made explicitly first.
  TextsManager::init();
  for (const Case& c : cases) EXPECT_EQ(*c.member, c.en);
  EXPECT_EQ(Texts::aboutText, std::string("Created by: ") + Texts::AUTHOR);
  EXPECT_EQ(TextsManager::get(TextKey::ConfigurationTitle), "Configuration");
  EXPECT_EQ(TextsManager::get(TextKey::Gun50Desc), "Damage: 20. Reload: 1s.\nDistance: medium");

  // Without the reset inside use() the init() below would do nothing and the members would stay
  // English.
  language.use("ru_RU.UTF-8");
  TextsManager::init();
  // A null ru marks a row with no Russian expectation. It must be skipped, because comparing a
  // std::string with a null char pointer is undefined.
  for (const Case& c : cases)
    if (c.ru) {
      EXPECT_EQ(*c.member, c.ru);
    }
  EXPECT_EQ(Texts::aboutText, std::string("Сделал: ") + "команда gridtanks");
  // The dictionary has to be filled after aboutText is composed, or this key would give a stale
  // text.
  EXPECT_EQ(TextsManager::get(TextKey::AboutText), Texts::aboutText);
  // A title and a value are joined with ": ".
  EXPECT_EQ(Texts::askReturnRes1 + "25" + Texts::askReturnRes2,
            "Вы потеряли ресурсы: 25. Вернуть часть потерянного после просмотра короткого рекламного видео?");
}

TEST(TextsManager, ChoosesOnceAndBuildsTheDictionaryOnce) {
  LanguageScope language;
  language.use("ru_RU.UTF-8");
  TextsManager::init();
  // A marker no language contains: if a second init() wrote the texts again, it would vanish.
  Texts::commonOk = "changed";
  // Set directly and not through use(), which would reset the manager and allow a new choice.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  TextsManager::init();
  EXPECT_EQ(Texts::commonOk, "changed") << "the Russian override ran again";
  // The member now says "changed" while the key still gives the old word, so the dictionary keeps
  // its own copy of each text.
  EXPECT_EQ(TextsManager::get(TextKey::CommonOk), "Хорошо") << "the dictionary was rebuilt";
  EXPECT_EQ(TextsManager::get(TextKey::MenuExit), "ВЫХОД");
}

class LocalTextTest : public EngineFixture {
 protected:
  // The template test names Text and LocalText as strings, so both component sets are registered
  // before any test body runs.
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ui::registerUiComponents();
    registerGameComponents();
  }

  // The default text is a marker: a label still reading "template" was not touched by LocalText.
  eng::ui::Text* label(const char* name, const char* text = "template") {
    auto* t = scene().createObject(name)->addComponent<eng::ui::Text>();
    t->text = text;
    return t;
  }

  // As a fixture member it is destroyed after TearDown, so the locale is put back even when a test
  // stops at a failed assertion.
  LanguageScope language;
};

TEST_F(LocalTextTest, FillsItsLabelOnStartInTheChosenLanguage) {
  for (const char* locale : {"en_US.UTF-8", "ru_RU.UTF-8"}) {
    language.use(locale);
    eng::ui::Text* own = label("own");
    auto* local = own->gameObject().addComponent<LocalText>();
    local->textKey = TextKey::StoreTitle;
    eng::ui::Text* other = label("other");
    // Here the component sits on one label and points at another. The target must receive the
    // text, and the label on its own object must keep the marker.
    auto* remote = label("driver")->gameObject().addComponent<LocalText>();
    remote->textKey = TextKey::Trade;
    remote->text = other;
    // Adding the component writes nothing yet; the text arrives with the first frame, which leaves
    // time to set textKey and text.
    EXPECT_EQ(own->text, "template");
    frame();
    bool ru = locale[0] == 'r';
    EXPECT_EQ(own->text, ru ? "ВЫБЕРИТЕ БОНУС" : "CHOOSE YOUR BONUS");
    EXPECT_EQ(other->text, ru ? "Обмен" : "Trade");
    EXPECT_EQ(remote->gameObject().getComponent<eng::ui::Text>()->text, "template");
  }
}

TEST_F(LocalTextTest, StoppedBeforeStartKeepsTheCallersText) {
  eng::ui::Text* own = label("ok");
  auto* local = own->gameObject().addComponent<LocalText>();
  local->textKey = TextKey::CommonOk;
  // Has to come before the first frame, since that is when the label would be filled and "Sell"
  // overwritten.
  local->stopAndDisable();
  own->text = "Sell";
  frame();
  EXPECT_EQ(own->text, "Sell");
  EXPECT_TRUE(local->stopped);
  EXPECT_FALSE(local->enabled());

  auto* withoutLabel = scene().createObject("bare")->addComponent<LocalText>();
  frame();
  // With no Text on the object and none assigned, the frame passes and the pointer stays null.
  EXPECT_FALSE(withoutLabel->text);
}

TEST_F(LocalTextTest, TemplatesNameTheKeyByNameOrNumber) {
  struct Case {
    const char* key;
    const char* text;
  };
  // The raw strings keep their quotes, so the JSON holds a string for a name and a bare number for
  // a value. An unknown name and the unused number 64 leave the label as it was.
  const Case cases[] = {{R"("ExitConfirm")", "EXIT"}, {"75", "Market"}, {R"("Nope")", "template"}, {"64", "template"}};
  std::vector<std::string> warnings;
  // The line is copied into a string because the view need not outlive the call.
  auto previous = eng::Log::setSink([&](eng::Log::Level level, std::string_view line) {
    if (level == eng::Log::Level::Warning) warnings.emplace_back(line);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string json = std::string(R"({"components": [{"type": "Text", "text": "template"},)") +
                       R"({"type": "LocalText", "key": )" + c.key + "}]}";
    auto t = eng::parseTemplate(json, "prefabs/label");
    ASSERT_TRUE(t);
    eng::GameObject* o = eng::instantiate(t, scene());
    ASSERT_TRUE(o && o->getComponent<LocalText>());
    frame();
    EXPECT_EQ(o->getComponent<eng::ui::Text>()->text, c.text);
  }
  // The sink refers to the local warnings vector, so it must be replaced before this function
  // returns.
  eng::Log::setSink(previous);
  // One warning each for "Nope" and 64; the two valid keys log none.
  EXPECT_EQ(warnings.size(), 2u);
}

// What the configuration screen shows for each weapon and hull, as the player reads it.
TEST(ConfigItemsTexts, EveryWeaponAndHullByItsNumber) {
  struct Row {
    int id;
    const char* name;
    const char* desc;
  };
  // Number 11 has no item, and 18 is left out because its texts depend on BuildConfig::IS_LEVELS;
  // both are checked below.
  const Row weapons[] = {
      {1, "Gun 50", "Damage: 20. Reload: 1s.\nDistance: medium"},
      {2, "Rockets R1", "Damage: 35. Reload: 1.4s.\nDistance: medium. Speed: slow"},
      {3, "Rockets R2", "Damage: 30. Reload: 1.6s.\nDistance: medium. Follow target"},
      {4, "Gun 150", "Damage: 50. Reload: 2s.\nHigh trajectory"},
      {5, "Laser", "Damage: 15. Reload: magazine.\nDistance: medium. Instant damage"},
      {6, "Waves", "Damage: 16. Reload: 0.6s.\nDistance: medium. Slow down"},
      {7, "R-Gun", "Damage: 62. Reload: 1.8s.\nDistance: medium. High speed"},
      {8, "Plasma gun", "Damage: 80. Reload: 1.5s.\nDistance: medium. Slow speed"},
      {9, "Gun 20", "Damage: 4. Reload: magazine.\nDistance: medium"},
      {10, "Drone D1", "Damage: 15. Reload: 1s.\nFollow player"},
      {12, "Art. support", "Damage: 2x50. Reload: magazine.\nDistance: medium. Low accuracy"},
      {13, "Drone D2", "Damage: 12 instant. Reload: 1s.\nFollow player"},
      {14, "Drone D3", "Slow down. Reload: 0.5s.\nFollow player"},
      {15, "Drone D8", "Independent drone. Reload: 3s.\nDrone damage: 15"},
      {16, "Drone D9", "Demolition drone. Reload 3s.\nDrone damage: 70"},
      {17, "Additional shield", "Shield + 35\nPassive"},
      {19, "Shooting trap", "Auto placement near enemies\nDistance-based reloading"},
  };
  LanguageScope language;
  language.use("en_GB.UTF-8");
  TextsManager::init();
  for (const Row& r : weapons) {
    SCOPED_TRACE(r.id);
    const ConfigItem* item = ConfigItems::weapon(r.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, r.id);
    EXPECT_EQ(*item->name, r.name);
    EXPECT_EQ(*item->desc, r.desc);
    EXPECT_EQ(ConfigItems::isTop(r.id), r.id <= 8);
  }
  for (int id : {0, 11, 20, -1}) EXPECT_EQ(ConfigItems::weapon(id), nullptr) << id;
  // 0 needs its own check: it would satisfy the r.id <= 8 rule used in the loop, yet it is not a
  // top weapon.
  EXPECT_FALSE(ConfigItems::isTop(9));
  EXPECT_FALSE(ConfigItems::isTop(0));

  // Item 18 is looked up again after each change of the flag, so both variants are seen through a
  // fresh call.
  BuildConfig::IS_LEVELS = false;
  EXPECT_EQ(*ConfigItems::weapon(18)->name, "Durability regen");
  EXPECT_EQ(*ConfigItems::weapon(18)->desc, "5 durability per second\nPassive");
  BuildConfig::IS_LEVELS = true;
  EXPECT_EQ(*ConfigItems::weapon(18)->name, "Durability +");
  EXPECT_EQ(*ConfigItems::weapon(18)->desc, "Durability + 40\nPassive");
  // The flag is global, so it is put back before other tests read it.
  BuildConfig::reset();

  // tank() has an answer for unknown numbers too: 0 and 5, just outside 1 to 4, give the first
  // hull, where weapon() returns null.
  const Row hulls[] = {
      {1, "Tank: M-001", "Medium. HP +0% Shield +0%\nSpeed +0%"},
      {2, "Tank: H-35-2", "Heavy. HP +20% Shield +0%\nSpeed -10%"},
      {3, "Tank: L-15-26", "Light. HP -10% Shield -10%\nSpeed +15%"},
      {4, "Tank: M-86", "Medium. HP -10% Shield +40%\nSpeed +0%"},
      {0, "Tank: M-001", "Medium. HP +0% Shield +0%\nSpeed +0%"},
      {5, "Tank: M-001", "Medium. HP +0% Shield +0%\nSpeed +0%"},
  };
  for (const Row& r : hulls) {
    EXPECT_EQ(*ConfigItems::tank(r.id).name, r.name) << r.id;
    EXPECT_EQ(*ConfigItems::tank(r.id).desc, r.desc) << r.id;
  }
}

}  // namespace
