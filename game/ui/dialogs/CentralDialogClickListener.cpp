/*
 * Turns a click on the central prompt button into one dialog. The click walks a table of prompt
 * kinds in priority order, looks each up in the shared map of possible prompts and runs the opener
 * of the first match. Openers go through DialogHooks or show a message dialog directly. The
 * buildings summary is composed here from the player's building counts and the vehicle's
 * multiplier.
 */
#include "game/ui/dialogs/CentralDialogClickListener.h"

#include <array>
#include <charconv>

#include "game/core/Instance.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/InfoDialogController.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"

namespace {

using AC = ActiveCommunications;

// Only OK (which completes the quest) closes a quest dialog.
void showQuestDialog(const std::string& text, int kind, void (DialogHooks::*completion)()) {
  // The lambda keeps only a member pointer and asks for the hooks when it runs, so the completion
  // reaches whichever hooks are installed at that moment.
  InfoDialogController2::showDialog(
      text, kind, [completion] { (DialogHooks::get().*completion)(); }, false, false);
}

// One row of the priority table. The handler is a plain function pointer, so the lambdas in the
// table can't capture anything; the prompt's position arrives as the argument, and only the build
// point uses it.
struct Opener {
  int kind;
  void (*open)(const XY& at);
};

// The order in which the button looks for a possible prompt.
constexpr std::array<Opener, 11> kOpeners = {{
    {AC::STATION, [](const XY&) { DialogHooks::get().openConfiguration(); }},
    {AC::LVL_BORDER_1, [](const XY&) { InfoDialogController::showDialog(Texts::lvlBorderInfo1, AC::LVL_BORDER_1); }},
    {AC::LVL_BORDER_2, [](const XY&) { InfoDialogController::showDialog(Texts::lvlBorderInfo2, AC::LVL_BORDER_2); }},
    {AC::QUEST_CHECKOUT,
     [](const XY&) {
       showQuestDialog(Texts::questCheckoutCompletion, AC::QUEST_CHECKOUT, &DialogHooks::onCheckoutCompleted);
     }},
    {AC::QUEST_SOS_COMBAT,
     [](const XY&) {
       showQuestDialog(Texts::questSosCombatCompletion, AC::QUEST_SOS_COMBAT, &DialogHooks::onSosCombatCompleted);
     }},
    {AC::QUEST_SOS_FIX,
     [](const XY&) {
       showQuestDialog(Texts::questSosFixCompletion, AC::QUEST_SOS_FIX, &DialogHooks::onSosFixCompleted);
     }},
    {AC::BUILD_POINT, [](const XY& at) { DialogHooks::get().openBuildDialog(at.x, at.y); }},
    {AC::BUILDED_BUILDING, [](const XY&) { CentralDialogClickListener::showBuildingsInfo(); }},
    {AC::LVLS_ENTRANCE, [](const XY&) { DialogHooks::get().openLvlsEntrance(); }},
    {AC::LVL_EXIT, [](const XY&) { DialogHooks::get().openLvlExit(); }},
    {AC::MARKET, [](const XY&) { DialogHooks::get().openMarket(); }},
}};

// Shortest form: 3, not 3.0.
std::string shortest(float value) {
  // to_chars writes no terminating zero, so the string's length comes from the returned end
  // pointer. The 32 characters are ample for the shortest form of a float, and the decimal point
  // doesn't depend on the locale.
  std::array<char, 32> buf{};
  auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), result.ptr);
}

// Two lines per building kind: the name with its count, then the effect with its bonus. A count of
// 2 and a value of "3%" give "name: 2", then "effect: + 3%".
std::string block(const std::string& building, int count, const std::string& effect, const std::string& value) {
  return building + ": " + std::to_string(count) + "\n" + effect + ": + " + value;
}

}  // namespace

void CentralDialogClickListener::onCentralDialogClicked() {
  DialogHooks::get().clickSound();
  const auto& possible = Instance::GET().activeCommunications.possible;
  for (const Opener& opener : kOpeners) {
    auto it = possible.find(opener.kind);
    // Kinds without a table row, such as TIPS, are never looked up, so they can't open anything
    // from this button.
    if (it == possible.end()) continue;
    // Opening may change the prompts, so the position is copied first.
    const XY at = it->second;
    opener.open(at);
    return;
  }
}

std::string CentralDialogClickListener::buildingsInfoText() {
  const PlayerBuildingsCache& buildings = Instance::GET().player.buildings;
  const float mult = PlayerVehicle::getBuildingsMult();
  // The shield regeneration bonus equals the number of labs; the other three counts are multiplied
  // by mult. With mult 1.5, three workshops show 4.5 and two show 3.
  const int labs = buildings.getShieldRegenCount();
  const int engineering = buildings.getDamageCount();
  const int workshops = buildings.getHpCount();
  const int research = buildings.getShieldCount();
  return block(Texts::buildingLab, labs, Texts::leftInfoTotalShieldRegen, std::to_string(labs)) + "\n\n" +
         block(Texts::buildingEngineeringCenter, engineering, Texts::damageBonus,
               shortest(static_cast<float>(engineering) * mult) + "%") +
         "\n\n" +
         block(Texts::buildingWorkshop, workshops, Texts::hpMax, shortest(static_cast<float>(workshops) * mult)) +
         "\n\n" +
         block(Texts::buildingResearchCenter, research, Texts::shieldMax,
               shortest(static_cast<float>(research) * mult));
}

void CentralDialogClickListener::showBuildingsInfo() {
  InfoDialogController::showDialog(buildingsInfoText(), AC::BUILDED_BUILDING);
}
