/*
 * Holds the game's shared interface strings and fills them with English while the program starts.
 * The members are plain static strings, which other code reads directly or points to, as the key
 * table and the settings switches do. fillEnglish copies the English column of the text rows into
 * them, then builds the two strings that contain a constant. Static initialisers in other source
 * files may run before that fill and must not count on finding the texts.
 */
#include "game/ui/texts/Texts.h"

#include "game/ui/texts/TextsTable.h"

// Each static member declared in the class needs its one definition here. All of them start empty
// and get their words from fillEnglish.
std::string Texts::commonOk, Texts::commonDone, Texts::commonBuy, Texts::commonCancel, Texts::commonCancelLow,
    Texts::commonFor, Texts::commonNext;

std::string Texts::buildings, Texts::askBuildBuyOk, Texts::buildingTitle, Texts::buildingLab, Texts::buildingLabDesc,
    Texts::buildingWorkshop, Texts::buildingWorkshopDesc, Texts::buildingResearchCenter,
    Texts::buildingResearchCenterDesc, Texts::buildingEngineeringCenter, Texts::buildingEngineeringCenterDesc;

std::string Texts::newQuest, Texts::questCheckoutCompletion, Texts::questSosCombatCompletion,
    Texts::questSosFixCompletion, Texts::questDescEmpty, Texts::questDescScout, Texts::questDescCheckout,
    Texts::questDescDestroy, Texts::questDescSosCombat, Texts::questDescSosFix, Texts::questShortScout,
    Texts::questShortCheckout, Texts::questShortDestroy, Texts::questShortSosCombat, Texts::questShortSosFix;

// Some of these are only the front part of a line: the menu's tank preview adds ": " and the
// number to level.
std::string Texts::level, Texts::tankLevel, Texts::stage, Texts::experience, Texts::damageBonus,
    Texts::damageBonusTotal, Texts::maxLvl, Texts::newLvl, Texts::resources, Texts::technologies, Texts::finished;

// The key table points to each string of this group, so templates can name them; aboutText is put
// together in fillEnglish.
std::string Texts::menuStart, Texts::menuSettings, Texts::menuAbout, Texts::menuExit, Texts::aboutText,
    Texts::aboutPrivacyText, Texts::aboutStoreText, Texts::settingsTitle, Texts::exitTitle, Texts::exitConfirm,
    Texts::configuration;

std::string Texts::storeTitle, Texts::storeSubTitle, Texts::storeAdsRes, Texts::storeAdsTech, Texts::storeAdsResSuccess,
    Texts::storeAdsTechSuccess, Texts::storeErrorShowAds, Texts::storeTanksTip, Texts::advertisement;

std::string Texts::stationChanged, Texts::station, Texts::lvlGates, Texts::triningTarget, Texts::market, Texts::trade,
    Texts::artifact;

std::string Texts::lvlExitRemains, Texts::lvlExitDone, Texts::lvlExitDoneFull;
std::string Texts::map, Texts::mapReturn, Texts::questButton;

// The on and off labels of the five settings switches, which keep pointers to these strings and
// read them at each label update.
std::string Texts::settingsDamageShow, Texts::settingsDamageHide, Texts::settingsParticlesAll,
    Texts::settingsParticlesMin, Texts::settingsSoundsOn, Texts::settingsSoundsOff, Texts::settingsMusicOn,
    Texts::settingsMusicOff, Texts::settingsTracksMin, Texts::settingsTracksAll;

// The second is built in fillEnglish, as it contains a number.
std::string Texts::lvlBorderInfo1, Texts::lvlBorderInfo2;

std::string Texts::hpUpgrade, Texts::shieldUpgrade, Texts::price, Texts::hpLvl, Texts::shieldLvl, Texts::hpMax,
    Texts::shieldMax;

std::string Texts::askReturnRes1, Texts::askReturnRes2, Texts::canReturn, Texts::returnResSucces1,
    Texts::returnResSucces2;

