/*
 * Opens and closes the settings dialog and drives its five option switches from one table. A click
 * reaches its handler through an action registered by name; the switch handlers all end in
 * onSwitchClicked, which looks up its row, flips the stored option and rewrites the label.
 * SETTINGS stays in the shared openedNow for as long as the dialog's background component lives,
 * whichever button closes the dialog.
 */
#include "game/ui/menus/SettingsListeners.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/DialogHooks.h"
#include "game/ui/texts/Texts.h"

namespace {

// One switch's row: handler serves only the log, label names the child that shows the state, and
// isOn picks between onText and offText. The texts are held by pointer, so a row shows whatever
// string the chosen language has put there.
struct SettingsSwitch {
  const char* handler;
  const char* label;
  bool (*isOn)();
  const std::string* onText;
  const std::string* offText;
  void (*flip)();
  // The sounds switch clicks after its change, so switching sounds off is silent.
  bool soundAfter;
};

// The rows stand in the order of SettingsOption, so a new option needs its row at the matching
// place. For tracks, on means the low setting, so its onText is the minimum text.
const std::array<SettingsSwitch, 5> kSwitches = {{
    {"onDamageSettingsClicked", "Text button damage", [] { return Settings::showDamage; }, &Texts::settingsDamageShow,
     &Texts::settingsDamageHide, [] { Settings::setShowDamage(!Settings::showDamage); }, false},
    {"onMusicSettingsClicked", "Text button music", [] { return Settings::musicEnabled; }, &Texts::settingsMusicOn,
     &Texts::settingsMusicOff, [] { Settings::setMusicEnabled(!Settings::musicEnabled); }, false},
    {"onParticlesSettingsClicked", "Text button particles", [] { return Settings::isSecondaryParticlesEnabled(); },
     &Texts::settingsParticlesAll, &Texts::settingsParticlesMin,
     [] { Settings::setSecondaryParticles(Settings::isSecondaryParticlesEnabled() ? 0.0f : 1.0f); }, false},
    {"onSoundsSettingsClicked", "Text button sounds", [] { return Settings::soundsEnabled; }, &Texts::settingsSoundsOn,
     &Texts::settingsSoundsOff, [] { Settings::setSoundsEnabled(!Settings::soundsEnabled); }, true},
    {"onTracksSettingsClicked", "Text button tracks", [] { return Settings::isLowTracks(); }, &Texts::settingsTracksMin,
     &Texts::settingsTracksAll, [] { Settings::isLowTracks() ? Settings::setTracksMax() : Settings::setTracksLow(); },
     false},
}};

// The enum value is the index and is not checked: SOUNDS is 3 and finds the fourth row.
const SettingsSwitch& switchOf(SettingsOption option) { return kSwitches[static_cast<size_t>(option)]; }

// These components read no template settings, so there is nothing to apply.
void none(eng::Component&, const eng::Props&) {}

// The handler is a template argument, so the lambda needs no capture. A click whose button has no
// T to be found does nothing.
template <class T, void (T::*handler)()>
void addAction(const char* name) {
  eng::ui::addClickAction(name, [](eng::GameObject& button) {
    if (T* listener = button.getComponentInParent<T>()) (listener->*handler)();
  });
}

template <class T, void (T::*handler)()>
void addSwitch(const char* component, const char* action) {
  eng::ComponentRegistry::add<T>(component, none);
  addAction<T, handler>(action);
}

// Climbs from the part to its topmost parent and destroys that. The dialog must therefore stand at
// the top of its scene: placed under another object, it would take that object with it.
void closeDialogOf(const eng::Component& part) {
  eng::GameObject* root = &part.gameObject();
  while (eng::Transform* parent = root->transform().parent()) root = &parent->gameObject();
  eng::destroy(root);
}

}  // namespace

// From 0.1, frames of 0.04 s leave 0.06, 0.02 and -0.02, so canPress turns true on the third.
// Below zero the count rests.
void PressDelay::tick() {
  // Unscaled, so a slowed or stopped game never leaves the button deaf.
  if (timeToCanPressed > 0.0f) timeToCanPressed -= eng::Time::unscaledDeltaTime();
}

