// The texts a template may name. Templates store the numbers, so they never change;
// 64 has no key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class TextKey : int {
  MenuStart = 0,
  MenuSettings = 1,
  MenuAbout = 2,
  MenuExit = 3,
  CommonOk = 4,
  AboutText = 5,
  SettingsTitle = 6,
  CommonDone = 7,
  ExitTitle = 8,
  ExitConfirm = 9,
  CommonCancel = 10,
  ConfigurationTitle = 11,
  StoreTitle = 12,
  StoreAdsRes = 13,
  StoreAdsTech = 14,
  CommonBuy = 15,
  CommonCancelLow = 16,
  Gun50 = 17,
  Gun50Desc = 18,
  Rockets01 = 19,
  Rockets01Desc = 20,
  Rockets02 = 21,
  Rockets02Desc = 22,
  Gun150 = 23,
  Gun150Desc = 24,
  Laser = 25,
  LaserDesc = 26,
  Waves = 27,
  WavesDesc = 28,
  RGun = 29,
  RGunDesc = 30,
  PlasmaGun = 31,
  PlasmaGunDesc = 32,
  Gun20 = 33,
  Gun20Desc = 34,
  Drone01 = 35,
  Drone01Desc = 36,
  Drone02 = 37,
  Drone02Desc = 38,
  Drone03 = 39,
  Drone03Desc = 40,
  ArtSupport = 41,
  ArtSupportDesc = 42,
  Drone08 = 43,
  Drone08Desc = 44,
  Drone09 = 45,
  Drone09Desc = 46,
  AddShield = 47,
  AddShieldDesc = 48,
  Regen = 49,
  RegenDesc = 50,
  ShootingTrap = 51,
  ShootingTrapDesc = 52,
  AboutPrivacyText = 53,
  StoreSubTitle = 54,
  AboutStoreText = 55,
  TankBody01 = 56,
  TankBody01Desc = 57,
  TankBody02 = 58,
  TankBody02Desc = 59,
  TankBody03 = 60,
  TankBody03Desc = 61,
  TankBody04 = 62,
  TankBody04Desc = 63,
  BuildTitle = 65,
  BuildLab = 66,
  BuildLabDesc = 67,
  BuildWorkshop = 68,
  BuildWorkshopDesc = 69,
  BuildRC = 70,
  BuildRCDesc = 71,
  BuildEC = 72,
  BuildECDesc = 73,
  StoreTankTypesTip = 74,
  Market = 75,
  Trade = 76,
  Next = 77,
  Map = 78,
  MapReturn = 79,
  QuestButton = 80,
};

struct TextKeyInfo {
  TextKey key;
  const char* name;
  // The Texts member the key shows.
  const std::string* text;
};

// Every key, in value order.
std::span<const TextKeyInfo> textKeys();
// "MenuStart" -> MenuStart; nothing for a name that is not a key.
std::optional<TextKey> textKeyByName(std::string_view name);
// 0 -> MenuStart; nothing for 64 or a number out of range.
std::optional<TextKey> textKeyByValue(int value);
