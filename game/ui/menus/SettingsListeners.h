// The settings dialog ("prefabs/Canvas Settings"): its opening button, its background and
// close button, and the five switches of the stored options. Each switch sits on its
// button and shows the current state on the label child it names.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng::ui {
class Text;
}

// Counts down from 0.1 s once created; clicks before that are ignored.
class PressDelay {
 public:
  static constexpr float DELAY = 0.1f;
  float timeToCanPressed = DELAY;

  void tick();
  bool canPress() const { return timeToCanPressed <= 0.0f; }
};

class SettingsClickListener : public eng::Component {
 public:
  static constexpr const char* PREFAB = "prefabs/Canvas Settings";
  PressDelay delay;

  void update() override { delay.tick(); }
  void onSettingsClicked();
};

// Keeps SETTINGS among the open dialogs while the dialog exists.
class SettingsBgListener : public eng::Component {
 public:
  void awake() override;
  void onDestroy() override;
  void onBgClick();
};

class SettingsCloseClickListener : public eng::Component {
 public:
  static constexpr const char* DIALOG = "Canvas Settings(Clone)";
  void onCloseClicked();
};

enum class SettingsOption { DAMAGE, MUSIC, PARTICLES, SOUNDS, TRACKS };

class SettingsSwitchListener : public eng::Component {
 public:
  explicit SettingsSwitchListener(SettingsOption option) : option_(option) {}

  eng::Ref<eng::ui::Text> label;

  void awake() override;
  void onSwitchClicked();
  void updateLabel();

 private:
  SettingsOption option_;
};

class SettingsDamageListener : public SettingsSwitchListener {
 public:
  SettingsDamageListener() : SettingsSwitchListener(SettingsOption::DAMAGE) {}
  void onDamageSettingsClicked() { onSwitchClicked(); }
};

class SettingsMusicListener : public SettingsSwitchListener {
 public:
  SettingsMusicListener() : SettingsSwitchListener(SettingsOption::MUSIC) {}
  void onMusicSettingsClicked() { onSwitchClicked(); }
};

class SettingsParticlesListener : public SettingsSwitchListener {
 public:
  SettingsParticlesListener() : SettingsSwitchListener(SettingsOption::PARTICLES) {}
  void onParticlesSettingsClicked() { onSwitchClicked(); }
};

class SettingsSoundsListener : public SettingsSwitchListener {
 public:
  SettingsSoundsListener() : SettingsSwitchListener(SettingsOption::SOUNDS) {}
  void onSoundsSettingsClicked() { onSwitchClicked(); }
};

class SettingsTracksListener : public SettingsSwitchListener {
 public:
  SettingsTracksListener() : SettingsSwitchListener(SettingsOption::TRACKS) {}
  void onTracksSettingsClicked() { onSwitchClicked(); }
};

// The components and the click actions ("SettingsClickListener.onSettingsClicked",
// "SettingsDamageListener.onDamageSettingsClicked", ...).
void registerSettingsComponents();
