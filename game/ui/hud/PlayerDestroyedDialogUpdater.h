// The dialog of a vehicle destroyed in a level: counts down to the return to the hub and,
// once per level while a rewarded video is ready, offers a repair for watching it.
// Not on the screen itself: it lives in its dialog's actions (and in a pending video's),
// so it goes when both are done.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"

class InfoDialogController2;
class MonetisationController;
class Player;

class PlayerDestroyedDialogUpdater : public std::enable_shared_from_this<PlayerDestroyedDialogUpdater> {
  struct Key {};

 public:
  static constexpr float LIFETIME_MAX = 10.0f;
  using OnResp = std::function<void()>;

  // Opens the dialog; onResp runs after a revival. Without a screen for the dialog the
  // player goes back to the hub at once, since nothing else could bring them out.
  static std::shared_ptr<PlayerDestroyedDialogUpdater> create(OnResp onResp);

  // Makes the level's player watcher open this dialog at a death.
  static void installOpener();

  PlayerDestroyedDialogUpdater(Key, OnResp onResp);

  Player& player;
  MonetisationController& monetisationController;
  eng::Ref<InfoDialogController2> dialog;
  bool canShowAds = false;
  // Seconds since the dialog opened.
  float lifeTime = 0.0f;
  bool completed = false;
  bool adsClicked = false;
  OnResp onResp;

  // The dialog's per-frame action: the countdown, then the return.
  void update();
  void onOkClick();
  void onCancelClick();
  // The video was watched to the end.
  void revive();
  // Skipped, failed, or no video after all: the same way out as the countdown.
  void returnToBase();

 private:
  void open();
  void refreshTexts();
};
