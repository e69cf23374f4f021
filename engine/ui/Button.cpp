/*
 * Runs a click in a fixed order, the named action and then onClick, and works out the pressed
 * state and tint on request instead of storing them.
 */
#include "engine/ui/Button.h"

#include <mutex>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/ClickActions.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {
namespace {

void logMissingAction(const std::string& name) {
  static std::set<std::string, std::less<>> logged;
  // insert() reports whether the name is new, so each missing action is warned about once.
  if (logged.insert(name).second) Log::warning("Button: no click action \"" + name + "\"");
}

}  // namespace

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (!action.empty()) {
    if (const ClickAction* a = findClickAction(action))
      (*a)(gameObject());
    else
      logMissingAction(action);
  }
  // A copy: the handler may replace onClick while it runs.
  if (auto handler = onClick) handler();
}

bool Button::pressed() const {
  const UiSystem* ui = scene().findSystem<UiSystem>();
  // Without a UiSystem in the scene no button counts as pressed.
  return ui && ui->isPressed(*this);
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

Graphic* Button::targetGraphic() const { return gameObject().getComponent<Graphic>(); }

}  // namespace eng::ui
