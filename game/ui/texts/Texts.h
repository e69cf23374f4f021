// Every text the player reads, as replaceable strings. They hold English from program
// start; TextsManager::init swaps in Russian once when the system language asks for it.
// Texts ending in a blank or ": " are prefixes the caller appends a value to.
#pragma once

#include <string>

class Texts {
 public:
  static std::string commonOk, commonDone, commonBuy, commonCancel, commonCancelLow, commonFor, commonNext;

  static std::string buildings, askBuildBuyOk, buildingTitle, buildingLab, buildingLabDesc, buildingWorkshop,
      buildingWorkshopDesc, buildingResearchCenter, buildingResearchCenterDesc, buildingEngineeringCenter,
      buildingEngineeringCenterDesc;

  static std::string newQuest, questCheckoutCompletion, questSosCombatCompletion, questSosFixCompletion, questDescEmpty,
      questDescScout, questDescCheckout, questDescDestroy, questDescSosCombat, questDescSosFix, questShortScout,
      questShortCheckout, questShortDestroy, questShortSosCombat, questShortSosFix;

  static std::string level, tankLevel, stage, experience, damageBonus, damageBonusTotal, maxLvl, newLvl, resources,
      technologies, finished;

  static std::string menuStart, menuSettings, menuAbout, menuExit, aboutText, aboutPrivacyText, aboutStoreText,
      settingsTitle, exitTitle, exitConfirm, configuration;

  static std::string storeTitle, storeSubTitle, storeAdsRes, storeAdsTech, storeAdsResSuccess, storeAdsTechSuccess,
      storeErrorShowAds, storeTanksTip, advertisement;

  static std::string stationChanged, station, lvlGates, triningTarget, market, trade, artifact;

  static std::string lvlExitRemains, lvlExitDone, lvlExitDoneFull;

  static std::string map, mapReturn, questButton;

  // In pairs whose first member is the "on" state.
  static std::string settingsDamageShow, settingsDamageHide, settingsParticlesAll, settingsParticlesMin,
      settingsSoundsOn, settingsSoundsOff, settingsMusicOn, settingsMusicOff, settingsTracksMin, settingsTracksAll;

  static std::string lvlBorderInfo1, lvlBorderInfo2;

  static std::string hpUpgrade, shieldUpgrade, price, hpLvl, shieldLvl, hpMax, shieldMax;

  static std::string askReturnRes1, askReturnRes2, canReturn, returnResSucces1, returnResSucces2;

  static std::string leftInfoRes, leftInfoTech, leftInfoArtifacts, leftInfoHp, leftInfoBosses, leftInfoShield,
      leftInfoTotalHp, leftInfoTotalShield, leftInfoTotalShieldRegen;

  static std::string tip01, tip02, tip03, tip04, tip05;

  static std::string noAirWeapon, tankBody01, tankBody01Desc, tankBody02, tankBody02Desc, tankBody03, tankBody03Desc,
      tankBody04, tankBody04Desc, CONFIG_TOP, CONFIG_SLOT_1, CONFIG_SLOT_2, EMPTY;

  static std::string CONFIG_GUN_50, CONFIG_GUN_50_DESC, CONFIG_ROCKETS_1, CONFIG_ROCKETS_1_DESC, CONFIG_ROCKETS_2,
      CONFIG_ROCKETS_2_DESC, CONFIG_GUN_150, CONFIG_GUN_150_DESC, CONFIG_LASER, CONFIG_LASER_DESC, CONFIG_WAVE,
      CONFIG_WAVE_DESC, CONFIG_R_GUN, CONFIG_R_GUN_DESC, CONFIG_PLASMA_GUN, CONFIG_PLASMA_GUN_DESC, CONFIG_GUN_20,
      CONFIG_GUN_20_DESC, CONFIG_DRONE_1, CONFIG_DRONE_1_DESC, CONFIG_DRONE_2, CONFIG_DRONE_2_DESC, CONFIG_DRONE_3,
      CONFIG_DRONE_3_DESC, CONFIG_ART, CONFIG_ART_DESC, CONFIG_DRONE_8, CONFIG_DRONE_8_DESC, CONFIG_DRONE_9,
      CONFIG_DRONE_9_DESC, CONFIG_SHIELD, CONFIG_SHIELD_DESC, CONFIG_REGEN, CONFIG_REGEN_DESC, CONFIG_REGEN_LVLS,
      CONFIG_REGEN_DESC_LVLS, CONFIG_MINES_SHOOTING, CONFIG_MINES_SHOOTING_DESC;

  static std::string levelGo, returnToBaseIn, returnToBase, lastChance, repairAds, continueStr, exitReturnToBase,
      resBonus, techBonus;

  static std::string damagedFiles;

  // The author line of the about dialog, after "Created by: ".
  static constexpr const char* AUTHOR = "the gridtanks team";
  static constexpr const char* AUTHOR_RU = "команда gridtanks";
  // Artifacts the second border asks for; lvlBorderInfo2 names the number.
  static constexpr int BORDER_02_ARTIFACTS = 8;

  // Every member back to its English text.
  static void fillEnglish();
};
