// Watches the player in a level: a second after the vehicle is destroyed it opens the
// vehicle-destroyed dialog, once per death. After a revival through that dialog it
// watches again, and the world comes back in slow motion around a full-speed player.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class LvlsGamePlayerResp : public eng::Component {
 public:
  using OnResp = std::function<void()>;
  // Opens the vehicle-destroyed dialog; it calls onResp after a revival.
  using DestroyedDialogOpener = std::function<void(OnResp onResp)>;

  static constexpr float CHECK_DELAY = 1.0f;
  static constexpr float DIALOG_DELAY = 1.0f;
  static constexpr float RECHECK_DELAY = 0.5f;
  static constexpr int SLOW_AFTER_FRAMES = 2;
  static constexpr float SLOW_SCALE = 0.25f;
  static constexpr float SLOW_PLAYER_SCALE = 1.0f;
  static constexpr float SLOW_SECONDS = 2.0f;

  // The death dialog installs its opener here; none, and a death opens nothing.
  static DestroyedDialogOpener& destroyedDialogOpener();

  float checkIn = CHECK_DELAY;
  bool detected = false;
  float dialogIn = 0.0f;
  bool dialogOpened = false;
  int slowInFrames = 0;  // frames left before the slow motion; 0: none pending

  void update() override;
  void onResp();
};