void SettingsClickListener::onSettingsClicked() {
  if (!delay.canPress()) return;
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return;
  eng::Log::info(std::string("onSettingsClicked: ") + PREFAB);
  DialogHooks::get().clickSound();
  eng::instantiate(PREFAB, *scene);
}

void SettingsBgListener::awake() {
  Instance::GET().activeCommunications.openedNow.insert(ActiveCommunications::SETTINGS);
}

// Tied to the end of the object rather than to a click, so the background and the close button
// both clear the entry.
void SettingsBgListener::onDestroy() {
  Instance::GET().activeCommunications.openedNow.erase(ActiveCommunications::SETTINGS);
}

void SettingsBgListener::onBgClick() {
  DialogHooks::get().clickSound();
  closeDialogOf(*this);
}

// Looks the dialog up by the name its copy has in the scene, so DIALOG must change together with
// the prefab's name. With none found, the click still sounds and nothing is closed.
void SettingsCloseClickListener::onCloseClicked() {
  eng::GameObject* dialog = eng::findObject(DIALOG);
  eng::Log::info(std::string("onCloseClicked: ") + (dialog ? dialog->name : std::string("none")));
  DialogHooks::get().clickSound();
  if (dialog) eng::destroy(dialog);
}

void SettingsSwitchListener::awake() {
  eng::GameObject* child = gameObject().findChild(switchOf(option_).label);
  // With no such child the label stays null: the switch still flips its option, only without
  // showing it.
  label = child ? child->getComponent<eng::ui::Text>() : nullptr;
  updateLabel();
}

void SettingsSwitchListener::onSwitchClicked() {
  const SettingsSwitch& s = switchOf(option_);
  eng::Log::info(s.handler);
  if (!s.soundAfter) DialogHooks::get().clickSound();
  s.flip();
  if (s.soundAfter) DialogHooks::get().clickSound();
  // Must follow the flip, as isOn reads the option afresh.
  updateLabel();
}

void SettingsSwitchListener::updateLabel() {
  const SettingsSwitch& s = switchOf(option_);
  if (eng::ui::Text* text = label.get()) text->text = s.isOn() ? *s.onText : *s.offText;
}

// The names are what templates refer to, so renaming a class or handler here means renaming it in
// them too.
void registerSettingsComponents() {
  eng::ComponentRegistry::add<SettingsClickListener>("SettingsClickListener", none);
  addAction<SettingsClickListener, &SettingsClickListener::onSettingsClicked>("SettingsClickListener.onSettingsClicked");
  eng::ComponentRegistry::add<SettingsBgListener>("SettingsBgListener", none);
  addAction<SettingsBgListener, &SettingsBgListener::onBgClick>("SettingsBgListener.onBgClick");
  eng::ComponentRegistry::add<SettingsCloseClickListener>("SettingsCloseClickListener", none);
  addAction<SettingsCloseClickListener, &SettingsCloseClickListener::onCloseClicked>(
      "SettingsCloseClickListener.onCloseClicked");
  addSwitch<SettingsDamageListener, &SettingsDamageListener::onDamageSettingsClicked>(
      "SettingsDamageListener", "SettingsDamageListener.onDamageSettingsClicked");
  addSwitch<SettingsMusicListener, &SettingsMusicListener::onMusicSettingsClicked>(
      "SettingsMusicListener", "SettingsMusicListener.onMusicSettingsClicked");
  addSwitch<SettingsParticlesListener, &SettingsParticlesListener::onParticlesSettingsClicked>(
      "SettingsParticlesListener", "SettingsParticlesListener.onParticlesSettingsClicked");
  addSwitch<SettingsSoundsListener, &SettingsSoundsListener::onSoundsSettingsClicked>(
      "SettingsSoundsListener", "SettingsSoundsListener.onSoundsSettingsClicked");
  addSwitch<SettingsTracksListener, &SettingsTracksListener::onTracksSettingsClicked>(
      "SettingsTracksListener", "SettingsTracksListener.onTracksSettingsClicked");
}
