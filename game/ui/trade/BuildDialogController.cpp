/*
 * Turns a click on one of four buildings into a buy dialog and, once confirmed, into a building in
 * the profile and the world. The four building clicks go through offer, which fixes the price and
 * hands the buy dialog an action that leads back to onBuyClickImpl. That method checks the funds
 * and the spot, pays, saves, swaps the world objects and closes this dialog. awake and onDestroy
 * keep the BUILD_POINT mark in openedNow while the dialog lives.
 */
#include "game/ui/trade/BuildDialogController.h"

#include "engine/core/GameObject.h"
#include "game/core/Instance.h"
#include "game/core/ProjectUtils.h"
#include "game/player/PlayerBuildings.h"
#include "game/presentation/Effects.h"
#include "game/presentation/Sounds.h"
#include "game/services/VellAnalytics.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/trade/BuyDialogController.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/dialogs/DialogLayout.h"
#include "game/ui/texts/Texts.h"
#include "game/world/ObjFactory.h"

namespace {

// An unlisted type counts as none owned, so getPrice gives it the first-building price of 20.
int ownedOfType(const PlayerBuildingsCache& buildings, const std::string& type) {
  if (type == PlayerBuilding::PLAYER_BUILDING_1) return buildings.getShieldRegenCount();
  if (type == PlayerBuilding::PLAYER_BUILDING_2) return buildings.getHpCount();
  if (type == PlayerBuilding::PLAYER_BUILDING_3) return buildings.getShieldCount();
  if (type == PlayerBuilding::PLAYER_BUILDING_4) return buildings.getDamageCount();
  return 0;
}

}  // namespace

BuildDialogController* BuildDialogController::show(float x, float y) {
  auto* dialog = DialogLayout::open<BuildDialogController>(PREFAB);
  // awake does not read the spot, so it can be set once open has returned.
  if (dialog) dialog->xy = XY::create(x, y);
  return dialog;
}

int BuildDialogController::getPrice(const PlayerBuildingsCache& buildings, const std::string& type) {
  const int n = ownedOfType(buildings, type);
  // Shield regeneration and damage grow steeper from the fourth on.
  const bool steep = type == PlayerBuilding::PLAYER_BUILDING_1 || type == PlayerBuilding::PLAYER_BUILDING_4;
  // A plain type costs 20, 60, 100, 140 with 0 to 3 owned. For a steep type the factor 60 applies
  // to all n, not just to those past the third, so the price jumps from 100 with two owned to 200
  // with three, then 260 with four.
  return (steep && n >= 3 ? 60 : 40) * n + 20;
}

void BuildDialogController::awake() {
  Instance& instance = Instance::GET();
  player = &instance.player;
  communications = &instance.activeCommunications;
  communications->openedNow.insert(ActiveCommunications::BUILD_POINT);
  DialogLayout::rebuild(gameObject());
}

void BuildDialogController::onDestroy() {
  // communications is null until awake has run.
  if (communications) communications->openedNow.erase(ActiveCommunications::BUILD_POINT);
}

void BuildDialogController::onClickLab() {
  offer(PlayerBuilding::PLAYER_BUILDING_1, Texts::buildingLab, Texts::buildingLabDesc);
}
void BuildDialogController::onClickWorkshop() {
  offer(PlayerBuilding::PLAYER_BUILDING_2, Texts::buildingWorkshop, Texts::buildingWorkshopDesc);
}
void BuildDialogController::onClickRC() {
  offer(PlayerBuilding::PLAYER_BUILDING_3, Texts::buildingResearchCenter, Texts::buildingResearchCenterDesc);
}
void BuildDialogController::onClickEC() {
  offer(PlayerBuilding::PLAYER_BUILDING_4, Texts::buildingEngineeringCenter, Texts::buildingEngineeringCenterDesc);
}

void BuildDialogController::offer(const std::string& type, const std::string& title, const std::string& subTitle) {
  if (closing_) return;
  DialogHooks::get().clickSound();
  const int price = getPrice(player->buildings, type);
  // The action holds a Ref instead of this because the buy dialog can outlive this one. If this
  // dialog is gone, nothing is bought and the buy dialog just closes.
  eng::Ref<BuildDialogController> self(this);
  BuyDialogController::showDialog(title, subTitle, Texts::askBuildBuyOk, 0, price, [self, type, price] {
    if (auto* dialog = self.get()) return dialog->onBuyClickImpl(type, price);
    return BuyDialogController::SHOULD_CLOSE;
  });
}

int BuildDialogController::onBuyClickImpl(const std::string& type, int price) {
  if (closing_) return BuyDialogController::SHOULD_CLOSE;
  PlayerBuilding building(xy.x, xy.y, type);
  // A spot that already holds a building would take the price and add nothing.
  const bool taken = player->buildings.getByGlobalCellPosition().count(building.calcCellGlobalXY()) != 0;
  // A refusal also answers SHOULD_CLOSE: the buy dialog goes away, nothing is charged and this
  // dialog stays open for another choice.
  if (player->technology < price || taken) return BuyDialogController::SHOULD_CLOSE;
  // The payment and the new building are both in place before the one save, so the profile is not
  // saved with only one of them.
  player->technology -= price;
  player->buildings.add(building);
  player->save();
  const Chunk* chunk = Instance::GET().gameData.getChunkForPosition(xy.x, xy.y);
  // The build point is looked up by position. A missing chunk or point only skips the removal; the
  // building is created either way.
  if (auto point = chunk ? ProjectUtils::findTypeInPositionInChunk(*chunk, ObjFactory::BUILD_POINT, xy.x, xy.y)
                         : nullptr) {
    point->removeFromCurrentChunk();
    point->destroy();
  }
  ObjFactory::create(type, xy.x, xy.y)->updateBaseChunk(true);
  ExplosionBoxTrash::create(xy.x, xy.y);
  BuildSound01::createIfNeeded(xy.x, xy.y);
  // The count is read after add, so it takes in the new building. When buildingEvent gives nothing
  // for that count, nothing is logged.
  if (auto event = VellAnalytics::buildingEvent(player->buildings.getCount())) VellAnalytics::log(*event);
  close();
  return BuyDialogController::SHOULD_CLOSE;
}

void BuildDialogController::onClickBg() {
  if (closing_) return;
  DialogHooks::get().clickSound();
  close();
}

void BuildDialogController::close() {
  // Set before the destroy, so that a click or a buy action still arriving for this dialog is
  // ignored.
  closing_ = true;
  eng::destroy(&gameObject());
}
