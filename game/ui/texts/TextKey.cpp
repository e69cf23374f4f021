/*
 * Ties each text key to its template name and to the Texts string it shows, and finds keys by name
 * or by number. The single table serves both searches and is also handed out whole through
 * textKeys. It holds the addresses of the strings and not their contents, so filling Texts in
 * another language needs no change here. Both searches walk the rows from the top and answer with
 * an empty optional when nothing fits, leaving the caller to decide what an unknown key means.
 */
#include "game/ui/texts/TextKey.h"

#include "game/ui/texts/Texts.h"

namespace {

// A key added to the enum also needs a row here: without one the code still compiles, but neither
// search finds the key. Rows follow the enum's values, yet a value is not always its row's index,
// because 64 is skipped: TankBody04Desc is 63 at index 63, while BuildTitle is 65 at index 64. The
// member often has another name than the key, as with Waves and CONFIG_WAVE or BuildRC and
// buildingResearchCenter, so check the pair by hand when adding a row.
constexpr TextKeyInfo kKeys[] = {
    {TextKey::MenuStart, "MenuStart", &Texts::menuStart},
    {TextKey::MenuSettings, "MenuSettings", &Texts::menuSettings},
    {TextKey::MenuAbout, "MenuAbout", &Texts::menuAbout},
    {TextKey::MenuExit, "MenuExit", &Texts::menuExit},
    {TextKey::CommonOk, "CommonOk", &Texts::commonOk},
    {TextKey::AboutText, "AboutText", &Texts::aboutText},
    {TextKey::SettingsTitle, "SettingsTitle", &Texts::settingsTitle},
    {TextKey::CommonDone, "CommonDone", &Texts::commonDone},
    {TextKey::ExitTitle, "ExitTitle", &Texts::exitTitle},
    {TextKey::ExitConfirm, "ExitConfirm", &Texts::exitConfirm},
    {TextKey::CommonCancel, "CommonCancel", &Texts::commonCancel},
    {TextKey::ConfigurationTitle, "ConfigurationTitle", &Texts::configuration},
    {TextKey::StoreTitle, "StoreTitle", &Texts::storeTitle},
    {TextKey::StoreAdsRes, "StoreAdsRes", &Texts::storeAdsRes},
    {TextKey::StoreAdsTech, "StoreAdsTech", &Texts::storeAdsTech},
    {TextKey::CommonBuy, "CommonBuy", &Texts::commonBuy},
    {TextKey::CommonCancelLow, "CommonCancelLow", &Texts::commonCancelLow},
    {TextKey::Gun50, "Gun50", &Texts::CONFIG_GUN_50},
    {TextKey::Gun50Desc, "Gun50Desc", &Texts::CONFIG_GUN_50_DESC},
    {TextKey::Rockets01, "Rockets01", &Texts::CONFIG_ROCKETS_1},
    {TextKey::Rockets01Desc, "Rockets01Desc", &Texts::CONFIG_ROCKETS_1_DESC},
    {TextKey::Rockets02, "Rockets02", &Texts::CONFIG_ROCKETS_2},
    {TextKey::Rockets02Desc, "Rockets02Desc", &Texts::CONFIG_ROCKETS_2_DESC},
    {TextKey::Gun150, "Gun150", &Texts::CONFIG_GUN_150},
    {TextKey::Gun150Desc, "Gun150Desc", &Texts::CONFIG_GUN_150_DESC},
    {TextKey::Laser, "Laser", &Texts::CONFIG_LASER},
    {TextKey::LaserDesc, "LaserDesc", &Texts::CONFIG_LASER_DESC},
    {TextKey::Waves, "Waves", &Texts::CONFIG_WAVE},
    {TextKey::WavesDesc, "WavesDesc", &Texts::CONFIG_WAVE_DESC},
    {TextKey::RGun, "RGun", &Texts::CONFIG_R_GUN},
    {TextKey::RGunDesc, "RGunDesc", &Texts::CONFIG_R_GUN_DESC},
    {TextKey::PlasmaGun, "PlasmaGun", &Texts::CONFIG_PLASMA_GUN},
    {TextKey::PlasmaGunDesc, "PlasmaGunDesc", &Texts::CONFIG_PLASMA_GUN_DESC},
    {TextKey::Gun20, "Gun20", &Texts::CONFIG_GUN_20},
    {TextKey::Gun20Desc, "Gun20Desc", &Texts::CONFIG_GUN_20_DESC},
    {TextKey::Drone01, "Drone01", &Texts::CONFIG_DRONE_1},
    {TextKey::Drone01Desc, "Drone01Desc", &Texts::CONFIG_DRONE_1_DESC},
    {TextKey::Drone02, "Drone02", &Texts::CONFIG_DRONE_2},
    {TextKey::Drone02Desc, "Drone02Desc", &Texts::CONFIG_DRONE_2_DESC},
    {TextKey::Drone03, "Drone03", &Texts::CONFIG_DRONE_3},
    {TextKey::Drone03Desc, "Drone03Desc", &Texts::CONFIG_DRONE_3_DESC},
    {TextKey::ArtSupport, "ArtSupport", &Texts::CONFIG_ART},
    {TextKey::ArtSupportDesc, "ArtSupportDesc", &Texts::CONFIG_ART_DESC},
    {TextKey::Drone08, "Drone08", &Texts::CONFIG_DRONE_8},
    {TextKey::Drone08Desc, "Drone08Desc", &Texts::CONFIG_DRONE_8_DESC},
    {TextKey::Drone09, "Drone09", &Texts::CONFIG_DRONE_9},
    {TextKey::Drone09Desc, "Drone09Desc", &Texts::CONFIG_DRONE_9_DESC},
    {TextKey::AddShield, "AddShield", &Texts::CONFIG_SHIELD},
    {TextKey::AddShieldDesc, "AddShieldDesc", &Texts::CONFIG_SHIELD_DESC},
    {TextKey::Regen, "Regen", &Texts::CONFIG_REGEN},
    {TextKey::RegenDesc, "RegenDesc", &Texts::CONFIG_REGEN_DESC},
    {TextKey::ShootingTrap, "ShootingTrap", &Texts::CONFIG_MINES_SHOOTING},
    {TextKey::ShootingTrapDesc, "ShootingTrapDesc", &Texts::CONFIG_MINES_SHOOTING_DESC},
    {TextKey::AboutPrivacyText, "AboutPrivacyText", &Texts::aboutPrivacyText},
    {TextKey::StoreSubTitle, "StoreSubTitle", &Texts::storeSubTitle},
    {TextKey::AboutStoreText, "AboutStoreText", &Texts::aboutStoreText},
    {TextKey::TankBody01, "TankBody01", &Texts::tankBody01},
    {TextKey::TankBody01Desc, "TankBody01Desc", &Texts::tankBody01Desc},
    {TextKey::TankBody02, "TankBody02", &Texts::tankBody02},
    {TextKey::TankBody02Desc, "TankBody02Desc", &Texts::tankBody02Desc},
    {TextKey::TankBody03, "TankBody03", &Texts::tankBody03},
    {TextKey::TankBody03Desc, "TankBody03Desc", &Texts::tankBody03Desc},
    {TextKey::TankBody04, "TankBody04", &Texts::tankBody04},
    {TextKey::TankBody04Desc, "TankBody04Desc", &Texts::tankBody04Desc},
    {TextKey::BuildTitle, "BuildTitle", &Texts::buildingTitle},
    {TextKey::BuildLab, "BuildLab", &Texts::buildingLab},
    {TextKey::BuildLabDesc, "BuildLabDesc", &Texts::buildingLabDesc},
    {TextKey::BuildWorkshop, "BuildWorkshop", &Texts::buildingWorkshop},
    {TextKey::BuildWorkshopDesc, "BuildWorkshopDesc", &Texts::buildingWorkshopDesc},
    {TextKey::BuildRC, "BuildRC", &Texts::buildingResearchCenter},
    {TextKey::BuildRCDesc, "BuildRCDesc", &Texts::buildingResearchCenterDesc},
    {TextKey::BuildEC, "BuildEC", &Texts::buildingEngineeringCenter},
    {TextKey::BuildECDesc, "BuildECDesc", &Texts::buildingEngineeringCenterDesc},
    {TextKey::StoreTankTypesTip, "StoreTankTypesTip", &Texts::storeTanksTip},
    {TextKey::Market, "Market", &Texts::market},
    {TextKey::Trade, "Trade", &Texts::trade},
    {TextKey::Next, "Next", &Texts::commonNext},
    {TextKey::Map, "Map", &Texts::map},
    {TextKey::MapReturn, "MapReturn", &Texts::mapReturn},
    {TextKey::QuestButton, "QuestButton", &Texts::questButton},
};

}  // namespace

// A view of the table, not a copy; the table lasts as long as the program, so the span may be
// kept.
std::span<const TextKeyInfo> textKeys() { return kKeys; }

// The whole name has to match, upper and lower case included: "Gun50" finds its key, "gun50" and
// "Gun" do not. An empty name matches no row.
std::optional<TextKey> textKeyByName(std::string_view name) {
  for (const TextKeyInfo& info : kKeys)
    if (name == info.name) return info.key;
  // Reached only after all rows have failed, so an unknown name costs a full pass over the table.
  return std::nullopt;
}

// Compares the number with each row's key instead of casting it to TextKey. A cast would accept
// any int, so 64 or -1 would become a key without a text.
std::optional<TextKey> textKeyByValue(int value) {
  // A search and not an index into kKeys: from 65 on, the value is one more than the row's place,
  // so kKeys[65] would give BuildLab instead of BuildTitle.
  for (const TextKeyInfo& info : kKeys)
    if (static_cast<int>(info.key) == value) return info.key;
  return std::nullopt;
}
