// The store ("prefabs/Canvas Store"): a bonus for a watched rewarded video, 30 resources
// or 20 technology, each any number of times; the dialog stays open after a video.
// StoreBtnController is a button that opens it, deaf for its first 0.1 s so the tap
// that made it appear does not also press it.
//
// Layout paths: "bg" (closes), "panel/res" and "panel/tech" (the two offers).
#pragma once

#include "engine/core/Component.h"

class ActiveCommunications;
class MonetisationController;
class Player;

class StoreDialogController : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Store";
  static constexpr int ADS_RES = 30;
  static constexpr int ADS_TECH = 20;
  static constexpr int MESSAGE_CANVAS_ORDER = 10;

  MonetisationController* monetisation = nullptr;
  Player* player = nullptr;
  ActiveCommunications* communications = nullptr;

  // Opens the dialog in the active scene; nullptr when there is no scene or the layout
  // does not load.
  static StoreDialogController* showDialog();

  void onResClick();
  void onTechClick();
  void onBgClick();

  void awake() override;
  void onDestroy() override;

 private:
  bool closing_ = false;
};

class StoreBtnController : public eng::Component {
 public:
  float timeToCanPressed = 0.1f;

  void onStoreBtnClick();

  void update() override;
};
