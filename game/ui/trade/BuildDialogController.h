// The build dialog of a build point ("prefabs/Canvas Buildings"): four buildings, each
// bought in technology through the buy dialog. Building pays the price, records the
// building in the player's profile and swaps the build point for the building in the
// world.
//
// Layout paths: "bg" (closes), "panel/lab", "panel/workshop", "panel/rc", "panel/ec".
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/world/XY.h"

class ActiveCommunications;
class Player;
class PlayerBuildingsCache;

class BuildDialogController : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Buildings";

  ActiveCommunications* communications = nullptr;
  Player* player = nullptr;
  XY xy;

  // Opens the dialog for the build point at (x, y); nullptr when there is no scene or
  // the layout does not load.
  static BuildDialogController* show(float x, float y);
  // The technology the next building of this type costs.
  static int getPrice(const PlayerBuildingsCache& buildings, const std::string& type);

  void onClickLab();
  void onClickWorkshop();
  void onClickRC();
  void onClickEC();
  void onClickBg();
  // The buy action: builds when the player still has the price.
  int onBuyClickImpl(const std::string& type, int price);

  void awake() override;
  void onDestroy() override;

 private:
  void offer(const std::string& type, const std::string& title, const std::string& subTitle);
  void close();

  bool closing_ = false;
};