std::string Texts::leftInfoRes, Texts::leftInfoTech, Texts::leftInfoArtifacts, Texts::leftInfoHp, Texts::leftInfoBosses,
    Texts::leftInfoShield, Texts::leftInfoTotalHp, Texts::leftInfoTotalShield, Texts::leftInfoTotalShieldRegen;

std::string Texts::tip01, Texts::tip02, Texts::tip03, Texts::tip04, Texts::tip05;

std::string Texts::noAirWeapon, Texts::tankBody01, Texts::tankBody01Desc, Texts::tankBody02, Texts::tankBody02Desc,
    Texts::tankBody03, Texts::tankBody03Desc, Texts::tankBody04, Texts::tankBody04Desc, Texts::CONFIG_TOP,
    Texts::CONFIG_SLOT_1, Texts::CONFIG_SLOT_2, Texts::EMPTY;

// Keys reach these by address, apart from CONFIG_REGEN_LVLS and CONFIG_REGEN_DESC_LVLS, which have
// no TextKey.
std::string Texts::CONFIG_GUN_50, Texts::CONFIG_GUN_50_DESC, Texts::CONFIG_ROCKETS_1, Texts::CONFIG_ROCKETS_1_DESC,
    Texts::CONFIG_ROCKETS_2, Texts::CONFIG_ROCKETS_2_DESC, Texts::CONFIG_GUN_150, Texts::CONFIG_GUN_150_DESC,
    Texts::CONFIG_LASER, Texts::CONFIG_LASER_DESC, Texts::CONFIG_WAVE, Texts::CONFIG_WAVE_DESC, Texts::CONFIG_R_GUN,
    Texts::CONFIG_R_GUN_DESC, Texts::CONFIG_PLASMA_GUN, Texts::CONFIG_PLASMA_GUN_DESC, Texts::CONFIG_GUN_20,
    Texts::CONFIG_GUN_20_DESC, Texts::CONFIG_DRONE_1, Texts::CONFIG_DRONE_1_DESC, Texts::CONFIG_DRONE_2,
    Texts::CONFIG_DRONE_2_DESC, Texts::CONFIG_DRONE_3, Texts::CONFIG_DRONE_3_DESC, Texts::CONFIG_ART,
    Texts::CONFIG_ART_DESC, Texts::CONFIG_DRONE_8, Texts::CONFIG_DRONE_8_DESC, Texts::CONFIG_DRONE_9,
    Texts::CONFIG_DRONE_9_DESC, Texts::CONFIG_SHIELD, Texts::CONFIG_SHIELD_DESC, Texts::CONFIG_REGEN,
    Texts::CONFIG_REGEN_DESC, Texts::CONFIG_REGEN_LVLS, Texts::CONFIG_REGEN_DESC_LVLS, Texts::CONFIG_MINES_SHOOTING,
    Texts::CONFIG_MINES_SHOOTING_DESC;

std::string Texts::levelGo, Texts::returnToBaseIn, Texts::returnToBase, Texts::lastChance, Texts::repairAds,
    Texts::continueStr, Texts::exitReturnToBase, Texts::resBonus, Texts::techBonus;

std::string Texts::damagedFiles;

// Assigns into the existing strings, so pointers to them stay valid. A later call puts English
// back over whatever another language had written.
void Texts::fillEnglish() {
  // Each row carries the address of the member it fills. A member with neither a row nor a line
  // below keeps its earlier value, which is empty at the start.
  for (const TextRow& row : textRows()) *row.field = row.en;
  // Set after the loop, so this text and the next stand even if a row fills the same member.
  aboutText = std::string("Created by: ") + AUTHOR;
  // The count comes from the constant, so the message follows when it changes: a value of 5 would
  // read "You need 5 artifacts to cross this border."
  lvlBorderInfo2 = "You need " + std::to_string(BORDER_02_ARTIFACTS) +
                   " artifacts to cross this border. Artifacts are hidden somewhere in the world.";
}

namespace {

// Defined after every member above, so they exist before this runs; the rows are constant data.
const bool kEnglishAtStart = (Texts::fillEnglish(), true);

}  // namespace
